/*
 * Registers the hub button's module types, starts the button manager on unscaled time and reports
 * success at once, even when an offline start leaves IsModuleInitialized returning false.
 */
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonInitializer.h"

#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonManager.h"

namespace Kelto::KeltoNetwork::Hub::Button {

REGISTER_TYPE(KeltoNetworkHubButtonSettings, ModuleSettings);
REGISTER_TYPE(KeltoNetworkHubButtonInitializer, ModuleInitializer);

void KeltoNetworkHubButtonInitializer::InitializeModule() {
    KeltoNetworkHubButtonManager::Instance()->Initialize(true);
    OnSuccess();
}

bool KeltoNetworkHubButtonInitializer::IsModuleInitialized() const {
    return KeltoNetworkHubButtonManager::IsInitialized();
}

}
