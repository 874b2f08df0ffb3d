/*
 * Paints on small canvases and checks what ends up in their pixels, how coverage is counted and
 * how the icing tool picks and follows a canvas. BuildEvaluatedCanvas makes a canvas with an
 * evaluation attached; hitting the evaluation's checkpoints directly marks it as covered without
 * drawing, which lets the icing tests combine a finished coverage with paint of their own
 * choosing. Strokes show in the pixels at once, while icing over what is see-through is spread
 * over frames, so those tests count their steps exactly. Positions are in world units for touches
 * and checkpoints but in texels for RenderLine and GetPixel.
 */
#include "engine/physics/Collider.h"
#include "framework/drawing/DrawingFixture.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/foundation/time/Timer.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/steps/revealing/CustomCanvasEvaluation.h"
#include "game/steps/revealing/IcingTool.h"
#include "game/steps/revealing/RevealCanvasHint.h"
#include "game/steps/revealing/RevealingCanvas.h"

namespace Kelto::Baking::RevealingComponentsTests {

using Gameplay::Drawing::CanvasEvaluation;

/// The revealing canvas on the drawing fixture's board of 256 units and 64 texels, with a coverage evaluation over
/// its middle and a pulsing mask beside it.
class RevealingComponentsTest : public Gameplay::Drawing::Testing::DrawingTest {
protected:
    /// A canvas of 256 units whose evaluation covers that area, in the canvas's units; by default one checkpoint, at
    /// the canvas's lower left corner.
    Ref<RevealingCanvas>
    BuildEvaluatedCanvas(Vector2 at, const std::string& area = R"(position="-0.5 -0.5 0" size="0.001 0.001 0")") {
        // The area text is cut at " size": the position goes to the Area object and the size to
        // its collider, so it must hold both, in that order. Both are scaled by 256, which turns
        // -0.5 into 128 units left or down and 0.001 into about a quarter of a unit, small enough
        // for a single checkpoint.
        const Ref<SceneObject> object =
            Build(fmt::format(R"(<Object name="Canvas" position="{} {} 0" scale="256 256 1">
            <MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer><BoxCollider size="1 1 0" />
            <RevealingCanvas renderer="." canvasSize="64" canvasColor="0 0 0 0" evaluation="Evaluation" />
            <Object name="Evaluation"><Object name="Area" {}><BoxCollider {} /></Object>
              <CanvasEvaluation canvas=".." completeRatio="1" isGeneratePointsAtStart="false" /></Object></Object>)",
                              at.x, at.y, area.substr(0, area.find(" size")), area.substr(area.find("size"))));
        const Ref<RevealingCanvas> canvas = object->GetComponent<RevealingCanvas>();
        // A plain white brush of 8 × 8 texels, so at scale 1 a stamp is an even square in the
        // brush colour with no soft rim.
        canvas->SetBrushTexture(Solid(8, 8, Color::White()));
        // The template turns off generation at the start, so without this call there would be no
        // checkpoint to hit.
        canvas->GenerateCheckpoints();
        return canvas;
    }
    // Fits only a canvas built with the default area, whose one checkpoint lies 128 units left of
    // and below the middle. With a completeRatio of 1 that single hit completes it. The assertion
    // here ends this helper only, not the calling test.
    static void Cover(const Ref<RevealingCanvas>& canvas) {
        const Vector2 corner = Vector2(canvas->GetObject().GetPosition()) - Vector2(128);
        canvas->GetEvaluation()->TestHits(corner, corner, std::string("Rose"), true);
        ASSERT_TRUE(canvas->GetEvaluation()->IsCompleted());
    }
};

