#include "engine/render/Compositor.h"

#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"
#include "support/RenderTest.h"

#include <functional>

namespace Testing {

namespace {

/// The window keeps the cameras' last picture, and a frame draws again only where it changed: what it draws must be
/// what drawing it all would.
class CompositorTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        AddCamera()->SetBackgroundColor({0.2f, 0.3f, 0.4f});
        m_Wall = AddQuad({0, 0, 10}, {900, 700}, MakeMaterial({0.9f, 0.8f, 0.6f}));
        // A picture with clear, half-clear and opaque texels, drawn smoothly, at a place between pixels.
        m_Picture = MakeTexture({CLEAR, RED.WithAlpha(0.5f), GREEN, BLUE, WHITE, CLEAR, RED, GREEN, BLUE}, 3);
        m_Picture->SetFilter(eTextureFilter::BILINEAR);
        m_Sprite = AddQuad({-150.3f, 40.6f, 0}, {120, 90}, MakeMaterial(WHITE));
        m_Sprite->GetMaterial()->SetMainTexture(m_Picture);
        m_Shade = AddQuad({200, -100, -5}, {300, 200}, MakeMaterial(BLUE.WithAlpha(0.4f)));
        // An opaque picture in front of the shade, which leaves out what it hides of it and of the wall.
        m_Card = AddQuad({120, 60, -8}, {220, 160}, MakeMaterial(WHITE));
        m_Card->GetMaterial()->SetMainTexture(MakeTexture({RED, GREEN, BLUE, WHITE}, 2));
    }

    /// Draws a frame as it comes, then the same frame drawn whole, and expects the two alike to the byte.
    std::optional<std::vector<Rect>> ExpectDrawnAsWhole() {
        const std::vector<Color32> drawn = DrawScreen().Pixels->GetPixels32();
        std::optional<std::vector<Rect>> redrawn = Compositor::GetLastRedrawn();
        Compositor::KeepPicture();
        const std::vector<Color32> whole = DrawScreen().Pixels->GetPixels32();
        EXPECT_FALSE(Compositor::GetLastRedrawn()) << "a picture taken out of the window is drawn whole";
        EXPECT_TRUE(drawn == whole) << "drawn again in part, the picture differs from the whole";
        return redrawn;
    }

    static float GetArea(const std::vector<Rect>& rects) {
        float area = 0;
        for (const Rect& rect : rects)
            area += rect.width * rect.height;
        return area;
    }

    Ref<MeshRenderer> m_Wall;
    Ref<MeshRenderer> m_Sprite;
    Ref<MeshRenderer> m_Shade;
    Ref<MeshRenderer> m_Card;
    std::shared_ptr<Texture2D> m_Picture;
};

TEST_F(CompositorTest, AStillFrameDrawsNothingAndASmallChangeOnlyAroundIt) {
    DrawScreen();
    EXPECT_FALSE(Compositor::GetLastRedrawn()) << "the first picture is drawn whole";
    DrawScreen();
    ASSERT_TRUE(Compositor::GetLastRedrawn());
    EXPECT_TRUE(Compositor::GetLastRedrawn()->empty()) << "nothing changed, and nothing is drawn";

    // By less than a pixel, which still changes how its edges blend.
    m_Sprite->GetObject().SetPosition({-150.1f, 40.8f, 0});
    const std::optional<std::vector<Rect>> redrawn = ExpectDrawnAsWhole();
    ASSERT_TRUE(redrawn);
    ASSERT_FALSE(redrawn->empty());
    const Vector2 screen(Window::GetSize());
    EXPECT_LT(GetArea(*redrawn), 0.05f * screen.x * screen.y) << "the sprite's own pixels, not the screen's";
}

