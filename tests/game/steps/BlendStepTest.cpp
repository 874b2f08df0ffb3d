#include "engine/animation/ClipPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoAnimationCurveSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/Ingredient.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/blender/IceCubeLayerIngredient.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/props/touch/CrankingBehaviour.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/processing/BlendStepView.h"
#include "game/steps/processing/BlenderBase.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <cmath>

namespace Kelto::Baking::BlendStepTests {

using eState = BlenderBase::eState;

/// The real jars and blender bases, in a small recipe that starts right before the step under test.
class BlendStepTest : public Testing::StepRecipeTest {
protected:
    void Play(const std::string& jar, const std::string& steps) {
        StartRecipe("Blending", fmt::format(R"(
            <recipe>
              <Components><Component name="Jar" prefabName="{}" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Jar" /></components></Empty>
                {}
                <Empty stepNickName="After"><components><component name="Jar" /></components></Empty>
              </steps>
            </recipe>)",
                                            jar, steps));
    }

    static std::string Blend(const std::string& appliance, const std::string& attributes = {}) {
        return fmt::format(R"(<Blend stepNickName="Blend" {}><components><component name="Jar" /></components>
              <Appliances applianceType="Blender"><Appliance name="{}" /></Appliances>
              <VoiceOvers>
                <PromptVoiceOver key="Kelto.Baking.AutomaticBlender" promptTime="7"><VoiceOver path="Blend_Prompt" /></PromptVoiceOver>
                <PromptVoiceOver key="Kelto.Baking.DoughvaleManualBlender" promptTime="7"><VoiceOver path="Blend_Prompt" /></PromptVoiceOver>
              </VoiceOvers></Blend>)",
                           attributes, appliance);
    }

    /// The food processor's jar with flour and butter in it, as the tart's dough starts, and the screen once the jar
    /// stands on the processor; nothing of either where the recipe does not come up so.
    std::pair<Ref<ScalableMixture>, Ref<FoodProcessingStepView>>
    PutFlourAndButterOnTheProcessor(const std::string& processor = "FoodProcessor") {
        Play("FoodProcessorBowl",
             fmt::format(R"(<Empty stepNickName="Adding"><components><component name="Jar" /></components></Empty>
        <FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
          <Appliances applianceType="FoodProcessor"><Appliance name="{}" /></Appliances></FoodProcessing>)",
                         processor));
        const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
        if (!jar) return {};
        RecipeManager::Instance()->AddIngredientToRecipe("Flour", 1.5f, BakingEnums::eIngredientUnit::CUP);
        jar->AddIngredient("Flour", 1.5f);
        RecipeManager::Instance()->AddIngredientToRecipe("Butter", 1, BakingEnums::eIngredientUnit::UNIT);
        jar->AddIngredient("Butter", 1);
        const Ref<ScalableMixture> mixture =
            jar->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
        if (!mixture) return {};
        NextStep();
        return {mixture, WaitUntilReady<FoodProcessingStepView>()};
    }

    /// The cake pops' processor with the baked cake in its jar, once the jar is on its base.
    Ref<FoodProcessingStepView> StartCakePopsProcessor() {
        Play("CakePopsProcessorBowl",
             R"(<FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
          <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances></FoodProcessing>)");
        return WaitUntilReady<FoodProcessingStepView>();
    }

    /// The screen once the jar is on its base and the base takes the child's hand.
    template <class T = BlendStepView>
    Ref<T> WaitUntilReady() {
        const Ref<T> view = WaitForScreen<T>();
        if (!view) return nullptr;
        const bool ready = StepUntil(
            [&] {
                const Ref<BlenderBase> base = view->GetCurrentBlenderBase();
                if (const Ref<AutomaticBlender> button = base.template As<AutomaticBlender>())
                    return button->GetBlendingButton()->IsEnabled;
                return base && base->GetBlendDuration() > 0;
            },
            5);
        return ready ? view : nullptr;
    }

    static Vector2 ButtonOf(const AutomaticBlender& blender) {
        return Vector2(blender.GetBlendingButton()->GetObject().GetPosition());
    }

    /// Turns the crank's knob round its centre, a turn a second, for that many turns, twelve degrees every two frames.
    void Crank(const CrankingBehaviour& crank, float turns, bool clockwise = true) {
        const Vector2 centre(crank.GetCenterPositionAnchor()->GetPosition());
        const float radius = crank.GetDistanceFromCenterToHandle();
        const auto at = [&](float degrees) {
            const float radians = degrees * 3.14159265f / 180;
            return centre + Vector2(std::cos(radians), std::sin(radians)) * radius;
        };
        Press(at(0));
        const int steps = static_cast<int>(turns * 30);
        for (int i = 1; i <= steps; ++i)
            MoveTo(at((clockwise ? -12.0f : 12.0f) * static_cast<float>(i)), 2 * Time::FRAME);
        Release();
    }

    static bool IsLooping(const char* tag) { return AudioManager::Instance()->IsLoopingSFXPlaying(tag); }
};

TEST_F(BlendStepTest, ShortPressesAddUpAndLettingGoOnceItShakesFinishesTheStep) {
    Play("BlenderJar", Blend("Blender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    ASSERT_TRUE(blender);
    EXPECT_EQ(view->GetRecipeStep()->GetCurrentPromptKey(), "Kelto.Baking.AutomaticBlender");
    const Ref<Bowl> jar = view->GetBlender();
    ASSERT_TRUE(jar);
    EXPECT_EQ(jar->GetObject().GetParent(), blender->GetBlenderAnchor()) << "the jar stands on the base";
    EXPECT_NEAR(Vector2(blender->GetBlenderCap()->GetPosition()).y, Vector2(blender->GetCapAnchor()->GetPosition()).y,
                0.5f)
        << "the lid is on";

    for (int press = 0; press < 2; ++press) {
        Press(ButtonOf(*blender));
        StepSeconds(2);
        EXPECT_EQ(blender->GetCurrentState(), eState::BLENDING);
        EXPECT_TRUE(IsLooping(BlenderBase::BLENDING_SFX_TAG));
        Release();
        Step();
        EXPECT_EQ(blender->GetCurrentState(), eState::IDLE) << "too short: it just stops";
        StepSeconds(1);
        EXPECT_FALSE(IsLooping(BlenderBase::BLENDING_SFX_TAG)) << "the motor winds down";
    }
    EXPECT_NEAR(blender->GetBlendTimer(), 4, 0.05f) << "the time blended adds up";
    Press(ButtonOf(*blender));
    StepSeconds(0.1f);
    Release();
    Press(ButtonOf(*blender));
    EXPECT_TRUE(IsLooping(BlenderBase::BLENDING_SFX_TAG)) << "a quick press again starts the motor again";
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 1));
    EXPECT_TRUE(IsLooping(BlenderBase::SHAKING_SFX_TAG));
    StepSeconds(0.5f);
    Testing::Screenshot("Blend/Shaking");
    EXPECT_NE(blender->GetObject().GetPosition().x, blender->GetInitialPosition().x) << "it shakes";
    Release();
    Step();
    EXPECT_EQ(blender->GetCurrentState(), eState::SUCCESS);
    EXPECT_TRUE(StepUntil([] { return !IsLooping(BlenderBase::SHAKING_SFX_TAG); }, 0.5f))
        << "the rattle stops with one last shake";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    EXPECT_EQ(jar->GetObject().GetParent(), Ref<SceneObject>(&RecipeManager::Instance()->GetObject()))
        << "the jar goes back where it came from";
}

