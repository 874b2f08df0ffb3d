/*
 * Takes the object's scale at creation as the one to return to, and can derive the pressed scale
 * from it.
 */
#include "framework/ui/components/buttons/effects/UIButtonScaleEffect.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(UIButtonScaleEffect, UIButtonEffect);

void UIButtonScaleEffect::Describe(Fields<UIButtonScaleEffect>& fields) {
    fields.Optional("downScale", &UIButtonScaleEffect::_downScale);
    fields.Optional("useScaleByFactor", &UIButtonScaleEffect::_useScaleByFactor);
    fields.Optional("scaleByFactor", &UIButtonScaleEffect::_scaleByFactor);
}

void UIButtonScaleEffect::WhenCreated() {
    // Has to come first: it fills ObjectToEffect, which the next line uses unchecked.
    UIButtonEffect::WhenCreated();
    _initialScale = ObjectToEffect->GetLocalScale();
    // Replaces the configured scale: 2 with a factor of 0.9 gives 1.8.
    if (_useScaleByFactor) _downScale = _initialScale * _scaleByFactor;
}

}
