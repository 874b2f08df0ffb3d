/*
 * Resolves a key to its assets and keeps them, with the bundles they came from, in one handle per
 * key. Load looks in the handles first, then in the catalogue, then among the built-in resources.
 * LoadFromBundles runs the bundle provider for each dependency and passes the results to the asset
 * provider. Release undoes this for one key.
 */
#include "framework/audio/addressables/SyncAddressables.h"

namespace Kelto {

using namespace Addressables;

REGISTER_HOOK(AFTER_FIRST_SCENE, SyncAddressables::Initialize);

const ProvideHandle::Assets* SyncAddressables::Load(const std::string& key, const RequestedType& type) {
    if (key.empty()) throw ArgumentNullError("key");
    if (!s_isReady) throw InvalidOperationError("SyncAddressables is not yet initialized.");
    if (const auto known = s_handlesByKey.find(key); known != s_handlesByKey.end()) return &known->second.Result;

    // Lives outside the guarded block, so bundles recorded before a failure still reach the map.
    Handle handle;
    Guarded("SyncAddressables", [&] {
        if (const auto location = s_catalogue.find(key); location != s_catalogue.end()) {
            LoadFromBundles(*location->second, type, handle);
        } else if (std::shared_ptr<Asset> asset = Resources::LoadAsset(key, type.Element)) {
            handle.Result.push_back(std::move(asset));
        }
        if (handle.Result.empty()) throw ArgumentError("No asset has the address \"" + key + "\".", "key");
    });
    // An unordered_map does not move its elements when it grows, so the returned pointer holds
    // until Release erases the key.
    return &(s_handlesByKey[key] = std::move(handle)).Result;
}

void SyncAddressables::LoadFromBundles(const ResourceLocation& location, const RequestedType& type, Handle& handle) {
    std::vector<std::any> dependencies;
    for (const auto& dependency : location.Dependencies) {
        ProvideHandle bundle(*dependency, {WantedType::Of<Asset>()});
        SyncBundleProvider().Provide(bundle);
        const auto resource = std::any_cast<std::shared_ptr<IAssetBundleResource>>(bundle.GetResult());
        // A failed bundle is recorded as null, and Release later passes that null on to the
        // provider.
        handle.Bundles.emplace_back(dependency, bundle.Succeeded() ? resource : nullptr);
        dependencies.push_back(resource);
    }
    ProvideHandle asset(location, type, std::move(dependencies));
    SyncBundledAssetProvider().Provide(asset);
    if (asset.GetError()) throw InvalidOperationError(*asset.GetError());
    // A single request yields one pointer and an array request a vector, so just one of these two
    // casts can match.
    if (const auto* single = std::any_cast<std::shared_ptr<Asset>>(&asset.GetResult()); single && *single)
        handle.Result.push_back(*single);
    if (const auto* many = std::any_cast<ProvideHandle::Assets>(&asset.GetResult())) handle.Result = *many;
}

void SyncAddressables::Release(const std::string& key) {
    if (key.empty()) throw ArgumentNullError("key");
    const auto found = s_handlesByKey.find(key);
    if (found == s_handlesByKey.end()) return;
    // The bundles must be released before the erase, which destroys the list being walked.
    for (const auto& [location, resource] : found->second.Bundles)
        SyncBundleProvider().Release(location.get(), resource);
    s_handlesByKey.erase(found);
}

}
