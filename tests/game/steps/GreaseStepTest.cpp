#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/grease/GreaseTools.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/revealing/IcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingStepView.h"
#include "support/Drawn.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

#include <cmath>

namespace Kelto::Baking::GreaseStepTests {

/// The real empty tin and the grease tools, in a small recipe that starts right before the greasing.
class GreaseStepTest : public Testing::StepRecipeTest {
protected:
    /// A small recipe of one step between two empty ones, around one item of the recipe, `Item`.
    void StartAround(const std::string& name, const std::string& prefab, const std::string& type,
                     const std::string& step) {
        StartRecipe(name, fmt::format(R"(
            <recipe>
              <Components><Component name="Item" prefabName="{}" type="{}" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                {}
                <Empty stepNickName="After"><components><component name="Item" /></components></Empty>
              </steps>
            </recipe>)",
                                      prefab, type, step));
    }

    Ref<GreaseStepViewBase> Open(const std::string& tool, const std::string& tin = "EmptyCakeTin",
                                 const std::string& type = "DESSERT", bool chosen = false) {
        StartAround("Greasing", tin, type,
                    fmt::format(R"(
                <Grease stepNickName="Grease">
                  <components><component name="Item" tag="GreaseObject" /></components>
                  <Appliances applianceType="Grease">{}</Appliances>
                  <VoiceOvers>
                    <IntroVoiceOver><VoiceOver path="Grease_Intro" /></IntroVoiceOver>
                    <PromptVoiceOver key="GREASING" promptTime="7"><VoiceOver path="Grease_Prompt" /></PromptVoiceOver>
                  </VoiceOvers>
                </Grease>)",
                                chosen ? R"(<Appliance name="Butter" /><Appliance name="SprayCan" />)"
                                       : fmt::format(R"(<Appliance name="{}" />)", tool)));
        Ref<GreaseStepViewBase> view;
        if (chosen) {
            // As in the desserts, the child first taps the tool of its choice among its buttons.
            StepSeconds(0.5f);
            for (const Ref<ApplianceButton>& button :
                 GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>())
                if (button->GetApplianceName() == tool) Tap(Vector2(button->GetObject().GetPosition()));
            WaitForFlow();
        }
        const bool playing = StepUntil([&] {
            view = GetFlow()->GetCurrentView().As<GreaseStepViewBase>();
            return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING && view->GetRevealingTool();
        });
        return playing ? view : nullptr;
    }

    /// The crispy squares' pressing, from a small recipe that starts right before it.
    Ref<RevealingStepViewBase> OpenPressing() {
        StartAround("Pressing", "CrispySlab", "DESSERT", R"(
                <Revealing stepNickName="Press">
                  <components><component name="Item" tag="RevealingObject" /></components>
                  <Appliances applianceType="Spatula"><Appliance name="Spatula" /></Appliances>
                </Revealing>)");
        Ref<RevealingStepViewBase> view;
        const bool playing = StepUntil([&] {
            view = GetFlow()->GetCurrentView().As<RevealingStepViewBase>();
            return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING &&
                   !view->GetCanvas().empty() && view->GetRevealingTool();
        });
        return playing ? view : nullptr;
    }

    /// One showing of the hand, watched frame by frame until it goes: where its finger went, how long it stayed still
    /// at the end, where the tool was held under it when it began, and how far the tool was drawn at most from there.
    struct ShownCarry {
        std::vector<Vector2> Path;
        float Still = 0, CarriedOff = 0;
        Vector2 Grip{0};
    };
    ShownCarry WatchCarry(const SceneObject& finger, const SceneObject& held) {
        ShownCarry shown;
        shown.Grip = Testing::GetDrawnCentre(held) - Vector2(finger.GetPosition());
        while (finger.IsActiveInHierarchy()) {
            const Vector2 at(finger.GetPosition());
            const bool moved = shown.Path.empty() || glm::distance(shown.Path.back(), at) >= 0.5f;
            shown.Still = moved ? 0 : shown.Still + Time::FRAME;
            if (moved) shown.Path.push_back(at);
            shown.CarriedOff =
                std::max(shown.CarriedOff, glm::distance(Testing::GetDrawnCentre(held) - at, shown.Grip));
            Step();
        }
        return shown;
    }
    /// Does what the hand showed: presses where it pressed, goes where it went and stays as long as it stayed.
    void Copy(const ShownCarry& shown) {
        Press(shown.Path.front());
        for (const Vector2& point : shown.Path)
            MoveTo(point, Time::FRAME);
        StepSeconds(shown.Still);
        Release();
        StepSeconds(0.5f);
    }

    /// The hand that shows once the child waits on the step.
    Ref<DoughvaleDragHint> ShownHand() {
        const std::vector<Ref<DoughvaleDragHint>> hints = Engine::FindComponents<DoughvaleDragHint>();
        if (hints.size() != 1) return nullptr;
        const Ref<SceneObject> hand = hints.front()->GetObject().FindDescendant("Hand");
        const bool shown = hand && StepUntil([&] { return hand->IsActiveInHierarchy(); }, 3);
        return shown && !hints.front()->GetPositions().empty() ? hints.front() : nullptr;
    }
};

