/*
 * Draws small scenes and reads single pixels back to check cameras, the picture kept in the
 * window, image effects and painters. Scenes are made of plain coloured quads, so each expected
 * colour follows from which quad lies on top or from a simple blend. DrawScreen yields the
 * window's picture, read by world position through At or by pixel through GetPixel, while PixelOf
 * reads a texture that a camera or painter drew into. Several tests change a material's colour
 * after drawing, so that a kept picture can be told from a fresh one.
 */
#include "engine/platform/Window.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Compositor.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ScratchTextures.h"
#include "engine/render/gl/Gl.h"
#include "support/RenderTest.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Testing {

namespace {

class CameraTest : public RenderTest {
protected:
    /// A camera that draws its 128 x 128 view into `target` through a blur.
    static Ref<BlurEffect> AddBlurringCamera(const std::shared_ptr<RenderTexture>& target) {
        const auto camera = AddCamera();
        camera->SetTargetTexture(target);
        // The size is half the view's height, so one unit covers one pixel of a 128 x 128 target.
        camera->SetOrthographicSize(64);
        camera->SetBackgroundColor(CLEAR);
        return camera->GetObject().AddComponent<BlurEffect>();
    }
};

TEST_F(CameraTest, DrawsBySortingOrderThenFromFarToNear) {
    AddCamera();
    // Nearer by only 0.001 and added first, this quad must still cover the next one; coarser depth
    // sorting would leave red on top.
    AddQuad({-300, 0, -490.101f}, {100, 100}, MakeMaterial(GREEN));
    AddQuad({-300, 0, -490.1f}, {100, 100}, MakeMaterial(RED));
    // The sorting order outweighs depth: this quad is farther away than the red one and still
    // covers it.
    AddQuad({-100, 0, 5}, {100, 100}, MakeMaterial(GREEN))->SetSortingOrder(1);
    AddQuad({-100, 0, -5}, {100, 100}, MakeMaterial(RED));
    AddQuad({100, 0, 0}, {100, 100}, MakeMaterial(RED));
    // A negative width mirrors the quad, which must neither hide it nor change its place in the
    // order.
    AddQuad({100, 0, 0}, {-100, 100}, MakeMaterial(BLUE.WithAlpha(0.5f)));
    AddQuad({300, 0, -1001}, {100, 100}, MakeMaterial(RED));
    AddQuad({300, 0, 0}, {100, 100}, MakeMaterial(RED))->SetEnabled(false);

    const auto picture = DrawScreen();
    EXPECT_THAT(picture.At({-300, 0}), IsColor(GREEN));
    EXPECT_THAT(picture.At({-100, 0}), IsColor(GREEN));
    EXPECT_THAT(picture.At({100, 0}), IsColor({0.5f, 0, 0.5f})) << "the newer of two lies on top, also mirrored";
    EXPECT_THAT(picture.At({300, 0}), IsColor(BLACK)) << "behind the camera, or disabled";
}

TEST_F(CameraTest, CamerasStackByDepthWithTheirOwnLayersAndViewports) {
    const auto front = AddCamera();
    front->SetDepth(1);
    // Clearing only the depth keeps the picture of the camera behind. It also lets the green quad
    // at z 0 show over the red one at z -9.
    front->SetClearFlags(eClearFlags::DEPTH);
    front->SetCullingMask(LayerMask::Of(5));
    const auto back = AddCamera();
    back->SetBackgroundColor(BLUE);
    back->SetCullingMask(LayerMask::Of(0));
    back->SetViewport({0.25f, 0, 0.5f, 1});
    AddQuad({0, 0, -9}, {2000, 200}, MakeMaterial(RED));
    AddQuad({0, 0, 0}, {100, 100}, MakeMaterial(GREEN))->GetObject().SetLayer(5);

    const auto picture = DrawScreen();
    EXPECT_THAT(picture.At({0, 0}), IsColor(GREEN));
    EXPECT_THAT(picture.At({250, 0}), IsColor(RED));
    EXPECT_THAT(picture.At({250, 200}), IsColor(BLUE));
    // The red quad is 2000 wide, so only the viewport's edge can cut it off here.
    EXPECT_THAT(picture.At({260, 0}), IsColor(BLACK)) << "a bar beside the viewport";
}

TEST_F(CameraTest, PointsConvertToWhereTheyAreDrawn) {
    const auto camera = AddCamera();
    camera->GetObject().SetPosition({40, -20, -1000});
    camera->GetObject().SetAngle(30);
    camera->SetViewport({0.1f, 0.2f, 0.8f, 0.6f});
    // The aspect differs from that of the viewport, and the camera is moved and turned as well, so
    // a conversion that leaves out one of these misses the small quad.
    camera->SetAspect(2);
    const Vector3 point{200, 150, 0};
    AddQuad(point, {12, 12}, MakeMaterial(RED));

    for (const bool isOrthographic : {true, false}) {
        camera->SetOrthographic(isOrthographic);
        const Vector3 pixel = camera->WorldToScreenPoint(point);
        EXPECT_THAT(DrawScreen().Pixels->GetPixel(pixel.x, pixel.y), IsColor(RED));
        EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(pixel), point), 0.01f);
        const Ray ray = camera->ScreenPointToRay(pixel);
        // The ray must pass through the point itself, so going as far along it as the point is
        // away has to end there.
        EXPECT_LT(glm::distance(ray.GetPoint(glm::distance(ray.Origin, point)), point), 0.1f);
    }
}

