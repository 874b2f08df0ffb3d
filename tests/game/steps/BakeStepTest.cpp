#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchHandler.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/appliances/BakeStepView.h"
#include "game/steps/appliances/FreezeStepView.h"
#include "game/steps/appliances/MoldInOven.h"
#include "game/steps/appliances/Oven.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::BakeStepTests {

using eState = PushButtonApplianceTool::eState;

/// The real cupcakes, ovens and freezers, in a small recipe that starts right before the steps under test.
class BakeStepTest : public Testing::StepRecipeTest {
protected:
    void Play(std::string_view steps) {
        StartRecipe("Baking", fmt::format(R"(
            <recipe>
              <Components><Component name="Cupcakes" prefabName="BakedCupcakes" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                {}
                <Empty stepNickName="After"><components><component name="Cupcakes" /></components></Empty>
              </steps>
            </recipe>)",
                                          steps));
    }

    static Vector2 ButtonOf(const PushButtonApplianceTool& appliance) {
        return Vector2(appliance.GetActivationButton()->GetObject().GetPosition());
    }

    /// Opens a baking step with the star oven, and answers its screen.
    Ref<BakeStepView> OpenStarOven() {
        Play(R"(<Bake stepNickName="Bake"><components><component name="Cupcakes" tag="TargetItem" /></components>
              <Appliances applianceType="Oven"><Appliance name="ImprovedOven" /></Appliances></Bake>)");
        return WaitForScreen<BakeStepView>();
    }

    /// Opens a freezing step with that freezer, and answers its screen.
    Ref<DoughvaleFreezeStepView> OpenFreezer(std::string_view freezer) {
        Play(fmt::format(R"(<Freeze stepNickName="Freeze"><components><component name="Cupcakes" tag="TargetItem" />
              </components><Appliances applianceType="Freezer"><Appliance name="{}" /></Appliances></Freeze>)",
                         freezer));
        return WaitForScreen<DoughvaleFreezeStepView>();
    }

    /// How long the step's hand next shows the button held down; 0 when it presses nothing within 8 s.
    float WatchTheHandsPress(const DoughvaleFreezeStepView& view) {
        const Ref<SceneObject> finger = view.GetObject().FindChild("TapHint/Hand/Root/Finger");
        EXPECT_TRUE(finger) << "the freezer has no hand";
        const auto isPressed = [&] {
            return finger && finger->IsActiveInHierarchy() &&
                   finger->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite() == "HandPressed";
        };
        if (!StepUntil(isPressed, 8)) return 0;
        const float since = Time::Now();
        EXPECT_TRUE(StepUntil([&] { return !isPressed(); }, 8)) << "the hand never lets go";
        return Time::Now() - since;
    }
};

TEST_F(BakeStepTest, BurntCupcakesComeBackBehindTheFlashAndTheNextBakeGoesOnWithThem) {
    const Ref<BakeStepView> view = OpenStarOven();
    ASSERT_TRUE(view);
    const Ref<Oven> oven = view->GetSelectedOven();
    ASSERT_TRUE(oven.As<ImprovedOven>());
    const Ref<RecipeItem> cupcakes = view->GetDessert();
    ASSERT_TRUE(cupcakes);
    EXPECT_EQ(cupcakes->GetObject().GetParent(), oven->GetDessertAnchor());
    EXPECT_LT(cupcakes->GetObject().GetLocalScale().x, 1) << "the tray is shrunk to fit the oven";
    ASSERT_FALSE(oven->GetMolds().empty());
    const Ref<MoldInOven> mold = oven->GetMolds().front();

    Press(ButtonOf(*oven));
    ASSERT_TRUE(StepUntil([&] { return oven->GetCurrentState() == eState::WAITING_FOR_RESET; }, 4));
    Release();
    EXPECT_EQ(mold->GetCurrentRatio(), 1) << "the batter rose before it burnt";
    StepSeconds(0.9f);
    EXPECT_EQ(oven->GetCurrentState(), eState::WAITING_FOR_RESET) << "the burn shows for a second";
    ASSERT_TRUE(StepUntil([&] { return oven->GetCurrentState() == eState::NORMAL; }, 2));
    EXPECT_EQ(oven->GetCompletionRatio(), 0);
    EXPECT_EQ(mold->GetCurrentRatio(), 0) << "fresh batter behind the flash";
    EXPECT_TRUE(oven->GetActivationButton()->IsEnabled);

    StepSeconds(1.5f);
    Press(ButtonOf(*oven));
    ASSERT_TRUE(StepUntil([&] { return oven->GetCompletionRatio() >= 0.6f; }, 3));
    Release();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    ASSERT_TRUE(cupcakes) << "the baked cupcakes go on to the next step";
    EXPECT_EQ(cupcakes->GetObject().GetParent(), Ref<SceneObject>(&RecipeManager::Instance()->GetObject()));
    EXPECT_EQ(RecipeManager::Instance()->GetRecipeItem("Cupcakes"), cupcakes);

    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    const Ref<BakeStepView> again = WaitForScreen<BakeStepView>();
    ASSERT_TRUE(again) << "back on " << GetNickName();
    EXPECT_EQ(again->GetDessert(), cupcakes);
    EXPECT_EQ(mold->GetCurrentRatio(), 0) << "coming back, the batter is raw again";
}

