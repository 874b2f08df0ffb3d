#include "engine/physics/BoxCollider.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "game/steps/slicing/SlicingStepView.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <cmath>

namespace Kelto::Baking::SlicingStepTests {

/// The real sponge and cake knife, in a small recipe that starts right before the cut.
class SlicingStepTest : public Testing::StepRecipeTest {
protected:
    Ref<SlicingStepView> Open() {
        StartRecipe("Slicing", R"(
            <recipe>
              <Components><Component name="Cake" prefabName="ChocolateSponge" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <Slicing stepNickName="Slice">
                  <components><component name="Cake" tag="SlicingObject" /></components>
                  <Appliances applianceType="Knife"><Appliance name="CakeKnife" /></Appliances>
                  <VoiceOvers>
                    <IntroVoiceOver><VoiceOver path="Slicing_Intro" /></IntroVoiceOver>
                    <PromptVoiceOver key="SLICING" promptTime="7"><VoiceOver path="Slicing_Prompt" /></PromptVoiceOver>
                    <OutroVoiceOver><VoiceOver path="Slicing_Done" /></OutroVoiceOver>
                  </VoiceOvers>
                </Slicing>
                <Empty stepNickName="After"><components><component name="Cake" /></components></Empty>
              </steps>
            </recipe>)");
        return WaitForScreen<SlicingStepView>();
    }
};

TEST_F(SlicingStepTest, TheChildSlidesTheKnifeAcrossTheSpongeTheTopLayerRisesAndTheStepEnds) {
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

    const Vector3 waiting = knife->GetObject().GetPosition();
    const float waitingAngle = knife->GetObject().GetEulerAngles().z;
    const Vector2 end(cut->GetEndTip()->GetPosition());
    Press(Vector2(knife->GetObject().GetPosition()) + Vector2(-40, 0));
    MoveTo(Vector2(knife->GetObject().GetPosition()) + Vector2(160, 0), 0.4f);
    Testing::Screenshot("slicing-middle");
    EXPECT_GT(knife->GetCuttingRatio(), 0.3f);
    MoveTo(end + Vector2(20, 0), 0.3f);
    Release();
    const Ref<SceneObject> top = view->GetSliceable()->GetObject().FindChild("Top");
    const float before = top->GetPosition().y;
    StepSeconds(0.6f);
    EXPECT_GT(top->GetPosition().y, before + 60) << "the top layer rises off";
    // The cut done, the knife is put away: it no longer lies across the cake while the step's last words play.
    StepSeconds(0.6f);
    Testing::Screenshot("slicing-end");
    EXPECT_EQ(GetNickName(), "Slice") << "the step waits for its last words";
    const Engine::Bounds knifeDrawn = Testing::GetDrawnBounds(knife->GetObject());
    const Engine::Bounds cakeDrawn = Testing::GetDrawnBounds(view->GetSliceable()->GetObject());
    EXPECT_FALSE(knifeDrawn.Intersects(cakeDrawn))
        << "the knife lies at " << knifeDrawn.Center.x << ", " << knifeDrawn.Center.y << " across the cake at "
        << cakeDrawn.Center.x << ", " << cakeDrawn.Center.y;
    EXPECT_LT(glm::distance(Vector2(knife->GetObject().GetPosition()), Vector2(waiting)), 1.0f)
        << "it lies again where it waited for the child";
    EXPECT_NEAR(std::remainder(knife->GetObject().GetEulerAngles().z - waitingAngle, 360.0f), 0, 1.0f)
        << "and lies as it did";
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
    const float before = top->GetPosition().y;
    StepSeconds(0.6f);
    EXPECT_GT(top->GetPosition().y, before + 60) << "following the hand did not cut the cake";
    EXPECT_LT(glm::distance(blade->GetLocalPosition(), bladeRest), 0.5f)
        << "the blade is drawn off the knife, " << blade->GetLocalPosition().x << ", " << blade->GetLocalPosition().y;
}

}