// A mesh that is drawn over the window in pixels, whether or not a camera is there.
class CornerOverlay : public MeshRenderer {
    bool IsOverlay() const override { return true; }
};

TEST_F(CameraTest, LastPictureStaysUpUnderLiveOverlays) {
    const auto overlay = SceneObject::Create("Overlay")->AddComponent<CornerOverlay>();
    // The quad is centred on the window's corner, so it covers pixels up to 50 each way.
    overlay->GetObject().SetLocalScale({100, 100, 1});
    overlay->SetMesh(Mesh::Quad());
    overlay->SetSharedMaterial(MakeMaterial(WHITE.WithAlpha(0.5f)));
    Compositor::OverlayDrawing.Add(overlay, [](Painter& painter) {
        painter.DrawRect({0, 0, 10, 10}, MakeMaterial(GREEN));
    });
    EXPECT_THAT(DrawScreen().Pixels->GetPixel(20, 20), IsColor({0.5f, 0.5f, 0.5f})) << "before there is any camera";

    const auto camera = AddCamera();
    const auto quad = AddQuad({0, 0, 0}, {2000, 2000}, MakeMaterial(RED));
    DrawScreen();
    camera->SetEnabled(false);
    quad->GetMaterial()->SetColor(BLUE);
    Window::Resize({1280, 720});
    DrawScreen();
    // The second picture after the change is the one checked, since a fault in keeping it might
    // only show when it is used again.
    const auto frozen = DrawScreen();
    EXPECT_THAT(frozen.At({0, 0}), IsColor(RED));
    // Far out towards the corner, so the kept picture has to fill the window's new size.
    EXPECT_THAT(frozen.At({680, 380}), IsColor(RED));
    // Half white once over red. An overlay baked into the kept picture would be blended twice and
    // give (1, 0.75, 0.75).
    EXPECT_THAT(frozen.Pixels->GetPixel(20, 20), IsColor({1, 0.5f, 0.5f}));
    EXPECT_THAT(frozen.Pixels->GetPixel(5, 5), IsColor(GREEN));

    // An explicit call draws even a disabled camera, and the kept picture is replaced by the new
    // one.
    camera->Render();
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(BLUE));
}

TEST_F(CameraTest, APictureDrawnStraightIntoTheWindowStaysUpWhenItsCameraLeaves) {
    // With nothing over it, the cameras' picture is only in the window, and each way of leaving the screen keeps it,
    // also through a change of the window's size.
    const Vector2Int size = Window::GetSize();
    for (const std::string way :
         {"disabled", "disabled, the window keeping its size", "drawing elsewhere", "destroyed"}) {
        SCOPED_TRACE(way);
        const auto camera = AddCamera();
        const auto quad = AddQuad({0, 0, 0}, {2000, 2000}, MakeMaterial(RED));
        bool isDrawingToWindow = false;
        // Asked during the drawing, because the answer concerns the target in use at that moment.
        camera->BeforeRender.Add(camera, [&](Painter&) { isDrawingToWindow = Compositor::IsDrawingToWindow(); });
        DrawScreen();
        EXPECT_TRUE(isDrawingToWindow) << "the software renderer's cameras draw straight into the window";

        if (way.starts_with("disabled"))
            camera->SetEnabled(false);
        else if (way == "drawing elsewhere")
            camera->SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
        else
            camera->GetObject().DestroyNow();
        // From here on a redrawn scene would be blue, so red proves that the old picture was kept.
        quad->GetMaterial()->SetColor(BLUE);
        const bool isResized = !way.ends_with("its size");
        if (isResized) Window::Resize({1280, 720});
        DrawScreen();
        const auto kept = DrawScreen();
        EXPECT_THAT(kept.At({0, 0}), IsColor(RED));
        EXPECT_THAT(kept.At({680, 380}), IsColor(RED));
        // Each round starts at the original size and without the last round's quad and camera.
        if (isResized) Window::Resize(size);
        quad->GetObject().DestroyNow();
        // In the last round the camera is already destroyed, and its reference then tests as
        // false.
        if (camera) camera->GetObject().DestroyNow();
    }
}

