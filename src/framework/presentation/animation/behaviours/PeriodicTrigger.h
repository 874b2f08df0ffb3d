#pragma once

#include "engine/scene/Component.h"
#include "framework/presentation/animation/AnimatorList.h"
#include "framework/presentation/animation/AnimatorParameter.h"

namespace Kelto::Animations {

/// Sets a trigger on some animators at random intervals, as for a blink.
class PeriodicTrigger : public Component {
public:
    static void Describe(Fields<PeriodicTrigger>& fields);

protected:
    void EachFrame() override;

private:
    std::vector<Ref<Animator>> _animators;
    float _interval = 0;
    float _minInterval = 0;
    float _maxInterval = 0;
    AnimatorParameter _parameter;
    float _timeElapsed = 0;
};

}
