#pragma once

#include "engine/core/Geometry.h"
#include "engine/particles/ISpriteSheet.h"
#include "engine/resources/Asset.h"

#include <memory>

namespace Engine {

class Texture;

/// A part of a texture to show in an image, with its border for nine-slicing. Written in place:
/// `<sprite><Sprite texture="Textures/Test/Card" border="12 12 12 12" /></sprite>`.
class Sprite : public Asset {
public:
    static void Describe(Fields<Sprite>& fields);

    /// The whole texture, with its pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 1);
    /// A picture of an atlas, as large in units as its shape.
    static std::shared_ptr<Sprite> FromPicture(const ISpriteSheet::Picture& picture);

    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    /// In the texture's pixels; the whole texture when it has no size.
    Rect GetTextureRect() const;
    /// The same, as texture coordinates.
    Rect GetUv() const;
    /// From 0 to 1 over the rectangle.
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    /// In pixels: left, bottom, right, top.
    Vector4 GetBorder() const { return m_Border; }
    /// The rectangle's size in units.
    Vector2 GetSize() const;

private:
    std::shared_ptr<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f};
    float m_PixelsPerUnit = 1;
    Vector4 m_Border{0};
};

}
