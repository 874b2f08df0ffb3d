#include "framework/drawing/DrawingFixture.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/drawing/canvas/ZoneCanvas.h"
#include "framework/drawing/evaluation/CanvasProgressionHelper.h"
#include "framework/drawing/evaluation/ZoneCanvasEvaluation.h"
#include "framework/drawing/evaluation/ZoneCanvasProgressionHelper.h"

namespace Kelto::Gameplay::Drawing::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

/// A 100 x 50 target at the centre, whose checkpoints lie 10 units apart: 11 columns, 6 rows. The board's brush is
/// 32 units wide, so a stroke along a row also hits the next row in, and no further.
class Coverage : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        board = BuildBoard("Canvas")->GetComponent<Canvas>();
        evaluation = Build(R"(<Object name="Target"><BoxCollider size="100 50 0" />
            <CanvasEvaluation isGeneratePointsAtStart="false" completeRatio="0.5" /></Object>)")
                         ->GetComponent<CanvasEvaluation>();
        evaluation->SetCanvas(board);
        evaluation->GenerateCheckpoints();
    }

    /// Along the bottom or the top row.
    bool StrokeAlong(float y, const char* id, bool countHits = true) {
        return evaluation->TestHits({-50, y}, {50, y}, std::string(id), countHits);
    }

    Ref<Canvas> board;
    Ref<CanvasEvaluation> evaluation;
};

TEST_F(Coverage, CountsTheCheckpointsUnderStrokesUntilComplete) {
    ASSERT_EQ(evaluation->GetCheckPointCount(), 66);
    EXPECT_FLOAT_EQ(evaluation->CalculateBrushWidth(), 32);
    const Ref<Notes> notes = evaluation->GetObject().AddComponent<Notes>();
    evaluation->RegisterObserver(notes);

    EXPECT_TRUE(StrokeAlong(-25, "rose"));
    EXPECT_EQ(evaluation->GetHitCount(), 22);
    EXPECT_NEAR(evaluation->GetPercentage(), 2.0f / 3, 1e-5f);
    EXPECT_FALSE(evaluation->IsCompleted());
    EXPECT_EQ(notes->Heard.size(), 1u);

    EXPECT_TRUE(StrokeAlong(25, "mint"));
    EXPECT_EQ(evaluation->GetHitCount(), 44);
    EXPECT_EQ(evaluation->GetPercentage(), 1);
    EXPECT_TRUE(evaluation->IsCompleted());
    EXPECT_THAT(evaluation->GetPointValues(), ElementsAre(Pair("rose", 1.0f / 3), Pair("mint", 1.0f / 3)));
    EXPECT_EQ(evaluation->GetHighestPointValue(), "rose") << "a tie goes to the first";

    // Once complete, strokes change nothing, unless told to go on.
    EXPECT_FALSE(StrokeAlong(-5, "butter"));
    EXPECT_EQ(evaluation->GetHitCount(), 44);
    EXPECT_EQ(notes->Heard.size(), 2u);
    evaluation->ForceTestHits = true;
    EXPECT_TRUE(StrokeAlong(-5, "butter"));
    EXPECT_EQ(evaluation->GetHitCount(), 66);
    EXPECT_EQ(evaluation->GetHighestPointValue(), "butter");

    // Erasing takes hits back, and completion with them.
    EXPECT_TRUE(evaluation->ReverseHits({-50, 0}, {50, 0}, std::string("butter")));
    EXPECT_EQ(evaluation->GetHitCount(), 24) << "the stroke's end is not tested, so two corners stay";
    EXPECT_FALSE(evaluation->IsCompleted());

    evaluation->Reset();
    EXPECT_EQ(evaluation->GetHitCount(), 0);
    EXPECT_EQ(evaluation->GetPercentage(), 0);
}

TEST_F(Coverage, TestsAShortSegmentAtItsStartAlone) {
    evaluation->HitPixelStep = 40;
    evaluation->BrushWidthApproximation = 0.5f; // a radius of 8: only the checkpoint under the point
    evaluation->TestHits({-50, -25}, {-20, -25}, std::string("rose"), true);
    EXPECT_EQ(evaluation->GetHitCount(), 1);
    evaluation->TestHits({-50, 25}, {30, 25}, std::string("rose"), true); // tested at -50 and -10
    EXPECT_EQ(evaluation->GetHitCount(), 3);
}

TEST_F(Coverage, AForcedIdMarksEveryCheckpointWithoutCountingIt) {
    evaluation->SetForcedEvaluationCheckpointPointID("lilac");
    EXPECT_EQ(evaluation->GetHitCount(), 0);
    EXPECT_THAT(evaluation->GetPointValues(), ElementsAre(Pair("lilac", 1.0f)));
    evaluation->GenerateCheckpoints();
    EXPECT_THAT(evaluation->GetPointValues(), ElementsAre(Pair("lilac", 1.0f))) << "new checkpoints start marked";

    // Marking all counts each checkpoint once.
    evaluation->SetForcedEvaluationCheckpointPointID("");
    evaluation->Reset();
    evaluation->SetHits(std::string("sky"));
    EXPECT_EQ(evaluation->GetHitCount(), 66);
    evaluation->SetHits(std::string("sky"));
    EXPECT_EQ(evaluation->GetHitCount(), 66);
}

