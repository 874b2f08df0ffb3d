#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Base of a settings asset that exists once. `T` names its resource in a constant `ResourcePath`.
template <class T>
class ScriptableSingleton : public Asset {
public:
    /// Null while the resource is missing; each call tries again.
    static std::shared_ptr<T> Instance() {
        if (IsInstanceNull()) GetSlot() = Resources::Load<T>(GetResourcePath());
        return GetSlot();
    }

    static bool IsInstanceNull() { return !GetSlot(); }

    static std::string GetResourcePath() {
        constexpr std::string_view path = T::ResourcePath;
        static_assert(!path.empty(), "Invalid path (empty/null).");
        return std::string(path.substr(path.starts_with('/') ? 1 : 0));
    }

private:
    /// Never freed: what the asset holds must not be released after the engine has stopped.
    static std::shared_ptr<T>& GetSlot() {
        static auto* const s_instance = new std::shared_ptr<T>;
        return *s_instance;
    }
};

}
