/*
 * Keeps a quad built from the sprite's size, pivot and UVs, and hands it to the painter with the
 * shared material. `SetSprite` is the one place that builds it, so a sprite read from fields shows
 * only once `WhenCreated` has passed it through there.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Painter.h"
#include "engine/ui/Sprite.h"

namespace Engine {

REGISTER_TYPE(SpriteRenderer, Renderer);

void SpriteRenderer::Describe(Fields<SpriteRenderer>& fields) { fields.Optional("sprite", &SpriteRenderer::m_Sprite); }

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    m_Quad.reset();
    if (!m_Sprite) return;
    m_Quad = std::make_shared<Mesh>();
    m_Quad->AddQuad(GetArea(), m_Sprite->GetUv());
}

Rect SpriteRenderer::GetArea() const {
    const Vector2 size = m_Sprite->GetSize();
    // The pivot is a fraction of the size: a 4 by 2 sprite with pivot (0.5, 0) spans -2 to 2
    // across and 0 to 2 upwards.
    return {-m_Sprite->GetPivot().x * size.x, -m_Sprite->GetPivot().y * size.y, size.x, size.y};
}

Bounds SpriteRenderer::GetLocalBounds() const {
    if (!m_Sprite) return {};
    const Rect area = GetArea();
    return Bounds::FromMinMax(Vector3(area.GetMin(), 0), Vector3(area.GetMax(), 0));
}

// Needs a sprite; both callers check the quad first, which exists only with one.
DrawOptions SpriteRenderer::GetDrawOptions() const {
    const std::shared_ptr<Material>& material = GetSharedMaterial();
    const bool hasOwnTexture = material && material->GetMainTexture();
    return {.Transform = GetDrawTransform(), .MainTexture = hasOwnTexture ? nullptr : m_Sprite->GetTexture()};
}

void SpriteRenderer::Draw(Painter& painter) {
    if (m_Quad) painter.Draw(*m_Quad, GetSharedMaterial(), GetDrawOptions());
}

std::optional<Rect> SpriteRenderer::FindOpaquePixels(const Painter& painter) const {
    if (!m_Quad) return {};
    // Takes the same arguments as `Draw`, so that the answer fits what is drawn.
    return painter.FindOpaquePixels(*m_Quad, GetSharedMaterial(), GetDrawOptions());
}

}
