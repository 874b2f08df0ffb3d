/*
 * Passes pause and resume on to the interpolation on the same object, which it looks up once on
 * creation.
 */
#include "framework/presentation/animation/interpolation/InterpolationAnimationPauseHandler.h"

#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

namespace Kelto::Animations::Interpolation {

REGISTER_TYPE(InterpolationAnimationPauseHandler, PausableBehaviour);

void InterpolationAnimationPauseHandler::WhenCreated() { _animation = GetComponent<InterpolationAnimation>(); }

void InterpolationAnimationPauseHandler::OnPaused() {
    if (!_animation) return;
    _animation->Pause(true);
    _isPaused = true;
}

void InterpolationAnimationPauseHandler::OnResumed() {
    // A resume with no pause recorded here is ignored, so it does not lift a pause set directly on
    // the interpolation.
    if (!_isPaused || !_animation) return;
    _animation->Pause(false);
    _isPaused = false;
}

}
