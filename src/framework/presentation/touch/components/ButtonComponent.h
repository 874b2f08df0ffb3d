#pragma once

#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {

enum class ButtonComponentState { ButtonIdle, ButtonDown, ButtonUp, ButtonCancel, ButtonFire };
ENUM_NAMES(ButtonComponentState, ButtonIdle, ButtonDown, ButtonUp, ButtonCancel, ButtonFire)

class IButton {
public:
    virtual ~IButton() = default;

    /// Also at every move over the button. True accepts the touch.
    virtual bool OnButtonDown() = 0;
    /// At every move off the button.
    virtual void OnButtonUp() = 0;
    virtual void OnButtonFire() = 0;
    virtual void OnButtonCancel() = 0;
};

/// Fires when its last finger lifts over it.
class ButtonComponent : public BaseTouchComponent {
public:
    explicit ButtonComponent(Component& owner);

    /// For the owner to keep.
    ButtonComponentState CurrentButtonState = ButtonComponentState::ButtonIdle;
    /// A finger that travels this many pixels cancels the press; 0 is never.
    float CancelThreshold = 0;
    Vector2 FingerBeginPosition{0};

    bool FingerBegin(const TouchEvent& evt) override;
    void FingerCancel(const TouchEvent& evt) override;
    void FingerEnd(const TouchEvent& evt) override;
    void FingerMove(const TouchEvent& evt) override;

private:
    std::vector<int> GetFingersOverOwner();

    Ref<IButton> _button;
};

}