TEST_F(GreaseStepTest, TheChildRubsTheButterOverTheTinItWearsDownAndTheGreasedTinGoesOn) {
    const Ref<GreaseStepViewBase> view = Open("Butter");
    ASSERT_TRUE(view);
    const Ref<GreaseButter> butter = view->GetRevealingTool().As<GreaseButter>();
    ASSERT_TRUE(butter);
    ASSERT_FALSE(view->GetCanvas().empty());
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    StepSeconds(1);
    Testing::Screenshot("grease-start");

    const Vector2 middle(tin->GetObject().GetPosition());
    const float width = tin->GetObject().GetWorldScale().x;
    Press(Vector2(butter->GetObject().GetPosition()));
    MoveTo(middle + Vector2(width * 0.4f, 0), 0.3f);
    MoveTo(middle, 0.3f);
    Testing::Screenshot("grease-middle");
    ASSERT_EQ(GetNickName(), "Grease") << "one stroke is not enough";
    EXPECT_LT(butter->GetObject().GetLocalScale().x, butter->GetOriginalToolScale().x) << "the butter wears down";
    EXPECT_GT(tin->GetEvaluation()->GetPercentage(), 0);
    for (int i = 0; i < 3 && GetNickName() == "Grease"; ++i) {
        Testing::Screenshot("grease-end");
        MoveTo(middle + Vector2(width * 0.4f, 10), 0.4f);
        MoveTo(middle - Vector2(width * 0.4f, -10), 0.4f);
    }
    Release();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "the greased tin goes on";
}

/// Let go after a rub that leaves the tin half greased, the butter slides back beside the tin instead of lying over it.
TEST_F(GreaseStepTest, TheButterLetGoOverTheTinSlidesBackBesideIt) {
    const Ref<GreaseStepViewBase> view = Open("Butter");
    ASSERT_TRUE(view);
    const Ref<GreaseButter> butter = view->GetRevealingTool().As<GreaseButter>();
    ASSERT_TRUE(butter);
    StepSeconds(1);
    const Vector2 rest(butter->GetObject().GetPosition());
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    const Vector2 middle(tin->GetObject().GetPosition());
    Testing::HeardClips heard;
    for (int stroke = 0; stroke < 2; ++stroke) {
        Press(Vector2(butter->GetObject().GetPosition()));
        MoveTo(middle, 0.3f);
        heard.Clear();
        Release();
        Step();
        EXPECT_TRUE(heard.Has("PlaceSoft")) << "the butter is let go in silence";
        StepSeconds(1);
        ASSERT_EQ(GetNickName(), "Grease") << "one stroke is not enough";
        EXPECT_LT(glm::distance(Vector2(butter->GetObject().GetPosition()), rest), 2)
            << "the butter stays on the tin after stroke " << stroke;
    }
}

