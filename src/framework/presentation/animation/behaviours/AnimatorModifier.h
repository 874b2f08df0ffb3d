/*
 * Lets a state change its animator's parameters. The flagged base class decides when, and hands
 * the animator to `Apply`, where each concrete modifier does its own write.
 */
#pragma once

#include "framework/presentation/animation/AnimatorParameter.h"
#include "framework/presentation/animation/behaviours/FlaggedAnimatorBehaviour.h"

namespace Kelto::Animations {

/// Changes the animator's parameters at the flagged moments of its state.
class AnimatorModifier : public FlaggedAnimatorBehaviour {
public:
    virtual void Apply(Ref<Animator> animator) = 0;

private:
    // Final, so that subclasses vary what is applied but cannot bypass this path from the flags.
    void OnFlagged(Ref<Animator> animator) final { Apply(animator); }
};

// Sets its parameter to a new random float at each `Apply`.
class FloatParameterRandomizer : public AnimatorModifier {
public:
    static void Describe(Fields<FloatParameterRandomizer>& fields);

    void Apply(Ref<Animator> animator) override;

private:
    AnimatorParameter _parameter;
    float _minValue = 0;
    float _maxValue = 0;
};

/// Both bounds can be drawn.
class IntParameterRandomizer : public AnimatorModifier {
public:
    static void Describe(Fields<IntParameterRandomizer>& fields);

    void Apply(Ref<Animator> animator) override;

private:
    AnimatorParameter _parameter;
    int _minValue = 0;
    int _maxValue = 0;
};

// Can reset one named trigger, all triggers, or both, as the two settings are independent.
class ResetTriggerModifier : public AnimatorModifier {
public:
    static void Describe(Fields<ResetTriggerModifier>& fields);

    void Apply(Ref<Animator> animator) override;

private:
    bool _resetAllTriggers = false;
    AnimatorParameter _parameterToReset;
};

}
