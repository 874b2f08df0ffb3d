/*
 * Counts up frame time and, once the current interval is reached, draws the next interval and sets
 * one trigger on the listed animators.
 */
#include "framework/presentation/animation/behaviours/PeriodicTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"

namespace Kelto::Animations {

REGISTER_TYPE(PeriodicTrigger, Component);

void PeriodicTrigger::Describe(Fields<PeriodicTrigger>& fields) {
    fields.Optional("animators", &PeriodicTrigger::_animators);
    fields.Optional("interval", &PeriodicTrigger::_interval);
    fields.Optional("minInterval", &PeriodicTrigger::_minInterval);
    fields.Optional("maxInterval", &PeriodicTrigger::_maxInterval);
    fields.Optional("parameter", &PeriodicTrigger::_parameter);
}

void PeriodicTrigger::EachFrame() {
    _timeElapsed += Time::Delta();
    // The first wait is the configured interval; later ones are drawn between the two bounds.
    if (_timeElapsed < _interval) return;
    _interval = Random::Range(_minInterval, _maxInterval);
    // Time past the interval is dropped: firing at 2.01 against 2 starts again from 0.
    _timeElapsed = 0;
    AnimatorList(_animators.begin(), _animators.end()).SetTrigger(_parameter.GetHash());
}

}