TEST_F(RevealingComponentsTest, EachStrokeIsAnOutlineWithTheInlineInsideItAndBrushScalesFitTheCanvas) {
    const Ref<SceneObject> board = BuildBoard("RevealingCanvas");
    const Ref<RevealingCanvas> canvas = board->GetComponent<RevealingCanvas>();
    canvas->SetColors(ROSE, MINT);
    canvas->SetBrushScale(0.5f, 40, false);
    EXPECT_FLOAT_EQ(canvas->GetInlineBrushScale(), 0.5f) << "stored as given without resizing";
    // Start and end are the same texel, so the line comes down to one spot in the middle of the
    // 64-texel canvas.
    canvas->RenderLine({32, 32}, {32, 32});
    // 0.5 × 40 = 20. The outline pass comes first, so brush scale and colour are left as the
    // inline pass set them.
    EXPECT_FLOAT_EQ(canvas->GetBrushScale(), 20) << "the inline pass, drawn last, at inline times outline";
    EXPECT_EQ(canvas->GetBrushColor(), ROSE);
    const auto painting = PixelsOf(*canvas);
    EXPECT_THAT(painting->GetPixel(32, 32), ::Testing::IsColor(ROSE, 0.03f)) << "the inline in the middle";

    // A 64-texel canvas on a board of 256: half a texture's width of brush is 64 × 0.5 ÷ 256 of the texture.
    canvas->SetBrushScale(0.5f, 1, true);
    EXPECT_FLOAT_EQ(canvas->GetInlineBrushScale(), 64 * 0.5f / 256);
    EXPECT_FLOAT_EQ(canvas->GetOutlineBrushScale(), 64 * 1.0f / 256);
    board->SetLocalScale({256, 128, 1});
    canvas->SetBrushScale(0.5f, 0.5f, true);
    // The sides are now 256 and 128. Dividing by the larger gives 0.125; the smaller would give
    // 0.25.
    EXPECT_FLOAT_EQ(canvas->GetOutlineBrushScale(), 64 * 0.5f / 256) << "the larger side counts";
}

TEST_F(RevealingComponentsTest, ADisabledCanvasRefusesATouchAndItsEvaluationHearsNothing) {
    // The area is about 102 by 51 units around the middle, so the later stroke from -50 to 50 runs
    // inside it for its whole length.
    const Ref<RevealingCanvas> canvas = BuildEvaluatedCanvas({0, 0}, R"(position="0 0 0" size="0.4 0.2 0")");
    Step();
    const Ref<CanvasEvaluation> evaluation = canvas->GetEvaluation();
    ASSERT_TRUE(evaluation);
    evaluation->GenerateCheckpoints();
    // Disabled before the press, so the whole touch is refused: neither a checkpoint hit nor a
    // painted texel may result.
    canvas->SetIsEnabled(false);
    Press({0, 0});
    MoveTo({40, 0}, 0.2f);
    Release();
    EXPECT_EQ(evaluation->GetHitCount(), 0);
    EXPECT_FLOAT_EQ(PaintedShare(*PixelsOf(*canvas)), 0);

    canvas->SetIsEnabled(true);
    const Ref<Notes> notes = canvas->GetObject().AddComponent<Notes>();
    canvas->RegisterObserver(notes);
    Press({-50, 0});
    MoveTo({50, 0}, 0.3f);
    Release();
    EXPECT_GT(evaluation->GetHitCount(), 0);
    EXPECT_GT(PaintedShare(*PixelsOf(*canvas)), 0);
    // The canvas may send other values too, so the search is for one notice that holds the
    // evaluation, wherever it is in the list.
    const bool passedOnTheEvaluation = std::ranges::any_of(
        notes->Heard, [](const std::any& value) { return std::any_cast<Ref<CanvasEvaluation>>(&value) != nullptr; });
    EXPECT_TRUE(passedOnTheEvaluation) << "the step listens to the canvas for its coverage";
}

TEST_F(RevealingComponentsTest, TheMaskPulsesWhileOnAndSwitchingItOnAgainKeepsItRunning) {
    const Ref<SceneObject> mask = Build(R"(<Object name="Mask">
        <MeshRenderer mesh="Quad"><material><Material _Color="#FFFFFF00" /></material></MeshRenderer>
        <RevealCanvasHint fadeInDuration="1" fadeOutDuration="1" endAlpha="0.8" /></Object>)");
    const Ref<RevealCanvasHint> hint = mask->GetComponent<RevealCanvasHint>();
    const auto alpha = [&] { return hint->GetRenderer()->GetMaterial()->GetColor().a; };
    hint->SetIsActive(true);
    StepSeconds(0.5f);
    // Half of the one-second fade towards an endAlpha of 0.8 is 0.4.
    EXPECT_NEAR(alpha(), 0.4f, 0.05f) << "half way into the fade-in";
    hint->SetIsActive(true);
    EXPECT_TRUE(hint->IsActive());
    EXPECT_TRUE(hint->GetRenderer()->IsEnabled()) << "a hint that is on stays on";
    StepSeconds(0.6f);
    // 1.1 s in, the fade has peaked at 0.8 and come back to about 0.72. Had the second switch-on
    // started it afresh, only 0.6 s would have passed and alpha would be near 0.48, below the
    // limit.
    EXPECT_GT(alpha(), 0.6f) << "and goes on fading";
    hint->SetIsActive(false);
    // Switching off takes effect at once, with no frame stepped and no fade-out.
    EXPECT_FALSE(hint->GetRenderer()->IsEnabled());
    EXPECT_FLOAT_EQ(alpha(), 0);
}

