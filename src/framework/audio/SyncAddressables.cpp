/*
 * Loads resources by key within the call and keeps the outcome in a map shared by all callers, so
 * a repeated request is answered from there.
 */
#include "framework/audio/SyncAddressables.h"

namespace Kelto {

REGISTER_HOOK(AFTER_FIRST_SCENE, SyncAddressables::Initialize);

std::shared_ptr<Asset> SyncAddressables::Load(const std::string& key, const WantedType& type) {
    if (!s_isReady) throw InvalidOperationError("SyncAddressables is not yet initialized.");
    if (const auto known = s_handlesByKey.find(key); known != s_handlesByKey.end()) return known->second;

    std::shared_ptr<Asset> asset;
    Guarded("SyncAddressables", [&] {
        asset = Resources::LoadAsset(key, type);
        if (!asset) throw ArgumentError("No asset has the address \"" + key + "\".", "key");
    });
    // Stores null after a failure too, which keeps later calls from trying again until Release.
    return s_handlesByKey[key] = asset;
}

}
