#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

#include <memory>

namespace Kelto::Baking {

/// A crank that the child turns around its centre, one way only. Its knob follows the finger on its circle; observers
/// get an `eStates` for each move, and once when the required turns are done.
class CrankingBehaviour : public Subject, public ITouchable {
public:
    enum class eStates { STOPPED, STARTED, MOVING_CLOCKWISE, MOVING_COUNTER_CLOCKWISE, COMPLETED_REQUIRED_REVOLUTIONS };
    enum class eRotationDirection { CLOCKWISE, COUNTER_CLOCKWISE };

    /// Shorter moves are too small to judge: they wait to add up with the next ones.
    static constexpr float MOVING_DISTANCE_THRESHOLD = 2;
    static constexpr float COMPLETE_REVOLUTION_ANGLE_IN_DEGREES = 360;

    static void Describe(Fields<CrankingBehaviour>& fields);

    /// All the turns are to do again.
    void Reset();
    float CompletionRatio() const;
    /// The size of the last counted turn, in degrees.
    float LastDeltaAngle() const { return std::abs(m_LastDeltaAngle); }
    /// The last move turned against the wanted way: its `STOPPED` is a finger going round backwards.
    bool TurnedTheWrongWay() const { return m_TurnedTheWrongWay; }
    void SetEnable(bool isEnabled) { m_IsEnabled = isEnabled; }
    /// A finger is on the crank.
    bool IsHeld() const { return m_IsHeld; }
    eRotationDirection GetRotationDirection() const { return m_RotationDirection; }
    Ref<SceneObject> GetCenterPositionAnchor() const { return m_CenterPositionAnchor; }
    /// The knob that goes round under the finger.
    Ref<SceneObject> GetHandle() const { return m_Handle; }
    int GetRemainingRevolutions() const { return m_RemainingRevolutionsToComplete; }
    float GetDistanceFromCenterToHandle() const { return m_CenterToHandleDistance; }
    float GetAngle(Vector3 point) const;
    Vector3 GetDirection(Vector3 point) const;
    /// Whether a to b to c turns counter-clockwise.
    static bool IsRotatingCounterClockwise(Vector3 a, Vector3 b, Vector3 c);

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

    void RegisterTouchComponent();
    void UnregisterTouchComponent();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    void AddTotalAngle(float angle);
    void UpdateRevolutionsCompleted(float deltaAngle);
    void UpdateHandlePosition(float deltaAngle);

    Ref<SceneObject> m_Handle;
    int m_NumRevolutionsToComplete = 1;
    Ref<SceneObject> m_CenterPositionAnchor;
    eRotationDirection m_RotationDirection = eRotationDirection::CLOCKWISE;
    bool m_HandleMultiTouch = false;

private:
    void RefreshCenter();

    Vector3 m_NewDirection{0};
    Vector3 m_CenterPosition{0};
    Vector3 m_LastWorldPosition{0, 1, 0};
    std::unique_ptr<TouchableComponent> m_TouchableComponent;
    float m_CenterToHandleDistance = 0;
    float m_LastAngle = 0;
    float m_TotalAngleAccumulated = 0;
    int m_RemainingRevolutionsToComplete = 1;
    bool m_IsEnabled = true;
    float m_LastDeltaAngle = 0;
    bool m_TurnedTheWrongWay = false;
    bool m_IsHeld = false;
};

ENUM_NAMES(CrankingBehaviour::eStates, STOPPED, STARTED, MOVING_CLOCKWISE, MOVING_COUNTER_CLOCKWISE,
           COMPLETED_REQUIRED_REVOLUTIONS)
ENUM_NAMES(CrankingBehaviour::eRotationDirection, CLOCKWISE, COUNTER_CLOCKWISE)

}
