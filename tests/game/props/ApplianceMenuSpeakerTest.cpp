#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/StepRecipeFixture.h"
#include "support/Drawn.h"

namespace Kelto::Baking::ApplianceMenuSpeakerTests {

/// The cake pops' batter, whose whisk or mixer the child chooses on the menu over the kitchen, with the instructor
/// and her speaker in sight above it.
class ApplianceMenuSpeakerTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CakePops"));
        WaitForFlow();
        NextStep();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
        WaitForFlow();
    }
};

TEST_F(ApplianceMenuSpeakerTest, TheSpeakerOverTheMenuAnswersAtOnceAndSaysTheStepAgain) {
    const Ref<BakingVOController> voice = BakingVOController::Instance();
    const Ref<VOAnimation> instructor = voice->GetVOAnimation();
    const Ref<SceneObject> speaker = instructor ? instructor->GetObject().FindChild("Pomette/Repeat") : nullptr;
    ASSERT_TRUE(speaker);
    const auto button = speaker->GetComponent<UI::Components::UIButton>();
    ASSERT_TRUE(StepUntil(
        [&] {
            return speaker->IsActiveInHierarchy() && button->IsEnabled && voice->CanPlayVO() && !voice->IsVOPlaying();
        },
        20))
        << "the instructor never fell silent with her speaker shown";
    ASSERT_EQ(GetViewKey(), "APPLIANCE_MENU");
    const Ref<AudioManager> audio = AudioManager::Instance();
    Press(Testing::GetDrawnCentre(*speaker));
    EXPECT_TRUE(audio->IsUISFXPlaying()) << "the speaker pressed over the menu was silent";
    Release();
    EXPECT_TRUE(StepUntil([&] { return voice->IsVOPlaying(); }, 1)) << "the speaker did not say the step again";
    EXPECT_EQ(GetViewKey(), "APPLIANCE_MENU") << "the speaker chose for the child";

    // The menu still takes the child's choice, and a tap on the dimmed kitchen around it is still held off: it is
    // heard, and the choices hop to show where to tap.
    const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
    ASSERT_TRUE(menu && !menu->GetButtons().empty());
    const Ref<SceneObject> choice = &menu->GetButtons().front()->GetObject();
    const Vector3 rest = choice->GetLocalPosition();
    StepSeconds(1);
    audio->StopUISFX();
    Press({0, -250});
    EXPECT_TRUE(audio->IsUISFXPlaying()) << "a tap on the dimmed kitchen was silent";
    StepSeconds(0.08f);
    EXPECT_GT(choice->GetLocalPosition().y, rest.y + 5) << "the choices did not hop";
    Release();
    StepSeconds(0.5f);
    EXPECT_EQ(choice->GetLocalPosition(), rest) << "the choice did not come back to its place";
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "APPLIANCE_MENU") << "a tap beside the choices closed the menu";
    Tap(Vector2(menu->GetButtons().front()->GetObject().GetPosition()));
    WaitForFlow();
    EXPECT_NE(GetViewKey(), "APPLIANCE_MENU");
}

}

namespace Kelto::Baking::ApplianceMenuSpeakerTests {

/// Left to look at the choices, the child is shown a tap on one after the wait of every other hint, in front of it,
/// where no hand came; tapping there chooses it.
TEST_F(ApplianceMenuSpeakerTest, AHandTapsAChoiceUntilTheChildChooses) {
    const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
    ASSERT_TRUE(menu && !menu->GetButtons().empty());
    const auto finger = [&]() -> std::optional<Vector3> {
        for (const Ref<DoughvaleTapHint>& hint : menu->GetObject().GetComponentsInChildren<DoughvaleTapHint>())
            if (const Ref<SceneObject> tip = hint->GetObject().FindDescendant("Finger"))
                if (const Ref<Renderer> picture = tip->GetComponent<Renderer>(); picture && Testing::IsDrawn(*picture))
                    return tip->GetPosition();
        return std::nullopt;
    };
    EXPECT_FALSE(finger()) << "the hand came before the child had a moment to look";
    ASSERT_TRUE(StepUntil([&] { return finger().has_value(); }, 3)) << "no hand showed a choice";
    const auto chosen = std::ranges::find_if(menu->GetButtons(), [&](const Ref<ApplianceButton>& button) {
        const Bounds area = button->GetObject().GetComponent<BoxCollider>()->GetBounds();
        return area.Contains({finger()->x, finger()->y, area.Center.z});
    });
    ASSERT_NE(chosen, menu->GetButtons().end()) << "the hand tapped beside the choices";
    for (const Ref<Renderer>& part : (*chosen)->GetObject().GetComponentsInChildren<Renderer>())
        EXPECT_LT(finger()->z, part->GetObject().GetPosition().z) << "the hand is drawn behind the choice";
    Tap(Vector2(*finger()));
    WaitForFlow();
    EXPECT_NE(GetViewKey(), "APPLIANCE_MENU") << "a tap where the hand tapped chose nothing";
}

}
