/*
 * Swaps an animator's controller through a command that can be undone. The component wraps each
 * loaded controller in a new command aimed at its animator; the command reads the present
 * controller through `GetValue` and puts one in place through `SetValue`.
 */
#include "framework/presentation/animation/overrides/AnimatorControllerOverrides.h"

namespace Kelto::Animations {

REGISTER_TYPE(AnimatorControllerOverrides, Component);

std::shared_ptr<AnimatorController> SetRuntimeAnimatorControllerCommand::GetValue(const Ref<Animator>& receiver) const {
    RequireArgument(receiver, "receiver");
    return receiver->GetController();
}

void SetRuntimeAnimatorControllerCommand::SetValue(const Ref<Animator>& receiver,
                                                   const std::shared_ptr<AnimatorController>& value) {
    RequireArgument(receiver, "receiver");
    receiver->SetController(value);
}

std::shared_ptr<ICommand>
AnimatorControllerOverrides::CreateBindingCommand(const std::shared_ptr<AnimatorController>& asset) {
    return std::make_shared<SetRuntimeAnimatorControllerCommand>(_animator, asset);
}

}
