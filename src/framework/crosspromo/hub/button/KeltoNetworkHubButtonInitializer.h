#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::KeltoNetwork::Hub::Button {

class KeltoNetworkHubButtonSettings : public ModuleSettings {
public:
    static void Describe(Fields<KeltoNetworkHubButtonSettings>&) {}
};

/// Brings the hub button's manager up once the ad services are ready; the button then runs on real time.
class KeltoNetworkHubButtonInitializer : public ModuleInitializerWith<KeltoNetworkHubButtonSettings> {
public:
    static void Describe(Fields<KeltoNetworkHubButtonInitializer>&) {}

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