TEST_F(RevealingComponentsTest, OnceCoveredASeeThroughCoatIsIcedSolidBySecondFrameAndUnderWhatIsPaintedNext) {
    // A single see-through stamp, as a spray's rim leaves it, on a canvas whose evaluation counts as covered; then
    // either two frames, the first of which reads the canvas back and the second paints, or another see-through
    // stamp over it at once.
    for (const bool isPaintedOver : {false, true}) {
        SCOPED_TRACE(isPaintedOver ? "painted over at once" : "a frame later");
        const Ref<RevealingCanvas> canvas = BuildEvaluatedCanvas({0, 0}, R"(position="0 0 0" size="0.001 0.001 0")");
        // Completes the evaluation by hitting its one checkpoint in the middle, before anything is
        // painted, so the coat below is the only paint on the canvas.
        canvas->GetEvaluation()->TestHits({0, 0}, {0, 0}, std::string("Rose"), true);
        ASSERT_TRUE(canvas->GetEvaluation()->IsCompleted());
        const Color faint = ROSE.WithAlpha(0.2f);
        // Inline and outline get the same faint colour, so the stamp has no visible border and one
        // texel can stand for all of it.
        canvas->SetColors(faint, faint);
        canvas->SetBrushScale(1, 1, false);
        canvas->RenderLine({32, 32}, {32, 32});
        const float coat = PixelsOf(*canvas)->GetPixel(32, 32).a;
        ASSERT_GT(coat, 0.05f);
        ASSERT_LT(coat, 0.4f) << "the stamp is see-through";
        // The callback gives the icing colour for a checkpoint, here always MINT. The canvas still
        // shows the faint coat after this call; the icing itself arrives in the frames that
        // follow.
        canvas->PaintBareCheckpoints([](const auto&) { return MINT; });
        // Three stamps this time, the stroke's own and one joining it to the last.
        if (isPaintedOver) canvas->RenderLine({32, 32}, {32, 32});
        // When painted over, this one frame has to be enough; otherwise it only reads the pixels
        // back and the icing needs the second frame below.
        Step();
        if (!isPaintedOver) {
            EXPECT_LT(PixelsOf(*canvas)->GetPixel(32, 32).a, 0.4f) << "only read back in the first frame";
            Step();
        }
        const Color iced = PixelsOf(*canvas)->GetPixel(32, 32);
        EXPECT_GT(iced.a, 0.95f) << "the coat is iced solid";
        // Alpha has been checked above, so it is set to 1 to compare the colour alone. Three
        // stamps at alpha 0.2 each let 0.8 of what lies below through: 0.8³ = 0.512 of the MINT
        // remains, which makes the ROSE share 0.488.
        EXPECT_THAT(iced.WithAlpha(1),
                    ::Testing::IsColor(isPaintedOver ? Color::Lerp(MINT, ROSE, 0.488f) : MINT, 0.06f))
            << "in the nearest icing's colour, under what was painted after it";
    }
}

TEST_F(RevealingComponentsTest, OnceCoveredACanvasClearedSeeThroughIsIcedAlsoFarFromItsStrokes) {
    // Cleared to a see-through colour, the whole canvas is a coat, not only where a stroke went afterwards.
    const Color faint = ROSE.WithAlpha(0.2f);
    const Ref<RevealingCanvas> canvas = BuildEvaluatedCanvas({0, 0}, R"(position="0 0 0" size="0.001 0.001 0")");
    canvas->GetEvaluation()->TestHits({0, 0}, {0, 0}, std::string("Rose"), true);
    ASSERT_TRUE(canvas->GetEvaluation()->IsCompleted());
    canvas->SetColors(faint, faint);
    canvas->SetBrushScale(1, 1, false);
    canvas->Clear(faint);
    // The stroke goes to the far corner; a brush of 8 texels around 58 stays well clear of the
    // texels from 2 to 13 that are counted.
    canvas->RenderLine({58, 58}, {58, 58});
    // Reads the pixels anew on each call and counts a block of 12 × 12 = 144 texels near the
    // origin. The limits leave out both bare texels and solidly iced ones, so the count falls as
    // icing covers the coat.
    const auto countSeeThrough = [&] {
        const std::shared_ptr<Texture2D> pixels = PixelsOf(*canvas);
        int count = 0;
        for (int y = 2; y < 14; ++y)
            for (int x = 2; x < 14; ++x)
                if (const float alpha = pixels->GetPixel(x, y).a; alpha > 0.02f && alpha < 0.39f) ++count;
        return count;
    };
    // Proves that the clear alone left the whole block see-through; otherwise a low count at the
    // end would mean nothing.
    ASSERT_EQ(countSeeThrough(), 144);
    canvas->PaintBareCheckpoints([](const auto&) { return MINT; });
    // One frame to read the canvas back and one to paint, as in the test before.
    Step(2);
    EXPECT_LT(countSeeThrough(), 144 / 4) << "the corner away from the stroke";
}