TEST_F(Coverage, ANeedlessOrEmptyTargetIsNeverShownAsProgress) {
    for (const float ratio : {0.0f, -1.0f}) {
        evaluation->SetCompleteRatio(ratio);
        StrokeAlong(-25, "rose", false);
        EXPECT_EQ(evaluation->GetPercentage(), 1) << ratio;
        EXPECT_TRUE(evaluation->IsCompleted()) << ratio;
    }

    const Ref<CanvasEvaluation> empty =
        Build(R"(<Object><CanvasEvaluation isGeneratePointsAtStart="false" completeRatio="0.5" /></Object>)")
            ->GetComponent<CanvasEvaluation>();
    empty->SetCanvas(board);
    empty->GenerateCheckpoints();
    EXPECT_FALSE(empty->TestHits({-50, 0}, {50, 0}, std::string("rose"), true));
    EXPECT_EQ(empty->GetPercentage(), 0);
    EXPECT_FALSE(empty->IsCompleted());
    EXPECT_THAT(empty->GetPointValues(), ElementsAre(Pair("", 1.0f)));
}

TEST_F(Coverage, ATextureTargetLaysCheckpointsOnlyOverItsVisiblePixels) {
    // A quad of 100 units, of which only the left half of its texture is visible.
    auto picture = std::make_shared<Texture2D>(4, 1);
    picture->SetPixels(std::vector{Color::White(), Color::White(), Color::Clear(), Color::Clear()});
    picture->SetFilter(eTextureFilter::POINT);
    const Ref<SceneObject> target = Build(
        R"(<Object scale="100 100 1"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer></Object>)");
    target->GetComponent<Renderer>()->GetMaterial()->SetMainTexture(picture);
    evaluation->GenerateReadableTextureCheckpoints(target->GetComponent<Renderer>(), "_MainTex", false, true);
    const int visible = evaluation->GetCheckPointCount();
    EXPECT_EQ(visible, 5 * 11) << "x from -50 to -10, y from -50 to 50";

    // Moving the old ones keeps their hits; a picture without texture leaves no checkpoint.
    evaluation->SetHits(std::string("rose"));
    evaluation->GenerateReadableTextureCheckpoints(target->GetComponent<Renderer>(), "_MainTex", false, false);
    EXPECT_EQ(evaluation->GetCheckPointCount(), visible);
    EXPECT_THAT(evaluation->GetPointValues(), ElementsAre(Pair("rose", 1.0f)));
    target->GetComponent<Renderer>()->GetMaterial()->SetMainTexture(nullptr);
    evaluation->GenerateReadableTextureCheckpoints(target->GetComponent<Renderer>(), "_MainTex", false, false);
    EXPECT_EQ(evaluation->GetCheckPointCount(), 0);
}

TEST_F(Coverage, AgreesWithWhatTheBrushPainted) {
    // A round brush of 32 units, the width that the evaluation assumes, over a target of 200 units; on a board
    // stretched twice as wide as its texture, as the bite canvas over a wide screen, the stamp is 64 units wide and
    // still 32 high, and an evaluation told to match its shape counts no more than that.
    for (const float stretch : {1.0f, 2.0f}) {
        SCOPED_TRACE(stretch);
        const Ref<Canvas> canvas = BuildBoard("Canvas")->GetComponent<Canvas>();
        canvas->GetObject().SetLocalScale({BOARD * stretch, BOARD, 1});
        canvas->SetBrushTexture(Round(8));
        const Ref<CanvasEvaluation> target = Build(R"(<Object><BoxCollider size="200 200 0" />
            <CanvasEvaluation isGeneratePointsAtStart="false" completeRatio="1" hitPixelStep="2"
                              matchStampShape="true" /></Object>)")
                                                 ->GetComponent<CanvasEvaluation>();
        target->SetCanvas(canvas);
        target->GenerateCheckpoints();
        ASSERT_EQ(target->GetCheckPointCount(), 21 * 21);

        const Vector2 board(BOARD * stretch, BOARD);
        const auto world = [&](Vector2 texel) { return (texel + 0.5f) / float(SIZE) * board - board / 2.0f; };
        const auto texel = [&](Vector2 at) { return (at + board / 2.0f) / board * float(SIZE); };
        Vector2 previous = world({32 - 20 / stretch, 14});
        for (int i = 1; i <= 40; ++i) {
            const float t = float(i) / 40;
            const Vector2 next = world({32 + (40 * t - 20) / stretch, 32 + 18 * std::sin(t * 9)});
            canvas->RenderLine(texel(previous), texel(next));
            target->TestHits(previous, next, std::string("rose"), true);
            previous = next;
        }

        // The share of the grid that lies under paint.
        const auto painting = PixelsOf(*canvas);
        int painted = 0;
        for (float x = -100; x <= 100; x += 10)
            for (float y = -100; y <= 100; y += 10) {
                const Vector2 under = glm::floor(texel({x, y}));
                painted += AlphaAt(*painting, int(under.x), int(under.y)) > 0.5f;
            }
        ASSERT_GT(painted, 40);
        // Checkpoints right at the edge of a stroke may fall either way.
        EXPECT_NEAR(target->GetHitCount(), painted, painted * 0.15f);
        canvas->GetObject().DestroyNow();
        target->GetObject().DestroyNow();
    }
}

