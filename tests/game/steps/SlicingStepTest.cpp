#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "game/steps/slicing/SlicingStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

namespace Kelto::Baking::SlicingStepTests {

/// The real sponge and cake knife, in a small recipe that starts right before the cut.
class SlicingStepTest : public Testing::StepRecipeTest {
protected:
    /// A small recipe that starts right before the cut of the dessert made from `prefab`, with the cut's own
    /// voice-overs; the dessert stays for the step after, or goes as the cake's sponge goes when the layers come.
    Ref<SlicingStepView> Open(const std::string& prefab = "ChocolateSponge",
                              const std::string& voiceOvers = VOICE_OVERS, bool keptAfter = true) {
        StartRecipe("Slicing", fmt::format(R"(
            <recipe>
              <Components><Component name="Cake" prefabName="{}" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <Slicing stepNickName="Slice">
                  <components><component name="Cake" tag="SlicingObject" /></components>
                  <Appliances applianceType="Knife"><Appliance name="CakeKnife" /></Appliances>{}
                </Slicing>
                <Empty stepNickName="After">{}</Empty>
              </steps>
            </recipe>)",
                                           prefab, voiceOvers,
                                           keptAfter ? R"(<components><component name="Cake" /></components>)" : ""));
        return WaitForScreen<SlicingStepView>();
    }

    static constexpr const char* VOICE_OVERS = R"(
                  <VoiceOvers>
                    <IntroVoiceOver><VoiceOver path="Slicing_Intro" /></IntroVoiceOver>
                    <PromptVoiceOver key="SLICING" promptTime="7"><VoiceOver path="Slicing_Prompt" /></PromptVoiceOver>
                    <OutroVoiceOver><VoiceOver path="Slicing_Done" /></OutroVoiceOver>
                  </VoiceOvers>)";
};

/// Whether what `object` draws lies wholly beyond the main camera's view.
static bool IsOffScreen(const SceneObject& object) {
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    if (!camera) return false;
    const Engine::Bounds drawn = Testing::GetDrawnBounds(object);
    const Vector2 middle(camera->GetObject().GetPosition());
    const Vector2 half(camera->GetOrthographicSize() * camera->GetAspect(), camera->GetOrthographicSize());
    return drawn.GetMin().x > middle.x + half.x || drawn.GetMax().x < middle.x - half.x ||
           drawn.GetMin().y > middle.y + half.y || drawn.GetMax().y < middle.y - half.y;
}

// Once cut, nothing stays in the air: the top layer slides off the bottom one along the cut and off the screen, the
// knife goes on out of the cut and off the screen too, and the bottom layer stays where it stood.
TEST_F(SlicingStepTest, TheChildSlidesTheKnifeAcrossTheSpongeTheTopLayerAndTheKnifeLeaveAndTheStepEnds) {
    const Ref<SlicingStepView> view = Open();
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    ASSERT_TRUE(knife && view->GetSliceable());
    const Ref<SlicingSequence> sequence = view->GetSlicingSequence();
    ASSERT_TRUE(sequence) << "found on the dessert once it is in place";
    const Ref<SliceSection> cut = sequence->GetCurrentSliceSection();
    ASSERT_TRUE(cut);
    ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 2)) << "the knife reaches the cut";
    EXPECT_LT(glm::distance(Vector2(knife->GetObject().GetPosition()), Vector2(cut->GetCurrentTip()->GetPosition())),
              0.01f);
    StepSeconds(1.5f);
    Testing::Screenshot("slicing-start");

    const Vector2 end(cut->GetEndTip()->GetPosition());
    Press(Vector2(knife->GetObject().GetPosition()) + Vector2(-40, 0));
    MoveTo(Vector2(knife->GetObject().GetPosition()) + Vector2(160, 0), 0.4f);
    Testing::Screenshot("slicing-middle");
    EXPECT_GT(knife->GetCuttingRatio(), 0.3f);
    MoveTo(end + Vector2(20, 0), 0.3f);
    Release();
    SceneObject& sponge = view->GetSliceable()->GetObject();
    const Ref<SceneObject> top = sponge.FindChild("Top");
    const Ref<SceneObject> bottom = sponge.FindChild("Bottom");
    ASSERT_TRUE(top && bottom);
    const Vector3 bottomAtRest = bottom->GetPosition();
    StepSeconds(0.9f);
    Testing::Screenshot("slicing-end");
    EXPECT_EQ(GetNickName(), "Slice") << "the step waits for its last words";
    EXPECT_TRUE(IsOffScreen(*top)) << "the top layer stays on the screen, at " << top->GetPosition().x << ", "
                                   << top->GetPosition().y;
    EXPECT_TRUE(IsOffScreen(knife->GetObject()))
        << "the knife stays on the screen, at " << knife->GetObject().GetPosition().x << ", "
        << knife->GetObject().GetPosition().y;
    EXPECT_LT(glm::distance(bottom->GetPosition(), bottomAtRest), 0.01f) << "the bottom layer moved";
    EXPECT_FALSE(IsOffScreen(*bottom));
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6));
}

