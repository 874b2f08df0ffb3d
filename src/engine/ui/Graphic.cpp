/*
 * Keeps a graphic's mesh, colour and tint, and draws them through a Painter. Changes mark the mesh
 * dirty and Paint rebuilds it when next needed, while EachFrame advances a running fade of the
 * tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

REGISTER_TYPE(Graphic, UiBehaviour);

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Optional("color", &Graphic::m_Color);
    fields.Optional("raycastTarget", &Graphic::m_RaycastTarget);
    fields.Optional("material", &Graphic::m_Material);
    fields.Copied("tint", &Graphic::m_Tint);
}

// The fade starts from the present tint, so one that interrupts another continues without a jump.
void Graphic::CrossFadeColor(Color color, float seconds, bool ignoresTimeScale, bool useAlpha) {
    if (!useAlpha) color.a = m_Tint.a;
    m_FadeFrom = m_Tint;
    m_FadeTo = color;
    m_FadeTime = 0;
    m_FadeLength = seconds;
    m_FadeIgnoresTimeScale = ignoresTimeScale;
    // EachFrame divides by the length, so a zero length never becomes a fade; it also ends any
    // fade already running.
    if (seconds <= 0 || !IsActiveAndEnabled()) {
        m_Tint = color;
        m_FadeLength = 0;
    }
}

// Red, green and blue are aimed at their present values, so a colour fade in progress stops where
// it is.
void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoresTimeScale) {
    CrossFadeColor(m_Tint.WithAlpha(alpha), seconds, ignoresTimeScale, true);
}

// Graphics without their own material share this one instance.
const std::shared_ptr<Material>& Graphic::GetMaterialForDrawing() const {
    static const std::shared_ptr<Material> standard = std::make_shared<Material>();
    return m_Material ? m_Material : standard;
}

bool Graphic::IsRaycastLocationValid(Vector2 localPoint) const {
    return GetRectTransform()->GetRect().Contains(localPoint);
}

// The alphas multiply: 0.5 in the colour, tint and canvas gives 0.125. The mesh is brought up to
// date even when nothing is drawn.
void Graphic::Paint(Painter& painter, float alpha, const std::optional<Rect>& clip) {
    const Mesh& mesh = GetMesh();
    Color tint = m_Color * m_Tint;
    tint.a *= alpha;
    if (tint.a <= 0) return;
    painter.Draw(
        mesh, GetMaterialForDrawing(),
        {.Transform = GetObject().GetWorldMatrix(), .Tint = tint, .MainTexture = GetMainTexture(), .Clip = clip});
}

void Graphic::EachFrame() {
    if (m_FadeLength <= 0) return;
    m_FadeTime += m_FadeIgnoresTimeScale ? Time::UnscaledDelta() : Time::Delta();
    // The cap makes a late frame land exactly on the target: 0.25 s into a 0.2 s fade gives 1.
    const float ratio = std::min(m_FadeTime / m_FadeLength, 1.0f);
    m_Tint = Color::Lerp(m_FadeFrom, m_FadeTo, ratio);
    if (ratio >= 1) m_FadeLength = 0;
}

void Graphic::WhenEnabled() {
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::WhenDisabled() { SetLayoutDirty(); }

void Graphic::WhenRectSizeChanged() { SetVerticesDirty(); }

std::shared_ptr<Texture> Graphic::GetMainTexture() const { return Texture2D::White(); }

void Graphic::SetLayoutDirty() { LayoutRebuilder::MarkForRebuild(*GetRectTransform()); }

// The flag is cleared last, so SetVerticesDirty called from BuildMesh or ModifyMesh has no effect.
const Mesh& Graphic::GetMesh() {
    if (m_IsMeshDirty) {
        m_Mesh.Clear();
        BuildMesh(m_Mesh);
        ModifyMesh(m_Mesh);
        m_IsMeshDirty = false;
    }
    return m_Mesh;
}

}
