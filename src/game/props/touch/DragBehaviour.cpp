/*
 * Moves the prop with the finger by keeping the gap between the two that was measured when the
 * touch began. The base class does the recording after each step, also when dragging is switched
 * off.
 */
#include "game/props/touch/DragBehaviour.h"

namespace Kelto::Baking {

bool DragBehaviour::OnTouchBegan(const TouchEvent& evt) {
    const Vector3 touch = GetWorldPosition(evt.Position);
    const Vector3 position = GetObject().GetPosition();
    m_DraggingOffset = {position.x - touch.x, position.y - touch.y, 0};
    return TouchBehaviour::OnTouchBegan(evt);
}

void DragBehaviour::OnTouchMoved(const TouchEvent& evt) {
    // A move without time is a repeat of the last one.
    if (evt.DeltaTime <= 0) return;
    if (m_IsDraggable) {
        const Vector3 touch = GetWorldPosition(evt.Position);
        const Vector3 position = GetObject().GetPosition();
        // With the prop at (10, 5) touched at (8, 4) the gap is (2, 1), so a finger at (12, 4)
        // puts it at (14, 5). A locked axis keeps the prop's own coordinate.
        GetObject().SetPosition({m_LockAxis == eAxis::Y_ONLY ? position.x : touch.x + m_DraggingOffset.x,
                                 m_LockAxis == eAxis::X_ONLY ? position.y : touch.y + m_DraggingOffset.y,
                                 position.z + m_DraggingOffset.z});
    }
    TouchBehaviour::OnTouchMoved(evt);
}

}
