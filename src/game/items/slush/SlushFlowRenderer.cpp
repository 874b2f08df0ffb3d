/*
 * Passes the settings of stream pieces on to the engine renderer on the same object. Setters store
 * their value first and push it second, so without a renderer the widths, colours, points and
 * radius are still kept, whereas a material is dropped. WhenEnabled looks the renderer up but
 * pushes nothing stored so far, so a piece is best configured after it has been enabled.
 */
#include "game/items/slush/SlushFlowRenderer.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushFlowRenderer, Component);
REGISTER_TYPE(SlushLineRenderer, SlushFlowRenderer);
REGISTER_TYPE(SlushCurveRenderer, SlushFlowRenderer);

// Polyline pieces

void SlushLineRenderer::Describe(Fields<SlushLineRenderer>& fields) {
    fields.Optional("startWidth", &SlushLineRenderer::m_StartWidth);
    fields.Optional("endWidth", &SlushLineRenderer::m_EndWidth);
    fields.Optional("startColor", &SlushLineRenderer::m_StartColor);
    fields.Optional("endColor", &SlushLineRenderer::m_EndColor);
}

void SlushLineRenderer::WhenEnabled() {
    SlushFlowRenderer::WhenEnabled();
    // A renderer handed over earlier through SetLineRenderer is kept.
    if (!m_LineRenderer) m_LineRenderer = GetComponent<LineRenderer>();
}

std::shared_ptr<Material> SlushLineRenderer::GetSharedMaterial() const {
    return m_LineRenderer ? m_LineRenderer->GetSharedMaterial() : nullptr;
}

void SlushLineRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_LineRenderer) m_LineRenderer->SetSharedMaterial(std::move(material));
}

void SlushLineRenderer::SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
    PushWidths();
}

void SlushLineRenderer::SetStartWidth(float width) {
    m_StartWidth = width;
    PushWidths();
}

void SlushLineRenderer::SetEndWidth(float width) {
    m_EndWidth = width;
    PushWidths();
}

void SlushLineRenderer::PushWidths() {
    // The renderer takes both widths in one call, so changing one end sends the stored value of
    // the other along.
    if (m_LineRenderer) m_LineRenderer->SetWidths(m_StartWidth, m_EndWidth);
}

void SlushLineRenderer::SetColors(Color start, Color end) {
    m_StartColor = start;
    m_EndColor = end;
    PushColors();
}

void SlushLineRenderer::SetStartColor(Color color) {
    m_StartColor = color;
    PushColors();
}

void SlushLineRenderer::SetEndColor(Color color) {
    m_EndColor = color;
    PushColors();
}

void SlushLineRenderer::PushColors() {
    if (m_LineRenderer) m_LineRenderer->SetColors(m_StartColor, m_EndColor);
}

void SlushLineRenderer::SetVertexCount(int count) {
    // Negative counts are raised to 0 before the cast; -1 would otherwise turn into an enormous
    // size.
    const size_t wanted = static_cast<size_t>(std::max(count, 0));
    const Vector3 last = m_Positions.empty() ? Vector3(0) : m_Positions.back();
    // The last point is copied beforehand because resize may move the storage: one point at (3, 0,
    // 0) and a count of 3 give three points there.
    m_Positions.resize(wanted, last);
    UpdateLineRendererPositions();
}

void SlushLineRenderer::SetPosition(int index, Vector3 position) {
    // Throws std::out_of_range for an index outside the stored points; a negative one becomes huge
    // in the cast and throws too.
    m_Positions.at(static_cast<size_t>(index)) = position;
    // The renderer's own count can be smaller than the stored one until
    // UpdateLineRendererPositions has run, so the index is checked against it separately.
    if (m_LineRenderer && index < m_LineRenderer->GetPositionCount()) m_LineRenderer->SetPosition(index, position);
}

bool SlushLineRenderer::GetUseWorldSpace() const { return !m_LineRenderer || m_LineRenderer->UsesWorldSpace(); }

void SlushLineRenderer::SetUseWorldSpace(bool useWorldSpace) {
    if (m_LineRenderer) m_LineRenderer->SetUseWorldSpace(useWorldSpace);
}

void SlushLineRenderer::UpdateLineRendererPositions() {
    if (!m_LineRenderer) return;
    // The count is set first so that each index written below exists in the renderer.
    m_LineRenderer->SetPositionCount(static_cast<int>(m_Positions.size()));
    for (size_t i = 0; i < m_Positions.size(); ++i)
        m_LineRenderer->SetPosition(static_cast<int>(i), m_Positions[i]);
}

// Blobs

void SlushCurveRenderer::Describe(Fields<SlushCurveRenderer>& fields) {
    fields.Optional("radius", &SlushCurveRenderer::m_Radius);
    fields.Optional("color", &SlushCurveRenderer::m_Color);
}

void SlushCurveRenderer::WhenEnabled() {
    SlushFlowRenderer::WhenEnabled();
    if (!m_MeshRenderer) m_MeshRenderer = GetComponent<MeshRenderer>();
}

std::shared_ptr<Material> SlushCurveRenderer::GetSharedMaterial() const {
    return m_MeshRenderer ? m_MeshRenderer->GetSharedMaterial() : nullptr;
}

void SlushCurveRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // The stored colour is not applied to the new material; SetColor has to be called afterwards.
    if (m_MeshRenderer) m_MeshRenderer->SetSharedMaterial(std::move(material));
}

void SlushCurveRenderer::SetRadius(float radius) {
    m_Radius = radius;
    // The size lives in the object's scale, so it takes effect even without a mesh renderer. Depth
    // stays at 1.
    GetObject().SetLocalScale({radius, radius, 1});
}

void SlushCurveRenderer::SetColor(Color color) {
    m_Color = color;
    if (m_MeshRenderer && m_MeshRenderer->GetSharedMaterial()) m_MeshRenderer->GetMaterial()->SetColor(color);
}

}