TEST_F(BakeStepTest, EachFreezerTakesThePromptThatSuitsItAndHoldsTheDessertAtItsAnchor) {
    const auto freeze = [](const char* freezer, const char* prompts) {
        return fmt::format(R"(<Freeze><components><component name="Cupcakes" tag="TargetItem" /></components>
              <Appliances applianceType="Freezer"><Appliance name="{}" /></Appliances><VoiceOvers>{}</VoiceOvers></Freeze>)",
                           freezer, prompts);
    };
    const std::string both =
        R"(<PromptVoiceOver key="WAIT" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>
        <PromptVoiceOver key="PROMPT_FREEZER_BASIC" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>
        <PromptVoiceOver key="PROMPT_FREEZER_ENHANCED" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>)";
    const std::string enhancedOnly =
        R"(<PromptVoiceOver key="WAIT" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>
        <PromptVoiceOver key="PROMPT_FREEZER_ENHANCED" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>)";
    const std::string plain =
        R"(<PromptVoiceOver key="WAIT" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>
        <PromptVoiceOver key="PROMPT_FREEZER" promptTime="5"><VoiceOver path="Freezer_Prompt" /></PromptVoiceOver>)";
    struct Case {
        const char* Freezer;
        std::string Prompts;
        const char* Key;
    };
    const std::vector<Case> cases{{"Freezer", both, "PROMPT_FREEZER_BASIC"},
                                  {"ImprovedFreezer", both, "PROMPT_FREEZER_ENHANCED"},
                                  {"ImprovedFreezer", enhancedOnly, "WAIT"},
                                  {"Freezer", plain, "PROMPT_FREEZER"}};
    std::string steps;
    for (const Case& step : cases)
        steps += freeze(step.Freezer, step.Prompts.c_str());
    ASSERT_NO_FATAL_FAILURE(Play(steps));

    for (const Case& step : cases) {
        const Ref<DoughvaleFreezeStepView> view = WaitForScreen<DoughvaleFreezeStepView>();
        ASSERT_TRUE(view) << step.Freezer;
        const Ref<Freezer> freezer = view->GetSelectedFreezer();
        ASSERT_TRUE(freezer);
        EXPECT_EQ(freezer.As<ImprovedFreezer>() != nullptr, std::string_view(step.Freezer) == "ImprovedFreezer");
        EXPECT_EQ(view->GetRecipeStep()->GetCurrentPromptKey(), step.Key) << step.Freezer << " " << step.Key;

        const Ref<RecipeItem> cupcakes = view->GetFreezingItem();
        ASSERT_TRUE(cupcakes);
        EXPECT_TRUE(cupcakes->GetObject().IsActiveInHierarchy());
        EXPECT_NE(cupcakes->GetObject().GetParent(), freezer->GetDessertAnchor()) << "it stands there, unparented";
        EXPECT_EQ(Vector2(cupcakes->GetObject().GetPosition()).x,
                  Vector2(freezer->GetDessertAnchor()->GetPosition()).x);

        if (&step == &cases.front()) Testing::Screenshot("Freeze/Freezer");
        const Ref<HintAnimation> hint = view->GetObject().FindChild("TapHint")->GetComponent<HintAnimation>();
        EXPECT_TRUE(hint->IsArmed() || hint->IsAnimating());
        Press(ButtonOf(*freezer));
        EXPECT_FALSE(hint->IsArmed() || hint->IsAnimating()) << "the first press puts the hand away";
        StepSeconds(0.3f);
        Release();
        NextStep();
    }
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10));
}

TEST_F(BakeStepTest, ACandyAppleFreezesWithoutItsPlateWhichComesBackAfterwards) {
    StartRecipe("AppleFreeze", R"(
        <recipe>
          <Components><Component name="Apple" prefabName="CandyApple" type="DESSERT" /></Components>
          <steps>
            <Empty stepNickName="Before" />
            <Freeze stepNickName="Freeze"><components><component name="Apple" tag="TargetItem" /></components>
              <Appliances applianceType="Freezer"><Appliance name="Freezer" /></Appliances></Freeze>
            <Empty stepNickName="After"><components><component name="Apple" /></components></Empty>
          </steps>
        </recipe>)");
    const Ref<DoughvaleFreezeStepView> view = WaitForScreen<DoughvaleFreezeStepView>();
    ASSERT_TRUE(view);
    const Ref<SceneObject> plate = view->GetFreezingItem()->GetObject().FindChild("Plate");
    EXPECT_FALSE(plate->IsActiveSelf()) << "no plate in the freezer";
    NextStep();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10));
    EXPECT_TRUE(plate->IsActiveSelf());
}