/// Both button bases, each in a process of its own.
class ButtonBaseTest : public BlendStepTest, public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    /// Plays the base of this case up to where its button takes a press.
    Ref<AutomaticBlender> PlayUntilTheButtonTakesAPress() {
        Play(GetParam().first, GetParam().second);
        Ref<AutomaticBlender> blender;
        const bool ready = StepUntil(
            [&] {
                const auto bases = FindComponents<AutomaticBlender>();
                blender = bases.empty() ? nullptr : bases.front();
                return blender && blender->GetBlendingButton()->IsEnabled;
            },
            8);
        return ready ? blender : nullptr;
    }
};

// The hand presses the drawn button and keeps its finger down: a child who holds there as long as the hand did blends
// just enough.
TEST_P(ButtonBaseTest, HoldingTheDrawnButtonWhereTheHandHoldsItAndAsLongFinishesTheStep) {
    const Ref<AutomaticBlender> blender = PlayUntilTheButtonTakesAPress();
    ASSERT_TRUE(blender);
    const Ref<SceneObject> finger = blender->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger);
    ASSERT_TRUE(StepUntil([&] { return finger->IsActiveInHierarchy(); }, 6)) << "no hand shows what to do";
    const Vector2 fingertip(finger->GetPosition());
    const Engine::Bounds button = Testing::GetDrawnBounds(blender->GetBlendingButton()->GetObject());
    EXPECT_TRUE(button.Contains({fingertip.x, fingertip.y, button.Center.z}))
        << "the hand at " << fingertip.x << "," << fingertip.y << " is off the button drawn at " << button.Center.x
        << "," << button.Center.y;
    const float shown = Time::Now();
    ASSERT_TRUE(StepUntil([&] { return !finger->IsActiveInHierarchy(); }, 10));
    Press(fingertip);
    StepSeconds(Time::Now() - shown);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5))
        << "held " << Time::Now() - shown << " s where the hand held, and still on " << GetNickName();
}

// The crumbs or the smoothie look done before the blend is enough: a ring round the button fills as the time blended
// grows and stays as far as it got, so that a short press is seen to count and the rest to be needed, and while the
// hand holds the button it fills the ring whole, as holding as long does. A press short of it answered only with its
// sound and the button's face.
TEST_P(ButtonBaseTest, TheRingRoundTheButtonShowsHowFarTheBlendHasGotAndTheHandsHoldFillsIt) {
    const Ref<AutomaticBlender> blender = PlayUntilTheButtonTakesAPress();
    ASSERT_TRUE(blender);
    const Ref<SceneObject> ring = blender->GetObject().FindDescendant("Ring");
    ASSERT_TRUE(ring && ring->GetComponent<Renderer>());
    const Ref<Renderer> drawn = ring->GetComponent<Renderer>();
    const auto shown = [&] {
        return drawn->IsEnabled() ? 1 - drawn->GetMaterial()->GetFloat(BlenderBase::RING_CUTOFF_PROPERTY) : 0.0f;
    };
    const Ref<SceneObject> finger = blender->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger);
    ASSERT_TRUE(StepUntil([&] { return !finger->IsActiveInHierarchy(); }, 1));
    EXPECT_EQ(shown(), 0) << "nothing blended yet";

    Press(ButtonOf(*blender));
    StepSeconds(1);
    Release();
    StepSeconds(0.5f);
    const float pressed = blender->GetBlendTimer() / blender->GetBlendDuration();
    EXPECT_GT(pressed, 0.15f);
    EXPECT_NEAR(shown(), pressed * BlenderBase::RING_SHORT_OF_ENOUGH, 0.01f)
        << "a second's press shows on the ring and stays";

    ASSERT_TRUE(StepUntil([&] { return finger->IsActiveInHierarchy(); }, 8)) << "no hand shows the hold";
    float most = 0;
    for (int frame = 0; frame < 900 && finger->IsActiveInHierarchy(); ++frame, Step())
        most = std::max(most, shown());
    EXPECT_NEAR(most, 1, 0.01f) << "the hand's hold does not fill the ring";
    StepSeconds(0.2f);
    EXPECT_NEAR(shown(), pressed * BlenderBase::RING_SHORT_OF_ENOUGH, 0.01f)
        << "the hand gone, the ring shows the child's own blend again";

    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    EXPECT_EQ(shown(), 1) << "ready to let go, the ring is whole";
    Release();
}

// Four holds that took the blend to a frame short of enough drew the ring all but whole, and the child who let go
// there waited with no next step for a press that nothing showed was needed. Short of enough a wide gap stays; whole,
// letting go finishes.
TEST_P(ButtonBaseTest, TheRingLooksWholeOnlyWhereLettingGoFinishesTheBlend) {
    const Ref<AutomaticBlender> blender = PlayUntilTheButtonTakesAPress();
    ASSERT_TRUE(blender);
    const Ref<Renderer> drawn = blender->GetObject().FindDescendant("Ring")->GetComponent<Renderer>();
    const auto shown = [&] {
        return drawn->IsEnabled() ? 1 - drawn->GetMaterial()->GetFloat(BlenderBase::RING_CUTOFF_PROPERTY) : 0.0f;
    };
    const float almost = blender->GetBlendDuration() - 1.5f * Time::FRAME;
    for (int hold = 0; hold < 4; ++hold) {
        Press(ButtonOf(*blender));
        ASSERT_TRUE(StepUntil([&] { return blender->GetBlendTimer() >= almost * (hold + 1) / 4; }, 3));
        Release();
        StepSeconds(0.3f);
    }
    ASSERT_EQ(blender->GetCurrentState(), eState::IDLE);
    EXPECT_LT(blender->GetBlendDuration() - blender->GetBlendTimer(), 2 * Time::FRAME);
    // Drawn further round than this, the ring's gap is a sliver that a child does not see.
    constexpr float LOOKS_WHOLE = 0.95f;
    EXPECT_LT(shown(), LOOKS_WHOLE)
        << "a frame short of enough, the ring looks whole while letting go finished nothing";
    EXPECT_EQ(GetNickName(), "Blend");

    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 1));
    EXPECT_EQ(shown(), 1) << "enough, and the ring does not close";
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5))
        << "let go on a whole ring, still on " << GetNickName();
}

INSTANTIATE_TEST_SUITE_P(
    Bases, ButtonBaseTest,
    testing::Values(std::pair{"BlenderJar",
                              R"(<Blend stepNickName="Blend"><components><component name="Jar" /></components>
              <Appliances applianceType="Blender"><Appliance name="Blender" /></Appliances></Blend>)"},
                    std::pair{"FoodProcessorBowl",
                              R"(<FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
              <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances></FoodProcessing>)"}),
    [](const auto& info) { return std::string(info.param.first); });

TEST_F(BlendStepTest, AnOverBlendSplashesResetsBehindTheFlashAndCanBePlayedAgain) {
    Play("BlenderJar", Blend("Blender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    const Ref<SceneObject> lid = blender->GetBlenderCap();
    const float lidOn = lid->GetPosition().y;

    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 9));
    EXPECT_TRUE(blender->GetExplosionAnimation()->GetObject().IsActiveInHierarchy());
    EXPECT_EQ(blender->GetBlendTimer(), 0);
    EXPECT_FALSE(blender->GetBlendingButton()->IsEnabled) << "no blending while it splashes";
    EXPECT_TRUE(StepUntil([] { return !IsLooping(BlenderBase::SHAKING_SFX_TAG); }, 0.5f))
        << "the rattle stops with one last shake";
    Release();
    StepSeconds(0.5f);
    EXPECT_GT(lid->GetPosition().y, lidOn + 100) << "the lid flies off";
    Testing::Screenshot("Blend/Splash");

    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::IDLE; }, 3));
    EXPECT_FALSE(IsLooping(BlenderBase::BLENDING_SFX_TAG));
    ASSERT_TRUE(StepUntil([&] { return blender->GetBlendingButton()->IsEnabled; }, 3)) << "the jar and lid go on again";
    EXPECT_NEAR(lid->GetPosition().y, lidOn, 0.5f);
    EXPECT_EQ(view->GetBlender()->GetObject().GetParent(), blender->GetBlenderAnchor());
    EXPECT_EQ(blender->GetBlendTimer(), 0) << "a fresh start";
    EXPECT_EQ(GetNickName(), "Blend");

    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

