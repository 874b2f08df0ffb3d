#pragma once

#include "engine/resources/Resources.h"
#include "framework/foundation/Kelto.h"

#include <string>
#include <unordered_map>

namespace Kelto {

/// Loads addressable assets within the call, and holds each until its key is released.
class SyncAddressables {
public:
    /// Runs by itself once the first scene has loaded. Loading before that throws `InvalidOperationError`.
    static void Initialize() { s_isReady = true; }
    static bool IsReady() { return s_isReady; }

    /// A failed load is logged and gives none, also on later calls until the key is released.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& key) {
        return std::dynamic_pointer_cast<T>(Load(key, WantedType::Of<T>()));
    }
    static void Release(const std::string& key) { s_handlesByKey.erase(key); }

private:
    static std::shared_ptr<Asset> Load(const std::string& key, const WantedType& type);

    static inline std::unordered_map<std::string, std::shared_ptr<Asset>> s_handlesByKey;
    static inline bool s_isReady = false;
};

}
