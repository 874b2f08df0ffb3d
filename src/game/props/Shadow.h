#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
}

namespace Kelto::Baking {

class BakingTouchableObject;

/// The drop shadow of an item on the counter: it fades in while shown and out while hidden, stays on the counter line
/// while the item is lifted, and never turns with it.
class Shadow : public Component {
public:
    /// Opacity per second.
    static constexpr float SHADOW_EXPANSION_SPEED = 4;

    static void Describe(Fields<Shadow>& fields);

    bool GetExpandShadow() const { return m_ExpandShadow; }
    void SetExpandShadow(bool expand) { m_ExpandShadow = expand; }
    /// Moved by the game, as when an item slides in.
    bool IsMoving = false;
    /// Held by the child.
    bool IsDragged = false;
    /// Where the counter line is.
    Vector3 InitialPosition{0};
    Quaternion InitialRotation{1, 0, 0, 0};

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    void UpdateOpacity();
    void UpdatePosition();

    Ref<BakingTouchableObject> m_TouchableObject;
    Vector3 m_ShadowOffSet{0};
    bool m_ExpandShadow = false;
    bool m_FirstTimeDragOrMove = false;
    Ref<Renderer> m_Renderer;
};

}
