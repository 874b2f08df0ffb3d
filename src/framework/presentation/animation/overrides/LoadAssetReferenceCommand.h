/*
 * Turns the load of an asset reference into a command that can be undone. `Execute` starts the
 * load or joins one under way, and its end raises `Executed`, unless `Revert` or `Dispose` has
 * cleared the loading flag first.
 */
#pragma once

#include "framework/foundation/commands/ICommand.h"
#include "framework/presentation/animation/overrides/AssetReference.h"

namespace Kelto::Animations {

/// Loads an asset, and releases it when reverted. A failed load raises `Executed` too; a reverted one never does.
template <class T>
class LoadAssetReferenceCommand : public ICommand, public IAsyncCommand, public Tracked {
public:
    using Reference = std::shared_ptr<AssetReference<T>>;

    explicit LoadAssetReferenceCommand(Reference assetReference) : _assetReference(std::move(assetReference)) {
        RequireArgument(_assetReference, "assetReference");
    }

    const Reference& GetAssetReference() const { return _assetReference; }

    void Execute() override {
        // Set before the load is asked for, since a load that is already done may call back at
        // once.
        _isLoading = true;
        _assetReference->Load().WhenDone({this, &LoadAssetReferenceCommand::OnLoaded});
    }

    void Revert() override {
        Release();
        Reverted(*this);
    }

    virtual void Dispose() {
        Executed.Clear();
        Reverted.Clear();
        Release();
    }

private:
    void OnLoaded() {
        if (std::exchange(_isLoading, false)) Executed(*this);
    }

    void Release() {
        _isLoading = false;
        // A load still under way has no asset yet and is left to run, so another push of the same
        // reference can go on waiting for it.
        if (_assetReference->GetAsset()) _assetReference->Release();
    }

    Reference _assetReference;
    bool _isLoading = false;
};

}
