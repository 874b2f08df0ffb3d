/*
 * Connects configurations to telemetry and then starts KeltoTelemetry, reporting success in the
 * same call.
 */
#include "framework/telemetry/AnalyticsInitializer.h"

#include "framework/data/configuration/DynamicConfiguration.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Analytics {

namespace {

// DynamicConfiguration knows only the IUserProperties interface; this adapter carries its
// properties on to KeltoTelemetry.
class ConfigurationsUserProperties : public IUserProperties {
public:
    void Set(const std::string& key, const std::string& value) override { KeltoTelemetry::SetUserProperty(key, value); }
};

}

REGISTER_TYPE(AnalyticsSettings, ModuleSettings);
REGISTER_TYPE(AnalyticsInitializer, ModuleInitializer);

void AnalyticsSettings::Describe(Fields<AnalyticsSettings>& fields) {
    fields.Optional("isSearchAdAttributionEnabled", &AnalyticsSettings::_isSearchAdAttributionEnabled);
    fields.Optional("consolePath", &AnalyticsSettings::_consolePath);
}

void AnalyticsInitializer::InitializeModule() {
    // Set before Initialize(), which may load the telemetry configuration, so that properties
    // reported during that load already have somewhere to go.
    DynamicConfiguration::SetUserProperties(std::make_shared<ConfigurationsUserProperties>());
    KeltoTelemetry::Initialize();
    OnSuccess();
}

}
