#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/presentation/touch/TouchEvent.h"

namespace Kelto::Baking {

class TouchController;

/// One gesture of a `TouchController`: what its touches do to the prop, and whether the gesture succeeds. The plain
/// kind only records where and when the finger went.
class TouchBehaviour {
public:
    enum class eAxis { X_AND_Y, X_ONLY, Y_ONLY };

    explicit TouchBehaviour(TouchController& touchController) : m_TouchController(&touchController) {}
    virtual ~TouchBehaviour() = default;
    TouchBehaviour(const TouchBehaviour&) = delete;
    TouchBehaviour& operator=(const TouchBehaviour&) = delete;

    virtual void Initialize(TouchController& touchController) { m_TouchController = &touchController; }
    /// True claims the finger.
    virtual bool OnTouchBegan(const TouchEvent& evt);
    virtual void OnTouchMoved(const TouchEvent& evt);
    virtual void OnTouchEnded(const TouchEvent& evt);

    /// Where a screen point lies in the world, as the main camera sees it at depth 0.
    static Vector3 GetWorldPosition(Vector2 screenPosition, float depth = 0);

    float GetDeltaTime() const { return m_DeltaTime; }
    Vector2 GetDeltaPosition() const { return m_DeltaPosition; }
    Vector3 GetStartPosition() const { return m_StartPosition; }
    Vector3 GetEndPosition() const { return m_EndPosition; }
    Vector3 GetLastTouchWorldPosition() const { return m_LastTouchWorldPosition; }
    Vector3 GetDraggingOffset() const { return m_DraggingOffset; }
    eAxis GetLockAxis() const { return m_LockAxis; }
    void SetLockAxis(eAxis lockAxis) { m_LockAxis = lockAxis; }

protected:
    SceneObject& GetObject() const;
    /// The move step that every kind shares: delta time, and the change since the last recorded move.
    void RecordMove(const TouchEvent& evt);
    /// Where the finger ended.
    void RecordEnd(const TouchEvent& evt);

    TouchController* m_TouchController;
    float m_DeltaTime = 0;
    Vector2 m_DeltaPosition{0};
    Vector3 m_StartPosition{0};
    /// Only moves update it, so a touch's first move is measured from the last move of the touch before.
    Vector3 m_LastTouchWorldPosition{0};
    Vector3 m_EndPosition{0};
    eAxis m_LockAxis = eAxis::X_AND_Y;
    Vector3 m_DraggingOffset{0};
};

ENUM_NAMES(TouchBehaviour::eAxis, X_AND_Y, X_ONLY, Y_ONLY)

}
