#pragma once

#include "framework/data/configuration/ConfigurationsSettings.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

/// Starts the configuration server's client and the general configuration.
class ConfigurationsInitializer : public ModuleInitializerWith<ConfigurationsSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