TEST_F(CompositorTest, WhileMuchChangesFramesAreDrawnWholeUntilOneChangesLittle) {
    DrawScreen();
    DrawScreen();
    // Most of the window, frame after frame, as while a screen slides in.
    for (const float x : {40.0f, 80.0f}) {
        m_Wall->GetObject().SetPosition({x, 30, 10});
        DrawScreen();
        EXPECT_FALSE(Compositor::GetLastRedrawn()) << "more than half the window changed";
    }
    DrawScreen();
    EXPECT_FALSE(Compositor::GetLastRedrawn()) << "after frames that changed much, one is drawn whole without first "
                                                  "looking for what changed, and tells what it drew";
    // What it told is what the window holds.
    m_Sprite->GetObject().SetPosition({-150.1f, 40.8f, 0});
    const std::optional<std::vector<Rect>> redrawn = ExpectDrawnAsWhole();
    ASSERT_TRUE(redrawn) << "once little changes, a frame draws only that again";
    EXPECT_FALSE(redrawn->empty());
}

TEST_F(CompositorTest, EachKindOfChangeIsDrawnAgain) {
    const auto plain = std::make_shared<RenderTexture>(16, 16);
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"moved far",
         [&] {
             m_Sprite->GetObject().SetPosition({300, 200, 0});
         }},
        {"turned", [&] { m_Sprite->GetObject().SetAngle(10); }},
        {"moved further behind what hides it",
         [&] {
             m_Shade->GetObject().SetPosition({160, -40, -5});
         }},
        {"what hides it moved",
         [&] {
             m_Card->GetObject().SetPosition({150, 80, -8});
         }},
        {"recoloured", [&] { m_Shade->GetMaterial()->SetColor(GREEN.WithAlpha(0.7f)); }},
        {"its picture's pixels changed", [&] { m_Picture->SetPixel(1, 1, BLUE); }},
        {"its picture read otherwise", [&] { m_Picture->SetFilter(eTextureFilter::POINT); }},
        {"another picture",
         [&] {
             m_Sprite->GetMaterial()->SetMainTexture(MakeTexture({GREEN, RED}));
         }},
        {"switched off", [&] { m_Shade->SetEnabled(false); }},
        {"a new one",
         [&] {
             AddQuad({-300, -200, -1}, {50, 50}, MakeMaterial(RED));
         }},
        {"brought to the front", [&] { m_Wall->SetSortingOrder(1); }},
        {"drawn from a picture that is drawn into",
         [&] {
             plain->Clear(RED);
             m_Shade->GetMaterial()->SetMainTexture(plain);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        DrawScreen();
        DrawScreen();
        change();
        ExpectDrawnAsWhole();
    }
    // A picture that can be drawn into at any moment is drawn again in every frame.
    AddQuad({-300, 200, -2}, {40, 40}, MakeMaterial(WHITE))->GetMaterial()->SetMainTexture(plain);
    DrawScreen();
    DrawScreen();
    plain->Clear(GREEN);
    const std::optional<std::vector<Rect>> redrawn = ExpectDrawnAsWhole();
    ASSERT_TRUE(redrawn);
    EXPECT_FALSE(redrawn->empty());
}

TEST_F(CompositorTest, WhatDrawsOverTheCamerasIsDrawnAgainWithThem) {
    const auto owner = SceneObject::Create("Owner");
    Color corner = RED;
    Compositor::OverlayDrawing.Add(owner, [&](Painter& painter) {
        painter.DrawRect({10, 10, 40, 40}, MakeMaterial(corner.WithAlpha(0.5f)));
    });
    DrawScreen();
    DrawScreen();
    EXPECT_FALSE(Compositor::GetLastRedrawn()) << "the window holds more than the cameras' picture";
    corner = GREEN;
    ExpectDrawnAsWhole();
    owner->DestroyNow();
    ExpectDrawnAsWhole();
    DrawScreen();
    ASSERT_TRUE(Compositor::GetLastRedrawn()) << "with nothing over the cameras, a frame draws what changed";
    EXPECT_TRUE(Compositor::GetLastRedrawn()->empty());
}

}

}
