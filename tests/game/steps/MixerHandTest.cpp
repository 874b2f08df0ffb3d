#include "game/presentation/hints/GestureHints.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/processing/MixingTool.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::MixerHandTests {

/// The screen of a laptop, and a tall phone's.
class MixerHandTest : public Testing::StepRecipeTest, public testing::WithParamInterface<Engine::Vector2Int> {};

// The electric mixer mixes while it is only held, so the hand that shows it presses the mixer's picture and stays
// on it all through its showing: a hand that went round the pan would press the air beside the mixer.
TEST_P(MixerHandTest, TheHandOnTheElectricMixerStaysOnItsPicture) {
    Options.WindowSize = GetParam();
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CrispySquares"));
    WaitForFlow();
    NextStep();
    StepSeconds(0.5f);
    const auto buttons = GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>();
    ASSERT_EQ(buttons.size(), 2u) << "no choice of the whisk and the mixer";
    Tap(Vector2(buttons.back()->GetObject().GetPosition()));
    WaitForFlow();
    const Ref<RecipeStepViewBase> view = WaitForScreen<RecipeStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AutomaticMixingTool> mixer = view->GetCurrentApplianceTool().As<AutomaticMixingTool>();
    ASSERT_TRUE(mixer) << "the mixer was not chosen";

    Ref<SceneObject> hand;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& hint : mixer->GetObject().GetComponentsInChildren<DoughvaleCircularHintAnimation>())
                if (hint->IsAnimating()) hand = hint->GetObject().FindDescendant("Hand");
            return hand && hand->IsActiveInHierarchy();
        },
        8))
        << "no hand came";
    const Engine::Bounds drawn = Testing::GetDrawnBounds(*mixer->GetObject().FindDescendant("Picture"));
    float worst = 0;
    for (int frame = 0; frame < 30 && hand->IsActiveInHierarchy(); ++frame) {
        const Vector2 tip(hand->GetPosition());
        const Vector2 outside = glm::max(glm::abs(tip - Vector2(drawn.Center)) - Vector2(drawn.Size) / 2.0f, 0.0f);
        if (glm::length(outside) > worst) {
            worst = glm::length(outside);
            Testing::Screenshot("mixer-hand-off");
        }
        StepSeconds(0.1f);
    }
    EXPECT_EQ(worst, 0) << "the hand pressed " << worst << " units beside the mixer's picture";
}

INSTANTIATE_TEST_SUITE_P(Screens, MixerHandTest,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

}
