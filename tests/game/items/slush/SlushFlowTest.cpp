/*
 * Runs slush streams along paths of points and checks when they arrive, drain and restart, and how
 * a canvas maps points to texels. MakePath builds a controller over the given points; StartLine
 * makes it create a stream from a template, whose front moves along the path and sends STARTED at
 * the end. StopLine lets go of that stream, which drains by itself and then sends STOPPED. The
 * observer stores each event with its time, so the tests can compare arrivals with path length
 * divided by speed.
 */
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "framework/foundation/patterns/IObserver.h"
#include "game/items/slush/SlushCanvas.h"
#include "game/items/slush/SlushFlowMovementController.h"
#include "game/items/slush/SlushFlowRenderer.h"
#include "game/items/slush/SlushLineController.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::SlushFlowTests {

using eLineEvent = SlushLineController::eLineEvent;

/// What a stream controller told its observers, and when.
class Heard : public Tracked, public IObserver {
public:
    // Kept in order of arrival, which is why the tests can take the first entry as the start and
    // the last as the stop.
    std::vector<std::pair<eLineEvent, float>> Events;

    void OnNotify(Ref<ISubject>, const std::any& args) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so
        // notifications that carry something else are skipped.
        if (const auto* event = std::any_cast<eLineEvent>(&args)) Events.emplace_back(*event, Time::Now());
    }
    int Count(eLineEvent event) const {
        return static_cast<int>(std::ranges::count_if(Events, [&](const auto& entry) { return entry.first == event; }));
    }
};

class SlushFlowTest : public Testing::ManualEngineTest {
protected:
    // The templates are written before Start. Line and Blobs are the two streams that MakePath can
    // name, and each one refers to the piece it is made of.
    void SetUp() override {
        WriteContent("resources/Prefabs/Test/LinePiece.xml",
                     R"(<Object><LineRenderer /><SlushLineRenderer /></Object>)");
        WriteContent(
            "resources/Prefabs/Test/Line.xml",
            R"(<Object><SlushLineMovementController movingLineTemplate="@Prefabs/Test/LinePiece" /></Object>)");
        WriteContent("resources/Prefabs/Test/Blob.xml",
                     R"(<Object><MeshRenderer mesh="Quad" /><SlushCurveRenderer /></Object>)");
        WriteContent("resources/Prefabs/Test/Blobs.xml",
                     R"(<Object><SlushCurveMovementController movingLineTemplate="@Prefabs/Test/Blob" /></Object>)");
        Start();
    }

    /// A controller along the points given as "x y, x y, ...", with a stream template and any further attributes.
    Ref<SlushLineController> MakePath(const std::vector<Vector2>& points, std::string_view stream = "Line",
                                      std::string_view attributes = "") {
        // Each point becomes a child named P0, P1 and so on, and linePoints lists those names in
        // the same order, so the vector's order is the path's order.
        std::string children, names;
        for (size_t i = 0; i < points.size(); ++i) {
            children += fmt::format(R"(<Object name="P{}" position="{} {} 0" />)", i, points[i].x, points[i].y);
            names += fmt::format("{}P{}", i ? ", " : "", i);
        }
        const Ref<SlushLineController> controller =
            Build(fmt::format(R"(<Object name="Path"><SlushLineController lineTemplate="@Prefabs/Test/{}"
                                     linePoints="{}" {} />{}</Object>)",
                              stream, names, attributes, children))
                ->GetComponent<SlushLineController>();
        // The observer is in place before the caller can start the line. A path with a single
        // point arrives almost at once, and its event must not be missed.
        controller->RegisterObserver(&m_Heard);
        return controller;
    }

    Heard m_Heard;
};

