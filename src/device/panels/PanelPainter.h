#pragma once

#include "engine/core/Geometry.h"

#include <memory>

namespace Engine {
class Material;
class Painter;
class TextLayout;
}

namespace DesktopDevice {

/// Draws the device's own panels, in units with the origin in the middle of a screen that is 768 high and at least
/// 800 wide. It needs no camera and no art.
/// The colours every panel of the device shares.
struct PanelColors {
    static constexpr Engine::Color CARD = Engine::Color::FromBytes(255, 250, 241);
    static constexpr Engine::Color INK = Engine::Color::FromBytes(74, 43, 24);
    static constexpr Engine::Color BUTTON = Engine::Color::FromBytes(38, 133, 126);
};

class PanelPainter {
public:
    explicit PanelPainter(Engine::Painter& painter);

    static Engine::Vector2 FromPixels(Engine::Vector2 pixels);

    /// Darkens everything below.
    void DrawShade();
    void DrawRoundedBox(const Engine::Rect& area, float radius, Engine::Color color);
    void DrawText(const Engine::TextLayout& text, Engine::Vector2 offset);

private:
    Engine::Painter& m_Painter;
    std::shared_ptr<Engine::Material> m_Material;
};

}