TEST_F(GreaseStepTest, TheButtersHandTakesTheButterAWhileThenRubsItToAndFroOverTheTin) {
    const Ref<GreaseStepViewBase> view = Open("Butter");
    ASSERT_TRUE(view);
    const Ref<DoughvaleDragHint> hint = ShownHand();
    ASSERT_TRUE(hint);
    EXPECT_GT(hint->GetPositions().size(), 3u);
    EXPECT_LT(hint->GetStayOnTargetDuration(), 2);
    // Pressed on the butter long enough to be seen there, not only rubbing the tin with a bare finger.
    const Engine::Bounds butter = view->GetRevealingTool()->GetObject().GetComponent<BoxCollider>()->GetBounds();
    const Vector3 start = hint->GetStartPosition();
    EXPECT_TRUE(butter.Contains({start.x, start.y, butter.Center.z})) << "the hand starts off the butter";
    EXPECT_GE(hint->GetInitialTapDuration(), 1.2f) << "the hand leaves the butter before it is seen taking it";
}

TEST_F(GreaseStepTest, TheSpraysHandCarriesTheCanOverTheTinAndHoldsItThereAndDoingSoGreasesTheTin) {
    ASSERT_TRUE(Open("SprayCan"));
    const Ref<DoughvaleDragHint> hint = ShownHand();
    ASSERT_TRUE(hint);
    const std::vector<Vector3> path = hint->GetPositions();
    const Vector3 start = hint->GetStartPosition();
    const float hold = hint->GetStayOnTargetDuration();
    EXPECT_EQ(path.size(), 1u) << "the can is carried over the tin and held still";
    EXPECT_GE(hold, 2) << "the hand shows a long press, not a tap";
    Testing::Screenshot("grease-spray-hint");
    // Done as the hand shows it: the can is taken where the hand takes it and held where the hand stays.
    Press(Vector2(start));
    MoveTo(Vector2(path.back()), 0.5f);
    StepSeconds(1);
    Testing::Screenshot("grease-spray-held");
    StepSeconds(hold - 1);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3)) << "the held spray greases the whole tin";
}

/// A child who holds the can too high, its body over the wall behind the tin, and sweeps it about sees its mist and
/// hears it hiss all the while, as a held can does; only the tin under the can is greased, here none of it. Let go,
/// the can slides back to its place beside the tin instead of hanging in the air over the wall.
TEST_F(GreaseStepTest, TheCanHeldAwayFromTheTinMistsAndHissesGreasesNothingAndGoesBack) {
    const Ref<GreaseStepViewBase> view = Open("SprayCan", "CakeTinBowl", "BOWL");
    ASSERT_TRUE(view && !view->GetCanvas().empty());
    StepSeconds(1);
    const Ref<GreaseSprayCan> can = view->GetRevealingTool().As<GreaseSprayCan>();
    ASSERT_TRUE(can);
    const Ref<Engine::ParticleSystem> mist = can->GetObject().GetComponentInChildren<Engine::ParticleSystem>();
    ASSERT_TRUE(mist);
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    const Engine::Bounds inside = tin->Renderer->GetBounds();
    const float high = inside.GetMax().y + 260;
    const Ref<AudioManager> audio = AudioManager::Instance();
    const Vector2 rest(can->GetObject().GetPosition());
    Testing::HeardClips heard;
    Press(Testing::GetDrawnCentre(can->GetObject()));
    Step();
    EXPECT_TRUE(heard.Has("SprayLoop")) << "the can is taken in silence";
    for (const float x : {inside.GetMin().x, inside.GetMax().x, inside.GetMin().x}) {
        MoveTo({x, high}, 0.5f);
        EXPECT_TRUE(mist->IsPlaying());
        EXPECT_TRUE(audio->IsLoopingSFXPlaying(RevealingTool::LOOP_SFX_TAG)) << "the can sweeps in silence";
    }
    Testing::Screenshot("grease-spray-high");
    EXPECT_LT(tin->GetEvaluation()->GetPercentage(), 0.05f) << "the can greases the tin from over the wall";
    heard.Clear();
    Release();
    EXPECT_FALSE(audio->IsLoopingSFXPlaying(RevealingTool::LOOP_SFX_TAG)) << "still hissing once let go";
    Step();
    EXPECT_TRUE(heard.Has("PlaceSoft")) << "the can is let go in silence";
    StepSeconds(1);
    EXPECT_FALSE(mist->IsPlaying()) << "still misting once let go";
    EXPECT_LT(glm::distance(Vector2(can->GetObject().GetPosition()), rest), 2) << "the can stays where it was let go";
    EXPECT_EQ(GetNickName(), "Grease");
}