TEST_F(BlendStepTest, AfterASplashTheBlenderSaysAgainAsItComesBack) {
    Play("BlenderJar", Blend("Blender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<BlenderBase> blender = view->GetCurrentBlenderBase();
    const auto again = AudioManager::LoadSFXClip("TryAgain", false);
    Press(ButtonOf(*blender.As<AutomaticBlender>()));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 9));
    Release();
    EXPECT_FALSE(AudioManager::Instance()->IsSFXPlaying(again)) << "it says again before it has started again";
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::IDLE; }, 3));
    EXPECT_TRUE(AudioManager::Instance()->IsSFXPlaying(again)) << "it starts over without a sound";
}

TEST_F(BlendStepTest, TheBladeStaysDownInsideTheJarBeforeWhileAndAfterItSpins) {
    Play("BlenderJar", Blend("Blender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    const Ref<SceneObject> jar = view->GetBlender()->GetObject();
    const Ref<Renderer> glass = jar->FindDescendant("Front")->GetComponent<Renderer>();
    const Ref<Renderer> blade = jar->FindDescendant("Blade")->GetComponent<Renderer>();
    ASSERT_TRUE(glass && blade);
    const auto expectInside = [&](const char* moment) {
        const Bounds outer = glass->GetBounds(), inner = blade->GetBounds();
        EXPECT_GE(inner.GetMin().y, outer.GetMin().y) << moment << ": the blade's post pokes out under the jar";
        EXPECT_GE(inner.GetMin().x, outer.GetMin().x) << moment;
        EXPECT_LE(inner.GetMax().x, outer.GetMax().x) << moment;
    };
    expectInside("before");
    Press(ButtonOf(*blender));
    StepSeconds(1);
    for (int frame = 0; frame < 12; ++frame, Step())
        expectInside("spinning");
    Release();
    StepSeconds(1);
    expectInside("after");
}

TEST_F(BlendStepTest, PausingOrLosingTheBaseMidBlendSilencesBothLoops) {
    Play("BlenderJar", Blend("Blender", R"(hasLid="false")"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    EXPECT_FALSE(blender->GetBlenderCap()->IsActiveInHierarchy()) << "no lid in this step";

    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    ASSERT_TRUE(IsLooping(BlenderBase::SHAKING_SFX_TAG));
    PauseManager::Instance()->Pause();
    Step();
    EXPECT_EQ(blender->GetCurrentState(), eState::IDLE);
    EXPECT_FALSE(IsLooping(BlenderBase::SHAKING_SFX_TAG));
    EXPECT_FALSE(IsLooping(BlenderBase::BLENDING_SFX_TAG));
    PauseManager::Instance()->Resume();
    Release();

    Press(ButtonOf(*blender));
    StepSeconds(0.3f);
    ASSERT_TRUE(IsLooping(BlenderBase::BLENDING_SFX_TAG));
    blender->GetObject().DestroyNow();
    EXPECT_FALSE(IsLooping(BlenderBase::BLENDING_SFX_TAG));
    EXPECT_FALSE(IsLooping(BlenderBase::SHAKING_SFX_TAG));
    Release();
}

TEST_F(BlendStepTest, TheCrankBlendsOnlyTurnedTheRightWayAndAsFastAsItTurns) {
    Play("BlenderJar", Blend("CrankBlender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    EXPECT_EQ(view->GetRecipeStep()->GetCurrentPromptKey(), "Kelto.Baking.DoughvaleManualBlender");
    EXPECT_FLOAT_EQ(blender->GetBlendDuration(), 7);
    EXPECT_FLOAT_EQ(blender->GetBlendTimeOut(), 12);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    Testing::Screenshot("Blend/Crank");

    // The finger that takes the knob is heard at once, before it turns.
    const auto grab = AudioManager::LoadSFXClip("PickUp", false);
    Press(Vector2(crank.GetHandle()->GetPosition()));
    Step();
    EXPECT_TRUE(AudioManager::Instance()->IsSFXPlaying(grab)) << "the knob takes the finger in silence";
    Release();
    StepSeconds(0.5f);

    Crank(crank, 1, false);
    EXPECT_EQ(blender->GetBlendTimer(), 0) << "the wrong way blends nothing";
    Crank(crank, 3);
    EXPECT_NEAR(blender->GetBlendTimer(), 3, 0.1f);
    EXPECT_NEAR(blender->GetHandleSpeed(), 0, 0.01f) << "let go, the handle stops";
    Crank(crank, 1.5f);
    EXPECT_GT(blender->GetBlendingSpeed(), 0.5f) << "a turn a second drives the blades at full speed";
    Crank(crank, 3);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

/// The hand takes the knob and goes round with it, a turn a second, for as long as the blending takes: a child who
/// turns as often as the hand did blends enough and not too much, the first time as after stopping short.
TEST_F(BlendStepTest, TheCranksHandTurnsAsLongAsTheBlendingTakesAndTurningAsOftenFinishesTheStep) {
    Play("BlenderJar", Blend("CrankBlender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Ref<SceneObject> finger = blender->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger);
    const Vector2 centre(crank.GetCenterPositionAnchor()->GetPosition());
    // Turns clockwise, as the crank wants, the hand shows in one showing, and for how long it turns; the knob goes
    // round under its finger.
    const auto watch = [&] {
        std::pair<float, float> shown{0, 0};
        if (!StepUntil([&] { return finger->IsActiveInHierarchy(); }, 6)) return shown;
        Vector2 last = Vector2(finger->GetPosition()) - centre;
        float knobOff = 0;
        while (finger->IsActiveInHierarchy() && shown.second < 20) {
            Step();
            const Vector2 now = Vector2(finger->GetPosition()) - centre;
            const float turned = -glm::degrees(std::atan2(last.x * now.y - last.y * now.x, glm::dot(last, now)));
            if (turned > 0.01f) shown = {shown.first + turned / 360, shown.second + Time::FRAME};
            last = now;
            knobOff = std::max(knobOff, glm::distance(Vector2(crank.GetHandle()->GetPosition()) - centre, now));
        }
        EXPECT_LT(knobOff, 8) << "the hand goes round without the knob";
        return shown;
    };
    for (const float before : {0.0f, 2.0f}) {
        if (before > 0) Crank(crank, before);
        const auto [turns, seconds] = watch();
        const float left = blender->GetBlendDuration() - blender->GetBlendTimer();
        EXPECT_GT(seconds, left) << "the hand stops turning before the blender has blended enough";
        EXPECT_LT(seconds, blender->GetBlendTimeOut() - blender->GetBlendTimer() - 1) << "the hand overblends";
        EXPECT_NEAR(turns / seconds, 1, 0.1f) << "the hand goes round " << turns << " times in " << seconds << " s";
        if (before == 0) continue;
        Crank(crank, turns);
        EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6))
            << "turned " << turns << " times as the hand did, after " << before << ", and still on " << GetNickName();
    }
}

/// A slow finger, a degree and a half a frame, still turns the knob under it and blends; a finger that rests on the
/// knob without turning stops the blending, however long it stays.
TEST_F(BlendStepTest, TheCrankFollowsASlowFingerAndStopsUnderAFingerAtRest) {
    Play("BlenderJar", Blend("CrankBlender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Vector2 centre(crank.GetCenterPositionAnchor()->GetPosition());
    const float radius = crank.GetDistanceFromCenterToHandle();
    const auto at = [&](float degrees) {
        const float radians = glm::radians(degrees);
        return centre + Vector2(std::cos(radians), std::sin(radians)) * radius;
    };
    Press(at(0));
    for (int i = 1; i <= 120; ++i)
        MoveTo(at(-1.5f * static_cast<float>(i)), Time::FRAME);
    const Vector2 knob = Vector2(crank.GetHandle()->GetPosition()) - centre;
    EXPECT_NEAR(glm::degrees(std::atan2(knob.y, knob.x)), -180, 10) << "the knob stays under the finger";
    EXPECT_GT(blender->GetBlendTimer(), 1.5f) << "a slow turn blends";
    const float turned = blender->GetBlendTimer();
    StepSeconds(3);
    EXPECT_LT(blender->GetBlendTimer(), turned + 0.5f) << "a finger at rest blends no more";
    EXPECT_EQ(blender->GetCurrentState(), BlenderBase::eState::IDLE);
    Release();
}

/// Turned backwards, the crank blends nothing, but clicks and shows at once the hand that goes round the right way.
TEST_F(BlendStepTest, TheCrankTurnedBackwardsClicksAndShowsTheWayAtOnce) {
    Play("BlenderJar", Blend("CrankBlender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Ref<SceneObject> hand = blender->GetObject().FindDescendant("Hand");
    ASSERT_TRUE(hand);
    const auto click = AudioManager::LoadSFXClip("DialClick", false);
    const Vector2 centre(crank.GetCenterPositionAnchor()->GetPosition());
    const float radius = crank.GetDistanceFromCenterToHandle();
    const auto at = [&](float degrees) {
        const float radians = glm::radians(degrees);
        return centre + Vector2(std::cos(radians), std::sin(radians)) * radius;
    };
    Press(at(0));
    bool clicked = false;
    for (int i = 1; i <= 9; ++i) {
        MoveTo(at(6.0f * static_cast<float>(i)), Time::FRAME);
        clicked = clicked || AudioManager::Instance()->IsSFXPlaying(click);
    }
    EXPECT_TRUE(clicked) << "a turn backwards is silent";
    EXPECT_TRUE(hand->IsActiveInHierarchy()) << "no hand shows the way within a fifth of a second";
    const Vector2 knob = Vector2(crank.GetHandle()->GetPosition()) - centre;
    EXPECT_NEAR(glm::degrees(std::atan2(knob.y, knob.x)), 0, 1) << "the knob turned backwards";
    Release();
    EXPECT_EQ(blender->GetBlendTimer(), 0);
}

/// Wherever the finger leaves the knob, turned the wrong way or the right way, part of a turn, the arm reaches it.
TEST_F(BlendStepTest, TheCranksArmCarriesItsKnobWhereverItIsLeft) {
    Play("BlenderJar", Blend("CrankBlender"));
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Ref<SceneObject> arm = blender->GetObject().FindDescendant("Gear");
    ASSERT_TRUE(arm && crank.GetHandle());
    // Up to an overblend and past it, as a child who keeps turning does.
    for (const auto& [turns, clockwise] : {std::pair(0.25f, false), std::pair(0.6f, true), std::pair(13.3f, true)}) {
        Crank(crank, turns, clockwise);
        StepSeconds(0.5f);
        const Vector2 knob = Testing::GetDrawnCentre(*crank.GetHandle()) - Vector2(arm->GetPosition());
        const float towards = glm::degrees(std::atan2(knob.y, knob.x));
        const float off = std::abs(std::remainder(arm->GetEulerAngles().z - towards, 360.0f));
        EXPECT_LT(off, 10) << turns << " turns: the arm points " << off << " degrees off its knob";
    }
}

TEST_F(BlendStepTest, IceTurnsIntoIcedWaterOnceAndOnlyWhenTheStepIsLeftForwards) {
    Play("IceBlenderJar", Blend("Blender"));
    const auto iceWater = [] {
        const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
        const auto found = jar->GetCurrentIngredientsInBowl().find(IceBlenderContentController::ICE_WATER);
        return found == jar->GetCurrentIngredientsInBowl().end() ? 0.0f : found->second;
    };
    ASSERT_TRUE(WaitUntilReady());
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Before"; }, 5));
    EXPECT_EQ(iceWater(), 0) << "going back blended nothing";

    // The ice goes in as the adding step would put it.
    const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
    RecipeManager::Instance()->AddIngredientToRecipe("Ice", 2, BakingEnums::eIngredientUnit::UNIT);
    jar->AddIngredient("Ice", 1);
    jar->AddIngredient("Ice", 1);
    const Ref<IceBlenderContentController> contents = jar->GetBowlContentController().As<IceBlenderContentController>();
    ASSERT_EQ(contents->GetBlenderLayerController()->GetLayers().size(), 2u);
    EXPECT_TRUE(contents->GetBlenderLayerController()->IsTopReached()) << "the jar takes one heap of ice";
    const Ref<SceneObject> ice = &contents->GetBlenderLayerController()->GetLayers().front()->GetObject();
    const Vector3 resting = ice->GetLocalPosition();

    for (int visit = 0; visit < 2; ++visit) {
        NextStep();
        const Ref<BlendStepView> view = WaitUntilReady();
        ASSERT_TRUE(view) << visit;
        EXPECT_EQ(contents->GetIceCube(), ice->GetComponent<IceCubeLayerIngredient>());
        EXPECT_NEAR(ice->GetLocalPosition().y, resting.y, 1) << "the ice waits in the jar where it landed";
        EXPECT_NEAR(ice->GetLocalPosition().x, resting.x, 3.5f);
        const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
        if (visit == 0) Testing::Screenshot("Blend/IceBefore");
        Press(ButtonOf(*blender));
        StepSeconds(2);
        if (visit == 0) Testing::Screenshot("Blend/IceSinking");
        EXPECT_LT(ice->GetLocalPosition().y, resting.y - 10) << "the cubes sink as it blends";
        ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
        EXPECT_FALSE(ice->IsActiveSelf()) << "blended through, the cubes are gone";
        Release();
        Step();
        EXPECT_FALSE(jar->GetObject().FindChild("Crushing")->IsActiveSelf())
            << "no chips of ice tumble on in the crushed ice";
        ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
        EXPECT_FLOAT_EQ(iceWater(), IceBlenderContentController::ICE_WATER_QUANTITY) << visit;
        Go("TEST_PAUSE");
        Go("TEST_STEP_BACK");
        WaitForFlow();
        ASSERT_TRUE(WaitForScreen<BlendStepView>());
        Go("TEST_PAUSE");
        Go("TEST_STEP_BACK");
        WaitForFlow();
        ASSERT_TRUE(StepUntil([] { return GetNickName() == "Before"; }, 5));
    }
}

// Blended on past the rattle, the ice splashes out and the blender starts over: the whole cubes come back into the
// jar as they went in, with none of the crushed ice they had become drawn round them, and sink again as the child
// blends again.
TEST_F(BlendStepTest, AfterASplashTheWholeCubesComeBackWithoutTheCrushedIce) {
    Play("IceBlenderJar", Blend("Blender"));
    ASSERT_TRUE(WaitUntilReady());
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Before"; }, 5));
    const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
    RecipeManager::Instance()->AddIngredientToRecipe("Ice", 2, BakingEnums::eIngredientUnit::UNIT);
    jar->AddIngredient("Ice", 1);
    jar->AddIngredient("Ice", 1);
    const Ref<IceBlenderContentController> contents = jar->GetBowlContentController().As<IceBlenderContentController>();
    const Ref<SceneObject> ice = &contents->GetBlenderLayerController()->GetLayers().front()->GetObject();
    const Vector3 resting = ice->GetLocalPosition();
    const Ref<SceneObject> crushed = jar->GetObject().FindChild("Content/Liquid/Picture");
    ASSERT_TRUE(crushed && crushed->GetComponent<Renderer>());
    const Ref<Volume> level = crushed->GetParent()->GetComponent<Volume>();
    ASSERT_TRUE(level);
    const Ref<SceneObject> chips = jar->GetObject().FindChild("Crushing");

    NextStep();
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    EXPECT_GT(level->GetRatio(), 0.9f) << "blended through, the jar is full of crushed ice";
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 5));
    Release();
    ASSERT_TRUE(StepUntil([&] { return blender->GetBlendingButton()->IsEnabled; }, 5)) << "it never starts over";
    Testing::Screenshot("Blend/IceAfterSplash");
    EXPECT_TRUE(ice->IsActiveInHierarchy()) << "the cubes are back";
    EXPECT_NEAR(ice->GetLocalPosition().y, resting.y, 1) << "where they lay before the blend";
    EXPECT_LT(level->GetRatio(), 0.02f) << "the whole cubes are drawn over the crushed ice of the blend undone";
    EXPECT_FALSE(chips->IsActiveSelf()) << "chips of ice tumble round the whole cubes";

    Press(ButtonOf(*blender));
    StepSeconds(2);
    EXPECT_LT(ice->GetLocalPosition().y, resting.y - 10) << "the cubes sink again";
    EXPECT_GT(level->GetRatio(), 0.2f) << "and the crushed ice rises again";
    Release();
}

TEST_F(BlendStepTest, TheFoodProcessorTopsTheBowlUpWithIcedWaterWhenAsked) {
    Play("FoodProcessorBowl", R"(
        <FoodProcessing stepNickName="Blend" autoFill="TRUE"><components><component name="Jar" /></components>
          <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances></FoodProcessing>)");
    const Ref<FoodProcessingStepView> view = WaitUntilReady<FoodProcessingStepView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->GetAutoFill());
    const auto& totals = RecipeManager::Instance()->GetCurrentRecipeIngredients();
    ASSERT_TRUE(totals.contains(IceBlenderContentController::ICE_WATER));
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    Release();
    Step();
    const Ref<Bowl> jar = view->GetBlender();
    EXPECT_GT(jar->GetCurrentIngredientsInBowl().at(IceBlenderContentController::ICE_WATER), 0);
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
}

}

namespace Kelto::Baking::BlendStepTests {

/// Each line that Pomette starts to say, with when.
struct Diary : Tracked {
    std::vector<std::pair<std::string, float>> Lines;

    float When(const std::string& path, size_t nth = 0) const {
        for (const auto& [line, time] : Lines)
            if (line == path && nth-- == 0) return time;
        return -1;
    }
};

TEST_F(BlendStepTest, TheFoodProcessorSaysPulseAndWarnsAgainstOverMixingLaterAfterAFailure) {
    Play("FoodProcessorBowl", R"(
        <Empty stepNickName="Listening"><components><component name="Jar" /></components></Empty>
        <FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
          <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances>
          <VoiceOvers><CustomVoiceOver key="PULSE"><VoiceOver path="Tart_Dough_Pulse" /></CustomVoiceOver></VoiceOvers>
        </FoodProcessing>)");
    Diary diary;
    BakingVOController::Instance()->OnStartPlayVO.Add(
        &diary, [&diary](const std::string& path) { diary.Lines.emplace_back(path, Time::Now()); });
    NextStep();
    const Ref<FoodProcessingStepView> view = WaitUntilReady<FoodProcessingStepView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return diary.When(FoodProcessingStepListener::OVERMIX_WARNING_VO) >= 0; }, 10));
    const float pulse = diary.When("Tart_Dough_Pulse");
    ASSERT_GE(pulse, 0) << "a button base asks for pulses";
    EXPECT_GE(diary.When(FoodProcessingStepListener::OVERMIX_WARNING_VO) - pulse, 2) << "the warning waits";

    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 9));
    Release();
    ASSERT_TRUE(StepUntil([&] { return diary.When(FoodProcessingStepListener::OVERMIX_WARNING_VO, 1) >= 0; }, 15));
    const float retry = diary.When(FoodProcessingStepListener::RETRY_VO);
    ASSERT_GE(retry, 0) << "a failure says to try again";
    EXPECT_GE(diary.When(FoodProcessingStepListener::OVERMIX_WARNING_VO, 1) - retry, 3)
        << "after a failure the warning waits longer";
}

}

namespace Kelto::Baking::BlendStepTests {

TEST_F(BlendStepTest, LayersFadeAsTheBladesStartAndTheCrumbsTakeTheColoursOfWhatWentIn) {
    Play("BlenderJar", R"(<Empty stepNickName="Adding"><components><component name="Jar" /></components></Empty>)" +
                           Blend("Blender"));
    const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
    for (const char* key : {"Butter", "Ice"}) {
        RecipeManager::Instance()->AddIngredientToRecipe(key, 1, BakingEnums::eIngredientUnit::UNIT);
        jar->AddIngredient(key, 1);
    }
    const Ref<SmoothieBlenderContentController> contents =
        jar->GetBowlContentController().As<SmoothieBlenderContentController>();
    const Ref<BlenderLayer> butter = contents->GetBlenderLayerController()->GetLayers().front();
    NextStep();
    const Ref<BlendStepView> view = WaitUntilReady();
    ASSERT_TRUE(view);
    const Ref<KeltoSprite> pieces = butter->GetLayerSprites().front();
    EXPECT_FLOAT_EQ(pieces->GetAlpha(), 1);
    // A cube that a tap on the butter dropped onto the layer.
    const Ref<KeltoSprite> cube = SceneObject::Create("Cube")->AddComponent<KeltoSprite>();
    cube->SetAtlasData(pieces->GetAtlasData());
    cube->SwitchSprite(pieces->GetCurrentSprite());
    butter->AddIngredientVisual(&cube->GetObject());

    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    StepSeconds(0.25f);
    EXPECT_NEAR(pieces->GetAlpha(), 0.5f, 0.05f) << "half faded a quarter second in";
    EXPECT_NEAR(cube->GetAlpha(), pieces->GetAlpha(), 0.01f) << "what fell on the layer fades with it";
    StepSeconds(0.3f);
    EXPECT_FALSE(pieces->GetMeshRenderer()->IsEnabled()) << "gone once the blades run";
    EXPECT_FALSE(cube->GetMeshRenderer()->IsEnabled()) << "a cube left hanging in the jar";

    ASSERT_EQ(contents->GetCrumbs().size(), 3u);
    const Color butterTint = RecipeManager::Instance()->FindIngredient("Butter")->GetTint();
    const Color iceTint = RecipeManager::Instance()->FindIngredient("Ice")->GetTint();
    // The crumbs fade in and out on their own: only their hue is the fruit's.
    const auto hue = [](Color color) { return Vector3(color.r, color.g, color.b); };
    EXPECT_EQ(hue(contents->GetCrumbs()[0]->GetColor()), hue(butterTint));
    EXPECT_EQ(hue(contents->GetCrumbs()[1]->GetColor()), hue(butterTint));
    EXPECT_EQ(hue(contents->GetCrumbs()[2]->GetColor()), hue(iceTint)) << "the last crumb takes the last fruit";

    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 9));
    Release();
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::IDLE; }, 3));
    EXPECT_TRUE(pieces->GetMeshRenderer()->IsEnabled()) << "the reset shows the layers whole again";
    EXPECT_FLOAT_EQ(pieces->GetAlpha(), 1);
    EXPECT_TRUE(cube->GetMeshRenderer()->IsEnabled());
}

}

