#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::PromoVideos {

class PromotionalSettings : public ModuleSettings {};

/// Makes the promotional-video service, which loads its configuration, and registers it.
class PromotionalInitializer : public ModuleInitializerWith<PromotionalSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return true; }
};

}