/// A child takes the can by the middle of its picture and carries it until that middle stands over the middle of the
/// tin's open top, then keeps it there: the can stays under the finger as it is taken, and it greases the tin, the
/// cake's round tin as the tart's fluted one.
class SprayCanOverTin : public GreaseStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(SprayCanOverTin, HeldByItsBodyOverTheTinTheCanGreasesIt) {
    const Ref<GreaseStepViewBase> view = Open("SprayCan", GetParam(), "BOWL");
    ASSERT_TRUE(view);
    StepSeconds(1);
    const SceneObject& can = view->GetRevealingTool()->GetObject();
    const Vector2 taken = Testing::GetDrawnCentre(can);
    Press(taken);
    StepSeconds(0.2f);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(can), taken), 20) << "the can jumps under the finger";
    // The finger goes where the can is drawn over the middle of the tin's inside, as the eye guides it.
    ASSERT_FALSE(view->GetCanvas().empty());
    const Vector2 tin(view->GetCanvas().front()->Renderer->GetBounds().Center);
    MoveTo(tin, 0.5f);
    MoveTo(tin - (Testing::GetDrawnCentre(can) - tin), 0.2f);
    StepSeconds(1);
    Testing::Screenshot("grease-spray-over");
    StepSeconds(3);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3)) << "the tin under the can is not greased";
}

INSTANTIATE_TEST_SUITE_P(Tins, SprayCanOverTin, testing::Values("CakeTinBowl", "TartTin"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

/// A child holds the can up over the tin, its foot just inside the tin's open top and its body in the air over the
/// back rim, and keeps it still: the mist falls from the nozzle past the can's foot onto the tin, and greases it there.
class SprayCanAboveTin : public GreaseStepTest, public testing::WithParamInterface<const char*> {};

TEST_P(SprayCanAboveTin, HeldStillWithItsFootOverTheTinTheMistGreasesIt) {
    Options.WindowSize = {1560, 720};
    const Ref<GreaseStepViewBase> view = Open("SprayCan", GetParam(), "BOWL");
    ASSERT_TRUE(view && !view->GetCanvas().empty());
    StepSeconds(1);
    const SceneObject& can = view->GetRevealingTool()->GetObject();
    const Engine::Bounds inside = view->GetCanvas().front()->Renderer->GetBounds();
    const Vector2 taken = Testing::GetDrawnCentre(can);
    Press(taken);
    StepSeconds(0.2f);
    // The can's foot a fifth of the way down the tin's open top, left of its middle.
    const Engine::Bounds drawn = Testing::GetDrawnBounds(can, Testing::eDrawnParts::OwnPicture);
    const Vector2 grip = taken - Vector2(drawn.Center.x, drawn.GetMin().y);
    const Vector2 foot(inside.Center.x - inside.Size.x * 0.2f, inside.GetMax().y - inside.Size.y * 0.2f);
    MoveTo(foot + grip, 0.5f);
    EXPECT_GT(Testing::GetDrawnBounds(can, Testing::eDrawnParts::OwnPicture).Center.y, inside.GetMax().y)
        << "the can's middle is not over the tin's back rim";
    StepSeconds(0.6f);
    Testing::Screenshot("grease-spray-above");
    StepSeconds(3.4f);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3)) << "the mist landing on the tin greased nothing";
    Testing::Screenshot("grease-spray-above-greased");
}