namespace Kelto::Baking::BlendStepTests {

TEST_F(BlendStepTest, AnApplianceThatIsNoBlenderLeavesTheStepUnstartedWithAnError) {
    Play("BlenderJar", Blend("Whisk"));
    EXPECT_TRUE(StepUntil([this] { return TakeLog(BlendStepViewBase::BLENDER_NULL_ERROR) == 1; }, 5));
    const Ref<BlendStepView> view = GetFlow()->GetCurrentView().As<BlendStepView>();
    ASSERT_TRUE(view);
    StepSeconds(1);
    EXPECT_NE(view->GetStepState(), RecipeStepViewBase::eStepState::PLAYING);
    EXPECT_FALSE(view->GetCurrentBlenderBase());
}

}

namespace Kelto::Baking::BlendStepTests {

TEST_F(BlendStepTest, TheFoodProcessorsBladeTurnsTheFlourHeapIntoDoughAsItBlends) {
    const auto [mixture, view] = PutFlourAndButterOnTheProcessor();
    ASSERT_TRUE(mixture && view);
    const Ref<Volume> heap = mixture->GetPowderVolume();
    const Ref<Volume> dough = mixture->GetMixedPowderVolume();
    ASSERT_TRUE(dough) << "the jar has a picture of what the blade makes";
    const float heapWidth = heap->GetPicture()->GetLocalScale().x;
    EXPECT_GT(heapWidth, 0.5f) << "the flour shows as a heap";
    EXPECT_FALSE(dough->GetRenderer()->IsEnabled());

    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    StepSeconds(blender->GetBlendDuration() / 2);
    EXPECT_TRUE(dough->GetRenderer()->IsEnabled()) << "dough shows while the blade runs";
    const float halfWay = dough->GetPicture()->GetLocalScale().x;
    EXPECT_LT(heap->GetPicture()->GetLocalScale().x, heapWidth * 0.8f) << "the heap gives way";
    EXPECT_GT(halfWay, dough->GetEmptyMark()->GetLocalScale().x);
    EXPECT_LT(halfWay, dough->GetFullMark()->GetLocalScale().x);
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    Release();
    Step();
    ASSERT_EQ(blender->GetCurrentState(), eState::SUCCESS);
    EXPECT_LT(heap->GetPicture()->GetLocalScale().x, 0.05f) << "no flour is left once it is blended";
    EXPECT_NEAR(dough->GetPicture()->GetLocalScale().x, dough->GetFullMark()->GetLocalScale().x, 0.02f);
    EXPECT_NEAR(dough->GetPicture()->GetPosition().y, dough->GetFullMark()->GetPosition().y, 1)
        << "the dough sits on the jar's floor";
    Testing::Screenshot("Blend/Dough");
}

}