// The hand shows the gesture that cuts: it takes the knife where it waits and draws it along the line as far as the
// cut goes, the knife's picture with it, so that it reads as a drag of the knife and not as a tap beyond the cake. A
// child who reaches for the knife the moment the hand has gone, while its picture glides back, and slides to where
// the hand stopped makes the cut, and the blade is drawn in its place on the knife afterwards.
TEST_F(SlicingStepTest, TheHandDrawsTheKnifeAlongTheCutAndAChildWhoFollowsItCuts) {
    const Ref<SlicingStepView> view = Open();
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    ASSERT_TRUE(knife && view->GetSliceable());
    const Ref<SceneObject> blade = knife->GetObject().FindChild("Blade");
    ASSERT_TRUE(blade);
    const auto hints = view->GetSliceable()->GetObject().GetComponentsInChildren<DoughvaleDragHint>();
    ASSERT_EQ(hints.size(), 1u);
    const Ref<DoughvaleDragHint> hint = hints.front();
    const Ref<SceneObject> hand = hint->GetObject().FindChild("Hand");
    ASSERT_TRUE(hand);
    ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive() && hand->IsActiveInHierarchy(); }, 10))
        << "no hand shows the cut";
    const Vector3 waiting = knife->GetObject().GetPosition();
    const Vector3 bladeRest = blade->GetLocalPosition();
    const Vector2 start(hint->GetObject().GetPosition());
    const Engine::Bounds bladeAtStart = Testing::GetDrawnBounds(*blade);
    const Vector2 grip = start - Vector2(bladeAtStart.Center);
    const Engine::Bounds area = knife->GetObject().GetComponent<BoxCollider>()->GetBounds();
    EXPECT_TRUE(area.Contains({start.x, start.y, area.Center.z}))
        << "the hand goes down beside the knife, at " << start.x << ", " << start.y;

    Vector2 last = start;
    float lagging = 0;
    for (int frame = 0; frame < 60 * 10 && hand->IsActiveInHierarchy(); ++frame) {
        last = Vector2(hint->GetObject().GetPosition());
        lagging = std::max(lagging, glm::distance(last - Vector2(Testing::GetDrawnBounds(*blade).Center), grip));
        Step();
    }
    const Vector2 end(view->GetSlicingSequence()->GetCurrentSliceSection()->GetEndTip()->GetPosition());
    EXPECT_GT(last.x - start.x, 300) << "the hand does not go along the cut";
    EXPECT_LT(last.x, end.x) << "the hand goes on past the end of the cut";
    EXPECT_LT(lagging, 2.0f) << "the hand left the knife behind by " << lagging << " units";
    EXPECT_LT(glm::distance(knife->GetObject().GetPosition(), waiting), 0.01f)
        << "the knife itself, which the finger takes, stays where it waits";
    EXPECT_GT(glm::distance(Vector2(Testing::GetDrawnBounds(*blade).Center), Vector2(bladeAtStart.Center)), 50)
        << "the knife's picture is already back in its place: nothing here shows the glide back";

    Press(start);
    MoveTo(last, 0.8f);
    Release();
    const Ref<SceneObject> top = view->GetSliceable()->GetObject().FindChild("Top");
    const Vector3 before = top->GetPosition();
    StepSeconds(0.6f);
    EXPECT_GT(glm::distance(top->GetPosition(), before), 60) << "following the hand did not cut the cake";
    EXPECT_LT(glm::distance(blade->GetLocalPosition(), bladeRest), 0.5f)
        << "the blade is drawn off the knife, " << blade->GetLocalPosition().x << ", " << blade->GetLocalPosition().y;
}