INSTANTIATE_TEST_SUITE_P(Tins, SprayCanAboveTin, testing::Values("CakeTinBowl", "BrowniePanBowl"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

/// A child who cannot read watches the hand and does what it saw: the hand takes the tool and carries it, the tool
/// drawn under its finger all the way, over the tin and back again, and the tool stands back in its place once the
/// hand has gone. Pressing where the hand pressed, going where it went and staying as long as it stayed greases the
/// tin, the doughnut tray's hollows too, with the butter as with the spray.
class CopiedHand : public GreaseStepTest,
                   public testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {};

TEST_P(CopiedHand, TheHandCarriesTheToolAndDoingWhatItShowedGreasesTheTin) {
    const auto [tool, tin, type] = GetParam();
    Options.WindowSize = {1280, 720};
    const Ref<GreaseStepViewBase> view = Open(tool, tin, type, true);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->GetRevealingTool().As<GreaseSprayCan>() != nullptr, std::string(tool) == "SprayCan")
        << "the " << tool << " was not the one chosen";
    const Ref<DoughvaleDragHint> hint = ShownHand();
    ASSERT_TRUE(hint);
    const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger");
    const SceneObject& held = view->GetRevealingTool()->GetObject();
    ASSERT_TRUE(finger);
    for (int showing = 0; showing < 3 && GetNickName() == "Grease"; ++showing) {
        ASSERT_TRUE(StepUntil([&] { return finger->IsActiveInHierarchy(); }, 8)) << "no hand shows again";
        // The press goes down on the tool's picture, about its middle, not in the air beside it.
        const Vector2 reach(Testing::GetDrawnBounds(held, Testing::eDrawnParts::OwnPicture).GetExtents() * 0.6f);
        const ShownCarry shown = WatchCarry(*finger, held);
        EXPECT_TRUE(std::abs(shown.Grip.x) < reach.x && std::abs(shown.Grip.y) < reach.y)
            << "the hand presses " << shown.Grip.x << ", " << shown.Grip.y << " off the middle of the " << tool
            << " on showing " << showing;
        ASSERT_GT(shown.Path.size(), 3u);
        EXPECT_LT(shown.CarriedOff, 6) << "the hand goes without the " << tool << " on showing " << showing;
        if (showing == 0) Testing::Screenshot(std::string("grease-hand-") + tool + "-" + tin);
        // A child reaches for the tool as soon as the hand has gone.
        StepSeconds(0.15f);
        EXPECT_LT(glm::distance(Testing::GetDrawnCentre(held), shown.Path.front() + shown.Grip), 2)
            << "the " << tool << " is left where the hand took it to";
        Copy(shown);
    }
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3))
        << "three copies of what the hand showed leave the " << tin << " ungreased with the " << tool;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, CopiedHand,
    testing::Values(std::tuple{"Butter", "CakeTinBowl", "BOWL"}, std::tuple{"SprayCan", "CakeTinBowl", "BOWL"},
                    std::tuple{"Butter", "DoughnutMould", "RECIPE_ITEM"},
                    std::tuple{"SprayCan", "DoughnutMould", "RECIPE_ITEM"}, std::tuple{"Butter", "TartTin", "BOWL"},
                    std::tuple{"SprayCan", "TartTin", "BOWL"}, std::tuple{"Butter", "CrispyPan", "DESSERT"},
                    std::tuple{"SprayCan", "CrispyPan", "DESSERT"}, std::tuple{"Butter", "BrowniePanBowl", "BOWL"},
                    std::tuple{"SprayCan", "BrowniePanBowl", "BOWL"}),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + std::get<1>(info.param); });

/// A child who reaches for the butter where it lay while the hand carries it over the tin takes it there; let go, it
/// slides back beside the tin, where it lay.
TEST_F(GreaseStepTest, TheButterTakenWhereItLayWhileTheHandCarriesItIsTheChilds) {
    const Ref<GreaseStepViewBase> view = Open("Butter");
    ASSERT_TRUE(view);
    const SceneObject& butter = view->GetRevealingTool()->GetObject();
    // The hand first presses the butter a while where it lies.
    ASSERT_TRUE(ShownHand());
    const Vector2 rest = Testing::GetDrawnCentre(butter);
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(butter), rest) > 150; }, 6))
        << "the hand leaves the butter behind";
    Press(rest);
    MoveTo(rest + Vector2(-40, 0), 0.2f);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(butter), rest + Vector2(-40, 0)), 20)
        << "the butter is drawn away from the finger that took it";
    Release();
    StepSeconds(1);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(butter), rest), 3) << "the butter lies where it was let go";
}

