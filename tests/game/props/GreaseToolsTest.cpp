/*
 * Drives the butter and the spray can with simulated touches over small pans built from markup,
 * and checks what reaches the pans, the tools and the rubbing sound. Each pan carries checkpoints
 * whose hits give its percentage, and a tool learns its pans through SetCanvas, after which a
 * frame is stepped before the first press. A press, moves and a release then form one stroke. Time
 * moves forward in frames, so the expectations on sound and brush size depend on how many frames
 * or seconds lie between two touches.
 */
#include "game/props/grease/GreaseTools.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/DrawingFixture.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "game/steps/revealing/RevealingCanvas.h"

namespace Kelto::Baking::GreaseToolsTests {

/// Pan canvases of 256 units with a coverage evaluation of one checkpoint per corner named, and the grease tools
/// that rub or spray over them.
class GreaseToolsTest : public Gameplay::Drawing::Testing::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The result is dropped here; IsRubbing later asks this same instance about the loop.
        AudioManager::Instance();
    }

    /// Corners are in the canvas's units, -0.5 to 0.5.
    Ref<RevealingCanvas> BuildPan(Vector2 at, const std::vector<Vector2>& corners, bool outline = true) {
        // Each corner becomes a box 0.001 wide in canvas units, about a quarter of a world unit
        // once the pan's scale of 256 applies, so an area is practically a point.
        std::string areas;
        for (const Vector2& corner : corners)
            areas +=
                fmt::format(R"(<Object name="Area" position="{} {} 0"><BoxCollider size="0.001 0.001 0" /></Object>)",
                            corner.x, corner.y);
        const Ref<SceneObject> object = Build(fmt::format(
            R"(<Object name="Pan" position="{} {} 0" scale="256 256 1">
            <MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer><BoxCollider size="1 1 0" />
            <GreaseCanvas renderer="." canvasSize="64" canvasColor="0 0 0 0" evaluation="Evaluation"
              renderOutline="{}" />
            <Object name="Evaluation">{}<CanvasEvaluation canvas=".." completeRatio="1"
              isGeneratePointsAtStart="false" /></Object></Object>)",
            at.x, at.y, outline, areas));
        // The evaluation has isGeneratePointsAtStart off, so without the GenerateCheckpoints call
        // below the pan would have no checkpoints to hit. The plain white brush makes a stroke's
        // paint independent of any brush picture.
        const Ref<RevealingCanvas> canvas = object->GetComponent<RevealingCanvas>();
        canvas->SetBrushTexture(Solid(8, 8, Color::White()));
        canvas->GenerateCheckpoints();
        return canvas;
    }
    /// Greases one corner of the pan, in world units.
    static void Grease(const Ref<RevealingCanvas>& canvas, Vector2 corner) {
        // With the pan at (-300, 0), the corner (-0.5, -0.5) lies at (-428, -128) in the world.
        const Vector2 at = Vector2(canvas->GetObject().GetPosition()) + corner * 256.0f;
        // Start and end are the same point, so this tests one spot and not a stroke. It goes
        // straight to the evaluation, which lets a test set a pan's percentage without a tool or a
        // finger.
        canvas->GetEvaluation()->TestHits(at, at, std::string("Grease"), true);
    }
    // The type name becomes the element's tag, so it must name the same class as Tool, or
    // GetComponent looks for a component that was not built. The collider is far larger than the
    // area the tests touch, so a press lands on the tool wherever it is made. Scale factors 2, 3
    // and 1 differ, which tells the axes apart in the shrinking checks.
    template <typename Tool>
    Ref<Tool> BuildTool(const std::string& type, const std::string& attributes = "") {
        return Build(fmt::format(R"(<Object name="Tool" position="300 200 -5" scale="2 3 1">
            <{} itemID="Tool" toolVisual="." minLocalScale="0.4" butterTouchMovedNormalSFX="Audio/SFX/SpreadLoop"
              {} /><BoxCollider size="2000 2000 1" /></Object>)",
                                 type, attributes))
            ->GetComponent<Tool>();
    }
    static bool IsRubbing() { return AudioManager::Instance()->IsLoopingSFXPlaying(GreaseButter::RUBBING_LOOP_TAG); }
};

