#pragma once

#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

/// The prop slides only along the straight line from where it stands toward its target, never away from it. Observers
/// of the controller get an `eDragEvent` for each step, when the target is reached, and when the finger lets go short
/// of it.
class DragLimitedBehaviour : public TouchBehaviour {
public:
    enum class eDragEvent { HitTarget, MoveTowardTarget, Pause };

    static constexpr float HIT_TARGET_THRESHOLD = 1.0f;

    explicit DragLimitedBehaviour(TouchController& touchController);

    bool IsDraggable() const { return m_IsDraggable; }
    void SetIsDraggable(bool isDraggable) { m_IsDraggable = isDraggable; }
    /// A new target starts a new slide.
    void SetTargetPosition(Vector3 targetPosition);
    float GetHitTargetThreshold() const { return m_HitTargetThreshold; }
    void SetHitTargetThreshold(float threshold) { m_HitTargetThreshold = threshold; }
    /// The widest angle, in degrees, between the start direction and the finger's direction to the target.
    void SetAngle(float angle);
    bool GetHitOnLeaveAngle() const { return m_HitOnLeaveAngle; }
    void SetHitOnLeaveAngle(bool hitOnLeaveAngle) { m_HitOnLeaveAngle = hitOnLeaveAngle; }
    float GetCompletionPercentage() const { return m_CompletionPercentage; }
    bool IsTargetHit() const { return m_HitTarget; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;

private:
    void MakeProjectedStep(Vector2 wanted, const TouchEvent& evt);
    void OnTargetHit();

    bool m_IsDraggable = true;
    Vector3 m_TargetPosition{0};
    float m_Angle = 90;
    bool m_HitTarget = false;
    float m_HitTargetThreshold = HIT_TARGET_THRESHOLD;
    float m_TotalDistanceToTarget = 0;
    bool m_PositionSet = false;
    float m_CompletionPercentage = 0;
    Vector2 m_StartingDirection{0};
    bool m_HitOnLeaveAngle = false;
    float m_HalfAngle = 45;
};

ENUM_NAMES(DragLimitedBehaviour::eDragEvent, HitTarget, MoveTowardTarget, Pause)

}
