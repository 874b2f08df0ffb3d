#pragma once

#include "engine/animation/OverrideController.h"
#include "framework/foundation/commands/SetValueCommand.h"
#include "framework/presentation/animation/overrides/AnimatorOverrides.h"

namespace Kelto::Animations {

/// Base clips, each with its replacement or none.
class AnimationClipBindingList : public std::vector<OverrideController::Pair> {
public:
    AnimationClipBindingList() = default;
    explicit AnimationClipBindingList(vector pairs) : vector(std::move(pairs)) {}

    std::shared_ptr<AnimationClip> GetValue(const std::shared_ptr<AnimationClip>& key) const;
};

/// A set of replacement clips. An additive one leaves the clips that it does not name as they are; any other puts
/// their base clips back.
class AnimatorClipOverridesAsset : public Asset {
public:
    static void Describe(Fields<AnimatorClipOverridesAsset>& fields);

    const std::shared_ptr<OverrideController>& GetController() const { return _controller; }
    bool IsAdditive() const { return _isAdditive; }

private:
    std::shared_ptr<OverrideController> _controller;
    bool _isAdditive = false;
};

using AnimatorClipOverridesAssetReference = AssetReference<AnimatorClipOverridesAsset>;

class SetAnimationClipBindingsCommand
    : public SetValueCommand<std::shared_ptr<OverrideController>, AnimationClipBindingList> {
public:
    using SetValueCommand::SetValueCommand;

protected:
    AnimationClipBindingList GetValue(const std::shared_ptr<OverrideController>& receiver) const override;
    void SetValue(const std::shared_ptr<OverrideController>& receiver, const AnimationClipBindingList& value) override;
};

/// Replaces clips of an animator's controller.
class AnimatorClipOverrides : public AnimatorOverrides<AnimatorClipOverridesAsset> {
public:
    static AnimationClipBindingList CreateBindings(const std::shared_ptr<OverrideController>& controller,
                                                   const std::shared_ptr<AnimatorClipOverridesAsset>& asset);

protected:
    void WhenCreated() override;
    std::shared_ptr<ICommand> CreateBindingCommand(const std::shared_ptr<AnimatorClipOverridesAsset>& asset) override;

private:
    std::shared_ptr<OverrideController> _controller;
};

}
