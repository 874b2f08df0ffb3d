/*
 * Keeps the weight of an animator layer as data that can be loaded, and writes it to an animator
 * on request. The settings hold no animator, so one object can be applied to several.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

class IAnimatorLayerSettings {
public:
    virtual ~IAnimatorLayerSettings() = default;

    virtual int GetIndex() const = 0;
    virtual float GetWeight() const = 0;
    virtual void Apply(Ref<Animator> animator) const = 0;
};

/// A weight for one layer of an animator.
class AnimatorLayerSettings : public IAnimatorLayerSettings {
public:
    static void Describe(Fields<AnimatorLayerSettings>& fields) {
        // Both fields may be left out: the defaults are layer 0 and weight 0.
        fields.Optional("index", &AnimatorLayerSettings::_index);
        fields.Optional("weight", &AnimatorLayerSettings::_weight);
    }

    AnimatorLayerSettings() = default;
    AnimatorLayerSettings(int index, float weight) : _index(index), _weight(weight) {}

    int GetIndex() const override { return _index; }
    float GetWeight() const override { return _weight; }
    void Apply(Ref<Animator> animator) const override {
        // A missing animator counts as a caller's mistake here and is not skipped.
        RequireArgument(animator, "animator");
        animator->SetLayerWeight(_index, _weight);
    }

private:
    int _index = 0;
    float _weight = 0;
};

}
