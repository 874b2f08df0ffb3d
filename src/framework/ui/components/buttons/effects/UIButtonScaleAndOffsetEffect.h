#pragma once

#include "framework/ui/components/buttons/effects/UIButtonScaleEffect.h"

namespace Kelto::UI::Components {

/// When an effect takes its object's position as the one at rest.
enum class SetupTiming { AtCreation, AtStart, LateStart };
ENUM_NAMES(SetupTiming, AtCreation, AtStart, LateStart)

/// Scales and shifts an object while the button is pressed.
class UIButtonScaleAndOffsetEffect : public UIButtonScaleEffect {
public:
    static void Describe(Fields<UIButtonScaleAndOffsetEffect>& fields);

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void OnButtonDown() override;
    void OnButtonUp() override;

private:
    void TakeInitialPosition();

    Vector3 _offset{0};
    SetupTiming _setupTiming = SetupTiming::AtCreation;
    Vector3 _initialPosition{0};
};

}
