/*
 * Turns a finger's path around a centre into counted revolutions and a handle that stays on its
 * circle. A touch stores a first point and angle, and each long enough move is judged for
 * direction against the stored point. A move the wanted way feeds the same turn to the count and
 * to the handle, while one the wrong way only moves the stored point on. Point and angle are
 * stored as a pair, since the next move takes its direction from one and its turn from the other.
 * The radius is measured once at start, after the centre is known.
 */
#include "game/props/touch/CrankingBehaviour.h"

#include "game/props/touch/CrankAngles.h"
#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

REGISTER_TYPE(CrankingBehaviour, Subject);

void CrankingBehaviour::Describe(Fields<CrankingBehaviour>& fields) {
    fields.Required("handle", &CrankingBehaviour::m_Handle);
    fields.Optional("numRevolutionsToComplete", &CrankingBehaviour::m_NumRevolutionsToComplete);
    fields.Required("centerPositionAnchor", &CrankingBehaviour::m_CenterPositionAnchor);
    fields.Optional("rotationDirection", &CrankingBehaviour::m_RotationDirection);
    fields.Optional("handleMultiTouch", &CrankingBehaviour::m_HandleMultiTouch);
}

void CrankingBehaviour::WhenStarted() {
    RegisterTouchComponent();
    RefreshCenter();
    // Puts the centre at the handle's depth, so the distance below is a radius in the plane. With
    // the centre at (0, 0, 0) and the handle at (3, 4, 10), the centre's z becomes 10 and the
    // radius 5; without this step the depth gap would lengthen it.
    if (m_Handle) m_CenterPosition.z = m_Handle->GetPosition().z;
    m_CenterToHandleDistance = m_Handle ? glm::distance(m_CenterPosition, m_Handle->GetPosition()) : 0;
    Reset();
}

void CrankingBehaviour::WhenDestroyed() {
    Subject::WhenDestroyed();
    UnregisterTouchComponent();
    m_Handle = nullptr;
    m_CenterPositionAnchor = nullptr;
}

void CrankingBehaviour::RegisterTouchComponent() {
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, true);
    m_TouchableComponent->RegisterTouchComponent(TouchPriority::Medium);
    m_TouchableComponent->GetTouchHandler().HandleMultipleTouch = m_HandleMultiTouch;
}

void CrankingBehaviour::UnregisterTouchComponent() { m_TouchableComponent.reset(); }

// Clears only the count. The handle stays where it is, and a finger still on the crank goes on
// turning from its last angle.
void CrankingBehaviour::Reset() {
    m_TotalAngleAccumulated = 0;
    m_RemainingRevolutionsToComplete = m_NumRevolutionsToComplete;
}

// Finished revolutions count as 360 degrees each, plus the degrees of the one under way. With 3
// wanted, 1 remaining and 90 accumulated, this is (90 + 720) / 1080 = 0.75. When no revolutions
// are wanted the crank counts as complete, which also avoids a division by zero.
float CrankingBehaviour::CompletionRatio() const {
    if (m_NumRevolutionsToComplete <= 0) return 1;
    const float full = static_cast<float>(m_NumRevolutionsToComplete) * COMPLETE_REVOLUTION_ANGLE_IN_DEGREES;
    const float done = static_cast<float>(m_NumRevolutionsToComplete - m_RemainingRevolutionsToComplete) *
                       COMPLETE_REVOLUTION_ANGLE_IN_DEGREES;
    return (m_TotalAngleAccumulated + done) / full;
}

float CrankingBehaviour::GetAngle(Vector3 point) const { return CrankAngles::GetAngle(m_CenterPosition, point); }

Vector3 CrankingBehaviour::GetDirection(Vector3 point) const {
    return Math::Normalized(Vector3(point.x - m_CenterPosition.x, point.y - m_CenterPosition.y, 0));
}

bool CrankingBehaviour::IsRotatingCounterClockwise(Vector3 a, Vector3 b, Vector3 c) {
    return CrankAngles::IsRotatingCounterClockwise(a, b, c);
}

// The anchor gives x and y, but with a handle the depth held before is put back, so that the
// handle is not pulled to the anchor's depth. Without an anchor the centre keeps its last value.
void CrankingBehaviour::RefreshCenter() {
    if (!m_CenterPositionAnchor) return;
    const float depth = m_CenterPosition.z;
    m_CenterPosition = m_CenterPositionAnchor->GetPosition();
    if (m_Handle) m_CenterPosition.z = depth;
}

bool CrankingBehaviour::OnTouchBegan(const TouchEvent& evt) {
    // The enabled flag is read only here: a touch that has already begun goes on turning the crank
    // after it is switched off.
    if (!m_IsEnabled) return false;
    m_LastWorldPosition = TouchBehaviour::GetWorldPosition(evt.Position);
    m_LastAngle = GetAngle(m_LastWorldPosition);
    m_TurnedTheWrongWay = false;
    m_IsHeld = true;
    NotifyObservers(eStates::STARTED);
    return true;
}

