#pragma once

#include "framework/foundation/pausing/PausableBehaviour.h"

namespace Kelto::Animations::Interpolation {

class InterpolationAnimation;

/// Has the interpolation beside it follow the global pause.
class InterpolationAnimationPauseHandler : public PausableBehaviour {
protected:
    void WhenCreated() override;
    void OnPaused() override;
    void OnResumed() override;

private:
    Ref<InterpolationAnimation> _animation;
    bool _isPaused = false;
};

}
