#pragma once

#include "engine/core/Ref.h"
#include "engine/resources/Asset.h"

#include <string>
#include <string_view>

namespace Engine {

class Animator;

/// Names a state or a parameter of an animator, by the hash of its name. The empty name is 0.
struct AnimatorId {
    AnimatorId(int hash) : Hash(hash) {}
    AnimatorId(std::string_view name);
    AnimatorId(const std::string& name) : AnimatorId(std::string_view(name)) {}
    AnimatorId(const char* name) : AnimatorId(std::string_view(name)) {}

    int Hash;
};

/// A state as it plays. All is zero for no state.
struct AnimatorStateInfo {
    int ShortNameHash = 0;
    /// Of "Layer.State", or "Layer.Group.State".
    int FullPathHash = 0;
    /// The whole part counts the finished loops.
    float NormalizedTime = 0;
    bool Loop = false;

    bool IsName(AnimatorId name) const {
        return name.Hash != 0 && (name.Hash == ShortNameHash || name.Hash == FullPathHash);
    }
};

/// Code attached to a state of an `AnimatorController`. Each animator has copies of its own.
class StateBehaviour : public Asset {
public:
    virtual void OnStateEnter(Ref<Animator>, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateUpdate(Ref<Animator>, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateExit(Ref<Animator>, const AnimatorStateInfo&, int /*layer*/) {}
    /// Two further passes of each frame, once the pose is written: to move the whole object, then to adjust its limbs.
    virtual void OnStateMove(Ref<Animator>, const AnimatorStateInfo&, int /*layer*/) {}
    virtual void OnStateIK(Ref<Animator>, const AnimatorStateInfo&, int /*layer*/) {}
    /// The state is entered from outside its group, or left for a state outside it. The hash is of "Layer.Group".
    virtual void OnStateMachineEnter(Ref<Animator>, int /*pathHash*/) {}
    virtual void OnStateMachineExit(Ref<Animator>, int /*pathHash*/) {}
};

}