/// Gone off the screen out of the cut, the knife does not come back across the front of the sponge as the step's
/// items leave the other way.
class KnifeLeaving : public SlicingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(KnifeLeaving, TheKnifeLeavesBesideTheSpongeWithoutCrossingIt) {
    Options.WindowSize = GetParam();
    const Ref<SlicingStepView> view = Open("ChocolateSponge", VOICE_OVERS, false);
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    ASSERT_TRUE(knife && view->GetSliceable());
    const Ref<SliceSection> cut = view->GetSlicingSequence()->GetCurrentSliceSection();
    ASSERT_TRUE(StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 2));
    const Vector2 start(knife->GetObject().GetPosition()), end(cut->GetEndTip()->GetPosition());
    Press(start);
    MoveTo(end + Vector2(20, 0), 0.6f);
    Release();
    // Once the knife is out of the cut, the two are looked at frame by frame until the next step.
    StepSeconds(1.2f);
    const SceneObject& sponge = view->GetSliceable()->GetObject();
    const auto box = [](const SceneObject& object) {
        const Engine::Bounds drawn = Testing::GetDrawnBounds(object, Testing::eDrawnParts::OwnPicture);
        return std::pair(Vector2(drawn.GetMin()), Vector2(drawn.GetMax()));
    };
    // How far the knife lies over the sponge, across.
    const auto over = [&] {
        const auto [kMin, kMax] = box(knife->GetObject());
        const auto [sMin, sMax] = box(sponge);
        return kMin.y < sMax.y && kMax.y > sMin.y ? std::min(kMax.x, sMax.x) - std::max(kMin.x, sMin.x) : 0.0f;
    };
    // Its tip may touch the sponge's outline.
    constexpr float SLACK = 8;
    const float beside = IsOffScreen(knife->GetObject()) ? 0 : over();
    ASSERT_LT(beside, SLACK) << "the knife is not out of the cut";
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);
    const float halfWidth = camera->GetOrthographicSize() * camera->GetAspect();
    const float spongeAtRest = sponge.GetPosition().x;
    float furthest = 0, crossing = 0;
    for (int frame = 0; frame < 60 * 8 && GetNickName() == "Slice" && view && knife; ++frame) {
        Step();
        if (!knife || !knife->GetObject().IsActiveInHierarchy()) break;
        furthest = std::max(furthest, std::abs(sponge.GetPosition().x - spongeAtRest));
        // Gone off the screen, the knife is no longer seen over anything.
        const auto [kMin, kMax] = box(knife->GetObject());
        const float middle = camera->GetObject().GetPosition().x;
        if (kMax.x < middle - halfWidth || kMin.x > middle + halfWidth) continue;
        if (const float now = over(); now > crossing && now > beside + SLACK) {
            if (crossing == 0) Testing::Screenshot("slicing-knife-leaving");
            crossing = now;
        }
    }
    EXPECT_EQ(crossing, 0) << "the knife passes " << crossing << " units over the front of the sponge as they leave";
    EXPECT_GT(furthest, 100) << "the sponge was not seen leaving";
}

