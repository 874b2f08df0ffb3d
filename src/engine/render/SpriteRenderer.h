#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

class Mesh;
class Sprite;
struct DrawOptions;

/// Draws a sprite as one quad, as large in units as the sprite, around the sprite's pivot. The material's own main
/// texture is drawn where it has one; otherwise the sprite's.
class SpriteRenderer : public Renderer {
public:
    static void Describe(Fields<SpriteRenderer>& fields);

    const std::shared_ptr<Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

    Bounds GetLocalBounds() const override;
    void Draw(Painter& painter) override;
    std::optional<Rect> FindOpaquePixels(const Painter& painter) const override;

private:
    /// What `Draw` gives the painter beside the quad and the material.
    DrawOptions GetDrawOptions() const;
    void WhenCreated() override { SetSprite(m_Sprite); }
    Rect GetArea() const;

    std::shared_ptr<Sprite> m_Sprite;
    std::shared_ptr<Mesh> m_Quad;
};

}
