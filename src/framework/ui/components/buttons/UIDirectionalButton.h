/*
 * Declares a touch pad that steers two buttons by the half under the finger. It remembers the last
 * direction, so that a move within the same half changes nothing.
 */
#pragma once

#include "framework/presentation/touch/BaseTouchable.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Kelto::UI::Components {

class UIButton;

enum class UIButtonDirection { None, Left, Right };
ENUM_NAMES(UIButtonDirection, None, Left, Right)

/// A pad that holds one of two buttons down while a finger is on its half. Observers get the `UIButtonDirection`.
class UIDirectionalButton : public BaseTouchable, public ITouchable {
public:
    static void Describe(Fields<UIDirectionalButton>& fields);

    // This and the next flag are copied to the touch handler at start; changing them later does
    // not reach it.
    bool SwallowsTouches = true;
    bool UseMultiTouches = true;
    Ref<UIButton> ButtonLeft;
    Ref<UIButton> ButtonRight;

    UIButtonDirection GetCurrentDirection() const { return _currentDirection; }
    // Changes only the remembered value: no button is pressed or cancelled and no observer is
    // told.
    void SetCurrentDirection(UIButtonDirection direction) { _currentDirection = direction; }

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    // Takes screen coordinates; does nothing without a GUI camera.
    void UpdateDirection(Vector2 screenPoint);

    TouchPriority _touchPriority = TouchPriority::Critical;
    std::unique_ptr<TouchableComponent> _touchableComponent;
    UIButtonDirection _currentDirection = UIButtonDirection::None;
};

}