TEST_F(CameraTest, AHelperCameraDrawingIntoATextureLeavesThePictureInTheWindow) {
    // A camera that is off, as a canvas's or an outline's, drew nothing on the screen: pointing it at a texture and
    // drawing with it copies nothing out of the window, and the screen's picture still stays up once its own camera
    // leaves.
    const auto camera = AddCamera();
    const auto quad = AddQuad({0, 0, 0}, {2000, 2000}, MakeMaterial(RED));
    DrawScreen();
    // Counted after the first picture, so that only copies caused by the helper or by the later
    // change of target show up.
    const int copies = Compositor::CountCopiesOutOfWindow();

    const auto helper = AddCamera();
    helper->SetEnabled(false);
    const auto target = std::make_shared<RenderTexture>(8, 8);
    helper->SetTargetTexture(target);
    helper->Render();
    helper->SetTargetTexture(nullptr);
    EXPECT_EQ(Compositor::CountCopiesOutOfWindow(), copies);
    EXPECT_THAT(PixelOf(*target, 4, 4), IsColor(RED)) << "the helper drew into its texture";

    // A camera that was drawing to the screen still takes its picture out when it is pointed elsewhere.
    camera->SetTargetTexture(std::make_shared<RenderTexture>(8, 8));
    // Exactly one copy: the picture is saved once, before the camera turns away from the window.
    EXPECT_EQ(Compositor::CountCopiesOutOfWindow(), copies + 1);
    quad->GetMaterial()->SetColor(BLUE);
    EXPECT_THAT(DrawScreen().At({0, 0}), IsColor(RED));
}

TEST_F(CameraTest, ACopyOutOfTheWindowKeepsEachPixelInItsPlace) {
    // A colour in each quarter of the window; a block across their corner goes to another place in a texture, and
    // the rest of the texture stays as it was.
    AddCamera();
    const Color colours[] = {RED, GREEN, BLUE, WHITE};
    for (int quarter = 0; quarter < 4; ++quarter)
        AddQuad({quarter % 2 == 0 ? -1000 : 1000, quarter < 2 ? -1000 : 1000, 0}, {2000, 2000},
                MakeMaterial(colours[quarter]));
    DrawScreen();
    const Vector2 middle = Vector2(Window::GetSize()) / 2.0f;
    RenderTexture copy(64, 48);
    // The block reaches 20 pixels left and right and 10 up and down from the window's middle.
    // Starting at (8, 4) in the texture, the colours therefore meet at x = 28 and y = 14.
    Gl::Copy(0, {middle.x - 20, middle.y - 10, 40, 20}, copy.BindAsTarget(), {8, 4, 40, 20});
    const struct {
        int X, Y;
        Color Expected;
    } cases[] = {{8, 4, RED},     {27, 13, RED},   {28, 4, GREEN}, {47, 13, GREEN}, {8, 14, BLUE}, {27, 23, BLUE},
                 {28, 14, WHITE}, {47, 23, WHITE}, {7, 4, CLEAR},  {48, 23, CLEAR}, {8, 3, CLEAR}, {47, 24, CLEAR}};
    for (const auto& place : cases)
        EXPECT_THAT(PixelOf(copy, place.X, place.Y), IsColor(place.Expected)) << place.X << ", " << place.Y;
}