TEST_F(BakeStepTest, HeldDownAsLongAsTheHandHoldsItTheFreezerFreezesAndLetGoTooSoonTheHandComesBack) {
    const Ref<DoughvaleFreezeStepView> view = OpenFreezer("Freezer");
    ASSERT_TRUE(view);
    const Ref<Freezer> freezer = view->GetSelectedFreezer();
    ASSERT_GT(WatchTheHandsPress(*view), 1) << "the hand only taps";
    Press(ButtonOf(*freezer));
    StepSeconds(0.3f);
    Release();
    const float held = WatchTheHandsPress(*view);
    ASSERT_GT(held, 1) << "the hand did not come back after a press too short";
    Press(ButtonOf(*freezer));
    StepSeconds(held);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "holding as the hand did froze nothing";
}

TEST_F(BakeStepTest, HeldDownAsLongAsTheHandHoldsItTheBigFreezerFreezesWithoutFreezingTooHard) {
    const Ref<DoughvaleFreezeStepView> view = OpenFreezer("ImprovedFreezer");
    ASSERT_TRUE(view);
    const float held = WatchTheHandsPress(*view);
    ASSERT_GT(held, 0) << "the hand never presses";
    // The big freezer cools faster than the one the scene's hand was timed for.
    const Ref<Freezer> freezer = view->GetSelectedFreezer();
    Press(ButtonOf(*freezer));
    StepSeconds(held);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10))
        << "held " << held << " s as the hand was, the big freezer froze too hard";
}

// Let go in the green, the big freezer is done: its big tick shows over the freezer, in front of it, at the
// narrowest screen and the widest, and the step goes on once it has faded.
class FreezerTickTest : public BakeStepTest, public testing::WithParamInterface<Vector2Int> {};