TEST_F(SlushFlowTest, TheFrontReachesTheEndAtTheStreamsSpeedAndTheStreamDrainsAfterItsStop) {
    struct Case {
        const char* Attributes;
        float Seconds;
    };
    // 300 units at the default 150 a second, or in the 3 s that the controller asks for.
    for (const Case& row : {Case{"", 2}, Case{R"(lineTime="3")", 3}}) {
        // m_Heard is shared by both rows, and the checks read its first and last entries, so the
        // first row's events have to go.
        m_Heard.Events.clear();
        const Ref<SlushLineController> path = MakePath({{0, 0}, {100, 0}, {100, 200}}, "Line", row.Attributes);
        const float start = Time::Now();
        path->StartLine();
        const Ref<SlushFlowMovementController> stream = path->GetActiveLine();
        ASSERT_TRUE(stream);
        ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eLineEvent::STARTED) > 0; }));
        // The path is 100 + 200 = 300 long: 2 s at 150 a second, or 3 s when lineTime sets the
        // duration. The tolerance is two and a half frames.
        EXPECT_NEAR(m_Heard.Events[0].second - start, row.Seconds, 2.5f * Time::FRAME) << row.Attributes;
        StepSeconds(1);
        EXPECT_EQ(m_Heard.Count(eLineEvent::STARTED), 1) << "once, although the front stays at the end";

        const float stop = Time::Now();
        path->StopLine(false);
        // The controller drops the stream at once, while the stream itself lives on until it has
        // drained.
        EXPECT_FALSE(path->GetActiveLine());
        ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eLineEvent::STOPPED) > 0; }));
        // The back waits a quarter of a second, then runs the same path.
        EXPECT_NEAR(m_Heard.Events.back().second - stop, 0.25f + row.Seconds, 3.5f * Time::FRAME);
        Step();
        // The handle taken at the start turns false once its object has been destroyed, so it can
        // be tested without touching the stream.
        EXPECT_FALSE(stream) << "the drained stream is gone, pieces and all";
        path->GetObject().Destroy();
        Step();
    }
}

TEST_F(SlushFlowTest, PiecesAheadOfTheFrontAreCollapsedAndOneFrameCanCrossSeveralShortSegments) {
    const Ref<SlushLineController> path = MakePath({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {300, 0}});
    path->StartLine();
    const Ref<SlushLineMovementController> stream = path->GetActiveLine().As<SlushLineMovementController>();
    const std::vector<Ref<SlushLineRenderer>>& pieces = stream->GetLineRenderers();
    // Five points make four segments, with one piece for each.
    ASSERT_EQ(pieces.size(), 4u);
    for (const Ref<SlushLineRenderer>& piece : pieces) {
        // Both ends lie on the start of the path, so a piece that is still waiting has no length.
        EXPECT_EQ(piece->GetPosition(0), Vector3(0));
        EXPECT_EQ(piece->GetPosition(1), Vector3(0));
    }
    Step();
    // 2.5 units in the first frame: across the first two segments and half way along the third.
    EXPECT_EQ(stream->GetFrontLineIndex(), 2);
    // Position 0 is the end of a piece that the front pulls along; here it stands between x = 2
    // and x = 3.
    EXPECT_NEAR(pieces[2]->GetPosition(0).x, 2.5f, 0.01f);
    EXPECT_EQ(pieces[3]->GetPosition(0), Vector3(0)) << "not reached yet";
    // A piece that the front has passed ends at its own segment's end, x = 1, and not at the
    // front. This reads the line renderer itself, so the point must have been handed on to it.
    EXPECT_EQ(pieces[0]->GetLineRenderer()->GetPosition(0), Vector3(1, 0, 0));
}

TEST_F(SlushFlowTest, OneStreamAtATimeAndARestartLeavesAFreshOne) {
    const Ref<SlushLineController> path = MakePath({{0, 0}, {300, 0}});
    path->StopLine(true);
    EXPECT_FALSE(path->GetActiveLine()) << "an idle controller has nothing to restart";
    path->StartLine();
    const Ref<SlushFlowMovementController> first = path->GetActiveLine();
    path->StartLine();
    // A second start while a stream is running is ignored and keeps the same stream.
    EXPECT_EQ(path->GetActiveLine(), first);
    // With true the stop also starts a new stream at once, so the controller is never seen without
    // one here.
    path->StopLine(true);
    ASSERT_TRUE(path->GetActiveLine());
    EXPECT_NE(path->GetActiveLine(), first);
    EXPECT_TRUE(first) << "the stopped stream runs on by itself";
    // The draining stream and the fresh one are both still found below the path's object.
    EXPECT_EQ(path->GetObject().GetComponentsInChildren<SlushFlowMovementController>().size(), 2u);
}

