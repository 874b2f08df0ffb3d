/*
 * Provides bundles and the assets inside them, finishing each request before returning.
 * SyncBundleProvider wraps a loaded file in a resource object, which then travels as a dependency
 * to SyncBundledAssetProvider. That one unwraps the bundle and loads from it by name. Both report
 * through ProvideHandle::Complete, so the caller reads the result, status and error from the
 * handle.
 */
#include "framework/audio/addressables/SyncProviders.h"

#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Addressables {

bool SyncBundleProvider::SyncAssetBundleResource::Start(const ResourceLocation& location) {
    _assetBundle = AssetBundle::LoadFromFile(location.InternalId);
    if (!_assetBundle) Log::Error("the bundle failed {}", location.InternalId);
    return _assetBundle != nullptr;
}

void SyncBundleProvider::SyncAssetBundleResource::Unload() {
    // The field is emptied before the unload, so a second call finds nothing to do.
    if (_assetBundle) std::exchange(_assetBundle, nullptr)->Unload(true);
}

void SyncBundleProvider::Provide(ProvideHandle& provideHandle) const {
    auto resource = std::make_shared<SyncAssetBundleResource>();
    const bool loaded = resource->Start(provideHandle.GetLocation());
    // The conversion to the interface pointer matters: any_cast matches the exact stored type, so
    // a pointer to the concrete class would not be recognised by the code that reads the result.
    provideHandle.Complete(std::shared_ptr<IAssetBundleResource>(resource), loaded, std::nullopt);
}

void SyncBundleProvider::Release(const ResourceLocation* location,
                                 const std::shared_ptr<IAssetBundleResource>& asset) const {
    if (!location) throw ArgumentNullError("location");
    if (!asset) {
        Log::Warning("Releasing null asset bundle from location {}.  This is an indication that the bundle failed to "
                     "load.",
                     location->ToString());
        return;
    }
    if (const auto resource = std::dynamic_pointer_cast<SyncAssetBundleResource>(asset)) resource->Unload();
}

std::shared_ptr<AssetBundle>
SyncBundledAssetProvider::InternalOp::LoadBundleFromDependecies(const std::vector<std::any>& results) {
    std::shared_ptr<AssetBundle> bundle;
    for (const std::any& result : results) {
        const auto* resource = std::any_cast<std::shared_ptr<IAssetBundleResource>>(&result);
        if (!resource || !*resource) continue;
        const std::shared_ptr<AssetBundle> found = (*resource)->GetAssetBundle();
        // A resource without a bundle leaves this null, so the next one can fill it: from null, A,
        // B the result is A.
        if (!bundle) bundle = found;
    }
    return bundle;
}

void SyncBundledAssetProvider::InternalOp::Start(ProvideHandle& provideHandle) const {
    const RequestedType& type = provideHandle.GetType();
    const std::vector<std::any> dependencies = provideHandle.GetDependencies();
    const std::shared_ptr<AssetBundle> bundle = LoadBundleFromDependecies(dependencies);
    if (!bundle) {
        // This is the one failure that carries an error text. A name not found in the bundle
        // completes with a false status and no error.
        provideHandle.Complete(
            {}, false, "Unable to load dependent bundle from location " + provideHandle.GetLocation().ToString());
        return;
    }
    const std::string& name = provideHandle.GetLocation().InternalId;
    if (type.Shape != RequestedType::eShape::SINGLE) {
        ProvideHandle::Assets assets = bundle->LoadAssetWithSubAssets(name, type.Element);
        // Must be read before the move below empties the vector.
        const bool found = !assets.empty();
        provideHandle.Complete(std::move(assets), found, std::nullopt);
        return;
    }
    // Kept as a pointer to the base Asset, the type the caller casts the result back to.
    std::shared_ptr<Asset> asset = bundle->LoadAsset(name, type.Element);
    const bool found = asset != nullptr;
    provideHandle.Complete(std::move(asset), found, std::nullopt);
}

}