TEST_P(FreezerTickTest, LetGoInTheGreenTheFreezerShowsItsTickInFrontOfItAndGoesOn) {
    {
        const Vector2Int screen = GetParam();
        Options.WindowSize = screen;
        const Ref<DoughvaleFreezeStepView> view = OpenFreezer("ImprovedFreezer");
        ASSERT_TRUE(view);
        const Ref<Freezer> freezer = view->GetSelectedFreezer();
        Press(ButtonOf(*freezer));
        ASSERT_TRUE(StepUntil([&] { return freezer->GetCompletionRatio() >= 0.6f; }, 5));
        Release();
        Ref<Checkmark> tick;
        ASSERT_TRUE(StepUntil([&] { return (tick = FindComponent<Checkmark>()) && tick->IsShowing(); }, 1))
            << "no tick once let go in the green";
        StepSeconds(0.3f);
        const Renderer& picture = *tick->GetComponent<Renderer>();
        ASSERT_TRUE(Testing::IsDrawn(picture));
        const Bounds drawn = picture.GetBounds();
        for (const Ref<Renderer>& part : freezer->GetComponentsInChildren<Renderer>()) {
            const Bounds under = part->GetBounds();
            const bool overlaps = Testing::IsDrawn(*part) && under.GetMin().x < drawn.GetMax().x &&
                                  drawn.GetMin().x < under.GetMax().x && under.GetMin().y < drawn.GetMax().y &&
                                  drawn.GetMin().y < under.GetMax().y;
            EXPECT_TRUE(!overlaps || std::pair(picture.GetSortingOrder(), -drawn.Center.z) >
                                         std::pair(part->GetSortingOrder(), -under.Center.z))
                << screen.x << "x" << screen.y << ": the tick is drawn behind the freezer's "
                << part->GetObject().GetPath();
        }
        EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 8)) << "the step does not go on";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FreezerTickTest, testing::Values(Vector2Int(1024, 768), Vector2Int(1560, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// The lamp lit over the meter looks like a button to a child: a finger on it rings its ding, while the lamp that is
/// out shows nothing to press and stays silent.
class FreezerLampTest : public BakeStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(FreezerLampTest, AFingerOnTheLitLampRingsItsDing) {
    const char* name = GetParam();
    const Ref<DoughvaleFreezeStepView> view = OpenFreezer(name);
    ASSERT_TRUE(view) << name;
    const Ref<Freezer> freezer = view->GetSelectedFreezer();
    const Ref<SceneObject> lamp = freezer->GetObject().FindDescendant("Lamp");
    ASSERT_TRUE(lamp) << name;
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto ding = AudioManager::LoadSFXClip("Ding", false);
    ASSERT_TRUE(ding);
    const Vector2 at(lamp->GetPosition());
    audio->StopSFX();
    Tap(at);
    StepSeconds(0.1f);
    EXPECT_FALSE(audio->IsSFXPlaying(ding)) << name << ": the lamp rang while it was out";
    Press(ButtonOf(*freezer));
    ASSERT_TRUE(StepUntil([&] { return freezer->GetCurrentState() == eState::OK; }, 6)) << name;
    Release();
    StepSeconds(0.1f);
    ASSERT_TRUE(lamp->GetComponent<Renderer>()->IsEnabled()) << name << ": the lamp is not lit in the green";
    audio->StopSFX();
    // Beside its middle, as a child's finger lands on a small lamp.
    Tap(at + Vector2(30, -25));
    StepSeconds(0.1f);
    EXPECT_TRUE(audio->IsSFXPlaying(ding)) << name << ": the lit lamp was silent under the finger";
}

INSTANTIATE_TEST_SUITE_P(Freezers, FreezerLampTest, testing::Values("Freezer", "ImprovedFreezer"));

/// A child lets go where the meter's pointer looks to be in the green band: wherever any of its tip is drawn on the
/// band as drawn in front of the fill, its lines too, the release counts, and nowhere else does the band show.
class MeterBandTest : public BakeStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(MeterBandTest, WhereverThePointersTipShowsOnTheBandALetGoCounts) {
    const std::string name = GetParam();
    Options.WindowSize = {2048, 1536};
    const bool isOven = name.find("Oven") != std::string::npos;
    Ref<PushButtonApplianceTool> appliance;
    if (isOven) {
        Play(fmt::format(R"(<Bake stepNickName="Bake"><components><component name="Cupcakes" tag="TargetItem" />
              </components><Appliances applianceType="Oven"><Appliance name="{}" /></Appliances></Bake>)",
                         name));
        const Ref<BakeStepView> view = WaitForScreen<BakeStepView>();
        ASSERT_TRUE(view) << name;
        appliance = view->GetSelectedOven();
    } else {
        const Ref<DoughvaleFreezeStepView> view = OpenFreezer(name);
        ASSERT_TRUE(view) << name;
        appliance = view->GetSelectedFreezer();
    }
    ASSERT_TRUE(appliance) << name;
    const Ref<SceneObject> meterObject = appliance->GetObject().FindDescendant("Meter");
    ASSERT_TRUE(meterObject) << name;
    const Ref<PushButtonApplianceToolMeter> meter = meterObject->GetComponent<PushButtonApplianceToolMeter>();
    const Ref<Renderer> band = meterObject->FindChild("Band")->GetComponent<Renderer>();
    const Ref<SceneObject> needle = meterObject->FindChild("Needle");
    ASSERT_TRUE(meter && band && needle) << name;
    // The appliance keeps its meter as it stands while the pictures are drawn.
    appliance->SetEnabled(false);
    const float low = meter->GetMinMeterPosition(), high = meter->GetMaxMeterPosition();
    const float x = meterObject->GetPosition().x;
    constexpr float STEP = 0.5f;
    // The rows that the band shows in front of a full fill, down its tube.
    meter->SetCompletionRatio(1);
    const Testing::ScreenPicture withBand = Testing::DrawScreen();
    band->SetEnabled(false);
    const Testing::ScreenPicture withoutBand = Testing::DrawScreen();
    band->SetEnabled(true);
    const auto differs = [](Color one, Color other) {
        return std::abs(one.r - other.r) + std::abs(one.g - other.g) + std::abs(one.b - other.b) > 0.06f;
    };
    std::optional<float> bandLow, bandHigh;
    for (float y = low - 20; y <= high + 20; y += STEP)
        if (differs(withBand.At({x + 16, y}), withoutBand.At({x + 16, y}))) {
            if (!bandLow) bandLow = y;
            bandHigh = y;
        }
    ASSERT_TRUE(bandLow) << name << ": no band is drawn";
    // The rows that the pointer's tip shows round where it points, beside the tube.
    meter->SetCompletionRatio(0.5f);
    const Vector2 tip(needle->GetPosition());
    const Ref<Renderer> pointer = needle->GetComponent<Renderer>();
    const Testing::ScreenPicture withPointer = Testing::DrawScreen();
    pointer->SetEnabled(false);
    const Testing::ScreenPicture withoutPointer = Testing::DrawScreen();
    pointer->SetEnabled(true);
    std::optional<float> tipLow, tipHigh;
    for (float y = tip.y - 20; y <= tip.y + 20; y += STEP)
        for (float along = -4; along <= 4; along += STEP)
            if (differs(withPointer.At({tip.x + along, y}), withoutPointer.At({tip.x + along, y}))) {
                tipLow = std::min(tipLow.value_or(y), y);
                tipHigh = std::max(tipHigh.value_or(y), y);
            }
    ASSERT_TRUE(tipLow) << name << ": no pointer is drawn";
    // The lowest and the highest the pointer shows any of its tip on the band, as shares of the meter.
    const float lowest = (*bandLow - (*tipHigh - tip.y) - low) / (high - low);
    const float highest = (*bandHigh - (*tipLow - tip.y) - low) / (high - low);
    EXPECT_GE(lowest, appliance->GetOkStateStartThreshold())
        << name << ": the pointer's tip shows on the band's foot at " << lowest << ", where a let-go does not count";
    EXPECT_LT(highest, appliance->GetFailStateStartThreshold())
        << name << ": the pointer's tip shows on the band's top at " << highest << ", where it is too far";
}

INSTANTIATE_TEST_SUITE_P(Appliances, MeterBandTest,
                         testing::Values("Freezer", "ImprovedFreezer", "Oven", "ImprovedOven"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(BakeStepTest, AFreezerHeldTooLongSaysSoAsItFailsAndAgainAsItStartsOver) {
    const Ref<DoughvaleFreezeStepView> view = OpenFreezer("ImprovedFreezer");
    ASSERT_TRUE(view);
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto oops = AudioManager::LoadSFXClip("Oops", false);
    const auto again = AudioManager::LoadSFXClip("TryAgain", false);
    ASSERT_TRUE(oops && again);
    const Ref<Freezer> freezer = view->GetSelectedFreezer();
    std::vector<std::string> lines;
    audio->VOSFXStarted.Add(Unowned([&](const std::string& line) { lines.push_back(line); }));
    Press(ButtonOf(*freezer));
    ASSERT_TRUE(StepUntil([&] { return freezer->GetCurrentState() == eState::WAITING_FOR_RESET; }, 6));
    Release();
    StepSeconds(0.1f);
    EXPECT_TRUE(audio->IsSFXPlaying(oops)) << "the freezer fails without its sound";
    EXPECT_NE(std::ranges::find(lines, "Freezer_TooCold"), lines.end()) << "nobody says it froze too hard";
    StepSeconds(0.5f);
    EXPECT_TRUE(audio->IsVOSFXPlaying()) << "the line is cut off";
    ASSERT_TRUE(StepUntil([&] { return freezer->GetCurrentState() == eState::NORMAL; }, 3));
    EXPECT_TRUE(audio->IsSFXPlaying(again)) << "it starts over without a sound";
    audio->VOSFXStarted.Clear();
}

TEST_F(BakeStepTest, TheCakePopTheCandyAppleAndTheCrispySlabAreDrawnInsideTheFreezersWindow) {
    constexpr const char* DESSERTS[] = {"CakePop", "CandyApple", "CrispySlab"};
    std::string components, steps;
    for (const char* dessert : DESSERTS) {
        components += fmt::format(R"(<Component name="{0}" prefabName="{0}" type="DESSERT" />)", dessert);
        steps += fmt::format(R"(<Freeze><components><component name="{}" tag="TargetItem" /></components>
              <Appliances applianceType="Freezer"><Appliance name="Freezer" /></Appliances></Freeze>)",
                             dessert);
    }
    StartRecipe("Freezing", fmt::format(R"(
        <recipe><Components>{}</Components>
          <steps><Empty stepNickName="Before" />{}<Empty stepNickName="After" /></steps>
        </recipe>)",
                                        components, steps));
    for (const char* dessert : DESSERTS) {
        SCOPED_TRACE(dessert);
        const Ref<DoughvaleFreezeStepView> view = WaitForScreen<DoughvaleFreezeStepView>();
        ASSERT_TRUE(view);
        StepSeconds(0.5f);
        const Bounds window = view->GetSelectedFreezer()->GetDessertSpace()->GetBounds();
        const Bounds drawn = Testing::GetDrawnBounds(view->GetFreezingItem()->GetObject());
        EXPECT_GE(drawn.GetMin().y, window.GetMin().y - 1) << "it reaches through the freezer's floor";
        EXPECT_LE(drawn.GetMax().y, window.GetMax().y + 1) << "it reaches out of the top";
        EXPECT_GE(drawn.GetMin().x, window.GetMin().x - 1) << "it reaches out on the left";
        EXPECT_LE(drawn.GetMax().x, window.GetMax().x + 1) << "it reaches out on the right";
        if (std::string_view(dessert) == "CakePop") Testing::Screenshot("Freeze/CakePop");
        NextStep();
    }
}

TEST_F(BakeStepTest, AFreezeStepRunsItsStartActionsOnTheDessertItFreezes) {
    // The slab's copy names no bowl, so each run of the action is logged.
    StartRecipe("Freezing", R"(
        <recipe>
          <Components><Component name="Slab" prefabName="CrispySlab" type="DESSERT" copyFrom="Missing" /></Components>
          <steps>
            <Empty stepNickName="Before" />
            <Freeze stepNickName="Freeze"><components><component name="Slab" tag="TargetItem" /></components>
              <Appliances applianceType="Freezer"><Appliance name="Freezer" /></Appliances>
              <Actions><Action type="Copy" itemID="Slab" actionTime="START" /></Actions>
            </Freeze>
          </steps>
        </recipe>)");
    ASSERT_TRUE(WaitForScreen<DoughvaleFreezeStepView>());
    EXPECT_EQ(TakeLog("copies \"Missing\", which names no bowl"), 1);
}

// The hand that holds the oven's button shows what the hold does: the meter rises with it to the green band and the
// lamp lights as it lets go. Then the meter is the oven's own again.
TEST_F(BakeStepTest, TheOvensHandRaisesTheMeterToTheGreenBandAndLightsTheLampAsItLetsGo) {
    const Ref<BakeStepView> view = OpenStarOven();
    ASSERT_TRUE(view);
    const Ref<Oven> oven = view->GetSelectedOven();
    SceneObject& meter = *oven->GetObject().FindChild("Panel/Meter");
    const auto shown = [&] {
        const float min = meter.FindChild("Min")->GetPosition().y;
        return (meter.FindChild("Needle")->GetPosition().y - min) / (meter.FindChild("Max")->GetPosition().y - min);
    };
    const Ref<Renderer> lamp = oven->GetObject().FindChild("Panel/Lamp")->GetComponent<Renderer>();
    const Ref<SceneObject> finger = view->GetObject().FindChild("HoldHint/Hand/Root/Finger");
    ASSERT_TRUE(finger);
    const auto pressed = [&] {
        return finger->IsActiveInHierarchy() &&
               finger->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite() == "HandPressed";
    };
    ASSERT_TRUE(StepUntil(pressed, 8)) << "the hand never holds the button";
    EXPECT_FALSE(lamp->IsEnabled());
    float highest = 0;
    while (pressed()) {
        highest = std::max(highest, shown());
        Step();
    }
    EXPECT_NEAR(highest, (oven->GetOkStateStartThreshold() + oven->GetFailStateStartThreshold()) / 2, 0.05f)
        << "the meter did not rise with the hand";
    EXPECT_TRUE(lamp->IsEnabled()) << "the lamp is dark as the hand lets go";
    EXPECT_EQ(oven->GetCompletionRatio(), 0) << "the hand baked";
    ASSERT_TRUE(StepUntil([&] { return !finger->IsActiveInHierarchy(); }, 3));
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(lamp->IsEnabled());

    // The child's own hold is the oven's again.
    Press(ButtonOf(*oven));
    StepSeconds(0.3f);
    EXPECT_NEAR(shown(), oven->GetCompletionRatio(), 0.001f);
    Release();
}

// A child who burns the cake and keeps the finger on the button through the flash bakes again from the reset on; the
// hand does not come back to press the button under that finger, nor go on pressing it once the cake is baked.
TEST_F(BakeStepTest, AFingerHeldThroughTheResetBakesAloneAndNoHandPressesAfterTheTick) {
    const Ref<BakeStepView> view = OpenStarOven();
    ASSERT_TRUE(view);
    const Ref<Oven> oven = view->GetSelectedOven();
    const Ref<SceneObject> finger = view->GetObject().FindChild("HoldHint/Hand/Root/Finger");
    ASSERT_TRUE(finger);
    const auto shows = [&] { return finger && finger->IsActiveInHierarchy(); };

    Press(ButtonOf(*oven));
    ASSERT_TRUE(StepUntil([&] { return oven->GetCurrentState() == eState::WAITING_FOR_RESET; }, 4));
    ASSERT_TRUE(StepUntil([&] { return oven->GetCurrentState() == eState::NORMAL; }, 3)) << "it never came back";
    bool handWhileHeld = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            handWhileHeld = handWhileHeld || shows();
            return oven->GetCompletionRatio() >= 0.6f;
        },
        3))
        << "the finger held through the reset bakes nothing";
    EXPECT_FALSE(handWhileHeld) << "the hand pressed the button under the child's finger";
    Release();
    bool handAfterTick = false;
    ASSERT_TRUE(StepUntil(
        [&] {
            handAfterTick = handAfterTick || shows();
            return GetNickName() == "After";
        },
        10))
        << "stuck on " << GetNickName();
    EXPECT_FALSE(handAfterTick) << "the hand went on pressing the button after the tick";
}