TEST_F(RevealingComponentsTest, TheSimpleEvaluationCompletesOnTheHitThatReachesItsRatioAndTellsOnlyThen) {
    // 10 × 10 checkpoints, 10 units apart.
    const Ref<SceneObject> target = Build(R"(<Object name="Target">
        <CustomCanvasEvaluation interval="10" completeRatio="0.8" />
        <Object name="Area" position="45 45 0"><BoxCollider size="90 90 0" /></Object></Object>)");
    const Ref<CustomCanvasEvaluation> evaluation = target->GetComponent<CustomCanvasEvaluation>();
    Step();
    // The 90-unit box spans 0 to 90, which at an interval of 10 gives 10 points a side. Asserted
    // because the loop below indexes into them.
    ASSERT_EQ(evaluation->GetCheckpoints().size(), 100u);
    const Ref<Notes> notes = target->AddComponent<Notes>();
    evaluation->RegisterObserver(notes);
    for (int hit = 0; hit < 79; ++hit)
        EXPECT_TRUE(evaluation->TestHits(evaluation->GetCheckpoints()[hit].GetPosition(),
                                         evaluation->GetCheckpoints()[hit].GetPosition()));
    EXPECT_FALSE(evaluation->IsCompleted());
    // The percentage is measured against the ratio needed, not against the full count: 0.79 ÷ 0.8
    // = 0.9875, so it reaches 1 exactly at completion.
    EXPECT_NEAR(evaluation->GetPercentage(), 79 / 100.0f / 0.8f, 0.0001f);
    EXPECT_TRUE(notes->Heard.empty());
    // A checkpoint counts once only. The repeat returns false and leaves the total at 79, so the
    // next new hit is the 80th.
    EXPECT_FALSE(evaluation->TestHits(evaluation->GetCheckpoints()[0].GetPosition(), {0, 0})) << "hit already";
    evaluation->TestHits(evaluation->GetCheckpoints()[79].GetPosition(),
                         evaluation->GetCheckpoints()[79].GetPosition());
    EXPECT_TRUE(evaluation->IsCompleted()) << "on the 80th";
    EXPECT_EQ(notes->Heard.size(), 1u);
    evaluation->Reset();
    EXPECT_EQ(evaluation->GetHitCount(), 0);
    // Reset clears the hit marks but keeps the checkpoints, so they can be hit again without being
    // generated anew.
    EXPECT_FALSE(evaluation->GetCheckpoints()[0].IsHit());
}