class Autofill : public DrawingTest {
protected:
    /// A canvas to paint on, and beside it one that the fill paints, with its evaluation.
    Ref<CanvasProgressionHelper> MakeHelper(const std::string& type) {
        const Ref<Canvas> painted = BuildBoard(type, "", "", {-300, 0})->GetComponent<Canvas>();
        painted->SetCanvasTexture(Canvas::CreateCanvasTexture(SIZE, SIZE));
        const Ref<Canvas> filled = BuildBoard(type, "", "", {300, 0})->GetComponent<Canvas>();
        filled->SetBrushTexture(Solid(10, 10, Color::White()));
        const std::string kind = type == "ZoneCanvas" ? "Zone" : "";
        const Ref<SceneObject> object = Build(fmt::format(
            R"(<Object><{}CanvasEvaluation isGeneratePointsAtStart="false" /><{}CanvasProgressionHelper /></Object>)",
            kind, kind));
        object->GetComponent<CanvasEvaluation>()->SetCanvas(painted);
        const Ref<CanvasProgressionHelper> helper = object->GetComponent<CanvasProgressionHelper>();
        helper->SetAutofillCanvas(filled);
        return helper;
    }
};

TEST_F(Autofill, SweepsDiagonalsOverTheWholeCanvas) {
    const Ref<CanvasProgressionHelper> helper = MakeHelper("Canvas");
    helper->Initialize(ROSE.WithAlpha(0.25f), 0.8f, false, false); // faint, so that only the fill counts
    EXPECT_EQ(helper->GetEvaluation()->GetCompleteRatio(), 0.8f);
    helper->InitiateCanvasAutofill();

    const std::vector<Vector2>& points = helper->GetDrawingPoints();
    ASSERT_GE(points.size(), 5u);
    EXPECT_THAT(std::vector(points.begin(), points.begin() + 5),
                ElementsAre(Vector2(0, 0), Vector2(6, 0), Vector2(0, 6), Vector2(12, 0), Vector2(0, 12)));
    EXPECT_GE(points.back().x, SIZE);
    EXPECT_GE(points.back().y, SIZE);
    EXPECT_EQ(PaintedShare(*PixelsOf(*helper->GetAutofillCanvas())), 1);
    EXPECT_EQ(helper->GetAutofillCanvas()->Renderer->GetMaterial()->GetColor().a, 1) << "no fade";
}

TEST_F(Autofill, FadesInWhenItStartsInvisible) {
    const Ref<CanvasProgressionHelper> helper = MakeHelper("Canvas");
    helper->Initialize(Color::Clear(), 0.8f, false, false);
    helper->InitiateCanvasAutofill();
    const Material& look = *helper->GetAutofillCanvas()->Renderer->GetMaterial();
    EXPECT_EQ(look.GetColor().a, 0);
    StepSeconds(0.06f);
    EXPECT_GT(look.GetColor().a, 0);
    EXPECT_LT(look.GetColor().a, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(look.GetColor().a, 1);
}

TEST_F(Autofill, FillsEachZoneInTurn) {
    const Ref<CanvasProgressionHelper> helper = MakeHelper("ZoneCanvas");
    // Three stripes, one zone each.
    std::vector<Color> stripes;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            stripes.push_back(Color(0, x < 20 ? 0.2f : x < 40 ? 0.4f : 0.6f, 0, 1));
    auto zones = std::make_shared<Texture2D>(SIZE, SIZE);
    zones->SetPixels(stripes);
    zones->SetFilter(eTextureFilter::POINT);

    const Ref<ZoneCanvas> painted = helper->GetEvaluationCanvas().As<ZoneCanvas>();
    painted->SetDrawingZones(zones);
    const Ref<ZoneCanvas> filled = helper->GetAutofillCanvas().As<ZoneCanvas>();
    const Ref<ZoneCanvasEvaluation> evaluation = helper->GetEvaluation().As<ZoneCanvasEvaluation>();
    evaluation->TextureRenderer = painted->Renderer;
    evaluation->TextureName = "_SrcTex";
    evaluation->GenerateReadableTextureCheckpoints();
    ASSERT_EQ(evaluation->GetAllZoneGreenValues().size(), 3u);

    helper->Initialize(Color::Clear(), false);
    // A pass names its zone to the canvas, in the order the zones were met; the brush is the canvas's to confine.
    filled->SetCurrentZoneGreenValue(0.9f);
    helper->InitiateCanvasAutofill();
    EXPECT_NEAR(filled->GetCurrentZoneGreenValue(), 0.6f, 0.003f);
    EXPECT_EQ(filled->CanvasCamera->GetBrushMaterial()->GetFloat("_CurrentZone"), 0);
    EXPECT_EQ(PaintedShare(*PixelsOf(*filled)), 1);
}

}
}