/// A child who reaches for the tool where it is drawn while the hand carries it over the tin, on the phone's wide
/// screen as on the usual one, takes it there and carries it on under its finger: the spray can answered only beside
/// its picture, where it lay.
class TakenWhereCarried : public GreaseStepTest,
                          public testing::WithParamInterface<std::tuple<const char*, Engine::Vector2Int>> {};

TEST_P(TakenWhereCarried, TheToolTakenWhereTheHandCarriesItIsTheChilds) {
    const auto [tool, size] = GetParam();
    Options.WindowSize = size;
    const Ref<GreaseStepViewBase> view = Open(tool, "DoughnutMould", "RECIPE_ITEM", true);
    ASSERT_TRUE(view);
    const Ref<RevealingTool> taken = view->GetRevealingTool();
    const SceneObject& held = taken->GetObject();
    ASSERT_TRUE(ShownHand());
    const Vector2 rest = Testing::GetDrawnCentre(held);
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Testing::GetDrawnCentre(held), rest) > 150; }, 6))
        << "the hand leaves the " << tool << " behind";
    const Vector2 drawn = Testing::GetDrawnCentre(held);
    Press(drawn);
    StepSeconds(0.1f);
    EXPECT_TRUE(taken->IsPlayerDragging())
        << "the " << tool << " drawn at " << drawn.x << ", " << drawn.y << " is not taken there";
    MoveTo(drawn + Vector2(-40, -20), 0.2f);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(held), drawn + Vector2(-40, -20)), 25)
        << "the " << tool << " is drawn away from the finger that took it";
    Release();
}

INSTANTIATE_TEST_SUITE_P(
    Tools, TakenWhereCarried,
    testing::Combine(testing::Values("Butter", "SprayCan"),
                     testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + std::to_string(std::get<1>(info.param).x); });

/// A child who presses the can where the hand presses it takes it, at any moment of the showing: as the hand comes
/// over the tin, while it holds the can there, as it lifts, and while the can glides back to its place; and also a
/// child who saw it held over the tin and whose finger lands there a second after the hand has gone, or long after,
/// before the hand comes again.
class PressedWhereHandHolds : public GreaseStepTest,
                              public testing::WithParamInterface<std::tuple<const char*, bool, float, bool>> {};

TEST_P(PressedWhereHandHolds, TheCanPressedUnderTheHandsFingerIsTheChilds) {
    const auto [moment, lifted, wait, whereHeld] = GetParam();
    Options.WindowSize = {1024, 768};
    const Ref<GreaseStepViewBase> view = Open("SprayCan", "BrowniePanBowl", "BOWL", true);
    ASSERT_TRUE(view);
    const Ref<RevealingTool> can = view->GetRevealingTool();
    const Ref<DoughvaleDragHint> hint = ShownHand();
    ASSERT_TRUE(hint);
    const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger);
    const Vector2 target(hint->GetPositions().back());
    ASSERT_TRUE(StepUntil([&] { return glm::distance(Vector2(finger->GetPosition()), target) < 2; }, 6))
        << "the hand never comes over the tin";
    if (lifted) {
        ASSERT_TRUE(StepUntil([&] { return !finger->IsActiveInHierarchy(); }, 8));
    }
    StepSeconds(wait);
    if (whereHeld) {
        ASSERT_FALSE(finger->IsActiveInHierarchy()) << "the hand came again " << moment;
    }
    const Ref<RevealingCanvas> pan = view->GetCanvas().front();
    EXPECT_EQ(pan->GetEvaluation()->GetPercentage(), 0) << "the can that the hand shows greased the pan " << moment;
    const Vector2 drawn = Testing::GetDrawnCentre(can->GetObject());
    const Vector2 at = finger->IsActiveInHierarchy() ? Vector2(finger->GetPosition()) : whereHeld ? target : drawn;
    Press(at);
    StepSeconds(0.1f);
    EXPECT_TRUE(can->IsPlayerDragging()) << "the can pressed at " << at.x << ", " << at.y << " " << moment
                                         << " is not taken (drawn at " << drawn.x << ", " << drawn.y << ")";
    // Only where it is now, under the finger: its mist does not land where the hand drew it a moment ago.
    EXPECT_LT(pan->GetEvaluation()->GetPercentage(), 1) << "the can taken " << moment << " greased the pan at once";
    Release();
}