TEST_F(GreaseToolsTest, TheButterShrinksWithTheGreaseComesNearerOnEachTouchAndRubsOnlyWhileItMoves) {
    // One of two checkpoints is greased here and the single one on the other pan, giving 0.5 and
    // 1.
    const Ref<RevealingCanvas> half = BuildPan({-300, 0}, {{-0.5f, -0.5f}, {0.5f, 0.5f}});
    const Ref<RevealingCanvas> full = BuildPan({-300, -300}, {{-0.5f, -0.5f}});
    Grease(half, {-0.5f, -0.5f});
    Grease(full, {-0.5f, -0.5f});
    ASSERT_FLOAT_EQ(half->GetEvaluation()->GetPercentage(), 0.5f);
    const Ref<GreaseButter> butter = BuildTool<GreaseButter>("GreaseButter");
    butter->SetCanvas({half, full});
    Step();
    EXPECT_EQ(butter->GetOriginalToolScale(), Vector3(2, 3, 1));

    Press({300, 200});
    // The tool was built at depth -5, and one touch brings it 0.1 nearer.
    EXPECT_FLOAT_EQ(butter->GetObject().GetPosition().z, -5.1f);
    MoveTo({340, 220}, 0.3f);
    // This is the mean of the pans' percentages, (0.5 + 1) / 2. Counting checkpoints together
    // would give 2 of 3 instead. The finger stays far from both pans, so the stroke itself adds
    // nothing.
    EXPECT_FLOAT_EQ(butter->GreasedProgress(), 0.75f);
    // From s to s × 0.4, three quarters of the way; the depth is kept.
    EXPECT_NEAR(butter->GetObject().GetLocalScale().x, 2 + 0.75f * (0.8f - 2), 1e-4f);
    // With a minLocalScale of 0.4, x goes from 2 toward 0.8 and stands at 1.1, and y goes from 3
    // toward 1.2 and stands at 1.65.
    EXPECT_NEAR(butter->GetObject().GetLocalScale().y, 3 + 0.75f * (1.2f - 3), 1e-4f);
    EXPECT_FLOAT_EQ(butter->GetObject().GetLocalScale().z, 1);
    EXPECT_TRUE(IsRubbing()) << "a move of more than two units a frame rubs";
    // The wait is longer than the half second between checks, so at least one check falls inside
    // it while the finger is still.
    StepSeconds(0.6f);
    EXPECT_FALSE(IsRubbing()) << "held still, the next check stops the loop";
    MoveTo({200, 150}, 0.3f);
    EXPECT_TRUE(IsRubbing());
    Release();
    EXPECT_FALSE(IsRubbing()) << "lifting the finger stops it at once";
    EXPECT_FALSE(butter->IsButterMoving());

    Press({200, 150});
    Release();
    EXPECT_FLOAT_EQ(butter->GetObject().GetPosition().z, -5.2f) << "the touches add up";
}

/// A child's finger sets off slowly, and a touch screen reports moves less often than frames come: the rub is heard
/// from its first real move all the same, not from the next check half a second on, and goes on over a frame without
/// a move.
TEST_F(GreaseToolsTest, TheRubIsHeardFromItsFirstRealMove) {
    // No canvas is set on this butter: the sound depends on movement alone.
    ASSERT_TRUE(BuildTool<GreaseButter>("GreaseButter"));
    Step();
    Press({300, 200});
    Step(3);
    // One unit is below the two a frame that count as rubbing, so the loop must still be silent.
    MoveTo({301, 200});
    Step();
    ASSERT_FALSE(IsRubbing()) << "a unit's creep rubs nothing";
    // Then ten units every other frame.
    for (int move = 1; move <= 3; ++move) {
        // The expectation comes after a frame without a move, so it fails both if the loop starts
        // late and if a single still frame cuts it off.
        MoveTo({300.0f + 10.0f * static_cast<float>(move), 200});
        Step();
        EXPECT_TRUE(IsRubbing()) << "silent after move " << move << " of the first stroke";
    }
    StepSeconds(0.6f);
    EXPECT_FALSE(IsRubbing()) << "held still, the next check stops the loop";
    Release();
}

