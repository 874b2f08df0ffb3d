/*
 * Measures how far a finger sweeps around its first touch point and reports the outcome on
 * release. The first move away from that point gives the starting direction; later moves add or
 * subtract degrees according to which way the path bends. Once enough degrees are reached, the
 * gesture stays complete until the finger lifts.
 */
#include "game/props/touch/CircleAnywhereBehaviour.h"

#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

bool CircleAnywhereBehaviour::OnTouchBegan(const TouchEvent& evt) {
    m_TimeLength = 0;
    m_CurrentAngle = 0;
    m_StartingCirclePosition = GetWorldPosition(evt.Position);
    m_StartPosition = m_StartingCirclePosition;
    m_DeltaTime = 0;
    return true;
}

void CircleAnywhereBehaviour::OnTouchMoved(const TouchEvent& evt) {
    m_TimeLength += evt.DeltaTime;
    const Vector3 touch = GetWorldPosition(evt.Position);
    if (!m_StartDirectionObtained) {
        m_PreviousTouchDirection = Math::Normalized(touch - m_StartingCirclePosition);
        if (m_PreviousTouchDirection != Vector3(0)) {
            m_StartDirectionObtained = true;
            m_PrimaryPosition = m_StartingCirclePosition;
            m_SecondaryPosition = touch;
        }
    } else if (!m_RotationComplete) {
        const Vector3 span = touch - m_SecondaryPosition;
        // The threshold is a squared length, so 100 means 10 world units since the last accepted
        // point. Shorter moves are not lost, as that point stays put until the distance is
        // reached.
        if (glm::dot(span, span) >= MOVEMENT_THRESHOLD) {
            const int turn = RotatingDirection(m_SecondaryPosition, m_PrimaryPosition, touch);
            m_PrimaryPosition = m_SecondaryPosition;
            m_SecondaryPosition = touch;
            const Vector3 direction = Math::Normalized(touch - m_StartingCirclePosition);
            const int wanted = m_RotationDirection == eRotationDirection::CLOCKWISE ? 1 : -1;
            // On a straight stretch the old direction is kept, so its angle is counted at the next
            // bend.
            if (turn != 0) {
                const float swept = Math::Angle(direction, m_PreviousTouchDirection);
                // Math::Angle gives no sign, so the bend supplies it. The floor at zero keeps
                // wrong turns from building up a debt: 30 degrees less 50 leaves 0.
                m_CurrentAngle = std::max(0.0f, m_CurrentAngle + (turn == wanted ? swept : -swept));
                m_PreviousTouchDirection = direction;
            }
            if (m_CurrentAngle >= REQUIRED_DEGREE_FOR_COMPLETION) m_RotationComplete = true;
        }
    }
    RecordMove(evt);
}

void CircleAnywhereBehaviour::OnTouchEnded(const TouchEvent& evt) {
    RecordEnd(evt);
    m_TimeLength += evt.DeltaTime;
    m_TouchController->Notify(m_RotationComplete ? TouchController::eTouchBehaviourSuccessEvent::SUCCESS
                                                 : TouchController::eTouchBehaviourSuccessEvent::FAIL);
    // The flags are cleared after the outcome has been read from them, and OnTouchBegan does not
    // clear them, so the next touch relies on this.
    m_RotationComplete = false;
    m_StartDirectionObtained = false;
}

int CircleAnywhereBehaviour::RotatingDirection(Vector3 current, Vector3 previous, Vector3 next) const {
    const float cross =
        (previous.x - current.x) * (next.y - current.y) - (previous.y - current.y) * (next.x - current.x);
    return cross > 0 ? 1 : (cross < 0 ? -1 : 0);
}

}