namespace Kelto::Baking::BlendStepTests {

// Let go before the cake is all crumbs, the processor winds down and the crumbs that its blade tossed settle into the
// heap, whether the blade was still breaking up the chunks or already spinning; pressed again, they fly again.
// Let go short, the cake stays as far as it has crumbled, still, with no crumbs left in the air, where it showed the
// whole heap as though it were done; the next holds crumble it on from there, until the heap is whole as it rings
// and its lamp lights to say that letting go now finishes it.
TEST_F(BlendStepTest, TheCakePopsCrumbsStayAsFarAsTheyGotWhenTheProcessorStopsShort) {
    const Ref<FoodProcessingStepView> view = StartCakePopsProcessor();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    SceneObject& jar = view->GetBlender()->GetObject();
    const Ref<SceneObject> flying = jar.FindDescendant("Flying");
    const Ref<SceneObject> heap = jar.FindDescendant("ROOT");
    const Ref<SceneObject> chunks = jar.FindDescendant("Chunks");
    const Ref<SceneObject> lamp = blender ? blender->GetObject().FindDescendant("Lamp") : nullptr;
    ASSERT_TRUE(blender && flying && heap && chunks && lamp);
    const auto drawn = [](const Ref<SceneObject>& part) {
        return std::ranges::any_of(part->GetComponentsInChildren<Renderer>(),
                                   [](const Ref<Renderer>& renderer) { return Testing::IsDrawn(*renderer); });
    };
    float grown = heap->GetLocalScale().y;
    float chunksLeft = chunks->GetLocalScale().y;
    // Each chunk as large as it was at first, before any blending.
    std::vector<std::pair<Ref<SceneObject>, float>> whole;
    for (const Ref<SceneObject>& chunk : chunks->GetChildren())
        whole.emplace_back(chunk, chunk->GetLocalScale().y);
    const auto countWhole = [&] {
        return std::ranges::count_if(
            whole, [](const auto& chunk) { return chunk.first->GetLocalScale().y > 0.8f * chunk.second; });
    };
    auto wholeLeft = countWhole();
    for (const float held : {0.9f, 1.5f}) {
        Press(ButtonOf(*blender));
        StepSeconds(held);
        EXPECT_TRUE(drawn(flying)) << "no crumbs fly while the blade runs, after " << held << " s";
        Release();
        StepSeconds(3);
        ASSERT_EQ(blender->GetCurrentState(), eState::IDLE);
        const float blended = blender->GetBlendTimer();
        EXPECT_FALSE(drawn(flying)) << "the crumbs hang in the air once it stopped, at " << blended << " s";
        EXPECT_FALSE(drawn(lamp)) << "the lamp says to let go at " << blended << " s";
        EXPECT_TRUE(drawn(chunks)) << "the cake shows all crumbled at " << blended << " s of "
                                   << blender->GetBlendDuration();
        EXPECT_LT(heap->GetLocalScale().y, 0.9f) << "the heap shows whole at " << blended << " s";
        EXPECT_GT(heap->GetLocalScale().y, grown + 0.05f)
            << "the heap did not grow with the hold, at " << blended << " s";
        grown = heap->GetLocalScale().y;
        // Once the tossed crumbs have settled, the chunks must show how far they broke down: standing as large as
        // at first, the cake looked whole again after each short hold.
        EXPECT_LT(chunks->GetLocalScale().y, std::min(chunksLeft, 0.95f))
            << "the chunks show whole again once let go, at " << blended << " s";
        chunksLeft = chunks->GetLocalScale().y;
        // And some of them have crumbled away: the pile a little smaller, every chunk in it still whole, read as the
        // whole cake again.
        EXPECT_LT(countWhole(), wholeLeft) << "no more chunks crumbled away with the hold, at " << blended << " s";
        wholeLeft = countWhole();
        Testing::Screenshot(fmt::format("Blend/CakePops-let-go-after-{:.1f}s", held));
        StepSeconds(2);
        EXPECT_FLOAT_EQ(heap->GetLocalScale().y, grown) << "the heap grows on with nothing held";
    }
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 6));
    EXPECT_TRUE(drawn(flying)) << "the crumbs do not fly again";
    EXPECT_TRUE(drawn(lamp)) << "no lamp lights as letting go finishes the blend";
    EXPECT_GT(heap->GetLocalScale().y, 0.95f) << "the heap is not whole as the processor rings, after three holds";
    EXPECT_FALSE(drawn(chunks)) << "chunks are left as the processor rings, after three holds";
    Release();
    StepSeconds(3);
    EXPECT_FALSE(drawn(flying)) << "the crumbs hang in the air once it is done";
}