INSTANTIATE_TEST_SUITE_P(Moments, PressedWhereHandHolds,
                         testing::Values(std::tuple{"Arriving", false, 0.05f, false},
                                         std::tuple{"Holding", false, 1.0f, false},
                                         std::tuple{"Lifted", true, 0.0f, false},
                                         std::tuple{"GlidingBack", true, 0.02f, false},
                                         std::tuple{"ReachedForASecondLater", true, 1.0f, true},
                                         std::tuple{"ReachedForLongAfter", true, 3.5f, true}),
                         [](const auto& info) { return std::string(std::get<0>(info.param)); });

/// The doughnut tray shows its grease only in its six hollows: rubbed along its two rows of hollows, and never over
/// the bare strip between them, it is greased.
TEST_F(GreaseStepTest, TheDoughnutTrayIsGreasedByRubbingItsHollows) {
    const Ref<GreaseStepViewBase> view = Open("Butter", "DoughnutMould", "RECIPE_ITEM");
    ASSERT_TRUE(view);
    const Ref<GreaseButter> butter = view->GetRevealingTool().As<GreaseButter>();
    ASSERT_TRUE(butter && !view->GetCanvas().empty());
    StepSeconds(1);
    const Engine::Bounds tray = view->GetCanvas().front()->Renderer->GetBounds();
    const Vector2 middle(tray.Center);
    const float across = tray.Size.x * 0.4f, row = tray.Size.y * 0.22f;
    Press(Vector2(butter->GetObject().GetPosition()));
    for (int pass = 0; pass < 3 && GetNickName() == "Grease"; ++pass)
        for (const float height : {row, -row}) {
            MoveTo(middle + Vector2(-across, height), 0.4f);
            MoveTo(middle + Vector2(across, height), 0.4f);
        }
    Testing::Screenshot("grease-doughnut-hollows");
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "the rubbed hollows leave the tray ungreased";
}

/// A child who watches the hand sees it take the spatula and press the mix with it, the spatula drawn under its
/// finger all the way, not a bare finger rubbing the mix beside the spatula left standing. Doing what it showed presses
/// the mix, and the spatula let go of over the pressed mix goes back beside the pan rather than standing in it.
TEST_F(GreaseStepTest, TheHandPressesTheMixWithTheSpatulaWhichGoesBackBesideThePanOnceItIsPressed) {
    Options.WindowSize = {1280, 720};
    const Ref<RevealingStepViewBase> view = OpenPressing();
    ASSERT_TRUE(view);
    StepSeconds(1);
    const SceneObject& spatula = view->GetRevealingTool()->GetObject();
    const Vector2 rest = Testing::GetDrawnCentre(spatula);
    const Ref<DoughvaleDragHint> hint = view->GetHandHint();
    ASSERT_TRUE(hint);
    const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger);
    for (int showing = 0; showing < 3 && !view->GetNextButton()->GetObject().IsActiveInHierarchy(); ++showing) {
        ASSERT_TRUE(StepUntil([&] { return finger->IsActiveInHierarchy(); }, 16)) << "no hand shows again";
        const ShownCarry shown = WatchCarry(*finger, spatula);
        ASSERT_GT(shown.Path.size(), 3u);
        EXPECT_LT(shown.CarriedOff, 6) << "the hand goes without the spatula on showing " << showing;
        if (showing == 0) Testing::Screenshot("press-hand-Spatula");
        StepSeconds(0.15f);
        Copy(shown);
    }
    ASSERT_TRUE(StepUntil([&] { return view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 3))
        << "three copies of what the hand showed leave the mix unpressed";
    StepSeconds(1);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(spatula), rest), 2) << "the spatula stands in the pressed mix";
}