TEST_F(CameraTest, PaintsAndErasesIntoATargetKeepingItsAlpha) {
    const auto canvas = std::make_shared<RenderTexture>(64, 32);
    const auto camera = AddCamera();
    camera->SetEnabled(false);
    camera->SetTargetTexture(canvas);
    camera->SetBackgroundColor({0.5f, 0, 0, 0.5f});
    camera->Render();
    EXPECT_THAT(PixelOf(*canvas, 0, 0), IsColor({0.5f, 0, 0, 0.5f}));
    EXPECT_FALSE(Window::HasContext()) << "nothing has been drawn yet";

    const auto brush = MakeMaterial(BLUE.WithAlpha(0.5f), "Kelto Studios/Drawing Brushes/Standard");
    Rect stamp{0, 0, 32, 16};
    // The stamp and the brush are captured by reference, so the changes below take effect at the
    // next Render.
    camera->AfterRender.Add(camera, [&](Painter& painter) { painter.DrawRect(stamp, brush); });
    // From now on each Render paints over what the canvas already holds.
    camera->SetClearFlags(eClearFlags::NOTHING);
    camera->Render();
    stamp = {16, 0, 32, 16};
    brush->SetColor(WHITE);
    // With a source factor of 0 the opaque brush adds nothing and removes all that was there,
    // which makes it an eraser.
    brush->SetInt("_SrcBlend", 0);
    camera->Render();
    // Blue at half strength over (0.5, 0, 0, 0.5) gives red 0.25, blue 0.5 and alpha 0.5 + 0.5 *
    // 0.5 = 0.75. The eraser starts at x = 16 and does not reach this pixel.
    EXPECT_THAT(PixelOf(*canvas, 8, 8), IsColor({0.25f, 0, 0.5f, 0.75f}));
    EXPECT_THAT(PixelOf(*canvas, 24, 8), IsColor(CLEAR));
    // Above both stamps, which end at y = 16, the background is untouched.
    EXPECT_THAT(PixelOf(*canvas, 8, 24), IsColor({0.5f, 0, 0, 0.5f}));

    AddCamera()->SetBackgroundColor(GREEN);
    AddQuad({0, 0, 0}, {640, 320}, MakeMaterial(WHITE))->GetMaterial()->SetMainTexture(canvas);
    // Ten units show one canvas pixel, so this is pixel (8, 8) again. Its colour is added as it
    // is, with 1 - 0.75 = 0.25 of the green behind it.
    EXPECT_THAT(DrawScreen().At({-240, -80}), IsColor({0.25f, 0.25f, 0.5f}));

    Texture2D photo(0, 0, eTextureFormat::RGB24);
    // The empty texture takes the canvas's size, and its format drops the alpha.
    photo.ReadPixels(*canvas);
    EXPECT_THAT(photo.GetPixel(8, 8), IsColor({0.25f, 0, 0.5f}));
    canvas->Release();
    // A released texture can still be read and comes back empty.
    EXPECT_THAT(PixelOf(*canvas, 8, 8), IsColor(CLEAR));
}

TEST_F(CameraTest, BlurSpreadsAShapeBothWays) {
    const auto target = std::make_shared<RenderTexture>(128, 128);
    const auto blur = AddBlurringCamera(target);
    const auto camera = blur->GetComponent<Camera>();
    blur->SetDownSample(1);
    blur->SetIterations(2);
    AddQuad({0, 0, 0}, {64, 64}, MakeMaterial(WHITE));

    camera->Render();
    EXPECT_THAT(PixelOf(*target, 64, 64), IsColor(WHITE));
    // The square ends at 96, so this pixel gets its alpha from the blur alone. The same distance
    // upwards must match, which shows that both passes ran.
    EXPECT_NEAR(PixelOf(*target, 98, 64).a, 0.26f, 0.06f);
    EXPECT_NEAR(PixelOf(*target, 64, 98).a, 0.26f, 0.06f);
    EXPECT_THAT(PixelOf(*target, 120, 64), IsColor(CLEAR));
    blur->SetEnabled(false);
    camera->Render();
    // Without the blur the edge is sharp again.
    EXPECT_THAT(PixelOf(*target, 98, 64), IsColor(CLEAR));
}

