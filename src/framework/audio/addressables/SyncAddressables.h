#pragma once

#include "framework/audio/addressables/SyncProviders.h"

#include <string>
#include <unordered_map>

namespace Kelto {

/// Loads addressable assets within the call, and holds each until its key is released. A key that the catalogue
/// places in a bundle comes through the two providers that finish at once; any other is a built-in resource.
class SyncAddressables {
public:
    /// Runs by itself once the first scene has loaded. Loading before that throws `InvalidOperationError`.
    static void Initialize() { s_isReady = true; }
    static bool IsReady() { return s_isReady; }

    /// Places a key in a bundle: the location names the asset, its dependencies the bundle files.
    static void AddLocation(const std::string& key, std::shared_ptr<Addressables::ResourceLocation> location) {
        s_catalogue[key] = std::move(location);
    }

    static bool HasLocation(const std::string& key) { return s_catalogue.contains(key); }

    /// A failed load is logged and gives none, also on later calls until the key is released.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& key) {
        const auto* assets = Load(key, {WantedType::Of<T>()});
        return assets && !assets->empty() ? std::dynamic_pointer_cast<T>(assets->front()) : nullptr;
    }
    /// All the assets of this type that the asset of this key holds, itself among them.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAssets(const std::string& key) {
        std::vector<std::shared_ptr<T>> found;
        if (const auto* assets = Load(key, {WantedType::Of<T>(), Addressables::RequestedType::eShape::ARRAY}))
            for (const auto& asset : *assets)
                if (auto typed = std::dynamic_pointer_cast<T>(asset)) found.push_back(std::move(typed));
        return found;
    }
    static void Release(const std::string& key);

private:
    struct Handle {
        Addressables::ProvideHandle::Assets Result;
        std::vector<std::pair<std::shared_ptr<Addressables::ResourceLocation>,
                              std::shared_ptr<Addressables::IAssetBundleResource>>>
            Bundles;
    };

    static const Addressables::ProvideHandle::Assets* Load(const std::string& key,
                                                           const Addressables::RequestedType& type);
    /// Records the bundles in the handle before anything can fail, so that releasing the key lets go of them.
    static void LoadFromBundles(const Addressables::ResourceLocation& location, const Addressables::RequestedType& type,
                                Handle& handle);

    static inline std::unordered_map<std::string, Handle> s_handlesByKey;
    static inline std::unordered_map<std::string, std::shared_ptr<Addressables::ResourceLocation>> s_catalogue;
    static inline bool s_isReady = false;
};

}
