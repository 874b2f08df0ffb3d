/*
 * Links an effect to the four responses of the UIButton on its object, with the reactions left to
 * derived classes. WhenDestroyed removes the same four pairs that WhenCreated added, so the two
 * lists have to stay in step.
 */
#include "framework/ui/components/buttons/effects/UIButtonEffect.h"

#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIButtonEffect, Component);

void UIButtonEffect::Describe(Fields<UIButtonEffect>& fields) {
    fields.Optional("objectToEffect", &UIButtonEffect::ObjectToEffect);
}

void UIButtonEffect::WhenCreated() {
    _button = GetComponent<UIButton>();
    // Comes before the check for a button, so that derived classes have an object to work on even
    // without one.
    if (!ObjectToEffect) ObjectToEffect = &GetObject();
    if (!_button) return;
    _button->ButtonDownResponse.Add(this, &UIButtonEffect::OnButtonDown);
    _button->ButtonUpResponse.Add(this, &UIButtonEffect::OnButtonUp);
    _button->ButtonFiredResponse.Add(this, &UIButtonEffect::OnButtonFire);
    _button->ButtonCancelResponse.Add(this, &UIButtonEffect::OnButtonCancel);
}

void UIButtonEffect::WhenDestroyed() {
    if (!_button) return;
    _button->ButtonDownResponse.Remove(this, &UIButtonEffect::OnButtonDown);
    _button->ButtonUpResponse.Remove(this, &UIButtonEffect::OnButtonUp);
    _button->ButtonFiredResponse.Remove(this, &UIButtonEffect::OnButtonFire);
    _button->ButtonCancelResponse.Remove(this, &UIButtonEffect::OnButtonCancel);
}

}
