/*
 * Sets one scale on a down and restores the other on an up. Fire, cancel and ResetSize all go
 * through OnButtonUp, so a class that overrides it changes each of these ways out of a press.
 */
#pragma once

#include "framework/ui/components/buttons/effects/UIButtonEffect.h"

namespace Kelto::UI::Components {

/// Gives an object another scale while the button is pressed.
class UIButtonScaleEffect : public UIButtonEffect {
public:
    static void Describe(Fields<UIButtonScaleEffect>& fields);

    void ResetSize() { OnButtonUp(); }

protected:
    void WhenCreated() override;
    void OnButtonCancel() override { OnButtonUp(); }
    void OnButtonDown() override {
        if (ObjectToEffect) ObjectToEffect->SetLocalScale(_downScale);
    }
    void OnButtonFire() override { OnButtonUp(); }
    void OnButtonUp() override {
        if (ObjectToEffect) ObjectToEffect->SetLocalScale(_initialScale);
    }

    Vector3 _downScale{1};
    bool _useScaleByFactor = false;
    // Has an effect only with _useScaleByFactor.
    float _scaleByFactor = 1;
    Vector3 _initialScale{1};
};

}
