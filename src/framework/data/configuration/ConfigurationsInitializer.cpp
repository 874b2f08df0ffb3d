#include "framework/data/configuration/ConfigurationsInitializer.h"

#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto {

REGISTER_TYPE(ConfigurationsInitializer, ModuleInitializer);

void ConfigurationsInitializer::InitializeModule() {
    const auto settings = GetSettings();
    if (!settings->HasAppKeys()) {
        Vevazez::LogError("No app keys found. Ensure the ConfigurationsSettings exists and contains app keys for the "
                          "current platform.");
        return OnFailure();
    }
    DataServerClient::SetOffline(settings->IsOffline());
    DataServerClient::Instance()->Initialize(*settings, DataServerCallbackMode::Single);
    ConfigurationManager::Instance()->Initialize();
    OnSuccess();
}

bool ConfigurationsInitializer::IsModuleInitialized() const {
    return !DataServerClient::IsInstanceNull() && !ConfigurationManager::IsInstanceNull();
}

}
