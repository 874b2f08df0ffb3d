#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Baking {

class BakingSettings : public ModuleSettings {};

/// The recipe engine's start-up module: it registers the special orders as the orders service, so that a recipe
/// always finds one. The game may register its own in their place later.
class BakingInitializer : public ModuleInitializerWith<BakingSettings> {
protected:
    void InitializeModule() override;
    /// Whichever orders service is registered.
    bool IsModuleInitialized() const override;
};

}
