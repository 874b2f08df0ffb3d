/*
 * Turns a finger's position on one collider into presses of a left or right button. Touch began
 * and moved both go to `UpdateDirection`, which finds the half under the finger and acts only when
 * it differs from the remembered direction. Lifting the finger cancels the held button and resets
 * the direction to none. The buttons are driven by direct calls to their down and cancel methods,
 * so this pad never fires them.
 */
#include "framework/ui/components/buttons/UIDirectionalButton.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIDirectionalButton, BaseTouchable);

void UIDirectionalButton::Describe(Fields<UIDirectionalButton>& fields) {
    fields.Optional("touchPriority", &UIDirectionalButton::_touchPriority);
    fields.Optional("swallowsTouches", &UIDirectionalButton::SwallowsTouches);
    fields.Optional("useMultiTouches", &UIDirectionalButton::UseMultiTouches);
    fields.Optional("buttonLeft", &UIDirectionalButton::ButtonLeft);
    fields.Optional("buttonRight", &UIDirectionalButton::ButtonRight);
}

void UIDirectionalButton::WhenStarted() {
    _touchableComponent = std::make_unique<TouchableComponent>(*this, SwallowsTouches);
    _touchableComponent->RegisterTouchComponent(_touchPriority);
    _touchableComponent->GetTouchHandler().SwallowsTouches = SwallowsTouches;
    _touchableComponent->GetTouchHandler().HandleMultipleTouch = UseMultiTouches;
}

void UIDirectionalButton::WhenDestroyed() {
    BaseTouchable::WhenDestroyed();
    _touchableComponent.reset();
}

// The touch is claimed even when no direction results, so that later moves can still slide onto a
// half.
bool UIDirectionalButton::OnTouchBegan(const TouchEvent& evt) {
    UpdateDirection(evt.Position);
    return true;
}

void UIDirectionalButton::OnTouchMoved(const TouchEvent& evt) { UpdateDirection(evt.Position); }

void UIDirectionalButton::OnTouchEnded(const TouchEvent&) {
    if (_currentDirection == UIButtonDirection::Left && ButtonLeft) ButtonLeft->OnButtonCancel();
    if (_currentDirection == UIButtonDirection::Right && ButtonRight) ButtonRight->OnButtonCancel();
    // Reset before notifying, so observers that ask for the current direction also get `None`.
    _currentDirection = UIButtonDirection::None;
    NotifyObservers(_currentDirection);
}

void UIDirectionalButton::UpdateDirection(Vector2 screenPoint) {
    const Ref<Camera> camera = CameraManager::Instance()->GetGUICamera();
    if (!camera) return;
    const Vector3 position = camera->ScreenToWorldPoint(screenPoint);

    std::optional<Bounds> bounds;
    if (const auto collider = GetComponent<Collider>())
        bounds = collider->GetBounds();
    else if (const auto collider2D = GetComponent<Collider2D>())
        bounds = collider2D->GetBounds();

    UIButtonDirection direction = UIButtonDirection::None;
    // The point takes the bounds' own depth, so only x and y decide. With the center at x = 2, a
    // point at 1.9 is left, and one at exactly 2 is right.
    if (bounds && bounds->Contains({position.x, position.y, bounds->Center.z}))
        direction = position.x < bounds->Center.x ? UIButtonDirection::Left : UIButtonDirection::Right;
    Log::Info("Dir: {}", EnumName(direction));
    // A finger moving within one half stops here; otherwise each move would press the button again
    // and replay its sound.
    if (direction == _currentDirection) return;

    const auto press = [](Ref<UIButton> button) {
        if (button) button->OnButtonDown();
    };
    const auto cancel = [](Ref<UIButton> button) {
        if (button) button->OnButtonCancel();
    };
    // The opposite button is cancelled even if it was not down: going from `None` to `Left` also
    // sends the right one a cancel.
    switch (direction) {
    case UIButtonDirection::Left:
        press(ButtonLeft);
        cancel(ButtonRight);
        break;
    case UIButtonDirection::Right:
        cancel(ButtonLeft);
        press(ButtonRight);
        break;
    case UIButtonDirection::None:
        cancel(ButtonLeft);
        cancel(ButtonRight);
        break;
    }
    _currentDirection = direction;
    NotifyObservers(direction);
}

}
