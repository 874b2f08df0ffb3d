#pragma once

#include "framework/ui/components/buttons/effects/UIButtonScaleEffect.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::UI::Components {

/// Eases into the pressed scale and springs back. Its sound plays once a press, where the button's own down sound
/// would repeat at every wobble of the finger.
class UIButtonSquashEffect : public UIButtonScaleEffect {
public:
    static void Describe(Fields<UIButtonSquashEffect>& fields);

protected:
    void OnButtonDown() override;
    void OnButtonUp() override;

private:
    std::shared_ptr<AudioClip> _pressSFX;
    bool _isPressed = false;
};

}
