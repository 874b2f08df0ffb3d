#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Strings.h"
#include "framework/presentation/animation/events/AnimatorEventArgs.h"

namespace Kelto::Animations {

/// Base of our state behaviours: it has an id to be found by, and counts the loops of its state.
class AnimatorBehaviour : public StateBehaviour, public IAnimatorBehaviour {
public:
    static void Describe(Fields<AnimatorBehaviour>& fields);

    /// These two ignore the case of the id, and give nothing when no behaviour has it.
    template <class T>
    static std::shared_ptr<T> Find(Ref<Animator> animator, std::string_view id) {
        RequireArgument(animator, "animator");
        return FindAmong(animator->GetBehaviours<T>(), id);
    }
    template <class T>
    static std::shared_ptr<T> FindAmong(const std::vector<std::shared_ptr<T>>& behaviours, std::string_view id) {
        for (const std::shared_ptr<T>& behaviour : behaviours)
            if (behaviour && Strings::EqualsIgnoreCase(behaviour->GetID(), id)) return behaviour;
        return nullptr;
    }

    AnimatorStateEvent Looped;

    const std::string& GetID() const override { return _id; }
    int GetIteration() const override { return _iteration; }

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Ref<Animator> animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;

protected:
    virtual void OnLooped();

private:
    std::string _id;
    int _iteration = 0;
    float _previousNormalizedTime = 0;
    AnimatorStateEventArgs _stateEventArgs;
};

}
