/*
 * Draws a list of points as a flat strip of triangles. `BuildRibbon` works the mesh out afresh
 * from the points, widths and colours for each draw and each question about the bounds, so the
 * setters have nothing to invalidate. The draw transform alone decides whether the points count as
 * world or object coordinates.
 */
#include "engine/render/LineRenderer.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"

namespace Engine {

REGISTER_TYPE(LineRenderer, Renderer);

void LineRenderer::Describe(Fields<LineRenderer>& fields) {
    fields.Optional("positions", &LineRenderer::m_Positions);
    fields.Optional("useWorldSpace", &LineRenderer::m_UseWorldSpace);
    fields.Optional("startWidth", &LineRenderer::m_StartWidth);
    fields.Optional("endWidth", &LineRenderer::m_EndWidth);
    fields.Optional("startColor", &LineRenderer::m_StartColor);
    fields.Optional("endColor", &LineRenderer::m_EndColor);
}

void LineRenderer::SetPositionCount(int count) { m_Positions.resize(std::max(count, 0)); }

void LineRenderer::SetWidths(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

void LineRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
}

Bounds LineRenderer::GetLocalBounds() const { return BuildRibbon().GetBounds(); }

void LineRenderer::Draw(Painter& painter) {
    painter.Draw(BuildRibbon(), GetSharedMaterial(), {.Transform = GetDrawTransform()});
}

Matrix4 LineRenderer::GetDrawTransform() const { return m_UseWorldSpace ? Matrix4(1) : Renderer::GetDrawTransform(); }

Mesh LineRenderer::BuildRibbon() const {
    std::vector<Vector3> points = m_Positions;
    // Equal neighbours are merged, since a leg of no length has no direction. Equal points further
    // apart, as in a closed loop, stay.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += glm::distance(points[i - 1], points[i]);

    Mesh ribbon;
    float travelled = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector3 arriving = i > 0 ? points[i] - points[i - 1] : Vector3(0);
        const Vector3 leaving = i + 1 < points.size() ? points[i + 1] - points[i] : Vector3(0);
        // Only x and y give the direction, so the ribbon is widened in the xy plane, while the
        // distances behind `ratio` count z too.
        const Vector2 direction =
            Math::Normalized(Math::Normalized(Vector2(arriving)) + Math::Normalized(Vector2(leaving)));
        // A corner is widened so that its legs keep their width, but a hairpin grows no spike.
        const float squareness =
            std::max(glm::dot(direction, Math::Normalized(Vector2(i > 0 ? arriving : leaving))), 0.5f);
        travelled += glm::length(arriving);
        const float ratio = Math::InverseLerp(0, length, travelled);
        // At a right-angled corner `squareness` is about 0.707, so a width of 1 reaches 0.707 to
        // each side instead of 0.5. The floor of 0.5 limits the widening to twice the width.
        const Vector3 side =
            Vector3(-direction.y, direction.x, 0) * Math::Lerp(m_StartWidth, m_EndWidth, ratio) / (2 * squareness);
        const Color color = Color::Lerp(m_StartColor, m_EndColor, ratio);
        const int right = ribbon.AddVertex(points[i] - side, {ratio, 0}, color);
        const int left = ribbon.AddVertex(points[i] + side, {ratio, 1}, color);
        if (i > 0) {
            // Each point adds a right and then a left vertex, so the previous point's pair lies 2
            // indices back. The two triangles fill the quad between the pairs.
            ribbon.AddTriangle(right - 2, left - 2, left);
            ribbon.AddTriangle(right - 2, left, right);
        }
    }
    return ribbon;
}

}