// The child cannot read the time: the cake crumbles as long as the button must be held, so that the heap of crumbs is
// whole, and the chunks gone, just as the processor rings to be let go, where it was all crumbs in under two seconds
// and then showed nothing more until the ring at four and a half.
TEST_F(BlendStepTest, TheCakePopsCrumbsGrowIntoTheirHeapAllTheWhileTheButtonMustBeHeld) {
    const Ref<FoodProcessingStepView> view = StartCakePopsProcessor();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    const Ref<SceneObject> heap = view->GetBlender()->GetObject().FindDescendant("ROOT");
    const Ref<SceneObject> chunks = view->GetBlender()->GetObject().FindDescendant("Chunks");
    ASSERT_TRUE(blender && heap && chunks);
    const auto chunksShow = [&] {
        return std::ranges::any_of(chunks->GetComponentsInChildren<Renderer>(),
                                   [](const Ref<Renderer>& renderer) { return Testing::IsDrawn(*renderer); });
    };
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetBlendTimer() >= 0.7f * blender->GetBlendDuration(); }, 8));
    EXPECT_TRUE(chunksShow()) << "the cake is all crumbs long before the ring, at " << blender->GetBlendTimer() << " s";
    EXPECT_LT(heap->GetLocalScale().y, 0.95f) << "the heap is whole long before the ring";
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 8));
    EXPECT_GT(heap->GetLocalScale().y, 0.95f) << "the heap is not whole as the processor rings";
    EXPECT_FALSE(chunksShow()) << "chunks are left as the processor rings";
    Release();
}