/// A freezing or a baking step with one appliance, each in a process of its own.
class FailedApplianceTest : public BakeStepTest,
                            public testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    /// The step of the parameter's kind with its one appliance, once its button takes a finger; none if it never does.
    Ref<PushButtonApplianceTool> StartHolding() {
        Play(fmt::format(
            R"(<{0} stepNickName="Hold"><components><component name="Cupcakes" tag="TargetItem" /></components>
              <Appliances applianceType="{0}"><Appliance name="{1}" /></Appliances></{0}>)",
            GetParam().first, GetParam().second));
        Ref<PushButtonApplianceTool> appliance;
        const bool ready = StepUntil(
            [&] {
                const auto found = FindComponents<PushButtonApplianceTool>();
                appliance = found.empty() ? nullptr : found.front();
                return appliance && appliance->GetActivationButton()->IsEnabled;
            },
            8);
        return ready ? appliance : nullptr;
    }
};

// Frozen too hard or burnt, the appliance keeps its value for the reset, but the child sees its meter empty before the
// flash and hears that it may go again when it is back. A child who presses again as the meter empties, and holds on
// through the flash, freezes or bakes from the reset on: the button went down under the finger and was deaf to it
// after the reset too, so that the hold filled nothing.
TEST_P(FailedApplianceTest, TheMeterEmptiesBeforeTheFlashAndAPressHeldThroughTheResetCounts) {
    const Ref<PushButtonApplianceTool> appliance = StartHolding();
    ASSERT_TRUE(appliance);
    SceneObject& meter = *appliance->GetObject().FindChild("Panel/Meter");
    const auto shown = [&] {
        const float min = meter.FindChild("Min")->GetPosition().y;
        return (meter.FindChild("Needle")->GetPosition().y - min) / (meter.FindChild("Max")->GetPosition().y - min);
    };
    Press(ButtonOf(*appliance));
    ASSERT_TRUE(StepUntil([&] { return appliance->GetCurrentState() == eState::WAITING_FOR_RESET; }, 10));
    Release();
    EXPECT_GT(shown(), 0.9f);
    StepSeconds(0.85f);
    EXPECT_EQ(appliance->GetCurrentState(), eState::WAITING_FOR_RESET) << "the flash came before the meter emptied";
    EXPECT_EQ(appliance->GetCompletionRatio(), 1) << "the value waits for the reset";
    EXPECT_EQ(shown(), 0) << "the meter is still full when the flash hides it";

    const auto again = AudioManager::LoadSFXClip("TryAgain", false);
    EXPECT_FALSE(AudioManager::Instance()->IsSFXPlaying(again));
    Press(ButtonOf(*appliance));
    Step();
    EXPECT_FALSE(appliance->GetActivationButton()->GetTouchHandler()->GetClaimedTouches().empty())
        << "the button does not take the finger while the appliance waits";
    EXPECT_EQ(appliance->GetCompletionRatio(), 1) << "the press counts before the reset";
    ASSERT_TRUE(StepUntil([&] { return appliance->GetCurrentState() == eState::NORMAL; }, 3)) << "it never came back";
    EXPECT_TRUE(AudioManager::Instance()->IsSFXPlaying(again)) << "it came back without a sound";
    StepSeconds(0.5f);
    EXPECT_GT(appliance->GetCompletionRatio(), 0.1f) << "the finger held through the reset fills nothing";
    EXPECT_TRUE(appliance->IsButtonDown());
    Release();
    Step();
    EXPECT_FALSE(appliance->IsButtonDown()) << "letting go is not heard";
}

