#pragma once

#include "engine/animation/StateBehaviour.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Animations {

/// The state and time of each layer of an animator.
class AnimatorStateSnapshot {
public:
    void Record(Ref<Animator> animator);
    void Restore(Ref<Animator> animator) const;

private:
    std::vector<AnimatorStateInfo> _states;
};

/// Snapshots of one animator, restored latest first. It does nothing once the animator is gone.
class AnimatorStateSnapshotStack {
public:
    explicit AnimatorStateSnapshotStack(Ref<Animator> animator);

    void RecordState();
    /// False when there was nothing to restore.
    bool RestoreState();

private:
    Ref<Animator> _animator;
    std::vector<AnimatorStateSnapshot> _snapshots;
};

}
