/*
 * Base for components that react to an animator's states. Enabling subscribes the handlers to the
 * invoker with the configured id, and disabling removes them again. Subclasses supply the
 * handlers, while the flags select which of them are connected.
 */
#pragma once

#include "framework/presentation/animation/behaviours/AnimatorBehaviour.h"
#include "framework/presentation/animation/behaviours/StateMachineBehaviourFlags.h"

namespace Kelto::Animations {

/// While enabled, receives the flagged events of the `AnimatorStateEventInvoker` with a given id.
class AnimatorStateEventHandler : public Component {
public:
    static void Describe(Fields<AnimatorStateEventHandler>& fields);

    template <class T>
    static std::shared_ptr<T> GetBehaviour(const std::vector<std::shared_ptr<T>>& behaviours, std::string_view id) {
        return AnimatorBehaviour::FindAmong(behaviours, id);
    }

    Ref<Animator> GetAnimator() const { return _animator; }
    // Moves the subscriptions from the old animator to the new one; null only drops the old ones.
    void SetAnimator(Ref<Animator> animator);

protected:
    // A subclass that overrides this or `WhenDisabled` has to call the base version, or its
    // subscriptions no longer follow the enabled state.
    void WhenEnabled() override { RegisterCallbacks(_animator); }
    void WhenDisabled() override { UnregisterCallbacks(_animator); }

    // All seven handlers are pure, so a subclass must define even those its flags leave out.
    virtual void OnStateEntered(IAnimatorBehaviour& sender, IAnimatorStateEventArgs& args) = 0;
    virtual void OnStateExited(IAnimatorBehaviour& sender, IAnimatorStateEventArgs& args) = 0;
    virtual void OnStateIK(IAnimatorBehaviour& sender, IAnimatorStateEventArgs& args) = 0;
    virtual void OnStateMoved(IAnimatorBehaviour& sender, IAnimatorStateEventArgs& args) = 0;
    virtual void OnStateUpdated(IAnimatorBehaviour& sender, IAnimatorStateEventArgs& args) = 0;
    virtual void OnStateMachineEntered(IAnimatorBehaviour& sender, IAnimatorStateMachineEventArgs& args) = 0;
    virtual void OnStateMachineExited(IAnimatorBehaviour& sender, IAnimatorStateMachineEventArgs& args) = 0;

private:
    void RegisterCallbacks(Ref<Animator> animator);
    void UnregisterCallbacks(Ref<Animator> animator);
    /// Calls `visit` with each flagged event of the invoker, and the method that handles it.
    template <class Visit>
    void ForEachBinding(Ref<Animator> animator, Visit visit);

    Ref<Animator> _animator;
    std::string _behaviourID;
    // The invoker checks its own flags too, so an event arrives only if both sides have it set.
    // The transition flags connect nothing here.
    StateMachineBehaviourFlags _flags = StateMachineBehaviourFlags::None;
};

}