TEST_F(GreaseToolsTest, TheGameButterOpensItsPanToTouchesOnlyForTheStrokeAndPaintsWhereItRubs) {
    const Ref<RevealingCanvas> pan = BuildPan({0, 0}, {{0, 0}});
    // The pan starts closed, so its being enabled during the stroke can only come from the
    // butter's press.
    pan->SetIsEnabled(false);
    const Ref<DoughvaleGreaseButter> butter = BuildTool<DoughvaleGreaseButter>("DoughvaleGreaseButter");
    butter->SetCanvas({pan});
    Step();
    ASSERT_EQ(butter->GetCurrentCanvas(), pan);

    // The stroke from x -60 to 60 passes over the pan's one checkpoint at its centre, which is why
    // the evaluation is complete at the end.
    Press({-60, 0});
    EXPECT_TRUE(pan->IsEnabled());
    MoveTo({60, 0}, 0.3f);
    Release();
    EXPECT_FALSE(pan->IsEnabled()) << "closed again after the stroke";
    EXPECT_GT(PaintedShare(*PixelsOf(*pan)), 0.02f);
    EXPECT_TRUE(pan->GetEvaluation()->IsCompleted()) << "the stroke went over the middle";
}

TEST_F(GreaseToolsTest, TheSprayCanPaintsWhereItStandsOnEveryFrameWithABrushThatWidensWhileHeldStill) {
    const Ref<RevealingCanvas> pan = BuildPan({0, 0}, {{0, 0}}, false);
    pan->SetIsEnabled(false);
    // The can names its particle system's object through the spray attribute, so the child's name
    // and that attribute must match. It has no scale of its own, which the later check against a
    // scale of 1 relies on.
    const Ref<DoughvaleGreaseSprayCan> can = Build(R"(<Object name="Can" position="0 0 -5">
        <DoughvaleGreaseSprayCan itemID="Can" toolVisual="." spray="Spray" /><BoxCollider size="2000 2000 1" />
        <Object name="Spray"><ParticleSystem loop="true" /></Object></Object>)")
                                                 ->GetComponent<DoughvaleGreaseSprayCan>();
    can->SetCanvas({pan});
    Step();
    const Ref<Collider> collider = pan->GetObject().GetComponent<Collider>();
    EXPECT_FALSE(collider->IsEnabled()) << "the pan's area is off until the can is held";

    Press({-40, 0});
    EXPECT_TRUE(pan->IsEnabled());
    EXPECT_TRUE(collider->IsEnabled());
    EXPECT_TRUE(can->IsGreasing());
    EXPECT_TRUE(can->GetObject().GetComponentInChildren<Engine::ParticleSystem>()->IsPlaying());
    EXPECT_FLOAT_EQ(pan->GetBrushColor().a, GreaseSprayCan::SPRAY_BRUSH_ALPHA) << "a faint spray";
    // Taken right after the press, as the base for the comparison a second later. The finger stays
    // still in between, so any growth comes from the frames alone.
    const float painted = PaintedShare(*PixelsOf(*pan));
    StepSeconds(1);
    // At five a second, the tolerance of 0.2 allows 0.04 seconds, a little over two frames of 60 a
    // second.
    EXPECT_NEAR(pan->GetBrushScale(), GreaseSprayCan::SPRAY_BRUSH_SCALE + 5, 0.2f) << "five a second";
    EXPECT_GT(PaintedShare(*PixelsOf(*pan)), painted) << "painting without the finger moving";
    StepSeconds(3);
    // Four seconds of holding would add 20 at that rate; the exact match with the maximum shows
    // that the growth stops there.
    EXPECT_FLOAT_EQ(pan->GetBrushScale(), GreaseSprayCan::SPRAY_MAX_BRUSH_SCALE);

    MoveTo({-30, 0}, 0.05f);
    EXPECT_EQ(Vector3(can->GetObject().GetLocalScale()), Vector3(1)) << "the can does not shrink";
    EXPECT_LT(pan->GetBrushScale(), 2.0f) << "a move narrows the brush again";
    Release();
    // The release undoes the whole of what the press switched on: the greasing, the canvas and the
    // pan's collider.
    EXPECT_FALSE(can->IsGreasing());
    EXPECT_FALSE(pan->IsEnabled());
    EXPECT_FALSE(collider->IsEnabled());
}

}
