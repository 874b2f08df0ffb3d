/*
 * Keeps the services in a locator that is never deleted; at engine stop it is emptied first, then
 * the services are released.
 */
#include "game/menu/DoughvaleServices.h"

#include "engine/core/StartHooks.h"

namespace Doughvale::Services {

REGISTER_HOOK(ENGINE_STOP, DoughvaleServices::Shutdown, -100);

void DoughvaleServices::Shutdown() { const ServiceLocator leaving = std::exchange(GetServices(), {}); }

ServiceLocator& DoughvaleServices::GetServices() {
    static auto* const s_services = new ServiceLocator;
    return *s_services;
}

}
