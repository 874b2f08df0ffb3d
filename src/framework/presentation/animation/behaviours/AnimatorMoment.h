/*
 * Declares a state behaviour that fires once per loop, or once per entry, when the loop has
 * reached a given fraction. Its settings narrow down when that happens, and its two flags remember
 * what has already fired.
 */
#pragma once

#include "framework/presentation/animation/behaviours/AnimatorBehaviour.h"
#include "framework/presentation/animation/events/ScriptableAnimatorEvents.h"

namespace Kelto::Animations {

/// Fires at one point of its state's loop.
class AnimatorMoment : public AnimatorBehaviour {
public:
    static void Describe(Fields<AnimatorMoment>& fields);

    AnimatorStateEvent Triggered;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    virtual void Dispose() { Triggered.Clear(); }

protected:
    void OnLooped() override;

private:
    bool IsParameterInWindow(const Animator& animator) const;
    bool IsDue(const AnimatorStateInfo& stateInfo) const;

    std::shared_ptr<ScriptableAnimatorStateEvent> _event;
    // Limits firing to once until the state is entered again.
    bool _isOneShot = false;
    // An interval of 3 allows iterations 0, 3 and 6.
    int _iterationInterval = 1;
    // Clamped to the range 0 to 1 when compared.
    float _normalizedTime = 0;
    bool _useParameter = false;
    std::string _parameterName;
    float _parameterMinValue = 0;
    float _parameterMaxValue = 0;
    bool _hasTriggered = false;
    bool _hasTriggeredForIteration = false;
};

}
