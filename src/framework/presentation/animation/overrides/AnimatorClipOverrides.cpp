/*
 * Replaces animation clips on an animator through a command. On creation the component wraps the
 * animator's controller in an override controller of its own; a command is then built from an
 * asset's bindings and applies them to that wrapper.
 */
#include "framework/presentation/animation/overrides/AnimatorClipOverrides.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorClipOverridesAsset, Asset);
REGISTER_TYPE(AnimatorClipOverrides, Component);

// A null result can mean that the clip is not listed or that it is listed without a replacement.
std::shared_ptr<AnimationClip> AnimationClipBindingList::GetValue(const std::shared_ptr<AnimationClip>& key) const {
    RequireArgument(key, "key");
    const auto found = std::ranges::find(*this, key, &OverrideController::Pair::first);
    return found == end() ? nullptr : found->second;
}

void AnimatorClipOverridesAsset::Describe(Fields<AnimatorClipOverridesAsset>& fields) {
    fields.Optional("controller", &AnimatorClipOverridesAsset::_controller);
    fields.Optional("isAdditive", &AnimatorClipOverridesAsset::_isAdditive);
}

AnimationClipBindingList
SetAnimationClipBindingsCommand::GetValue(const std::shared_ptr<OverrideController>& receiver) const {
    RequireArgument(receiver, "receiver");
    return AnimationClipBindingList(receiver->GetOverrides());
}

void SetAnimationClipBindingsCommand::SetValue(const std::shared_ptr<OverrideController>& receiver,
                                               const AnimationClipBindingList& value) {
    RequireArgument(receiver, "receiver");
    receiver->ApplyOverrides(value);
}

// An additive asset keeps current replacements where it has none itself. If it maps A to X and B
// to nothing, while the controller maps B to Y, the result is A to X and B to Y. Otherwise B stays
// without a replacement.
AnimationClipBindingList
AnimatorClipOverrides::CreateBindings(const std::shared_ptr<OverrideController>& controller,
                                      const std::shared_ptr<AnimatorClipOverridesAsset>& asset) {
    RequireArgument(controller, "controller");
    RequireArgument(asset, "asset");
    // An asset without a controller yields an empty list, not an error.
    if (!asset->GetController()) return {};
    AnimationClipBindingList bindings(asset->GetController()->GetOverrides());
    if (!asset->IsAdditive()) return bindings;

    const AnimationClipBindingList current(controller->GetOverrides());
    for (auto& [baseClip, replacement] : bindings)
        if (!replacement) replacement = current.GetValue(baseClip);
    return bindings;
}

void AnimatorClipOverrides::WhenCreated() {
    if (!_animator || !_animator->GetController()) return;
    // The new wrapper takes the overrides, so they are not applied to the controller it was made
    // from.
    _controller = std::make_shared<OverrideController>(_animator->GetController());
    _animator->SetController(_controller);
}

std::shared_ptr<ICommand>
AnimatorClipOverrides::CreateBindingCommand(const std::shared_ptr<AnimatorClipOverridesAsset>& asset) {
    // The bindings are worked out now, not when the command runs, so an additive asset is merged
    // with the overrides in force at this moment.
    return std::make_shared<SetAnimationClipBindingsCommand>(_controller, CreateBindings(_controller, asset));
}

}
