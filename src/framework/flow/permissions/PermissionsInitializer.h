#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

/// Registers the `IPermissionsService`. The hardware module reads it, so this one runs first.
class PermissionsInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