/// The food processor's base slides in beside the jar waiting on the counter and the jar then goes onto it, the base
/// never drawn through the jar on its way in, where it came in from the side the jar waits on and crossed it.
class ProcessorArrivalTest : public BlendStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(ProcessorArrivalTest, TheFoodProcessorsBaseComesInBesideTheWaitingJarNeverThroughIt) {
    Play(GetParam(), R"(<FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
      <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances></FoodProcessing>)");
    const Ref<FoodProcessingStepView> view = WaitForScreen<FoodProcessingStepView>();
    ASSERT_TRUE(view && view->GetBlender());
    struct Seen {
        float BaseX;
        Bounds Base, Jar;
    };
    std::vector<Seen> frames;
    Ref<BlenderBase> base;
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        base = view->GetCurrentBlenderBase();
        if (!base || !base->GetObject().IsActiveInHierarchy()) continue;
        const Ref<AutomaticBlender> button = base.As<AutomaticBlender>();
        if (button && button->GetBlendingButton()->IsEnabled) break;
        frames.push_back({base->GetObject().GetPosition().x,
                          Testing::GetDrawnBounds(base->GetObject(), Testing::eDrawnParts::OwnPicture),
                          Testing::GetDrawnBounds(view->GetBlender()->GetObject(), Testing::eDrawnParts::OwnPicture)});
    }
    ASSERT_TRUE(base && !frames.empty()) << "no base came";
    // Until the base stands in its place, where the jar comes onto it.
    const float place = base->GetObject().GetPosition().x;
    int crossed = 0, arriving = 0;
    for (const Seen& seen : frames) {
        if (std::abs(seen.BaseX - place) < 1 || seen.Base.Size == Vector3(0) || seen.Jar.Size == Vector3(0)) continue;
        ++arriving;
        const float across =
            std::min(seen.Base.GetMax().x - seen.Jar.GetMin().x, seen.Jar.GetMax().x - seen.Base.GetMin().x);
        const float up =
            std::min(seen.Base.GetMax().y - seen.Jar.GetMin().y, seen.Jar.GetMax().y - seen.Base.GetMin().y);
        if (across > 2 && up > 2) ++crossed;
    }
    EXPECT_GT(arriving, 3) << "the base was hardly seen coming in";
    EXPECT_EQ(crossed, 0) << "the base was drawn through the waiting jar for " << crossed << " frames";
}

/// A jar that the next step uses again comes down off the base once it is blended and leaves by its own side, the left,
/// while the base leaves by the right, where it went out with the base and came back across the counter. The tick that
/// marks it blended comes down with it but stays behind in the step it belongs to, where it came back over the jar into
/// the next step and faded there.
TEST_F(BlendStepTest, AJarKeptForTheNextStepLeavesByItsOwnSideAndTheBaseByTheOther) {
    const Ref<FoodProcessingStepView> view = StartCakePopsProcessor();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    ASSERT_TRUE(blender);
    const SceneObject& jar = view->GetBlender()->GetObject();
    ASSERT_FALSE(view->GetBlender()->ShouldHideOnNextStep()) << "the next step does not keep the jar";
    const float onBase = blender->GetObject().GetPosition().x;
    const Ref<Checkmark> tick = blender->GetCheckmark();
    ASSERT_TRUE(tick);
    const auto isTickDrawn = [&] {
        return tick && std::ranges::any_of(tick->GetComponentsInChildren<Renderer>(),
                                           [](const Ref<Renderer>& renderer) { return Testing::IsDrawn(*renderer); });
    };
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::BLENDING_ENOUGH; }, 8));
    Release();
    float rightmost = jar.GetPosition().x, baseLeftmost = onBase;
    bool wasTickShown = false;
    for (int frame = 0; frame < 600 && GetNickName() != "After"; ++frame) {
        Step();
        wasTickShown = wasTickShown || isTickDrawn();
        rightmost = std::max(rightmost, jar.GetPosition().x);
        if (blender->GetObject().IsActiveInHierarchy())
            baseLeftmost = std::min(baseLeftmost, blender->GetObject().GetPosition().x);
    }
    EXPECT_EQ(GetNickName(), "After");
    EXPECT_LE(rightmost, onBase + 1) << "the jar went out to the right, with the base";
    EXPECT_GE(baseLeftmost, onBase - 1) << "the base went out to the left";
    EXPECT_TRUE(wasTickShown) << "no tick marked the jar blended";
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        ASSERT_FALSE(isTickDrawn()) << "the tick came into the next step with the jar, " << frame << " frames in";
    }
}

INSTANTIATE_TEST_SUITE_P(Jars, ProcessorArrivalTest, testing::Values("CakePopsProcessorBowl", "FoodProcessorBowl"));

}

namespace Kelto::Baking::BlendStepTests {

// The flour went in first, then the butter, the egg and the milk: on the processor's base the heap still lies under
// them, where it came in front of them all as the step counted its iced water among the recipe's liquids.
TEST_F(BlendStepTest, TheFlourPouredFirstStaysUnderThePiecesOnTheProcessor) {
    Play("FoodProcessorBowl", R"(<Empty stepNickName="Adding"><components><component name="Jar" /></components></Empty>
        <FoodProcessing stepNickName="Blend"><components><component name="Jar" /></components>
          <Appliances applianceType="FoodProcessor"><Appliance name="FoodProcessor" /></Appliances></FoodProcessing>)");
    const Ref<Bowl> jar = RecipeManager::Instance()->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
    RecipeManager::Instance()->AddIngredientToRecipe("Flour", 1.5f, BakingEnums::eIngredientUnit::CUP);
    for (int part = 0; part < 6; ++part) {
        jar->AddIngredient("Flour", 0.25f);
        Step();
    }
    for (const char* key : {"Butter", "EGG", "Milk"}) {
        RecipeManager::Instance()->AddIngredientToRecipe(key, 1, BakingEnums::eIngredientUnit::UNIT);
        jar->AddIngredient(key, 1);
        Step();
    }
    StepSeconds(2);
    const Ref<Renderer> heap =
        jar->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>()->GetPowderVolume()->GetRenderer();
    ASSERT_TRUE(heap);
    // Smaller depths are drawn in front.
    const auto piecesInFront = [&] {
        int pieces = 0;
        for (const Ref<SpecialIngredient>& piece : jar->GetBowlContentController()->GetAllSpecialIngredients())
            for (const Ref<Renderer>& part : piece->GetComponentsInChildren<Renderer>()) {
                EXPECT_LT(part->GetBounds().Center.z, heap->GetBounds().Center.z)
                    << piece->GetID() << " lies under the flour poured before it";
                ++pieces;
            }
        return pieces;
    };
    {
        SCOPED_TRACE("as they went in");
        EXPECT_GE(piecesInFront(), 2);
    }
    NextStep();
    ASSERT_TRUE(WaitUntilReady<FoodProcessingStepView>());
    SCOPED_TRACE("on the processor");
    EXPECT_GE(piecesInFront(), 2);
    Testing::Screenshot("Blend/FlourUnderPieces");
}

}

