/*
 * Slides a prop toward a target by projecting the finger's position on the line between them. The
 * first touch after a new target measures the whole distance and the start direction, and later
 * touches continue the same slide. Each move compares the share travelled with the threshold, then
 * either takes a step or reports the hit. After a hit, moves are ignored until another target is
 * set.
 */
#include "game/props/touch/DragLimitedBehaviour.h"

#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

namespace {

Vector2 Flat(Vector3 point) { return {point.x, point.y}; }

}

DragLimitedBehaviour::DragLimitedBehaviour(TouchController& touchController)
    : TouchBehaviour(touchController), m_IsDraggable(touchController.IsDraggable()) {}

// Clearing the set flag makes the next touch measure distance and direction afresh.
void DragLimitedBehaviour::SetTargetPosition(Vector3 targetPosition) {
    m_TargetPosition = targetPosition;
    m_PositionSet = false;
    m_HitTarget = false;
}

void DragLimitedBehaviour::SetAngle(float angle) {
    m_Angle = angle;
    // The angle is the full opening around the start direction, so 90 allows less than 45 degrees
    // to either side.
    m_HalfAngle = angle / 2;
}

bool DragLimitedBehaviour::OnTouchBegan(const TouchEvent& evt) {
    if (!m_IsDraggable) return false;
    const Vector3 touch = GetWorldPosition(evt.Position);
    const Vector3 position = GetObject().GetPosition();
    m_DraggingOffset = {position.x - touch.x, position.y - touch.y, 0};
    if (!m_PositionSet) {
        m_TotalDistanceToTarget = glm::distance(Flat(position), Flat(m_TargetPosition));
        m_StartingDirection = Math::Normalized(Flat(m_TargetPosition) - Flat(position));
        m_CompletionPercentage = 0;
        m_PositionSet = true;
    }
    m_StartPosition = touch;
    m_DeltaTime = 0;
    return true;
}

void DragLimitedBehaviour::OnTouchMoved(const TouchEvent& evt) {
    if (evt.DeltaTime <= 0 || m_HitTarget || !m_IsDraggable) return;
    const Vector3 position = GetObject().GetPosition();
    const Vector3 touch = GetWorldPosition(evt.Position, position.z);
    const Vector2 wanted(touch.x + m_DraggingOffset.x, touch.y + m_DraggingOffset.y);
    const float angle = Math::Angle(m_StartingDirection, Math::Normalized(Flat(m_TargetPosition) - wanted));
    // Taken before this move's step: with 10 to travel in all and 4 left, the share is 0.6. A step
    // that reaches the threshold is therefore reported as a hit by the next move.
    const float distance = glm::distance(Flat(position), Flat(m_TargetPosition));
    // A prop that began on its target has nothing left to travel.
    m_CompletionPercentage = m_TotalDistanceToTarget > 0.00001f ? 1 - distance / m_TotalDistanceToTarget : 1;

    if (angle >= m_HalfAngle && m_HitOnLeaveAngle) {
        MakeProjectedStep(wanted, evt);
        OnTargetHit();
    } else if (m_CompletionPercentage < m_HitTargetThreshold) {
        MakeProjectedStep(wanted, evt);
    } else {
        OnTargetHit();
    }
}

void DragLimitedBehaviour::OnTouchEnded(const TouchEvent& evt) {
    if (!m_IsDraggable || m_HitTarget) return;
    m_TouchController->NotifyObservers(eDragEvent::Pause);
    RecordEnd(evt);
}

// The step is the part of the finger's displacement that points at the target. At equal depth,
// from (0, 0) with the target at (10, 0) and the finger asking for (3, 4), the length is 5 and the
// cosine 0.6, so the prop moves 3 to (3, 0).
void DragLimitedBehaviour::MakeProjectedStep(Vector2 wanted, const TouchEvent& evt) {
    const Vector3 position = GetObject().GetPosition();
    const Vector2 toWanted = Flat(position) - wanted;
    const float theta = Math::Angle(Flat(position) - Flat(m_TargetPosition), toWanted) * Math::PI / 180;
    const float step = std::cos(theta) * glm::length(toWanted);
    Vector3 candidate = position + step * Math::Normalized(m_TargetPosition - position);
    candidate.z = position.z;
    // A finger behind the prop, or off to its side, never takes it away from its target.
    if (glm::distance(Flat(candidate), Flat(m_TargetPosition)) >= glm::distance(Flat(position), Flat(m_TargetPosition)))
        return;
    // Sent before the position is written, so observers still see the prop where it was.
    m_TouchController->NotifyObservers(eDragEvent::MoveTowardTarget);
    GetObject().SetPosition(candidate);
    RecordMove(evt);
}

void DragLimitedBehaviour::OnTargetHit() {
    // Set before the notice, because an observer may set a new target in answer, which clears the
    // flag again.
    m_HitTarget = true;
    m_TouchController->NotifyObservers(eDragEvent::HitTarget);
}

}
