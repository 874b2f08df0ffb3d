#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Saving {

class CloudSettings : public ModuleSettings {};

/// Starts cloud saving. It never counts as initialized, so no module can list it as a dependency.
class CloudInitializer : public ModuleInitializerWith<CloudSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return false; }
};

}