TEST_F(SlushFlowTest, ABlobStreamShowsItsBlobsAsTheFrontPassesAndNeverItsLast) {
    // Four blobs over 300 units: the front has reached the end at three quarters, 1.5 s at 150 a second.
    const Ref<SlushLineController> path = MakePath({{0, 0}, {75, 0}, {150, 0}, {225, 0}, {300, 0}}, "Blobs");
    const float start = Time::Now();
    path->StartLine();
    const Ref<SlushCurveMovementController> stream = path->GetActiveLine().As<SlushCurveMovementController>();
    ASSERT_EQ(stream->GetCurveRenderers().size(), 4u);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eLineEvent::STARTED) > 0; }));
    // The front has 225 units to go before it counts as arrived, and 225 / 150 = 1.5 s.
    EXPECT_NEAR(m_Heard.Events[0].second - start, 1.5f, 2.5f * Time::FRAME);
    std::vector<bool> shown;
    for (const Ref<SlushCurveRenderer>& blob : stream->GetCurveRenderers())
        shown.push_back(blob->GetMeshRenderer()->IsEnabled());
    // Read at the moment of arrival: the three blobs passed are shown and the fourth stays hidden.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false}));
    // A blob stands at the far end of its segment: blob 1 covers 75 to 150 and is placed at 150.
    EXPECT_EQ(stream->GetCurveRenderers()[1]->GetObject().GetPosition(), Vector3(150, 0, 0));
}

TEST_F(SlushFlowTest, BrokenPathsStillGiveAStreamThatArrives) {
    // A point given twice would be a segment without a direction.
    const Ref<SlushLineController> repeated = MakePath({{0, 0}, {100, 0}, {100, 0}, {100, 50}});
    repeated->StartLine();
    EXPECT_EQ(TakeLog("repeats a point"), 1);
    // Of four points three are distinct, which leaves two segments.
    EXPECT_EQ(repeated->GetActiveLine().As<SlushLineMovementController>()->GetLineRenderers().size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eLineEvent::STARTED) > 0; }, 3));

    // A Bezier step of nothing would never reach the end: the stream runs straight from one end to the other.
    const Ref<SceneObject> curve = Build(R"(
        <Object name="Curve"><BezierPath points="0 0, 30 60, 70 60, 100 0" />
          <SlushLineController lineTemplate="@Prefabs/Test/Line" useBezierPath="true" bezierPath="." bezierRatio="0" />
        </Object>)");
    // The points are asked for without starting a line, so the message about the step comes from
    // working out the path.
    const std::vector<Vector3> ends = curve->GetComponent<SlushLineController>()->GetLinePositions();
    EXPECT_EQ(TakeLog("Bezier step"), 1);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(glm::distance(ends[0], Vector3(0)), 0, 0.01f);
    EXPECT_NEAR(glm::distance(ends[1], Vector3(100, 0, 0)), 0, 0.01f);

    // One point only: no pieces, and the front is there at once.
    m_Heard.Events.clear();
    const Ref<SlushLineController> single = MakePath({{5, 5}});
    single->StartLine();
    Step();
    // The first path is still running and reports to the same observer, but it sent its STARTED
    // before the events were cleared, so the one counted here belongs to the single point.
    EXPECT_EQ(m_Heard.Count(eLineEvent::STARTED), 1);
}

TEST_F(SlushFlowTest, TheCanvasMapsOnlyPointsInsideItsAreaToTexels) {
    const Ref<SlushCanvas> canvas = Build(R"(
        <Object name="Glass">
          <SlushCanvas renderer="Picture:MeshRenderer" collider2D="Area:BoxCollider2D" canvasSize="128" />
          <Object name="Picture" scale="200 100 1"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer></Object>
          <Object name="Area"><BoxCollider2D size="100 100" /></Object>
        </Object>)")
                                        ->GetComponent<SlushCanvas>();
    // Starts as true, so the first check below can only pass if the call itself writes false.
    bool isInside = true;
    EXPECT_EQ(canvas->ToTexturePosition({90, 0}, isInside), Vector2(0));
    EXPECT_FALSE(isInside) << "on the picture but outside the paintable area";
    // The picture spans -100 to 100 across and -50 to 50 up. So x = 50 gives 150 / 200 * 128 = 96,
    // and y = 50 gives 100 / 100 * 128 = 128.
    EXPECT_EQ(canvas->ToTexturePosition({50, 50}, isInside), Vector2(96, 128));
    EXPECT_TRUE(isInside) << "the area's corner is inside, clamped to the texture";
    // The middle across gives 64, and a quarter of the way up gives 25 / 100 * 128 = 32, so texel
    // rows count from the bottom.
    EXPECT_EQ(canvas->ToTexturePosition({0, -25}, isInside), Vector2(64, 32));
}

}