void CrankingBehaviour::OnTouchMoved(const TouchEvent& evt) {
    // Read again for each move, so the crank still turns around its anchor when that has moved
    // since the touch began.
    RefreshCenter();
    Vector3 point = TouchBehaviour::GetWorldPosition(evt.Position);
    point.z = 0;
    const bool turnsCounterClockwise = IsRotatingCounterClockwise(m_CenterPosition, m_LastWorldPosition, point);
    const bool turnsTheWantedWay =
        turnsCounterClockwise == (m_RotationDirection == eRotationDirection::COUNTER_CLOCKWISE);
    // A move too short to judge keeps the last point, so that a slow finger's small moves add up to a turn
    // instead of each being dropped; a finger at rest is the blender's to notice, as no move comes then.
    if (glm::distance(m_LastWorldPosition, point) < MOVING_DISTANCE_THRESHOLD) return;
    m_TurnedTheWrongWay = !turnsTheWantedWay;
    // Turning back takes nothing off the count. The stored point and angle still follow the
    // finger, so the next move the right way is measured from where it turned around and the way
    // back is not counted as progress.
    if (!turnsTheWantedWay) {
        m_LastWorldPosition = point;
        m_LastAngle = GetAngle(point);
        NotifyObservers(eStates::STOPPED);
        return;
    }
    m_LastWorldPosition = point;
    const float angle = GetAngle(point);
    const float turn = CrankAngles::GetTurn(m_LastAngle, angle);
    m_LastDeltaAngle = turn;
    // Comes before the handle's step, so observers of the last revolution are told while the
    // handle is still at its old place, and before they get the moving state.
    UpdateRevolutionsCompleted(turn);
    UpdateHandlePosition(turn);
    m_LastAngle = angle;
    if (turn != 0)
        NotifyObservers(m_RotationDirection == eRotationDirection::COUNTER_CLOCKWISE ? eStates::MOVING_COUNTER_CLOCKWISE
                                                                                     : eStates::MOVING_CLOCKWISE);
}

void CrankingBehaviour::OnTouchEnded(const TouchEvent& /*evt*/) {
    // Both flags are cleared before the notice: an observer of STOPPED can then tell a lifted
    // finger from one that is still down and going backwards.
    m_TurnedTheWrongWay = false;
    m_IsHeld = false;
    NotifyObservers(eStates::STOPPED);
}

void CrankingBehaviour::AddTotalAngle(float angle) { m_TotalAngleAccumulated += std::clamp(angle, 0.0f, 360.0f); }

// One move adds at most 360 degrees to a sum that is below 360, so taking off a single revolution
// always brings it back below 360. Once none remain nothing more is added, and completion is
// announced only once until a reset.
void CrankingBehaviour::UpdateRevolutionsCompleted(float deltaAngle) {
    if (m_RemainingRevolutionsToComplete <= 0) return;
    AddTotalAngle(std::min(std::abs(deltaAngle), COMPLETE_REVOLUTION_ANGLE_IN_DEGREES));
    if (m_TotalAngleAccumulated < COMPLETE_REVOLUTION_ANGLE_IN_DEGREES) return;
    // The surplus carries over to the next revolution: 350 degrees plus a turn of 25 gives 375,
    // which leaves 15.
    m_TotalAngleAccumulated = std::abs(m_TotalAngleAccumulated - COMPLETE_REVOLUTION_ANGLE_IN_DEGREES);
    --m_RemainingRevolutionsToComplete;
    if (m_RemainingRevolutionsToComplete == 0) NotifyObservers(eStates::COMPLETED_REQUIRED_REVOLUTIONS);
}

// Rotates the unit direction from centre to handle by the signed turn, then places the handle at
// the stored radius, so rounding errors cannot build up in its distance. With the centre at (0,
// 0), radius 5 and the handle at (5, 0), a turn of 90 makes the direction (0, 1) and the handle
// lands at (0, 5).
void CrankingBehaviour::UpdateHandlePosition(float deltaAngle) {
    if (!m_Handle) return;
    const Vector3 direction = GetDirection(m_Handle->GetPosition());
    const float radians = deltaAngle * Math::PI / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    m_NewDirection = {direction.x * cosine - direction.y * sine, direction.x * sine + direction.y * cosine, 0};
    const float angle = std::atan2(m_NewDirection.y, m_NewDirection.x);
    m_Handle->SetPosition({m_CenterPosition.x + std::cos(angle) * m_CenterToHandleDistance,
                           m_CenterPosition.y + std::sin(angle) * m_CenterToHandleDistance, m_CenterPosition.z});
}

}
