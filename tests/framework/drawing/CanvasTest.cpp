/*
 * Paints on canvases in two ways, by calling RenderLine directly and by pressing, moving and
 * releasing fingers at world positions, and then reads the texels back. Positions given to
 * RenderLine and WorldOf are in canvas texels, and an alpha above one half counts as painted. The
 * tests go from single stamps and blending through held stamps, smoothing, touches and zones to a
 * screenshot. The last one compares a mapping object with the helper functions that work out the
 * same mapping for each point.
 */
#include "engine/resources/Resources.h"
#include "framework/drawing/DrawingFixture.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/drawing/canvas/DrawingHelper.h"
#include "framework/drawing/canvas/TouchableCanvas.h"
#include "framework/drawing/canvas/ZoneCanvas.h"

namespace Kelto::Gameplay::Drawing::Testing {
namespace {

using ::testing::ElementsAre;
using ::Testing::IsColor;

using Painting = DrawingTest;

TEST_F(Painting, StampsAlongASegmentAndLeavesItsEndToTheNext) {
    const Ref<Canvas> canvas = BuildBoard("Canvas", R"(brushPixelStep="5")")->GetComponent<Canvas>();
    canvas->SetBrushScale(1.0f / 8); // one texel a stamp

    // Stamps fall every 5 texels from the start: 10.5 and 15.5. The end at 20.5 is left out
    // because the next segment of a stroke starts there and would stamp it twice, which would show
    // with a translucent brush. The halves aim at the middle of a texel.
    canvas->RenderLine({10.5f, 10.5f}, {20.5f, 10.5f});
    const auto line = PixelsOf(*canvas);
    std::vector<int> painted;
    for (int x = 8; x <= 22; ++x)
        if (AlphaAt(*line, x, 10) > 0.5f) painted.push_back(x);
    EXPECT_THAT(painted, ElementsAre(10, 15));

    // A step below 2 is one texel, and a segment of no length stamps once.
    for (const int step : {0, 1, -3}) {
        SCOPED_TRACE(step);
        canvas->Clear();
        // Taken literally, a step of 0 would make no headway along the segment and a negative one
        // would lead away from its end.
        canvas->BrushPixelStep = step;
        canvas->RenderLine({10.5f, 30.5f}, {14.5f, 30.5f});
        canvas->RenderLine({40.5f, 40.5f}, {40.5f, 40.5f});
        const auto dense = PixelsOf(*canvas);
        // Stamps at 10.5, 11.5, 12.5 and 13.5 cover texels 10 to 13, and 14 stays free as the end
        // of the segment. The segment without length is the exception that does mark its end, so
        // that a mere tap leaves a dot.
        for (int x = 10; x < 14; ++x)
            EXPECT_GT(AlphaAt(*dense, x, 30), 0.5f) << x;
        EXPECT_LT(AlphaAt(*dense, 14, 30), 0.5f);
        EXPECT_GT(AlphaAt(*dense, 40, 40), 0.5f);
    }
}

TEST_F(Painting, ClearsPremultipliedPaintsInColourAndErases) {
    const Ref<Canvas> canvas = BuildBoard("Canvas")->GetComponent<Canvas>();
    // The canvas holds premultiplied colour: red 1 at alpha 0.5 is stored as red 0.5. Anything
    // that reads these texels has to allow for that.
    canvas->Clear(Color(1, 0, 0, 0.5f));
    EXPECT_THAT(PixelsOf(*canvas)->GetPixel(5, 5), IsColor({0.5f, 0, 0, 0.5f}));

    canvas->Clear();
    canvas->SetBrushColor(ROSE);
    canvas->RenderLine({32, 32}, {32, 32});
    EXPECT_THAT(PixelsOf(*canvas)->GetPixel(32, 32), IsColor(ROSE));
    EXPECT_EQ(PixelsOf(*canvas)->GetPixel(50, 50).a, 0);

    // The same material is kept across mode changes and altered in place, so this reference shows
    // 0 after switching to erase and 1 after switching back.
    const Material& brush = *canvas->CanvasCamera->GetBrushMaterial();
    canvas->SwitchBrushMode(BrushMode::Erase);
    EXPECT_EQ(brush.GetInt("_SrcBlend"), 0);
    canvas->RenderLine({32, 32}, {32, 32});
    EXPECT_EQ(PixelsOf(*canvas)->GetPixel(32, 32).a, 0);
    canvas->SwitchBrushMode(BrushMode::Blend);
    EXPECT_EQ(brush.GetInt("_SrcBlend"), 1);
}

TEST_F(Painting, HeldStampsWaitAndThenKeepTheirOwnBrushAndOrder) {
    const Ref<Canvas> canvas = BuildBoard("Canvas")->GetComponent<Canvas>();
    canvas->SetBrushScale(0.25f);
    CanvasCamera& camera = *canvas->CanvasCamera;
    camera.HoldStamps();
    canvas->SetBrushColor(ROSE);
    canvas->RenderLine({20, 20}, {20, 20});
    canvas->SetBrushColor(MINT);
    canvas->RenderLine({44, 44}, {44, 44});
    canvas->RenderLine({20, 20}, {20, 20});
    // The brush is changed once more after the last stamp. If stamps took their colour when drawn
    // and not when asked for, all of them would come out in this one.
    canvas->SetBrushColor(ROSE);
    EXPECT_EQ(PaintedShare(*PixelsOf(*canvas)), 0) << "nothing is drawn while held";
    camera.DrawHeldStamps();
    const auto painting = PixelsOf(*canvas);
    EXPECT_THAT(painting->GetPixel(44, 44), IsColor(MINT)) << "each with the brush it was asked for with";
    EXPECT_THAT(painting->GetPixel(20, 20), IsColor(MINT)) << "the later over the earlier";

    // What else is done to the canvas comes after the stamps held before it, and before those held after it.
    camera.HoldStamps();
    canvas->RenderLine({44, 44}, {44, 44});
    // Clear acts at once even while stamps are held: the marks from the first half are gone at the
    // next reading. The stamp at 44 must not stay queued past it, or drawing the held stamps would
    // bring it back. The stamp at 20 was asked for later and so survives.
    canvas->Clear();
    canvas->RenderLine({20, 20}, {20, 20});
    EXPECT_EQ(PaintedShare(*PixelsOf(*canvas)), 0);
    camera.DrawHeldStamps();
    EXPECT_EQ(PixelsOf(*canvas)->GetPixel(44, 44).a, 0);
    EXPECT_THAT(PixelsOf(*canvas)->GetPixel(20, 20), IsColor(ROSE));
}

TEST_F(Painting, SmoothStrokesCurveOnlyWhereTheyTurnGently) {
    const Ref<Canvas> canvas = BuildBoard("Canvas")->GetComponent<Canvas>();
    struct Case {
        const char* Name;
        Vector2 Turn; // the second segment, after one along x
        bool IsCurved;
    };
    // The first segment runs along x, so the x part of each unit direction is the cosine of the
    // turn. 0.99 is a turn of about 8 degrees, too slight to curve, and -0.5 is one of 120
    // degrees, sharp enough to stay a corner. The second case repeats the 45 degrees of the first
    // with 9 texels instead of 25, so that length alone decides.
    const Case cases[] = {
        {"45 degrees over 25 texels", Vector2(1, 1) / std::sqrt(2.0f) * 25.0f, true},
        {"too short to curve", Vector2(1, 1) / std::sqrt(2.0f) * 9.0f, false},
        {"nearly straight on", Vector2(0.99f, std::sqrt(1 - 0.99f * 0.99f)) * 25.0f, false},
        {"a corner", Vector2(-0.5f, std::sqrt(0.75f)) * 25.0f, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Both directions are passed by reference and carry the stroke from one segment to the
        // next. Zero in both means that the stroke has just begun, so each case needs fresh ones.
        Vector2 bezier{0}, last{0};
        canvas->RenderSmoothLine({10, 10}, {30, 10}, bezier, last);
        EXPECT_EQ(bezier, Vector2(1, 0)) << "the first segment of a stroke is straight";
        canvas->RenderSmoothLine({30, 10}, Vector2(30, 10) + test.Turn, bezier, last);
        // A straight segment leaves its own direction behind, as the first one did with (1, 0).
        // Any other direction at the end shows that a curve was drawn.
        const bool isCurved = !Math::Approximately(bezier, glm::normalize(test.Turn));
        EXPECT_EQ(isCurved, test.IsCurved);
    }

    // A stroke already under way, heading along a unit vector. The segment of 1.5 texels points
    // elsewhere, but jitter that small must not change the remembered direction.
    Vector2 bezier{0.6f, 0.8f}, last{0.6f, 0.8f};
    canvas->RenderSmoothLine({10, 10}, {11.5f, 10}, bezier, last);
    EXPECT_EQ(last, Vector2(0.6f, 0.8f)) << "a tiny segment steers nothing";
}

TEST_F(Painting, FingersPaintTheirOwnStrokesUpToTheEdge) {
    // With cancelPreviousTouches off, the first finger's stroke goes on after the second finger
    // lands.
    const Ref<TouchableCanvas> canvas =
        BuildBoard("TouchableCanvas", R"(cancelPreviousTouches="false")")->GetComponent<TouchableCanvas>();
    canvas->SetBrushScale(0.5f);
    canvas->SetBrushColor(MINT);

    // Two fingers at once: one along the bottom, one up the right.
    Press(WorldOf({8, 12}), 0);
    Press(WorldOf({52, 30}), 1);
    // The moves alternate between the fingers. With one shared last position, each move would draw
    // a line across from the other finger, and texel (30, 40) is checked for such traces. Finger 0
    // ends at x 44 and finger 1 at y 54, so the checks stop a little short of both.
    for (int i = 1; i <= 6; ++i) {
        MoveTo(WorldOf({8 + 6 * i, 12}), 0, 0);
        MoveTo(WorldOf({52, 30 + 4 * i}), 0, 1);
    }
    Release(0);
    Release(1);
    auto painting = PixelsOf(*canvas);
    for (int x = 8; x <= 40; x += 4)
        EXPECT_GT(AlphaAt(*painting, x, 12), 0.5f) << x;
    for (int y = 30; y <= 50; y += 4)
        EXPECT_GT(AlphaAt(*painting, 52, y), 0.5f) << y;
    EXPECT_EQ(AlphaAt(*painting, 30, 40), 0) << "nothing between the strokes";
    std::vector<Vector3> fingers = canvas->GetLastTouchPositions();
    ASSERT_GE(fingers.size(), 2u);
    EXPECT_EQ(fingers[0], canvas->GetLastTouchPosition());
    EXPECT_GT(fingers[1].x, fingers[0].x) << "each finger keeps where it was last";
    // The single last position is the first entry of the list, not a separate value: writing the
    // list changes it too.
    fingers[0] = Vector3(1, 2, 3);
    canvas->SetLastTouchPositions(fingers);
    EXPECT_EQ(canvas->GetLastTouchPosition(), Vector3(1, 2, 3));

    // From outside: nothing where it lands, and the stroke runs in from the edge nearest its last place.
    canvas->Clear();
    // The x of -200 lies left of the board at the height of texel row 40, so the remembered canvas
    // position is pulled to the edge at (0, 40). The next move draws from there, which is why
    // texel 1 is painted.
    Press({-200, WorldOf({0, 40}).y});
    EXPECT_FALSE(canvas->WasLastTouchInsideTexture());
    EXPECT_TRUE(canvas->WasLastTouchesInsideTexture()) << "the canvas as a whole always says yes";
    EXPECT_EQ(canvas->GetLastCanvasPosition(), Vector2(0, 40));
    EXPECT_EQ(PaintedShare(*PixelsOf(*canvas)), 0);
    MoveTo(WorldOf({20, 40}));
    painting = PixelsOf(*canvas);
    EXPECT_GT(AlphaAt(*painting, 1, 40), 0.5f);
    EXPECT_GT(AlphaAt(*painting, 12, 40), 0.5f);

    // Leaving paints to the edge and forgets the stroke's direction.
    MoveTo({200, WorldOf({0, 40}).y});
    EXPECT_GT(AlphaAt(*PixelsOf(*canvas), 62, 40), 0.5f);
    Release();
}

TEST_F(Painting, ADisabledCanvasCancelsItsStrokeAndRefusesNewOnes) {
    const Ref<TouchableCanvas> canvas = BuildBoard("TouchableCanvas")->GetComponent<TouchableCanvas>();
    const Ref<Notes> notes = canvas->GetObject().AddComponent<Notes>();
    canvas->RegisterObserver(notes);
    std::vector<std::any>& heard = notes->Heard;

    Press(WorldOf({10, 10}));
    MoveTo(WorldOf({20, 10}));
    // Disabled in mid-stroke at x 20. The following move to 40 would cross texel 32 if the finger
    // were still followed.
    canvas->SetIsEnabled(false);
    MoveTo(WorldOf({40, 10}));
    Release();
    const auto painting = PixelsOf(*canvas);
    EXPECT_GT(AlphaAt(*painting, 15, 10), 0.5f);
    EXPECT_EQ(AlphaAt(*painting, 32, 10), 0) << "the cancelled stroke stopped";
    // The number of move notes is left open, so the first two and the last are checked. The end
    // must be reported for a cancelled stroke as well, or an observer would go on believing that a
    // finger is down. The cast throws if a note holds another type.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(std::any_cast<TouchableComponentState>(heard[0]), TouchableComponentState::TouchBegan);
    EXPECT_EQ(std::any_cast<TouchableComponentState>(heard[1]), TouchableComponentState::TouchMoved);
    EXPECT_EQ(std::any_cast<TouchableComponentState>(heard.back()), TouchableComponentState::TouchEnded);

    heard.clear();
    // A press on the disabled canvas must leave neither paint nor a note, not even a beginning
    // without an end.
    Press(WorldOf({30, 30}));
    Release();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(AlphaAt(*PixelsOf(*canvas), 30, 30), 0);
}

TEST_F(Painting, AZoneStrokeStaysInTheZoneWhereItBegan) {
    const Ref<ZoneCanvas> canvas =
        BuildBoard("ZoneCanvas", R"(useSmoothLine="false")",
                   R"(<customBrush><Material shader="Kelto Studios/Drawing Brushes/Zones" /></customBrush>)")
            ->GetComponent<ZoneCanvas>();
    // The left half is one zone and the right half another; the top quarter is no zone at all.
    auto zones = std::make_shared<Texture2D>(SIZE, SIZE);
    std::vector<Color> pixels;
    // Pixels are listed row by row with x running fastest, and y counts upwards, so rows from 48
    // on are the top quarter. A zone is told by its green value: 0.2 to the left of x 32 and 0.6
    // from there on.
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x)
            pixels.push_back(y >= 48 ? Color::Clear() : Color(0, x < 32 ? 0.2f : 0.6f, 0, 1));
    zones->SetPixels(pixels);
    // Smooth filtering would mix the greens at the border into values such as 0.4, which belong to
    // neither zone.
    zones->SetFilter(eTextureFilter::POINT);
    canvas->SetDrawingZones(zones);
    canvas->SetBrushScale(0.5f);

    Press(WorldOf({10, 20}));
    EXPECT_NEAR(canvas->GetCurrentZoneGreenValue(), 0.2f, 0.003f);
    // The finger crosses the border at x 32 but the zone is fixed at the press, so texel 20 is
    // painted and 45 is not.
    MoveTo(WorldOf({54, 20}));
    Release();
    auto painting = PixelsOf(*canvas);
    EXPECT_GT(AlphaAt(*painting, 20, 20), 0.5f);
    EXPECT_EQ(AlphaAt(*painting, 45, 20), 0) << "the stroke stopped at the zone's border";

    Press({0, 500}); // off the board: the zone stays
    Release();
    EXPECT_NEAR(canvas->GetCurrentZoneGreenValue(), 0.2f, 0.003f);
    Press({BOARD / 2, WorldOf({0, 20}).y}); // on the far edge, which maps to the last texel
    Release();
    EXPECT_NEAR(canvas->GetCurrentZoneGreenValue(), 0.6f, 0.003f);
    const std::shared_ptr<Material> brush = canvas->CanvasCamera->GetBrushMaterial();
    EXPECT_NEAR(brush->GetFloat("_CurrentZone"), 0.6f, 0.003f);
    EXPECT_EQ(brush->GetFloat("_TexWidth"), SIZE);
    // The setter changes the canvas's own value and leaves the material alone until a stroke
    // begins.
    canvas->SetCurrentZoneGreenValue(0.2f);
    EXPECT_NEAR(brush->GetFloat("_CurrentZone"), 0.6f, 0.003f) << "the brush takes the zone only where a stroke begins";

    // Pressing at (54, 30) reads the zone there afresh, so the 0.2 set by hand has no say. Had it
    // remained in force, texel 20 would be painted in place of 45.
    Press(WorldOf({54, 30}));
    MoveTo(WorldOf({10, 30}));
    Release();
    painting = PixelsOf(*canvas);
    EXPECT_GT(AlphaAt(*painting, 45, 30), 0.5f);
    EXPECT_EQ(AlphaAt(*painting, 20, 30), 0);
}

TEST_F(Painting, LooksLikeStrokesOfIcingOnScreen) {
    const Ref<TouchableCanvas> canvas = BuildBoard("TouchableCanvas")->GetComponent<TouchableCanvas>();
    // Setting the canvas colour does not paint it. The Clear that follows fills the canvas with
    // it, so it has to come second.
    canvas->SetCanvasColor(Color::FromBytes(255, 243, 224));
    canvas->Clear();
    canvas->SetBrushTexture(Resources::Load<Texture2D>("Textures/Brushes/Round"));
    canvas->SetBrushScale(0.12f);
    canvas->SetBrushColor(ROSE);
    Press(WorldOf({8, 10}));
    // The curve begins near y 32 while the press was at (8, 10), so the first move draws a steep
    // line up the left side. That line passes close to (8, 32), where the picture is checked for
    // rose.
    for (int i = 1; i <= 24; ++i) {
        const float t = float(i) / 24;
        MoveTo(WorldOf({8 + 48 * t, 32 + 20 * std::sin(t * 6.28f)}));
    }
    Release();
    canvas->SetBrushColor(MINT);
    Press(WorldOf({10, 54}), 1);
    MoveTo(WorldOf({54, 50}), 0.2f, 1);
    Release(1);
    // Glitter: a grey sparkle in three colours, each stamp turned its own way.
    canvas->SetBrushTexture(Resources::Load<Texture2D>("Textures/Brushes/Glitter"));
    canvas->SetBrushColor(Color::White(), Color::FromBytes(255, 212, 94), Color::FromBytes(200, 150, 40));
    canvas->RenderLine({12, 22}, {52, 22});

    const ::Testing::ScreenPicture picture = ::Testing::Screenshot("canvas-strokes");
    EXPECT_THAT(picture.At(WorldOf({8, 32})), IsColor(ROSE, 0.05f));
    // The second stroke runs from (10, 54) to (54, 50), so (32, 52) is its middle.
    EXPECT_THAT(picture.At(WorldOf({32, 52})), IsColor(MINT, 0.05f));
    // The wave swings 20 around 32 and gets no lower than about y 12, which leaves y 4 in the bare
    // canvas colour.
    EXPECT_THAT(picture.At(WorldOf({32, 4})), IsColor(Color::FromBytes(255, 243, 224), 0.05f));
}

TEST_F(Painting, AMappingTakenOnceGivesEachPointThePlaceThatMappingItAloneGives) {
    // A board turned and stretched under a parent that is turned and stretched too, with a tiled texture.
    const Ref<SceneObject> board = BuildBoard("Canvas", "", "", {30, -20});
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    holder->SetLocalPosition({-40, 25, 0});
    holder->SetLocalEulerAngles({0, 0, 17});
    // Uneven scale above a turned child also shears it, so the board's corners are no longer
    // square. A mapping that assumes plain rotation and scale would go wrong here.
    holder->SetLocalScale({1.3f, 0.8f, 1});
    board->SetParent(holder);
    board->SetLocalEulerAngles({0, 0, -31});
    const Ref<Canvas> canvas = board->GetComponent<Canvas>();
    canvas->Renderer->GetSharedMaterial()->SetTextureScale(canvas->TexturePropertyName, {2, 3});
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    ASSERT_TRUE(camera);

    for (const Ref<Camera>& withCamera : {camera, Ref<Camera>()}) {
        SCOPED_TRACE(withCamera ? "with a camera" : "without a camera");
        // Built once for each camera case and then used for the whole walk, during which neither
        // board nor camera moves.
        const DrawingHelper::TextureMapping mapping(withCamera, canvas->Renderer, canvas->TexturePropertyName);
        int inside = 0, points = 0;
        // Inside, on the edges and well outside the board, at steps that fall between texels.
        for (float y = -260; y <= 260; y += 7.3f)
            for (float x = -260; x <= 260; x += 6.9f) {
                const Vector3 point(x, y, 0);
                bool wasInside = false, isInside = false;
                const Vector2 named = DrawingHelper::WorldPositionToTexturePosition(
                    point, withCamera, wasInside, canvas->TexturePropertyName, canvas->Renderer);
                // Width and height differ so that mixing them up would show. The inside flag is
                // written by both helper calls, and the comparison below sees the value from this
                // one.
                const Vector2 sized = DrawingHelper::WorldPositionToTexturePosition(point, withCamera, wasInside, 37,
                                                                                    19, {1, 1}, canvas->Renderer);
                const Vector2 quad = mapping.ToQuad(point, isInside);
                ASSERT_EQ(isInside, wasInside) << x << ", " << y;
                // The results are compared exactly, without tolerance. Even a harmless-looking
                // reordering of the float arithmetic on one side can break this, so both ways must
                // calculate alike.
                ASSERT_EQ(mapping.ToNamedTexture(quad), named) << x << ", " << y;
                ASSERT_EQ(mapping.ToTexture(quad, 37, 19, {1, 1}), sized) << x << ", " << y;
                inside += isInside;
                ++points;
            }
        // With a camera the walk took in points on both sides of the board's edge; without one, all lie inside.
        if (withCamera) {
            EXPECT_GT(inside, 100);
            // The walk has 72 rows of 76 points, 5472 in all, so fewer than 2736 may lie inside.
            // Both bounds together make sure that hits and misses were really compared.
            EXPECT_LT(inside, points / 2);
        } else {
            EXPECT_EQ(inside, points);
        }
    }
}

}
}