/// The crispy squares' mix pressed down in its pan with the finger itself is heard as it is under the spatula: it was
/// pressed in silence.
/// A child who watched the hand press the mix with the spatula and reaches for the spatula where the hand left it, long
/// after it went back beside the pan and before the hand comes again, takes it there.
TEST_F(GreaseStepTest, TheSpatulaIsTakenWhereTheHandLeftItLongAfterTheHandHasGone) {
    Options.WindowSize = {1280, 720};
    const Ref<RevealingStepViewBase> view = OpenPressing();
    ASSERT_TRUE(view);
    const Ref<RevealingTool> spatula = view->GetRevealingTool();
    const Ref<DoughvaleDragHint> hint = view->GetHandHint();
    ASSERT_TRUE(hint);
    const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger");
    ASSERT_TRUE(finger && StepUntil([&] { return finger->IsActiveInHierarchy(); }, 16)) << "no hand shows";
    const ShownCarry shown = WatchCarry(*finger, spatula->GetObject());
    ASSERT_GT(shown.Path.size(), 3u);
    for (float waited = 0; waited < HandCarriedPictures::REACH_TIME * 2; waited += Time::FRAME) {
        Step();
        ASSERT_FALSE(finger->IsActiveInHierarchy()) << "the hand came again after " << waited << " s";
    }
    Press(shown.Path.back());
    StepSeconds(0.1f);
    EXPECT_TRUE(spatula->IsPlayerDragging()) << "the spatula is not taken where the hand left it";
    Release();
}

TEST_F(GreaseStepTest, TheMixPressedWithTheFingerIsHeardAsUnderTheSpatula) {
    const Ref<RevealingStepViewBase> view = OpenPressing();
    ASSERT_TRUE(view);
    const Ref<Engine::Renderer> mix = view->GetCanvas().front()->GetComponent<Engine::Renderer>();
    ASSERT_TRUE(mix);
    const Vector2 middle(mix->GetBounds().Center);
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    Press(middle - Vector2(80, 0));
    MoveTo(middle + Vector2(80, 0), 0.3f);
    EXPECT_TRUE(audio->IsLoopingSFXPlaying(RevealingStepViewBase::LOOP_SFX_TAG)) << "pressed in silence";
    Release();
    EXPECT_FALSE(audio->IsLoopingSFXPlaying(RevealingStepViewBase::LOOP_SFX_TAG)) << "still heard once let go";
}

}

namespace Kelto::Baking::GreaseStepTests {

class BareTinRubbed : public GreaseStepTest, public testing::WithParamInterface<const char*> {};

/// A child who rubs the bare tin with a finger, not taking the tool beside it, greases it with the tool: the tool
/// comes under the finger and is heard, where the finger greased the tin in silence while the tool lay beside it.
TEST_P(BareTinRubbed, TheToolComesUnderTheFingerAndGreasesWhereItGoes) {
    const Ref<GreaseStepViewBase> view = Open(GetParam(), "BrowniePanBowl", "BOWL");
    ASSERT_TRUE(view);
    const Ref<GreaseButter> tool = view->GetRevealingTool().As<GreaseButter>();
    ASSERT_TRUE(tool && !view->GetCanvas().empty());
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    const Vector2 middle(tin->GetObject().GetPosition());
    const float width = tin->GetObject().GetWorldScale().x;
    StepSeconds(1);
    Testing::HeardClips heard;
    Press(middle - Vector2(width * 0.3f, 0));
    Step();
    EXPECT_TRUE(heard.Any()) << "the press on the tin is not heard";
    MoveTo(middle, 0.2f);
    const Vector2 finger = middle;
    ASSERT_TRUE(tool) << "one stroke greased the whole tin";
    EXPECT_LT(glm::distance(Vector2(tool->GetToolVisual()->GetPosition()), finger), 5)
        << "the " << GetParam() << " stays beside the tin while the finger rubs it";
    EXPECT_GT(tin->GetEvaluation()->GetPercentage(), 0) << "the finger greases nothing";
    Release();
}

INSTANTIATE_TEST_SUITE_P(Tools, BareTinRubbed, testing::Values("Butter", "SprayCan"));

}