INSTANTIATE_TEST_SUITE_P(Screens, KnifeLeaving,
                         testing::Values(Engine::Vector2Int{1024, 768}, Engine::Vector2Int{1280, 720},
                                         Engine::Vector2Int{1560, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}

namespace Kelto::Baking::SlicingStepTests {

/// The brownie in its square pan, cut twice across, then twice from back to front.
class PanSlicingStepTest : public SlicingStepTest {
protected:
    Ref<SlicingStepView> OpenPan() { return Open("BrownieSlices", ""); }

    /// Waits for the knife to stand in the next cut, ready for the finger.
    bool WaitForKnife(const Ref<SlicingStepView>& view, int cut) {
        const Ref<SlicingSequence> sequence = view->GetSlicingSequence();
        const Ref<CuttingTool> knife = view->GetCuttingTool();
        return StepUntil(
            [&] {
                const auto pan = sequence.As<PanSlicingSequence>();
                return sequence->GetCurrentIndex() == cut && pan && pan->IsToolInserted() &&
                       knife->GetTouchableObject()->IsActive();
            },
            8);
    }
};

/// Cut toward the child, from the pan's back wall, the knife stands upright in the back edge with its handle above the
/// pan, and each time it waits for the finger it is seen whole, on the wide screen as on the usual one; a child who
/// takes it there and draws it down each line cuts the brownie into its squares. It lay along the cut with its handle
/// toward the child, under the foot of the screen.
class PanKnifeOnScreen : public PanSlicingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(PanKnifeOnScreen, TheKnifeWaitsWholeOnTheScreenUprightForTheCutsTowardTheChild) {
    Options.WindowSize = GetParam();
    const Ref<SlicingStepView> view = OpenPan();
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    ASSERT_TRUE(knife);
    const Ref<SlicingSequence> sequence = view->GetSlicingSequence();
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);
    const Vector2 middle(camera->GetObject().GetPosition());
    const Vector2 half(camera->GetOrthographicSize() * camera->GetAspect(), camera->GetOrthographicSize());
    const Ref<SceneObject> blade = knife->GetObject().FindChild("Blade");
    ASSERT_TRUE(blade);
    for (int cut = 0; cut < 4; ++cut) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(WaitForKnife(view, cut)) << "the knife does not come to cut " << cut;
        const Ref<SliceSection> section = sequence->GetCurrentSliceSection();
        const Engine::Bounds drawn = Testing::GetDrawnBounds(*blade);
        if (cut == 2) Testing::Screenshot("PanSlice-knife-waiting");
        EXPECT_GE(drawn.GetMin().y, middle.y - half.y) << "below the screen";
        EXPECT_LE(drawn.GetMax().y, middle.y + half.y) << "above the screen";
        EXPECT_GE(drawn.GetMin().x, middle.x - half.x) << "left of the screen";
        EXPECT_LE(drawn.GetMax().x, middle.x + half.x) << "right of the screen";
        const Vector2 tip(knife->GetObject().GetPosition());
        if (!section->IsHorizontal()) {
            EXPECT_GT(drawn.GetMin().y, tip.y - 10) << "the knife stands on its tip, its handle above the pan";
        }
        // Taken in its middle and drawn along the line, a little past its end.
        const Vector2 end(section->GetEndTip()->GetPosition());
        const Vector2 from(knife->GetObject().GetComponent<BoxCollider>()->GetBounds().Center);
        Press(from);
        MoveTo(from + (end - tip) + glm::normalize(end - tip) * 30.0f, 0.8f);
        Release();
    }
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 6)) << "the four cuts do not end the step";
}

INSTANTIATE_TEST_SUITE_P(Screens, PanKnifeOnScreen,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}