// Given up, the appliance puffs once, and its puff has gone before the flash brings it back; it does not puff again
// as it comes back, which reads as a second failure: the fail clip played again from its start with the reset.
TEST_P(FailedApplianceTest, TheAppliancePuffsOnceAsItGivesUpAndNotAgainAsItComesBack) {
    const Ref<PushButtonApplianceTool> appliance = StartHolding();
    ASSERT_TRUE(appliance);
    const Ref<SceneObject> poof = appliance->GetObject().FindChild("Poof");
    ASSERT_TRUE(poof && poof->GetComponent<ParticleSystem>());
    const Ref<ParticleSystem> puffs = poof->GetComponent<ParticleSystem>();
    Press(ButtonOf(*appliance));
    ASSERT_TRUE(StepUntil([&] { return appliance->GetCurrentState() == eState::WAITING_FOR_RESET; }, 10));
    Release();
    int bursts = 0, last = 0;
    bool back = false;
    for (float t = 0; t < 4; t += Time::FRAME, Step()) {
        if (puffs->GetParticleCount() > last) ++bursts;
        last = puffs->GetParticleCount();
        if (!back && appliance->GetCurrentState() == eState::NORMAL) {
            back = true;
            EXPECT_EQ(last, 0) << "the puff outlasts the flash";
        }
    }
    EXPECT_TRUE(back) << "it never came back";
    EXPECT_EQ(bursts, 1) << "the appliance puffed " << bursts << " times";
}

