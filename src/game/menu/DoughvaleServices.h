#pragma once

#include "framework/foundation/services/ServiceLocator.h"

namespace Doughvale::Services {

/// The game's own services, found by type. Only the progression service lives here; the rest of the app reaches the
/// orders through `CoreServices`.
class DoughvaleServices {
public:
    /// None until the game's start-up has registered it.
    template <class T>
    static std::shared_ptr<T> Get() {
        return GetServices().Get<T>();
    }
    template <class T>
    static void Set(std::type_identity_t<std::shared_ptr<T>> service) {
        GetServices().Set<T>(std::move(service));
    }

    /// Lets go of the services when the engine stops, while what they use is still there.
    static void Shutdown();

private:
    static ServiceLocator& GetServices();
};

}

namespace Doughvale {
using namespace Doughvale::Services;
}
