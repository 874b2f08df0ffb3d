/*
 * Sets up the paintable texture of a slush glass and maps world points to its texels. WhenCreated
 * makes the texture first if the canvas is to create its own, then runs the base setup and ends by
 * clearing the canvas. ToTexturePosition lets the collider decide whether a point counts, while
 * the renderer's bounds give the scale of the mapping.
 */
#include "game/items/slush/SlushCanvas.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushCanvas, Gameplay::Drawing::Canvas);

void SlushCanvas::Describe(Fields<SlushCanvas>& fields) { fields.Optional("collider2D", &SlushCanvas::m_Collider2D); }

void SlushCanvas::WhenCreated() {
    if (ShouldAutomaticallyCreateCanvasTexture) {
        std::shared_ptr<RenderTexture> texture = CreateCanvasTexture(CanvasSize, CanvasSize);
        texture->SetWrap(eTextureWrap::CLAMP);
        SetCanvasTexture(std::move(texture));
    }
    Canvas::WhenCreated();
    // The texture was handed over before the painter existed; it paints into it from now on.
    if (GetCanvasTexture()) SetCanvasTexture(GetCanvasTexture());
    Clear();
}

Vector2 SlushCanvas::ToTexturePosition(Vector2 targetPosition, bool& isInsideTexture) {
    isInsideTexture = false;
    m_TexturePosition.x = m_TexturePosition.y = 0;
    const std::shared_ptr<RenderTexture>& texture = GetCanvasTexture();
    if (Renderer && texture && m_Collider2D && m_Collider2D->OverlapPoint(targetPosition)) {
        isInsideTexture = true;
        const Bounds bounds = Renderer->GetBounds();
        const Vector3 min = bounds.GetMin();
        const Vector2 scale = Renderer->GetMaterial()->GetMainTextureScale();
        // An axis on which the bounds have no size yields 0 instead of a division by zero.
        const auto share = [](float offset, float size) { return size > 0 ? Math::Clamp01(offset / size) : 0.0f; };
        // With bounds starting at x = 2 and 4 wide, a point at x = 3 has a share of 0.25; on a
        // texture 512 texels wide with a scale of 1 that gives texel 128.
        m_TexturePosition.x = std::floor(share(targetPosition.x - min.x, bounds.Size.x) *
                                         static_cast<float>(texture->GetWidth()) * scale.x);
        m_TexturePosition.y = std::floor(share(targetPosition.y - min.y, bounds.Size.y) *
                                         static_cast<float>(texture->GetHeight()) * scale.y);
    }
    return {m_TexturePosition.x, m_TexturePosition.y};
}

void SlushCanvas::SetClippingTopPosition(float position) {
    if (!Renderer) return;
    const std::shared_ptr<Material>& material = Renderer->GetMaterial();
    if (material && material->HasProperty(CLIP_TOP_PROPERTY)) material->SetFloat(CLIP_TOP_PROPERTY, position);
}

}
