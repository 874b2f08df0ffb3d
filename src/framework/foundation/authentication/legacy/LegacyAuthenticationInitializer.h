#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Authentication::Legacy {

/// Registers the older check, without refreshing it.
class LegacyAuthenticationInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
