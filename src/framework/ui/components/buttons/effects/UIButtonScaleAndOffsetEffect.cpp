/*
 * Adds a shift to the scaling of the base class: a down moves the object to its rest position plus
 * the offset, an up moves it back. Fire and cancel do the same as an up, since the base class
 * leads them through the virtual OnButtonUp.
 */
#include "framework/ui/components/buttons/effects/UIButtonScaleAndOffsetEffect.h"

#include "framework/foundation/time/DelayCall.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIButtonScaleAndOffsetEffect, UIButtonScaleEffect);

void UIButtonScaleAndOffsetEffect::Describe(Fields<UIButtonScaleAndOffsetEffect>& fields) {
    fields.Optional("offset", &UIButtonScaleAndOffsetEffect::_offset);
    fields.Optional("setupTiming", &UIButtonScaleAndOffsetEffect::_setupTiming);
}

void UIButtonScaleAndOffsetEffect::WhenCreated() {
    UIButtonScaleEffect::WhenCreated();
    if (_setupTiming == SetupTiming::AtCreation) TakeInitialPosition();
}

// Later timings take in moves made before them; a move made afterwards is lost at the next press
// or release.
void UIButtonScaleAndOffsetEffect::WhenStarted() {
    if (_setupTiming == SetupTiming::AtStart)
        TakeInitialPosition();
    else if (_setupTiming == SetupTiming::LateStart)
        DelayCall::ByOneFrame({this, &UIButtonScaleAndOffsetEffect::TakeInitialPosition});
}

void UIButtonScaleAndOffsetEffect::TakeInitialPosition() {
    if (ObjectToEffect) _initialPosition = ObjectToEffect->GetLocalPosition();
}

void UIButtonScaleAndOffsetEffect::OnButtonDown() {
    if (!ObjectToEffect) return;
    // Set from the rest position, not added to the current one, so repeated downs don't pile up.
    ObjectToEffect->SetLocalPosition(_initialPosition + _offset);
    UIButtonScaleEffect::OnButtonDown();
}

void UIButtonScaleAndOffsetEffect::OnButtonUp() {
    if (!ObjectToEffect) return;
    ObjectToEffect->SetLocalPosition(_initialPosition);
    UIButtonScaleEffect::OnButtonUp();
}

}
