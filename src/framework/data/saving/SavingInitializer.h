#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Saving {

/// Loads the save manager, so that later modules can read their saved values.
class SavingInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
