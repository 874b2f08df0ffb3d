/*
 * Sends a touch controller's prop back to where it was taken from when it is let go without having
 * been over the drop zone, and offers animated moves and turns. It observes the controller:
 * OnNotify passes touch phases to the handlers, and those for moving and ending test the prop
 * against the zone. They share m_DraggedToZone, which is set over the zone and cleared once the
 * animation of MoveToAnchor completes.
 */
#include "game/props/MovementController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/props/touch/TouchController.h"

namespace Kelto::Baking {

REGISTER_TYPE(MovementController, SubjectObserver);

void MovementController::Describe(Fields<MovementController>& fields) {
    fields.Optional("touchController", &MovementController::m_TouchController);
    fields.Optional("dragTarget", &MovementController::m_DragTarget);
    fields.Optional("dragTargetCollider", &MovementController::m_DragTargetCollider);
    fields.Optional("animationTime", &MovementController::m_AnimationTime);
}

void MovementController::WhenStarted() {
    SubjectObserver::WhenStarted();
    SetTouchController(m_TouchController);
}

void MovementController::WhenDestroyed() {
    if (m_RegisteredWith) m_RegisteredWith->UnregisterObserver(this);
    SubjectObserver::WhenDestroyed();
}

void MovementController::SetTouchController(Ref<TouchController> touchController) {
    // Dropping the old registration first keeps a controller that is passed in again from being
    // registered twice. m_RegisteredWith is kept apart from m_TouchController because Describe
    // fills the latter before anything is registered.
    if (m_RegisteredWith) m_RegisteredWith->UnregisterObserver(this);
    m_TouchController = touchController;
    m_RegisteredWith = touchController;
    if (touchController) touchController->RegisterObserver(this);
}

void MovementController::SetIsActive(bool isActive) {
    if (m_TouchController) m_TouchController->SetIsActive(isActive);
}

void MovementController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    if (!m_TouchController || subject != Ref<ISubject>(m_TouchController)) return;
    // The pointer form of any_cast gives null for an argument of another type instead of throwing.
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!state) return;
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnTouchBegan(); break;
    case TouchableComponentState::TouchMoved: OnTouchMoved(); break;
    case TouchableComponentState::TouchEnded: OnTouchEnded(); break;
    case TouchableComponentState::TouchCancel: break;
    }
}

void MovementController::OnTouchBegan() {
    SceneObject& object = m_TouchController->GetObject();
    // Saved before the shift in z, so that the way back restores the depth as well.
    m_InitialTouchControllerPosition = object.GetPosition();
    object.Move({0, 0, DRAG_Z_OFFSET});
}

void MovementController::OnTouchMoved() {
    if (IsInDraggingZone()) OnDraggedInsideZone(true);
}

void MovementController::OnTouchEnded() {
    if (IsInDraggingZone())
        OnDraggedInsideZone(false);
    else
        OnDraggedOutsideZone();
}

bool MovementController::IsInDraggingZone() const {
    // Without a zone nothing counts as inside, so a release goes through OnDraggedOutsideZone.
    if (!m_DragTargetCollider || !m_TouchController) return false;
    const Vector3 position = m_TouchController->GetObject().GetPosition();
    const Bounds zone = m_DragTargetCollider->GetBounds();
    // Taking the zone's own z leaves x and y to decide: a prop at (2, 1, 9) is tested as (2, 1, 0)
    // against a zone centred at z 0. Otherwise the shift made in OnTouchBegan would count.
    return zone.Contains({position.x, position.y, zone.Center.z});
}

void MovementController::OnDraggedInsideZone(bool /*cancelTouches*/) { m_DraggedToZone = true; }

void MovementController::OnDraggedOutsideZone() {
    // Once over the zone, a prop let go outside it stays where it was let go.
    if (!m_DraggedToZone) MoveBackToAnchor(m_InitialTouchControllerPosition);
}

void MovementController::MoveToAnchor(Vector3 targetPosition, bool cancelTouches) {
    SetIsActive(false);
    // Touches are cancelled before the move starts, so that a finger still down does not drag
    // against the animation.
    if (cancelTouches && !TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
    StartMove(targetPosition, &MovementController::OnMovedToAnchor);
}

void MovementController::OnMovedToAnchor(Ref<SceneObject> /*object*/) { m_DraggedToZone = false; }

void MovementController::MoveBackToAnchor(Vector3 targetPosition) {
    // The controller stays off until OnMovedBackToAnchor turns it on again; OnMovedToAnchor does
    // not do so.
    SetIsActive(false);
    StartMove(targetPosition, &MovementController::OnMovedBackToAnchor);
}

void MovementController::OnMovedBackToAnchor(Ref<SceneObject> /*object*/) { SetIsActive(true); }

void MovementController::StartMove(Vector3 targetPosition, void (MovementController::*completed)(Ref<SceneObject>)) {
    if (!m_TouchController) return;
    SceneObject& object = m_TouchController->GetObject();
    // The time grows with the distance, so twice ANIMATION_DISTANCE takes twice m_AnimationTime,
    // and a prop already at its target takes none.
    const float duration = glm::distance(object.GetPosition(), targetPosition) * m_AnimationTime / ANIMATION_DISTANCE;
    m_CurrentAnimation = ::Kelto::Animations::Interpolation::InterpolationAnimation::InterpolateObject(
        &object, targetPosition, object.GetEulerAngles(), object.GetLocalScale(), duration,
        ::Kelto::Animations::Interpolation::InterpolationEaseInOutType::Quad, {this, completed}, true, false);
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
}

void MovementController::Rotate(Vector3 eulerAngles, Callback<> completed, eEase ease) {
    if (!m_TouchController) return;
    // OnRotationCompleted stands in for an empty callback, so it does not run when the caller
    // passes one of its own.
    if (!completed) completed = {this, &MovementController::OnRotationCompleted};
    Tween::Turn(&m_TouchController->GetObject(), eulerAngles, PerSecond(ROTATION_VELOCITY))
        .Ease(ease)
        .Then(std::move(completed));
}

}
