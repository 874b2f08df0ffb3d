#pragma once

#include "engine/core/FrameLoop.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A component that plays something in the animation phase of each frame. Disabling it freezes what it plays;
/// deactivating its object stops that.
class AnimationDriver : public Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual void Advance(float seconds) = 0;
    /// When first enabled, and again after each deactivation.
    virtual void WhenActivated() {}
    virtual void WhenDeactivated() = 0;

private:
    FrameLoop::StepId m_Step = 0;
    bool m_IsActivated = false;
};

}
