/*
 * Lets a caller change a parameter on many animators with one call. The list is itself a vector,
 * so it is filled and searched as one, and entries whose animator is gone still count in its size.
 */
#pragma once

#include "engine/animation/StateBehaviour.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// Animators that take changes of their parameters together.
class IAnimatorCollection {
public:
    // Allows deletion through this interface. `std::vector` has no virtual destructor, so a list
    // must not be deleted through a vector pointer.
    virtual ~IAnimatorCollection() = default;

    virtual void ResetTrigger(AnimatorId id) = 0;
    virtual void SetBool(AnimatorId id, bool value) = 0;
    virtual void SetFloat(AnimatorId id, float value) = 0;
    virtual void SetInteger(AnimatorId id, int value) = 0;
    virtual void SetTrigger(AnimatorId id) = 0;
};

/// A standard list of animators. Changes skip those that are gone.
class AnimatorList : public std::vector<Ref<Animator>>, public IAnimatorCollection {
public:
    using vector::vector;

    void ResetTrigger(AnimatorId id) override;
    void SetBool(AnimatorId id, bool value) override;
    void SetFloat(AnimatorId id, float value) override;
    void SetInteger(AnimatorId id, int value) override;
    void SetTrigger(AnimatorId id) override;

private:
    template <class Method, class... Args>
    void CallEach(Method method, Args... args) const;
};

}
