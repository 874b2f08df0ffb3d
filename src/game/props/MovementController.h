#pragma once

#include "engine/tween/Ease.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class BoxCollider;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

class TouchController;

/// Lifts a touched prop toward the viewer, notes whether it went over its drop zone, and sends it back to where it
/// was picked up when it is let go elsewhere. It also moves and turns the prop on request.
class MovementController : public SubjectObserver {
public:
    static constexpr float DRAG_Z_OFFSET = -20;
    static constexpr float ANIMATION_TIME = 0.3f;
    /// World units that a move covers in `m_AnimationTime`.
    static constexpr float ANIMATION_DISTANCE = 400;
    /// Degrees per second.
    static constexpr float ROTATION_VELOCITY = 500;

    static void Describe(Fields<MovementController>& fields);

    Ref<TouchController> GetTouchController() const { return m_TouchController; }
    void SetTouchController(Ref<TouchController> touchController);
    virtual void SetIsActive(bool isActive);
    bool IsDraggedToZone() const { return m_DraggedToZone; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    virtual void OnTouchBegan();
    virtual void OnTouchMoved();
    virtual void OnTouchEnded();
    virtual bool IsInDraggingZone() const;
    virtual void OnDraggedInsideZone(bool cancelTouches);
    virtual void OnDraggedOutsideZone();
    /// The prop stays untouchable once there, until someone switches it on.
    virtual void MoveToAnchor(Vector3 targetPosition, bool cancelTouches);
    virtual void OnMovedToAnchor(Ref<SceneObject> object);
    /// The prop is touchable again once back.
    virtual void MoveBackToAnchor(Vector3 targetPosition);
    virtual void OnMovedBackToAnchor(Ref<SceneObject> object);
    /// Calls back when turned; without a callback, `OnRotationCompleted`.
    virtual void Rotate(Vector3 eulerAngles, Callback<> completed = {}, eEase ease = eEase::OUT_QUAD);
    virtual void OnRotationCompleted() {}

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

    Ref<TouchController> m_TouchController;
    Vector3 m_InitialTouchControllerPosition{0};
    Vector3 m_DragTarget{0};
    Ref<BoxCollider> m_DragTargetCollider;
    float m_AnimationTime = ANIMATION_TIME;
    Ref<::Kelto::Animations::Interpolation::InterpolationAnimation> m_CurrentAnimation;
    bool m_DraggedToZone = false;

private:
    void StartMove(Vector3 targetPosition, void (MovementController::*completed)(Ref<SceneObject>));

    Ref<TouchController> m_RegisteredWith;
};

}
