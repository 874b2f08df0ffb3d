#pragma once

#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {

enum class TouchableComponentState { TouchBegan, TouchMoved, TouchEnded, TouchCancel };
ENUM_NAMES(TouchableComponentState, TouchBegan, TouchMoved, TouchEnded, TouchCancel)

/// Passes on the phases of its fingers; an end and a cancel of one touch are reported once.
class TouchableComponent : public BaseTouchComponent {
public:
    TouchableComponent(Component& owner, bool swallowsTouches);

    /// One state for all its fingers.
    TouchableComponentState TouchComponentState = TouchableComponentState::TouchCancel;

    bool FingerBegin(const TouchEvent& evt) override;
    void FingerCancel(const TouchEvent& evt) override;
    void FingerEnd(const TouchEvent& evt) override;
    void FingerMove(const TouchEvent& evt) override;

private:
    Ref<ITouchable> _touchable;
};

}
