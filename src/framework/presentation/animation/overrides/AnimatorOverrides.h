#pragma once

#include "engine/animation/Animator.h"
#include "framework/foundation/commands/CommandInvoker.h"
#include "framework/presentation/animation/overrides/LoadAssetReferenceCommand.h"

namespace Kelto::Animations {

/// A stack of assets of type `T` that are loaded and bound to an animator; a pop undoes exactly its own push.
template <class T>
class AnimatorOverrides : public Component {
public:
    using Reference = std::shared_ptr<AssetReference<T>>;

    template <class Concrete>
    static void Describe(Fields<Concrete>& fields) {
        fields.Optional("animator", &AnimatorOverrides::_animator);
    }

    /// An asset that is loaded already is bound within the call, unless an earlier push is still loading.
    void PushOverrides(Reference reference) {
        RequireArgument(reference, "reference");
        const auto command = std::make_shared<LoadCommand>(reference);
        command->Executed.Add(this, &AnimatorOverrides::OnLoaded);
        command->Reverted.Add(this, &AnimatorOverrides::OnUnloaded);
        _pushes.push_back({command});
        _addressableCommands.Execute(command);
    }

    /// Gives the reference that was pushed last; none when there is none.
    Reference PopOverrides() {
        if (!_addressableCommands.HasPrevious()) return nullptr;
        return std::static_pointer_cast<LoadCommand>(_addressableCommands.RevertPrevious())->GetAssetReference();
    }

    void Clear() {
        while (PopOverrides()) {
        }
    }

protected:
    virtual std::shared_ptr<ICommand> CreateBindingCommand(const std::shared_ptr<T>& asset) = 0;

    Ref<Animator> _animator;

private:
    using LoadCommand = LoadAssetReferenceCommand<T>;

    struct Push {
        std::shared_ptr<LoadCommand> Load;
        /// Kept from the end of the load until the binding.
        std::shared_ptr<T> Loaded = {};
        bool IsLoadOver = false;
        bool IsBound = false;
    };

    /// Binds in the order of the pushes, so that the two histories unwind together.
    void OnLoaded(IAsyncCommand& command) {
        for (Push& push : _pushes) {
            if (push.Load.get() == &command) {
                push.IsLoadOver = true;
                push.Loaded = push.Load->GetAssetReference()->GetAsset();
            }
        }
        for (Push& push : _pushes) {
            if (!push.IsLoadOver) break;
            if (push.Loaded) Bind(push);
        }
    }

    void Bind(Push& push) {
        _bindingCommands.Execute(CreateBindingCommand(std::exchange(push.Loaded, nullptr)));
        push.IsBound = true;
        const Reference previous = std::exchange(_boundReference, push.Load->GetAssetReference());
        if (previous && previous != _boundReference && previous->GetAsset()) previous->Release();
    }

    void OnUnloaded(IAsyncCommand&) {
        if (_pushes.back().IsBound) _bindingCommands.RevertPrevious();
        _pushes.pop_back();
    }

    CommandInvoker _addressableCommands;
    CommandInvoker _bindingCommands;
    std::vector<Push> _pushes;
    Reference _boundReference;
};

}
