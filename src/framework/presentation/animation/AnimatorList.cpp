/*
 * Passes each parameter change on to the listed animators through one template, which takes the
 * `Animator` method to call as a pointer.
 */
#include "framework/presentation/animation/AnimatorList.h"

#include "engine/animation/Animator.h"

namespace Kelto::Animations {

template <class Method, class... Args>
void AnimatorList::CallEach(Method method, Args... args) const {
    // An entry can outlive its animator, so each is tested on every call.
    for (const Ref<Animator>& animator : *this)
        if (animator) ((*animator).*method)(args...);
}

void AnimatorList::ResetTrigger(AnimatorId id) { CallEach(&Animator::ResetTrigger, id); }
void AnimatorList::SetBool(AnimatorId id, bool value) { CallEach(&Animator::SetBool, id, value); }
void AnimatorList::SetFloat(AnimatorId id, float value) { CallEach(&Animator::SetFloat, id, value); }
void AnimatorList::SetInteger(AnimatorId id, int value) { CallEach(&Animator::SetInteger, id, value); }
void AnimatorList::SetTrigger(AnimatorId id) { CallEach(&Animator::SetTrigger, id); }

}
