/*
 * Adds up the degrees a finger turns around a set centre and judges the flick on release by angle
 * and time. Each move is compared with the one before it, and the angle sum and clock start afresh
 * with each touch.
 */
#include "game/props/touch/CrankFlickBehaviour.h"

#include "game/props/touch/CrankAngles.h"
#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

bool CrankFlickBehaviour::OnTouchBegan(const TouchEvent& evt) {
    m_TimeLength = 0;
    m_TotalAngleAccumulated = 0;
    m_LastWorldPosition = GetWorldPosition(evt.Position);
    m_LastAngle = CrankAngles::GetAngle(m_CenterPosition, m_LastWorldPosition);
    m_StartPosition = m_LastWorldPosition;
    m_DeltaTime = 0;
    return true;
}

void CrankFlickBehaviour::OnTouchMoved(const TouchEvent& evt) {
    m_TimeLength += evt.DeltaTime;
    const Vector3 point = GetWorldPosition(evt.Position);
    const bool turnsCounterClockwise = IsRotatingCounterClockwise(m_CenterPosition, m_LastWorldPosition, point);
    const bool turnsTheWantedWay =
        turnsCounterClockwise == (m_RotationDirection == eRotationDirection::COUNTER_CLOCKWISE);
    const float angle = CrankAngles::GetAngle(m_CenterPosition, point);
    const bool counts = glm::distance(m_LastWorldPosition, point) >= MOVING_DISTANCE_THRESHOLD && turnsTheWantedWay;
    if (counts) AddTotalAngle(CrankAngles::GetTurn(m_LastAngle, angle));
    // The last point moves on even when the move did not count, so short or backward moves are
    // dropped, not made up later or subtracted. Several moves of 1 unit add nothing.
    m_LastWorldPosition = point;
    m_LastAngle = angle;
    if (counts) RecordMove(evt);
}

void CrankFlickBehaviour::OnTouchEnded(const TouchEvent& evt) {
    RecordEnd(evt);
    m_TimeLength += evt.DeltaTime;
    m_TouchController->Notify(IsCrankFlickSucceded() ? TouchController::eTouchBehaviourSuccessEvent::SUCCESS
                                                     : TouchController::eTouchBehaviourSuccessEvent::FAIL);
}

// Both limits are inclusive: exactly 2 on the clock with exactly the required angle still
// succeeds.
bool CrankFlickBehaviour::IsCrankFlickSucceded() const {
    return m_TimeLength <= MAX_FLICK_TIME && m_TotalAngleAccumulated >= m_TotalAngleForCompletion;
}

bool CrankFlickBehaviour::IsRotatingCounterClockwise(Vector3 centre, Vector3 last, Vector3 next) const {
    return CrankAngles::IsRotatingCounterClockwise(centre, last, next);
}

}
