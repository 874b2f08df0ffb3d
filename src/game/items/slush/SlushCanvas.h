#pragma once

#include "framework/drawing/canvas/Canvas.h"

namespace Engine {
class Collider2D;
}

namespace Kelto::Baking {

/// The painted slush of a glass: a canvas whose paintable area is a 2D collider and whose picture is cut off at the
/// liquid's surface.
class SlushCanvas : public Gameplay::Drawing::Canvas {
public:
    static constexpr const char* CLIP_TOP_PROPERTY = "_PositionTop";

    static void Describe(Fields<SlushCanvas>& fields);

    /// The texel under a world point, when the point lies in the paintable area; (0, 0) and false otherwise.
    Vector2 ToTexturePosition(Vector2 targetPosition, bool& isInsideTexture);
    /// Nothing shows above this world height.
    void SetClippingTopPosition(float position);
    Ref<Collider2D> GetCollider2D() const { return m_Collider2D; }

protected:
    void WhenCreated() override;

private:
    Ref<Collider2D> m_Collider2D;
    Vector3 m_TexturePosition{0};
};

}
