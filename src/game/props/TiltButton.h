#pragma once

#include "framework/ui/components/buttons/ActionUIButton.h"

namespace Kelto::Baking {

class PouringTilt;

/// Pours for a child who does not tilt the device. Once pressed, a level device no longer pauses the pour.
class TiltButton : public UI::Components::ActionUIButton {
public:
    static void Describe(Fields<TiltButton>&) {}

    Ref<PouringTilt> GetPouringTilt() const { return m_PouringTilt; }
    void SetPouringTilt(Ref<PouringTilt> tilt) { m_PouringTilt = tilt; }
    bool IsButtonFired() const { return m_ButtonFired; }

    void OnButtonFire() override;

private:
    Ref<PouringTilt> m_PouringTilt;
    bool m_ButtonFired = false;
};

}
