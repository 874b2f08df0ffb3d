/*
 * Judges a stroke when the finger lifts, by the time its moves took and by its direction. The
 * start of the touch fixes the direction to the target, moves add up the time, and the end is
 * recorded before the verdict, which reads it.
 */
#include "game/props/touch/FlickBehaviour.h"

#include "engine/physics/Collider.h"
#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

bool FlickBehaviour::OnTouchBegan(const TouchEvent& evt) {
    m_TimeLength = 0;
    const Vector3 touch = GetWorldPosition(evt.Position);
    const Ref<Collider> collider = GetObject().GetComponent<Collider>();
    const Vector3 centre = collider ? collider->GetBounds().Center : GetObject().GetPosition();
    // Aimed from the prop's middle, wherever on it the finger lands.
    m_TargetDirection = m_TargetPosition - Vector2(centre);
    m_StartPosition = touch;
    m_DeltaTime = 0;
    return true;
}

void FlickBehaviour::OnTouchMoved(const TouchEvent& evt) {
    m_TimeLength += evt.DeltaTime;
    RecordMove(evt);
}

void FlickBehaviour::OnTouchEnded(const TouchEvent& evt) {
    RecordEnd(evt);
    m_TouchController->Notify(IsFlickSucceded() ? TouchController::eTouchBehaviourSuccessEvent::SUCCESS
                                                : TouchController::eTouchBehaviourSuccessEvent::FAIL);
}

// Only time and direction decide, not the stroke's length. A stroke of (3, 0) toward a target
// direction of (2, 1) is about 27 degrees off and passes; one of (0, -3) is about 117 off and
// fails.
bool FlickBehaviour::IsFlickSucceded() const {
    if (m_TimeLength > MAX_FLICK_TIME) return false;
    const Vector2 stroke(m_EndPosition.x - m_StartPosition.x, m_EndPosition.y - m_StartPosition.y);
    return Math::Angle(stroke, m_TargetDirection) <= MAX_ANGLE_DIFFERENCE;
}

}
