/*
 * Describes a rectangle of a texture by pixels, pivot and scale, and derives its texture
 * coordinates and its size in units. The two factories fill these from a whole texture or from an
 * atlas picture's shape, and return null when there is nothing to show.
 */
#include "engine/ui/Sprite.h"

#include "engine/reflection/Fields.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

REGISTER_TYPE(Sprite, Asset);

void Sprite::Describe(Fields<Sprite>& fields) {
    fields.Required("texture", &Sprite::m_Texture);
    fields.Optional("rect", &Sprite::m_Rect);
    fields.Optional("pivot", &Sprite::m_Pivot);
    fields.Optional("pixelsPerUnit", &Sprite::m_PixelsPerUnit);
    fields.Optional("border", &Sprite::m_Border);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    // The size is read before the texture is moved away below.
    sprite->m_Rect = {0, 0, static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight())};
    sprite->m_Texture = std::move(texture);
    // GetSize divides by this, so zero and negative values become 1.
    sprite->m_PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPicture(const ISpriteSheet::Picture& picture) {
    if (!picture.Page || !picture.Shape || picture.Shape->GetUvs().empty()) return nullptr;
    // Starts inside out, so the first coordinate within 0 to 1 replaces both ends.
    Vector2 low{1}, high{0};
    for (const Vector2& uv : picture.Shape->GetUvs()) {
        low = glm::min(low, uv);
        high = glm::max(high, uv);
    }
    auto sprite = std::make_shared<Sprite>();
    const Vector2 pages{picture.Page->GetWidth(), picture.Page->GetHeight()};
    sprite->m_Rect = Rect::FromMinMax(low * pages, high * pages);
    const Bounds& shape = picture.Shape->GetBounds();
    // Makes GetSize return the shape's width: 64 pixels over 2 units is 32 pixels per unit. The
    // height uses the same scale.
    sprite->m_PixelsPerUnit = shape.Size.x > 0 ? sprite->m_Rect.width / shape.Size.x : 1;
    // The pivot is where the shape's origin falls within its bounds: a minimum of (-1, -1) and a
    // size of (4, 2) give (0.25, 0.5). A flat shape gets the centre.
    sprite->m_Pivot =
        shape.Size.x > 0 && shape.Size.y > 0 ? -Vector2(shape.GetMin()) / Vector2(shape.Size) : Vector2(0.5f);
    sprite->m_Texture = picture.Page;
    return sprite;
}

Rect Sprite::GetTextureRect() const {
    if (m_Rect.width > 0 && m_Rect.height > 0) return m_Rect;
    if (!m_Texture) return {};
    return {0, 0, static_cast<float>(m_Texture->GetWidth()), static_cast<float>(m_Texture->GetHeight())};
}

Rect Sprite::GetUv() const {
    // Covers the whole range when there is no texture size to divide by.
    if (!m_Texture || m_Texture->GetWidth() == 0 || m_Texture->GetHeight() == 0) return {0, 0, 1, 1};
    const Rect rect = GetTextureRect();
    const Vector2 size{m_Texture->GetWidth(), m_Texture->GetHeight()};
    return Rect::FromMinMax(rect.GetMin() / size, rect.GetMax() / size);
}

Vector2 Sprite::GetSize() const { return GetTextureRect().GetSize() / m_PixelsPerUnit; }

}
