/*
 * Writes to an animator's parameters when the base class calls `Apply`: two modifiers draw a
 * random value between their bounds, and the third clears triggers. Their settings come from the
 * described fields, and each requires an animator before it does anything.
 */
#include "framework/presentation/animation/behaviours/AnimatorModifier.h"

#include "engine/core/Random.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorModifier, FlaggedAnimatorBehaviour);
REGISTER_TYPE(FloatParameterRandomizer, AnimatorModifier);
REGISTER_TYPE(IntParameterRandomizer, AnimatorModifier);
REGISTER_TYPE(ResetTriggerModifier, AnimatorModifier);

void FloatParameterRandomizer::Describe(Fields<FloatParameterRandomizer>& fields) {
    fields.Required("parameter", &FloatParameterRandomizer::_parameter);
    fields.Optional("minValue", &FloatParameterRandomizer::_minValue);
    fields.Optional("maxValue", &FloatParameterRandomizer::_maxValue);
}

void FloatParameterRandomizer::Apply(Ref<Animator> animator) {
    RequireArgument(animator, "animator");
    animator->SetFloat(_parameter.GetHash(), Random::Range(_minValue, _maxValue));
}

void IntParameterRandomizer::Describe(Fields<IntParameterRandomizer>& fields) {
    fields.Required("parameter", &IntParameterRandomizer::_parameter);
    fields.Optional("minValue", &IntParameterRandomizer::_minValue);
    fields.Optional("maxValue", &IntParameterRandomizer::_maxValue);
}

void IntParameterRandomizer::Apply(Ref<Animator> animator) {
    RequireArgument(animator, "animator");
    // The integer draw leaves out its upper bound, hence the added one: bounds of 1 and 3 become 1
    // and 4, which can give 1, 2 or 3.
    animator->SetInteger(_parameter.GetHash(), Random::Range(_minValue, _maxValue + 1));
}

void ResetTriggerModifier::Describe(Fields<ResetTriggerModifier>& fields) {
    fields.Optional("resetAllTriggers", &ResetTriggerModifier::_resetAllTriggers);
    fields.Optional("parameterToReset", &ResetTriggerModifier::_parameterToReset);
}

void ResetTriggerModifier::Apply(Ref<Animator> animator) {
    RequireArgument(animator, "animator");
    // The parameter is optional, and without a name there is no single trigger to reset.
    if (!_parameterToReset.GetName().empty()) animator->ResetTrigger(_parameterToReset.GetHash());
    if (!_resetAllTriggers) return;
    // Only triggers are touched; parameters of other types keep their values.
    for (const AnimatorGraph::Parameter& parameter : animator->GetParameters())
        if (parameter.Type == AnimatorGraph::eType::TRIGGER) animator->ResetTrigger(parameter.Name);
}

}
