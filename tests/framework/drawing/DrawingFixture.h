#pragma once

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/drawing/canvas/Canvas.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::Gameplay::Drawing::Testing {

/// A 64-pixel canvas on a board of 256 units at the centre of the screen, so that a texel is 4 units wide, with a
/// square white brush of 8 pixels. The board is blank and transparent, and takes touches up to a board's width beyond
/// its edges.
class DrawingTest : public ::Testing::EngineTest {
protected:
    static constexpr int SIZE = 64;
    static constexpr float BOARD = 256;
    static constexpr Color ROSE = Color::FromBytes(255, 143, 168), MINT = Color::FromBytes(95, 201, 190);

    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    /// A board whose canvas is of that type, with those attributes and that content.
    Ref<SceneObject> BuildBoard(const std::string& type, const std::string& attributes = "",
                                const std::string& content = "", Vector2 position = {0, 0}) {
        const Ref<SceneObject> board = Build(fmt::format(
            R"(<Object name="Board" position="{} {} 0" scale="{} {} 1">
                 <MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer>
                 <BoxCollider size="2 2 0" />
                 <{} renderer="." canvasSize="{}" canvasColor="0 0 0 0" {}>{}</{}>
               </Object>)",
            position.x, position.y, BOARD, BOARD, type, SIZE, attributes, content, type));
        board->GetComponent<Canvas>()->SetBrushTexture(Solid(8, 8, Color::White()));
        Step(); // it starts taking touches
        return board;
    }

    static std::shared_ptr<Texture2D> Solid(int width, int height, Color color) {
        auto texture = std::make_shared<Texture2D>(width, height);
        texture->SetPixels(std::vector<Color>(static_cast<size_t>(width) * height, color));
        texture->SetFilter(eTextureFilter::POINT);
        return texture;
    }

    /// A soft round stamp.
    static std::shared_ptr<Texture2D> Round(int size) {
        auto texture = std::make_shared<Texture2D>(size, size);
        std::vector<Color> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float distance = glm::length(Vector2(x, y) + 0.5f - float(size) / 2) / (float(size) / 2);
                pixels.push_back(Color::White().WithAlpha(Math::Clamp01((1 - distance) * 4)));
            }
        texture->SetPixels(pixels);
        return texture;
    }

    /// The middle of a texel, in the world.
    static Vector2 WorldOf(Vector2 texel) { return (texel + 0.5f) / float(SIZE) * BOARD - BOARD / 2; }

    static std::shared_ptr<Texture2D> PixelsOf(const Canvas& canvas) { return canvas.GetTexture2D(); }

    static float AlphaAt(const Texture2D& painting, int x, int y) { return painting.GetPixel(x, y).a; }

    /// The share of the texels that hold paint.
    /// Writes down what a subject tells it.
    class Notes : public Component, public IObserver {
    public:
        std::vector<std::any> Heard;
        void OnNotify(Ref<ISubject>, const std::any& value) override { Heard.push_back(value); }
    };

    static float PaintedShare(const Texture2D& painting) {
        int painted = 0;
        for (int y = 0; y < painting.GetHeight(); ++y)
            for (int x = 0; x < painting.GetWidth(); ++x)
                painted += painting.GetPixel(x, y).a > 0.5f;
        return float(painted) / float(painting.GetWidth() * painting.GetHeight());
    }
};

}
