/*
 * Turns touches into drag state for a strip and hands itself to the strip's controller at the
 * start, during moves and at the end. A touch start records where the finger and this object are;
 * moves are measured from those fixed values, not from the previous move. Nothing here moves the
 * strip: the code only works out where it would be. The touch state is set before the controller
 * is called, so that it is current during the call. Touches need a camera, which is settled at
 * start-up before the touch component is registered.
 */
#include "framework/ui/components/scrollers/ScrollTouchController.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/scrollers/BaseItemController.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ScrollTouchController, BaseTouchable);

void ScrollTouchController::Describe(Fields<ScrollTouchController>& fields) {
    fields.Optional("scrollItemController", &ScrollTouchController::_scrollItemController);
    fields.Optional("draggingOutsideCancels", &ScrollTouchController::DraggingOutsideCancels);
    fields.Optional("assignedCamera", &ScrollTouchController::AssignedCamera);
    fields.Optional("handleMutipleTouch", &ScrollTouchController::HandleMutipleTouch);
    fields.Optional("cancelPreviousTouches", &ScrollTouchController::CancelPreviousTouches);
    fields.Optional("dragDeltaTolerance", &ScrollTouchController::DragDeltaTolerance);
    fields.Optional("touchFactor", &ScrollTouchController::TouchFactor);
}

void ScrollTouchController::WhenCreated() {
    if (_scrollItemController) RegisterObserver(_scrollItemController.As<IObserver>());
}

void ScrollTouchController::WhenStarted() {
    // A camera that is already assigned wins over the GUI camera.
    if (!AssignedCamera && !CameraManager::IsInstanceNull())
        AssignedCamera = CameraManager::Instance()->GetCamera(CameraManager::GUI_CAMERA_KEY);
    RegisterTouchComponent();
}

void ScrollTouchController::WhenDestroyed() {
    BaseTouchable::WhenDestroyed();
    UnregisterTouchComponent();
    _scrollItemController = nullptr;
    AssignedCamera = nullptr;
}

void ScrollTouchController::RegisterTouchComponent() {
    // The two touch options are copied into the handler here, so changing the fields later has no
    // effect until this runs again.
    TouchComponent = std::make_unique<TouchableComponent>(*this, true);
    TouchComponent->RegisterTouchComponent(_scrollItemController ? _scrollItemController->GetTouchPriority()
                                                                 : TouchPriority::Interface6);
    TouchHandler& handler = TouchComponent->GetTouchHandler();
    // Touches must stay available to the containers behind this collider.
    handler.SwallowsTouches = false;
    handler.HandleMultipleTouch = HandleMutipleTouch;
    handler.ShouldCancelPreviousTouches = CancelPreviousTouches;
}

void ScrollTouchController::CancelTouches() {
    if (TouchComponent) TouchComponent->GetTouchHandler().CancelAllTouches();
}

bool ScrollTouchController::IsTouchInsideCollider(const TouchEvent& evt) const {
    const Ref<Collider> collider = GetComponent<Collider>();
    if (!collider || !AssignedCamera) return false;
    const Bounds bounds = collider->GetBounds();
    const Vector3 min = AssignedCamera->WorldToScreenPoint(bounds.GetMin());
    const Vector3 max = AssignedCamera->WorldToScreenPoint(bounds.GetMax());
    // A vertical strip is tested on screen x, any other on y, so a finger may run past the ends of
    // the strip and still count as inside.
    const int across = _scrollItemController && _scrollItemController->IsVertical ? 0 : 1;
    return min[across] <= evt.Position[across] && evt.Position[across] <= max[across];
}

bool ScrollTouchController::OnTouchBegan(const TouchEvent& evt) {
    if (_scrollItemController &&
        (_scrollItemController->IsItemContainerDragged() || _scrollItemController->ItemContainers.empty()))
        return false;
    if (!AssignedCamera) return false;
    TouchState = ScrollTouchStates::TouchStart;
    TouchSubState = ScrollTouchSubStates::TouchFail;
    const Vector3 strip = GetObject().GetPosition();
    LastTouchedPosition = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    DragPositionOffset = strip;
    ScreenPoint = AssignedCamera->WorldToScreenPoint(strip);
    // The gap between object and finger is taken at the object's own depth, so that it does not
    // jump to the finger.
    OffSet = strip - AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, ScreenPoint.z));
    return _scrollItemController && _scrollItemController->OnTouchStart(this);
}

void ScrollTouchController::OnTouchMoved(const TouchEvent& evt) {
    if (_scrollItemController && _scrollItemController->IsItemContainerDragged()) {
        TouchSubState = ScrollTouchSubStates::TouchFail;
        _scrollItemController->OnTouchMoved(this);
        return;
    }
    if (!AssignedCamera) return;
    const Vector3 w0 = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, 0));
    const Vector3 w1 = AssignedCamera->ScreenToWorldPoint(Vector3(evt.Position, ScreenPoint.z));
    // With the object at x 0, a touch at 3 gives an offset of -3. If both depths yield the same x,
    // a finger at 5 puts the object at -3 + 3 + 2 = 2, or at 1 with a factor of 0.5.
    const Vector2 follow = Vector2(OffSet + LastTouchedPosition + (w1 - LastTouchedPosition) * TouchFactor);
    DragPositionOffset = {follow, GetObject().GetPosition().z};

    // Once outside, a touch stays so even if the finger returns, though the drag position above
    // goes on following it.
    if (!_scrollItemController || TouchSubState == ScrollTouchSubStates::TouchOutside) return;
    if (!IsTouchInsideCollider(evt) && DraggingOutsideCancels) {
        TouchSubState = ScrollTouchSubStates::TouchOutside;
        _scrollItemController->OnTouchMoved(this);
        return;
    }
    const Vector3 travel = w0 - LastTouchedPosition;
    // Normalising a zero vector would give NaN, which the test for zero below would let through.
    const Vector3 direction = glm::length(travel) > 0.00001f ? glm::normalize(travel) : Vector3(0);
    const int axis = _scrollItemController->GetAxis();
    if (direction[axis] == 0) return;
    // The length counts both axes, but the tolerance is that of the scroll axis.
    if (std::hypot(travel.x, travel.y) > DragDeltaTolerance[axis]) {
        TouchState = ScrollTouchStates::TouchMove;
        TouchSubState = ScrollTouchSubStates::TouchScroll;
        _scrollItemController->OnTouchMoved(this);
    }
}

void ScrollTouchController::OnTouchEnded(const TouchEvent&) {
    // The controller's handler may destroy this object, so the reference is checked before any
    // member is written again.
    const Ref<ScrollTouchController> self = this;
    TouchState = ScrollTouchStates::TouchEnd;
    if (_scrollItemController) _scrollItemController->OnTouchEnd(this);
    if (!self) return;
    TouchState = ScrollTouchStates::TouchFail;
    TouchSubState = ScrollTouchSubStates::TouchFail;
}

}