namespace Kelto::Baking::SlicingStepTests {

/// A child who presses the knife where the hand draws it, half-way along the cut, takes it there: it stays under the
/// finger, and drawn on to the end of the cut, it cuts. The sponge's cut as each of the brownie pan's four, on the
/// phone's wide screen as on the usual one: the knife answered only where it waited.
class KnifeTakenWhereDrawn : public PanSlicingStepTest,
                             public testing::WithParamInterface<std::tuple<const char*, Engine::Vector2Int>> {};

TEST_P(KnifeTakenWhereDrawn, TheKnifePressedWhereTheHandDrawsItStaysUnderTheFingerAndCuts) {
    const auto [dessert, size] = GetParam();
    Options.WindowSize = size;
    const bool pan = std::string(dessert) == "BrownieSlices";
    const Ref<SlicingStepView> view = pan ? OpenPan() : Open(dessert);
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    const Ref<SlicingSequence> sequence = view->GetSlicingSequence();
    ASSERT_TRUE(knife && sequence);
    const Ref<SceneObject> blade = knife->GetObject().FindChild("Blade");
    ASSERT_TRUE(blade);
    for (int cut = 0; cut < std::ssize(sequence->GetSliceSections()); ++cut) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(pan ? WaitForKnife(view, cut)
                        : StepUntil([&] { return knife->GetTouchableObject()->IsActive(); }, 8));
        const Ref<SliceSection> section = sequence->GetCurrentSliceSection();
        const Vector2 end(section->GetEndTip()->GetPosition());
        const float length = glm::distance(Vector2(knife->GetObject().GetPosition()), end);
        ASSERT_TRUE(
            StepUntil([&] { return Testing::IsDrawnCarriedFurtherThan(knife->GetObject(), length * 0.5f); }, 12))
            << "the hand does not draw the knife half-way along the cut";
        const Vector2 pressed(Testing::GetDrawnBounds(*blade).Center);
        Press(pressed);
        StepSeconds(CuttingTool::TOUCH_DIP_SECONDS + 0.1f);
        const Vector2 now(Testing::GetDrawnBounds(*blade).Center);
        EXPECT_LT(glm::distance(now, pressed), 4) << "the knife pressed where it is drawn, at " << pressed.x << ", "
                                                  << pressed.y << ", is drawn at " << now.x << ", " << now.y;
        EXPECT_LT(knife->GetCuttingRatio(), 1) << "a press alone ended the cut";
        // On from under the finger to the end of the cut, where the hand shows it goes.
        MoveTo(pressed + (end - Vector2(knife->GetObject().GetPosition())), 0.4f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return sequence->GetCurrentIndex() != cut; }, 4)) << "the cut is not made";
    }
    if (pan) return;
    // The cut done, the knife goes off the screen from where it was taken, not left lying across the sponge.
    StepSeconds(1.2f);
    EXPECT_TRUE(IsOffScreen(knife->GetObject()));
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, KnifeTakenWhereDrawn,
    testing::Combine(testing::Values("ChocolateSponge", "BrownieSlices"),
                     testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + std::to_string(std::get<1>(info.param).x); });

}

namespace Kelto::Baking::SlicingStepTests {

/// Its last cut done, the pan's knife rises out of the slab and goes on up off the screen, on the wide screen as on the
/// usual one: it stood on in the air over the pan, its tip a long way above the cut, until the step was over.
class PanKnifeAfterTheCuts : public PanSlicingStepTest, public testing::WithParamInterface<Engine::Vector2Int> {};

TEST_P(PanKnifeAfterTheCuts, TheKnifeLeavesTheScreenOnceTheSlabIsCut) {
    Options.WindowSize = GetParam();
    const Ref<SlicingStepView> view = Open("CrispySlab");
    ASSERT_TRUE(view);
    const Ref<CuttingTool> knife = view->GetCuttingTool();
    ASSERT_TRUE(knife);
    const Ref<SlicingSequence> sequence = view->GetSlicingSequence();
    const Ref<SceneObject> blade = knife->GetObject().FindChild("Blade");
    ASSERT_TRUE(blade);
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);
    const float top = camera->GetObject().GetPosition().y + camera->GetOrthographicSize();
    for (int cut = 0; !sequence->IsSequenceDone(); ++cut) {
        ASSERT_LT(cut, 8) << "the cuts never end";
        ASSERT_TRUE(WaitForKnife(view, cut)) << "the knife does not come to cut " << cut;
        const Ref<SliceSection> section = sequence->GetCurrentSliceSection();
        const Vector2 tip(knife->GetObject().GetPosition());
        const Vector2 end(section->GetEndTip()->GetPosition());
        const Vector2 from(knife->GetObject().GetComponent<BoxCollider>()->GetBounds().Center);
        Press(from);
        MoveTo(from + (end - tip) + glm::normalize(end - tip) * 30.0f, 0.8f);
        Release();
    }
    const bool isGone = StepUntil([&] { return blade && Testing::GetDrawnBounds(*blade).GetMin().y > top; }, 1.5f);
    if (blade) Testing::Screenshot("PanSlice-knife-after");
    EXPECT_TRUE(isGone) << "the knife stands on over the pan, its foot at "
                        << (blade ? Testing::GetDrawnBounds(*blade).GetMin().y : 0)
                        << " under the top of the screen at " << top;
}

INSTANTIATE_TEST_SUITE_P(Screens, PanKnifeAfterTheCuts,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}
