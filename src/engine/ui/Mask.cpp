/*
 * Decides whether a world point passes the mask: first by the rectangle, then by the alpha of the
 * sprite's texture at that point.
 */
#include "engine/ui/Mask.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Engine {

REGISTER_TYPE(Mask, UiBehaviour);

void Mask::Describe(Fields<Mask>& fields) { fields.Optional("showMaskGraphic", &Mask::m_ShowMaskGraphic); }

Ref<Graphic> Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::Lets(Vector3 worldPoint) const {
    const Ref<Graphic> graphic = GetGraphic();
    // With no graphic to shape it, the mask lets every point through.
    if (!graphic) return true;
    const Vector2 local = GetObject().InverseTransformPoint(worldPoint);
    if (!GetRectTransform()->GetRect().Contains(local)) return false;
    const Ref<Image> image = graphic.As<Image>();
    // Without an image, a sprite or a Texture2D to sample, the rectangle alone decides.
    if (!image || !image->GetSprite()) return true;
    const auto texture = std::dynamic_pointer_cast<Texture2D>(image->GetSprite()->GetTexture());
    if (!texture) return true;
    const Rect rect = GetRectTransform()->GetRect();
    // The fraction across the rectangle picks the same fraction of the sprite's part of the
    // texture: 0.25 across, with uv.x 0.5 and width 0.2, samples at 0.55.
    const Vector2 ratio = (local - rect.GetMin()) / rect.GetSize();
    const Rect uv = image->GetSprite()->GetUv();
    return texture->GetPixelBilinear(uv.x + ratio.x * uv.width, uv.y + ratio.y * uv.height).a > 0.01f;
}

}
