/*
 * Supplies the whole-controller case of the override stack. The base class loads the assets and
 * decides when to bind or unbind them; the code here only says which command does the binding.
 */
#pragma once

#include "framework/foundation/commands/SetValueCommand.h"
#include "framework/presentation/animation/overrides/AnimatorOverrides.h"

namespace Kelto::Animations {

using RuntimeAnimatorControllerReference = AssetReference<AnimatorController>;

class SetRuntimeAnimatorControllerCommand : public SetValueCommand<Ref<Animator>, std::shared_ptr<AnimatorController>> {
public:
    using SetValueCommand::SetValueCommand;

protected:
    std::shared_ptr<AnimatorController> GetValue(const Ref<Animator>& receiver) const override;
    void SetValue(const Ref<Animator>& receiver, const std::shared_ptr<AnimatorController>& value) override;
};

/// Swaps the whole controller of an animator.
class AnimatorControllerOverrides : public AnimatorOverrides<AnimatorController> {
protected:
    // `Bind` calls this only for a load that has succeeded, so `asset` is not null there.
    std::shared_ptr<ICommand> CreateBindingCommand(const std::shared_ptr<AnimatorController>& asset) override;
};

}