TEST_F(CameraTest, BlurAtFullSizeSpreadsFartherWithEachIteration) {
    const auto target = std::make_shared<RenderTexture>(128, 128);
    const auto blur = AddBlurringCamera(target);
    AddQuad({0, 0, 0}, {64, 64}, MakeMaterial(WHITE));
    // Just outside the square's right edge, at 96, and farther out.
    std::vector<float> near, far;
    for (const int iterations : {0, 1, 2, 3}) {
        blur->SetIterations(iterations);
        blur->GetComponent<Camera>()->Render();
        EXPECT_THAT(PixelOf(*target, 64, 64), IsColor(WHITE)) << iterations;
        EXPECT_THAT(PixelOf(*target, 120, 64), IsColor(CLEAR)) << iterations;
        near.push_back(PixelOf(*target, 97, 64).a);
        far.push_back(PixelOf(*target, 101, 64).a);
        // The spread upwards has to equal the spread to the right.
        EXPECT_NEAR(PixelOf(*target, 64, 97).a, near.back(), 0.01f) << iterations;
    }
    // No iterations leave the picture as it was drawn.
    EXPECT_EQ(near[0], 0);
    EXPECT_GT(near[1], 0.1f);
    EXPECT_GT(far[2], far[1]);
    EXPECT_GT(far[3], far[2]);
}

TEST_F(CameraTest, ImageEffectsDrawIntoTheSameTexturesAgainAndLetGoOfThemLater) {
    const auto target = std::make_shared<RenderTexture>(128, 128);
    const auto blur = AddBlurringCamera(target);
    const auto camera = blur->GetComponent<Camera>();
    blur->SetIterations(2);
    const auto wide = AddQuad({0, 0, 0}, {120, 120}, MakeMaterial(WHITE));
    camera->Render();
    // The wide quad reaches from 4 to 124, so this pixel would betray any leftover in the next
    // drawing.
    EXPECT_THAT(PixelOf(*target, 4, 64), ::testing::Not(IsColor(CLEAR)));
    const int kept = ScratchTextures::CountKept();
    EXPECT_GT(kept, 0);

    // The same textures again, and nothing of the wide quad left in them.
    wide->SetEnabled(false);
    AddQuad({0, 0, 0}, {16, 16}, MakeMaterial(WHITE));
    camera->Render();
    EXPECT_EQ(ScratchTextures::CountKept(), kept);
    EXPECT_THAT(PixelOf(*target, 64, 64), ::testing::Not(IsColor(CLEAR)));
    EXPECT_THAT(PixelOf(*target, 4, 64), IsColor(CLEAR));
    EXPECT_THAT(PixelOf(*target, 100, 100), IsColor(CLEAR));

    // Textures that go unused for long enough are given up.
    Step(200);
    EXPECT_EQ(ScratchTextures::CountKept(), 0);
}

TEST_F(CameraTest, NeighboursOfOneMaterialShareADraw) {
    AddCamera();
    const auto material = MakeMaterial(RED);
    std::vector<Ref<MeshRenderer>> quads;
    quads.reserve(20);
    for (int i = 0; i < 20; ++i)
        quads.push_back(AddQuad({i * 20, 0, i}, {10, 10}, material));
    const auto countDraws = [] {
        // Drawn whole, rather than only where it changed.
        Compositor::KeepPicture();
        const int before = Painter::GetDrawCount();
        DrawScreen();
        return Painter::GetDrawCount() - before;
    };

    // Asking for a quad's own material does not split the draw as long as its values stay equal to
    // the others.
    quads[10]->GetMaterial();
    EXPECT_EQ(countDraws(), 1);
    quads[10]->GetMaterial()->SetColor(GREEN);
    // Quad 10 sits in the middle of the order, leaving three runs: 0 to 9, itself, and 11 to 19.
    EXPECT_EQ(countDraws(), 3);
    EXPECT_THAT(DrawScreen().At({200, 0}), IsColor(GREEN));
    // The neighbour stays red, so the colour was set on quad 10's material alone.
    EXPECT_THAT(DrawScreen().At({220, 0}), IsColor(RED));
}

