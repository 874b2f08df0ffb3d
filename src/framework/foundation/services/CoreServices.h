#pragma once

#include "framework/foundation/services/ServiceLocator.h"

namespace Kelto {

/// The process-wide services, by interface. A missing service is normal: its users skip the feature.
///
///     if (const auto localization = CoreServices::Get<ILocalizationService>()) ...
class CoreServices {
public:
    template <class T>
    static std::shared_ptr<T> Get() {
        return GetServices().Get<T>();
    }

    template <class T>
    static bool TryGet(std::shared_ptr<T>& result) {
        result = Get<T>();
        return result != nullptr;
    }

    /// Replaces the service of that type; null removes it.
    template <class T>
    static void Set(std::type_identity_t<std::shared_ptr<T>> service) {
        GetServices().Set<T>(std::move(service));
    }

    /// Lets go of every service, while the engine that they use is still there.
    static void Shutdown();

private:
    static ServiceLocator& GetServices();
};

}