// The green band shows in front of the fill that reaches it. Held past the band, the appliance says so at once, while
// there is still a moment before it fails: a boing and a shake of its meter, where it went on in silence until it
// failed. Then it fails with its sound and its line.
TEST_P(FailedApplianceTest, TheGreenBandShowsOverTheFillAndGoingPastItIsHeardAndSeenBeforeTheFailure) {
    const Ref<PushButtonApplianceTool> appliance = StartHolding();
    ASSERT_TRUE(appliance);
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto boing = AudioManager::LoadSFXClip("Boing", false);
    const auto oops = AudioManager::LoadSFXClip("Oops", false);
    ASSERT_TRUE(boing && oops);
    std::vector<std::string> lines;
    audio->VOSFXStarted.Add(Unowned([&](const std::string& line) { lines.push_back(line); }));
    SceneObject& meter = *appliance->GetObject().FindChild("Panel/Meter");
    const float rest = meter.GetPosition().x;

    Press(ButtonOf(*appliance));
    ASSERT_TRUE(StepUntil([&] { return appliance->GetCompletionRatio() >= appliance->GetOkStateStartThreshold(); }, 8));
    EXPECT_FALSE(audio->IsSFXPlaying(boing)) << "the green band itself sounds as going too far";
    // The fill has reached the band, whose edges still show in front of it. Each edge line lies inside the band (9 of
    // the tube's 200 up from its lower edge and down from its upper one), so that a pointer on a line is in the band.
    const Testing::ScreenPicture picture = Testing::DrawScreen();
    const Vector3 bottom = meter.FindChild("Min")->GetPosition();
    const float height = meter.FindChild("Max")->GetPosition().y - bottom.y;
    for (const float edge :
         {appliance->GetOkStateStartThreshold() + 0.045f, appliance->GetFailStateStartThreshold() - 0.045f})
        EXPECT_THAT(picture.At({bottom.x, bottom.y + edge * height}), Testing::IsColor({0.24f, 0.55f, 0.19f, 1}, 0.15f))
            << "the edge line of the green band at " << edge << " is hidden by the fill";
    ASSERT_TRUE(StepUntil([&] { return appliance->GetCurrentState() == eState::FAILING; }, 4));
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(boing)) << "going past the green band is not heard";
    float shaken = 0;
    for (int frame = 0; frame < 10 && appliance->GetCurrentState() == eState::FAILING; ++frame, Step())
        shaken = std::max(shaken, std::abs(meter.GetPosition().x - rest));
    EXPECT_GT(shaken, 3) << "the meter does not show that it went too far";

    ASSERT_TRUE(StepUntil([&] { return appliance->GetCurrentState() == eState::WAITING_FOR_RESET; }, 4));
    Release();
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(oops)) << "it fails without its sound";
    EXPECT_FALSE(lines.empty()) << "nobody says what went wrong";
    // Besides the chef's line, the appliance itself shows that it has given up: a puff rises out of its top.
    const Ref<SceneObject> poof = appliance->GetObject().FindChild("Poof");
    const Ref<ParticleSystem> puffs = poof ? poof->GetComponent<ParticleSystem>() : nullptr;
    ASSERT_TRUE(puffs) << "the appliance has no puff to give up with";
    StepSeconds(0.4f);
    EXPECT_GE(puffs->GetParticleCount(), 5) << "no puff rises as the appliance gives up";
    const Testing::ScreenPicture puffed = Testing::DrawScreen();
    int seen = 0, looked = 0;
    for (float x = -150; x <= 150; x += 20)
        for (float y = 0; y <= 160; y += 20, ++looked) {
            const Vector2 at = Vector2(poof->GetPosition()) + Vector2(x, y);
            const Engine::Color was = picture.At(at), now = puffed.At(at);
            if (std::abs(was.r - now.r) + std::abs(was.g - now.g) + std::abs(was.b - now.b) > 0.15f) ++seen;
        }
    EXPECT_GT(seen, looked / 6) << "the puff is seen at " << seen << " of " << looked << " places over the top";
    StepSeconds(PushButtonApplianceTool::TOO_FAR_SHAKE_SECONDS);
    EXPECT_NEAR(meter.GetPosition().x, rest, 0.01f) << "the meter stays off its place";
    audio->VOSFXStarted.Clear();
}

INSTANTIATE_TEST_SUITE_P(Appliances, FailedApplianceTest,
                         testing::Values(std::pair{"Freeze", "ImprovedFreezer"}, std::pair{"Bake", "Oven"}),
                         [](const auto& info) { return std::string(info.param.second); });

}