namespace Kelto::Baking::BlendStepTests {

// Let go at any moment, every chunk of cake still to be seen lies on the others, on the heap of crumbs or on the jar's
// floor, where a top chunk shrinking in place was left hanging in the air over the rest.
TEST_F(BlendStepTest, TheCakePopsChunksLeftWhenTheProcessorStopsLieOnWhatIsUnderThem) {
    const Ref<FoodProcessingStepView> view = StartCakePopsProcessor();
    ASSERT_TRUE(view);
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    SceneObject& jar = view->GetBlender()->GetObject();
    const Ref<SceneObject> chunks = jar.FindDescendant("Chunks");
    const Ref<SceneObject> heap = jar.FindDescendant("ROOT_child");
    ASSERT_TRUE(blender && chunks && heap);
    const auto shows = [](const SceneObject& part) {
        const Ref<Renderer> renderer = part.GetComponent<Renderer>();
        return renderer && Testing::IsDrawn(*renderer) && part.GetWorldScale().y > 0.02f;
    };
    const float floor = Testing::GetDrawnBounds(*chunks).GetMin().y;
    // How far below what is under it a chunk may stop, in world units: the pieces are drawn touching.
    constexpr float GAP = 3;
    for (int hold = 0; hold < 14 && blender->GetCurrentState() != eState::BLENDING_ENOUGH; ++hold) {
        Press(ButtonOf(*blender));
        StepSeconds(0.3f);
        Release();
        StepSeconds(2);
        const float blended = blender->GetBlendTimer();
        std::vector<Bounds> under;
        if (shows(*heap)) under.push_back(Testing::GetDrawnBounds(*heap));
        std::vector<std::pair<Ref<SceneObject>, Bounds>> seen;
        for (const Ref<SceneObject>& chunk : chunks->GetChildren())
            if (shows(*chunk)) seen.emplace_back(chunk, Testing::GetDrawnBounds(*chunk));
        for (const auto& [chunk, box] : seen) {
            bool rests = box.GetMin().y <= floor + GAP;
            for (const auto& [other, below] : seen)
                rests |= other != chunk && below.Center.y < box.Center.y && below.GetMax().y >= box.GetMin().y - GAP &&
                         below.GetMin().x < box.GetMax().x && below.GetMax().x > box.GetMin().x;
            for (const Bounds& crumbs : under)
                rests |= crumbs.GetMax().y >= box.GetMin().y - GAP && crumbs.GetMin().x < box.GetMax().x &&
                         crumbs.GetMax().x > box.GetMin().x;
            EXPECT_TRUE(rests) << chunk->GetName() << " hangs in the air once let go at " << blended
                               << " s, its foot at " << box.GetMin().y - floor << " over the floor";
        }
        if (hold == 4) Testing::Screenshot("Blend/CakePops-chunks-at-rest");
    }
}

}

namespace Kelto::Baking::BlendStepTests {

// Blended too long, the processor splashes and starts over from the flour heap and the pieces, as before the first
// press, where the dough it had made stayed behind the pieces shown again, and the heap stayed as small as it had got.
TEST_F(BlendStepTest, AfterASplashTheProcessorShowsTheFlourHeapAgainAndNoDough) {
    const auto [mixture, view] = PutFlourAndButterOnTheProcessor();
    ASSERT_TRUE(mixture && view);
    const Ref<SceneObject> heap = mixture->GetPowderVolume()->GetPicture();
    const Ref<Volume> dough = mixture->GetMixedPowderVolume();
    const float heapWidth = heap->GetLocalScale().x;
    const Ref<AutomaticBlender> blender = view->GetCurrentBlenderBase().As<AutomaticBlender>();
    Press(ButtonOf(*blender));
    ASSERT_TRUE(StepUntil([&] { return blender->GetCurrentState() == eState::FAILED; }, 12));
    Release();
    ASSERT_TRUE(StepUntil([&] { return blender->GetBlendingButton()->IsEnabled; }, 6)) << "it never started over";
    StepSeconds(0.5f);
    EXPECT_FALSE(Testing::IsDrawn(*dough->GetRenderer())) << "the dough of the splashed blend is still in the jar";
    EXPECT_NEAR(heap->GetLocalScale().x, heapWidth, 0.01f) << "the flour heap stays as small as the blade left it";
    Testing::Screenshot("Blend/Processor-after-splash");
}

}

namespace Kelto::Baking::BlendStepTests {

/// A child who stops the crank where the jar looks done must be done: while blending time is still owed, what is
/// left of the flour heap shows beside and in front of the dough, and the hand comes back to say turn on; once the
/// blender has had enough, the heap has gone, and turning to there and stopping finishes the step.
TEST_F(BlendStepTest, TheProcessorsFlourShowsAsLongAsTheBlendOwesTimeAndTheHandComesBackWhenTheChildStopsShort) {
    const auto [mixture, view] = PutFlourAndButterOnTheProcessor("CrankFoodProcessor");
    ASSERT_TRUE(mixture && view);
    const Ref<ManualBlender> blender = view->GetCurrentBlenderBase().As<ManualBlender>();
    ASSERT_TRUE(blender);
    const CrankingBehaviour& crank = *blender->GetCrankingBehaviour();
    const Ref<SceneObject> hand = blender->GetObject().FindDescendant("Hand");
    ASSERT_TRUE(hand);
    const Ref<Volume> heap = mixture->GetPowderVolume();
    // The area of the heap that a child sees: what of the screen changes when the heap is left out.
    const auto seen = [&] {
        const Bounds box = Testing::GetDrawnBounds(*heap->GetPicture());
        const Rect area = Rect::FromMinMax(Vector2(box.GetMin()), Vector2(box.GetMax()));
        const Testing::ScreenPicture with = Testing::DrawScreen();
        heap->GetRenderer()->SetEnabled(false);
        const Testing::ScreenPicture without = Testing::DrawScreen();
        heap->GetRenderer()->SetEnabled(true);
        return with.GetChangeFrom(without, area) * area.width * area.height;
    };
    const Vector3 size = Testing::GetDrawnBounds(*heap->GetPicture()).Size;
    const float whole = size.x * size.y;
    ASSERT_GT(seen(), 1000) << "no flour heap shows in the jar";

    // Short by three seconds and by one, as a child who stops when the dough looks done.
    for (const float turns : {4.0f, 2.0f}) {
        Crank(crank, turns);
        ASSERT_EQ(blender->GetCurrentState(), eState::IDLE);
        const float owed = blender->GetBlendDuration() - blender->GetBlendTimer();
        Testing::Screenshot(fmt::format("Blend/CrankDoughShortBy{}s", std::lround(owed)));
        const float left = owed / blender->GetBlendDuration();
        EXPECT_GT(seen(), whole * left * left * 0.3f) << owed << " s of blending owed, and the flour left is hidden";
        EXPECT_TRUE(StepUntil([&] { return hand->IsActiveInHierarchy(); }, 1.5f))
            << owed << " s owed, and no hand comes back to turn the crank on";
    }
    Crank(crank, 2);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3)) << "stuck on " << GetNickName();
    EXPECT_LT(heap->GetPicture()->GetLocalScale().x, 0.05f) << "flour is left once the dough is done";
}

}