TEST_F(CameraTest, APreparedDrawGoesToTheDeviceAndChangesNoPixel) {
    RenderTexture target(8, 8);
    target.Clear(GREEN);
    const auto material = MakeMaterial(RED.WithAlpha(0.5f));
    // The unit quad is centred on its origin; moved by 4 and scaled by 8 it covers the whole
    // target.
    const DrawOptions whole{.Transform = glm::scale(glm::translate(Matrix4(1), {4, 4, 0}), {8, 8, 1})};
    const int before = Painter::GetDrawCount();
    {
        Painter painter(target);
        painter.Prepare(*Mesh::Quad(), material, whole);
        painter.Prepare(*Mesh::Quad(), material, whole);
    }
    // Two equal draws in a row are not merged here, and the count rises although no pixel changes.
    EXPECT_EQ(Painter::GetDrawCount(), before + 2) << "each one a draw of its own";
    for (const Color32& pixel : target.ReadPixels())
        ASSERT_THAT(pixel.ToColor(), IsColor(GREEN));

    {
        Painter painter(target);
        painter.Draw(*Mesh::Quad(), material, whole);
    }
    // Half red over green exactly once; a prepared draw that left its colour behind would make
    // this redder.
    EXPECT_THAT(PixelOf(target, 0, 0), IsColor({0.5f, 0.5f, 0}));
    EXPECT_THAT(PixelOf(target, 7, 7), IsColor({0.5f, 0.5f, 0}));
}

TEST_F(CameraTest, DrawOptionsClipAndTintAndABadMeshSparesTheRest) {
    const auto camera = AddCamera();
    camera->AfterRender.Add(camera, [](Painter& painter) {
        // White times the tint gives blue, and the clip lets through pixels 20 to 29 each way.
        painter.DrawRect({0, 0, 100, 100}, MakeMaterial(WHITE), {.Tint = BLUE, .Clip = Rect{20, 20, 10, 10}});
    });
    // A copy, because the quad mesh is shared with the other quads. It has vertices 0 to 3, so
    // index 4 is out of range.
    const auto bad = std::make_shared<Mesh>(*Mesh::Quad());
    bad->AddTriangle(0, 1, 4);
    AddQuad({0, 0, 1}, {100, 100}, MakeMaterial(RED))->SetMesh(bad);
    AddQuad({0, 0, 0}, {100, 100}, MakeMaterial(GREEN));

    const auto picture = DrawScreen();
    EXPECT_THAT(picture.Pixels->GetPixel(29, 20), IsColor(BLUE));
    EXPECT_THAT(picture.Pixels->GetPixel(30, 20), IsColor(BLACK));
    EXPECT_THAT(picture.At({0, 0}), IsColor(GREEN));
    // The bad mesh is reported once, and the green quad after it is still drawn.
    EXPECT_EQ(TakeLog("triangles do not fit"), 1);
}

TEST_F(CameraTest, LineChangesWidthAndColourAlongItsPoints) {
    AddCamera();
    // The points are in world space, so the object's position of 999 has no effect at first. The
    // repeated point adds no length and must not disturb the corner.
    const auto line = Build(R"(<Object position="999 0 0">
        <LineRenderer positions="-200 0, 0 0, 0 0, 0 200" startWidth="80" endWidth="0" startColor="#FF0000" endColor="#0000FF">
            <material><Material /></material>
        </LineRenderer></Object>)")
                          ->GetComponent<LineRenderer>();

    const auto picture = DrawScreen();
    EXPECT_THAT(picture.At({-198, 35}), IsColor(RED));
    // 300 of the line's 400 units lie behind this point, so the colour is three quarters of the
    // way to blue. The width is down to 20, which leaves x = 15 outside.
    EXPECT_THAT(picture.At({0, 100}), IsColor({0.25f, 0, 0.75f}, 0.04f));
    EXPECT_THAT(picture.At({15, 100}), IsColor(BLACK));
    // The corner is halfway along, where the width is 40 and half of it reaches to x = 20.
    EXPECT_NEAR(line->GetBounds().GetMax().x, 20, 0.01f);
    line->SetUseWorldSpace(false);
    // In local space the object's 999 is added to the same 20.
    EXPECT_NEAR(line->GetBounds().GetMax().x, 1019, 0.01f);
}

TEST_F(CameraTest, RendererBoundsFollowThePoseAtOnce) {
    const auto quad = AddQuad({10, 20, 3}, {-100, 40}, nullptr);
    quad->GetObject().SetAngle(90);
    // The quarter turn swaps the sides to 40 x 100, so the lower corner is (10 - 20, 20 - 50). No
    // drawing is needed before asking, nor a material.
    EXPECT_LT(glm::distance(quad->GetBounds().GetMin(), Vector3(-10, -30, 3)), 0.001f);
    quad->GetObject().SetActive(false);
    EXPECT_EQ(quad->GetBounds().Size, Vector3(0));
}

}

}
