/*
 * Records what each layer of an animator plays and starts it again later; the stack keeps one
 * snapshot for each recording.
 */
#include "framework/presentation/animation/AnimatorStateSnapshot.h"

#include "engine/animation/Animator.h"

namespace Kelto::Animations {

void AnimatorStateSnapshot::Record(Ref<Animator> animator) {
    RequireArgument(animator, "animator");
    // Appends, so a layer's number is its index only in a fresh snapshot, which the stack makes
    // each time.
    for (int layer = 0; layer < animator->GetLayerCount(); ++layer)
        _states.push_back(animator->GetCurrentStateInfo(layer));
}

void AnimatorStateSnapshot::Restore(Ref<Animator> animator) const {
    RequireArgument(animator, "animator");
    // Stops at the smaller count: with three layers recorded and two present, layers 0 and 1 are
    // restored.
    for (int layer = 0; layer < animator->GetLayerCount() && layer < std::ssize(_states); ++layer)
        animator->Play(_states[layer].FullPathHash, layer, _states[layer].NormalizedTime);
}

AnimatorStateSnapshotStack::AnimatorStateSnapshotStack(Ref<Animator> animator) : _animator(animator) {
    RequireArgument(animator, "animator");
}

void AnimatorStateSnapshotStack::RecordState() {
    if (_animator) _snapshots.emplace_back().Record(_animator);
}

bool AnimatorStateSnapshotStack::RestoreState() {
    if (!_animator || _snapshots.empty()) return false;
    _snapshots.back().Restore(_animator);
    _snapshots.pop_back();
    return true;
}

}
