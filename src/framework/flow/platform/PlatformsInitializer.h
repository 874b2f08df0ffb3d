#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Platforms {

/// Registers the `IApplicationService`, the `IPlatformService` and the store's `IDistributionService`.
class PlatformsInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
