#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto::Advertising {

class AdvertisementHelperSettings : public ModuleSettings {
public:
    static void Describe(Fields<AdvertisementHelperSettings>& fields);
};

/// Starts the advertisement framework, then the start-up modules of the ad services in their order. It also gives
/// the launch telemetry the play-time record, hears the settings area's advertisement switch, and starts counting the
/// minutes of play.
class AdvertisementHelperInitializer : public ModuleInitializerWith<AdvertisementHelperSettings> {
public:
    static void Describe(Fields<AdvertisementHelperInitializer>& fields);

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;

private:
    List _adServices;
};

}
