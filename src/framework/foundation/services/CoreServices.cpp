/*
 * Holds the process-wide locator, which is made on first use and never freed.
 */
#include "framework/foundation/services/CoreServices.h"

#include "engine/core/StartHooks.h"

namespace Kelto {

REGISTER_HOOK(ENGINE_STOP, CoreServices::Shutdown, -100);

// Lookups made by departing services meet an empty table.
void CoreServices::Shutdown() { const ServiceLocator leaving = std::exchange(GetServices(), {}); }

ServiceLocator& CoreServices::GetServices() {
    static auto* const s_services = new ServiceLocator;
    return *s_services;
}

}
