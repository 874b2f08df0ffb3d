/*
 * Start-up puts the orders manager into CoreServices before calling its Initialize, so that code
 * reached from there can already look the service up, and reports success once both calls have
 * returned.
 */
#include "game/recipe/BakingInitializer.h"

#include "framework/foundation/services/CoreServices.h"
#include "game/menu/orders/SpecialOrder.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingSettings, ModuleSettings);
REGISTER_TYPE(BakingInitializer, ModuleInitializer);

void BakingInitializer::InitializeModule() {
    const std::shared_ptr<IBakingOrdersService> orders = std::make_shared<SpecialOrderManager>();
    CoreServices::Set<IBakingOrdersService>(orders);
    orders->Initialize();
    OnSuccess();
}

bool BakingInitializer::IsModuleInitialized() const { return CoreServices::Get<IBakingOrdersService>() != nullptr; }

}
