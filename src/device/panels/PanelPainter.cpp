/*
 * Draws shades, rounded boxes and text for the panels in units of their own, centred on the
 * window. GetUnitsToPixels takes drawings to the screen and FromPixels takes touches back; both
 * rest on GetPixelsPerUnit, so they must change together. One material serves everything: white
 * for plain shapes, with the glyph texture put in its place for text.
 */
#include "device/panels/PanelPainter.h"

#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextGeometry.h"

namespace DesktopDevice {

using namespace Engine;

namespace {

constexpr int STEPS_PER_CORNER = 10;
constexpr Color SHADE = {0.12f, 0.07f, 0.04f, 0.55f};

float GetPixelsPerUnit() {
    // The smaller ratio wins, so an area of 800 by 768 units fits any window. At 1600 by 900 the
    // ratios are 2 and about 1.17, and 1.17 is used.
    const Vector2 scale = Vector2(Window::GetSize()) / Vector2(800, 768);
    return std::min(scale.x, scale.y);
}

Matrix4 GetUnitsToPixels(Vector2 offset = {}) {
    // Rounded so that the origin falls on a whole pixel, which keeps text from blurring.
    const Vector2 origin = glm::round(Vector2(Window::GetSize()) / 2.0f + offset * GetPixelsPerUnit());
    return Math::Compose({origin, 0}, Quaternion(1, 0, 0, 0), Vector3(GetPixelsPerUnit()));
}

}

PanelPainter::PanelPainter(Painter& painter) : m_Painter(painter), m_Material(std::make_shared<Material>()) {
    m_Material->SetMainTexture(Texture2D::White());
}

Vector2 PanelPainter::FromPixels(Vector2 pixels) {
    return (pixels - Vector2(Window::GetSize()) / 2.0f) / GetPixelsPerUnit();
}

// Works on the painter's viewport, not in units, so the shade also covers what lies beyond the 800
// by 768 area.
void PanelPainter::DrawShade() { m_Painter.DrawRect(m_Painter.GetViewport(), m_Material, {.Tint = SHADE}); }

void PanelPainter::DrawRoundedBox(const Rect& area, float radius, Color color) {
    // A fan around the centre, with a fringe one pixel wide that fades out to smooth the edge.
    constexpr int POINTS = 4 * (STEPS_PER_CORNER + 1);
    // Counter-clockwise from the upper right, in step with the angle below, which runs from 0 to
    // 90 degrees for corner 0.
    const Vector2 sides[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    const float halfPixel = 0.5f / GetPixelsPerUnit();
    Mesh mesh;
    for (int corner = 0; corner < 4; ++corner) {
        // The centre of the corner's arc. The radius may be at most half the shorter side, or the
        // arcs would cross.
        const Vector2 pivot = area.GetCenter() + sides[corner] * (area.GetSize() / 2.0f - radius);
        for (int step = 0; step <= STEPS_PER_CORNER; ++step) {
            const float angle = (float(corner) + float(step) / STEPS_PER_CORNER) * Math::PI / 2;
            const Vector2 outwards(std::cos(angle), std::sin(angle));
            // Each point adds a solid inner vertex and then a clear outer one, so point n has the
            // indices 2n and 2n + 1 that the triangles count on.
            mesh.AddVertex({pivot + outwards * (radius - halfPixel), 0}, {}, color);
            mesh.AddVertex({pivot + outwards * (radius + halfPixel), 0}, {}, color.WithAlpha(0));
        }
    }
    const int centre = mesh.AddVertex({area.GetCenter(), 0}, {}, color);
    for (int point = 0; point < POINTS; ++point) {
        // The remainder joins the last point, 43, back to point 0 and closes the outline.
        const int edge = 2 * point, next = 2 * ((point + 1) % POINTS);
        mesh.AddTriangle(centre, edge, next);
        mesh.AddTriangle(edge, edge + 1, next + 1);
        mesh.AddTriangle(edge, next + 1, next);
    }
    m_Painter.Draw(mesh, m_Material, {.Transform = GetUnitsToPixels()});
}

void PanelPainter::DrawText(const TextLayout& text, Vector2 offset) {
    // The geometry is told the pixel scale for its glyphs, yet its quads stay in units, since the
    // transform scales them.
    const TextGeometry geometry(text, GetPixelsPerUnit());
    m_Painter.Draw(geometry.Quads, m_Material, {.Transform = GetUnitsToPixels(offset), .MainTexture = geometry.Glyphs});
}

}