TEST_F(RevealingComponentsTest, AToolWithoutCanvasesOnlyMovesAndBindsToTheLastUnfinishedCanvasWhenTheyCome) {
    const Ref<SceneObject> object = Build(R"(<Object name="Bag">
        <IcingTool itemID="Bag" toolVisual="Visual" /><BoxCollider size="2000 2000 1" />
        <Object name="Visual" position="0 0 -5" /></Object>)");
    const Ref<IcingTool> tool = object->GetComponent<IcingTool>();
    Step();
    Press({100, 50});
    MoveTo({120, 60}, 0.1f);
    Release();
    // The visual takes the touch's x and y but keeps its own depth of -5, so it stays at the same
    // distance in front of what it paints.
    EXPECT_EQ(Vector2(tool->GetToolVisual()->GetPosition()), Vector2(120, 60));
    EXPECT_EQ(tool->GetToolVisual()->GetPosition().z, -5);
    EXPECT_FALSE(tool->GetCurrentCanvas());

    // The first and the last are covered already.
    std::vector<Ref<RevealingCanvas>> canvases;
    for (const float x : {-300.0f, 0.0f, 300.0f}) {
        const Ref<RevealingCanvas> canvas = BuildEvaluatedCanvas({x, 0});
        // Covering the two outer canvases leaves the middle one as the only one unfinished, so
        // choosing simply the first or the last in the list would give a wrong answer.
        if (x != 0) Cover(canvas);
        canvases.push_back(canvas);
    }
    tool->SetCanvas(canvases);
    EXPECT_EQ(tool->GetCurrentCanvas(), canvases[1]);
    // The collider has to belong to the same canvas as the one bound, since the tool's bounds are
    // taken from it.
    EXPECT_EQ(tool->GetCanvasCollider(), canvases[1]->GetObject().GetComponent<Collider>());

    Cover(canvases[1]);
    // A fresh tool, so its choice depends on the list alone and not on a canvas it was bound to
    // before.
    const Ref<IcingTool> another =
        Build(R"(<Object name="Pen"><IcingTool itemID="Pen" /></Object>)")->GetComponent<IcingTool>();
    another->SetCanvas(canvases);
    EXPECT_EQ(another->GetCurrentCanvas(), canvases[0]) << "all covered: the first";
}

TEST_F(RevealingComponentsTest, ABoundToolStopsAtTheEdgeOfItsCanvasCapsuleOnTheLineToItsMiddle) {
    // A capsule standing up: 100 across, 300 tall, around the origin.
    const Ref<SceneObject> canvasObject = Build(R"(<Object name="Cake" scale="100 300 1">
        <MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer>
        <CapsuleCollider radius="0.5" height="1" />
        <RevealingCanvas renderer="." canvasSize="64" canvasColor="0 0 0 0" /></Object>)");
    const Ref<IcingTool> tool =
        Build(R"(<Object name="Bag"><IcingTool itemID="Bag" toolVisual="Visual" boundedByCollider="true" />
        <BoxCollider size="2000 2000 1" center="0 0 30" /><Object name="Visual" position="0 0 -5" /></Object>)")
            ->GetComponent<IcingTool>();
    tool->SetCanvas({canvasObject->GetComponent<RevealingCanvas>()});
    Step();
    struct Case {
        Vector2 touch, expected;
    };
    // The scale turns the radius of 0.5 into 50 units across and the height of 1 into 150 units up
    // and down from the middle. A touch at 200 to the right is pulled in to 50 and one at 300
    // below to 150, while one already inside stays where it is.
    for (const Case& c : {Case{{200, 0}, {50, 0}}, Case{{10, 20}, {10, 20}}, Case{{0, -300}, {0, -150}}}) {
        SCOPED_TRACE(fmt::format("{} {}", c.touch.x, c.touch.y));
        Press(c.touch);
        Release();
        EXPECT_NEAR(tool->GetToolVisual()->GetPosition().x, c.expected.x, 1);
        EXPECT_NEAR(tool->GetToolVisual()->GetPosition().y, c.expected.y, 1);
    }
}

TEST_F(RevealingComponentsTest, ASmoothieCanvasMasksItsOverlayWithWhatIsPainted) {
    const Ref<SceneObject> glass = Build(R"(<Object name="Glass" scale="256 256 1">
        <MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer><BoxCollider size="1 1 0" />
        <SmoothieIcingCanvas renderer="." canvasSize="64" canvasColor="0 0 0 0" icingOverlay="Froth" />
        <Object name="Froth" position="0 0 -1"><MeshRenderer mesh="Quad">
          <material><Material shader="Kelto Studios/Masked Overlay" /></material></MeshRenderer></Object></Object>)");
    Step();
    const Ref<RevealingCanvas> canvas = glass->GetComponent<RevealingCanvas>();
    const auto mask = glass->FindChild("Froth")->GetComponent<Renderer>()->GetMaterial()->GetTexture("_MaskTex");
    // Needed before the comparisons, because two empty textures would also be equal.
    ASSERT_TRUE(mask);
    // The same texture object, not a copy with equal pixels: the overlay's mask is the very
    // texture that strokes are painted into, so it follows new paint without being set again.
    EXPECT_EQ(mask, canvas->Renderer->GetMaterial()->GetTexture("_MainTex"));
    EXPECT_EQ(mask, std::static_pointer_cast<Texture>(canvas->GetPaintedTexture()));
}

}
