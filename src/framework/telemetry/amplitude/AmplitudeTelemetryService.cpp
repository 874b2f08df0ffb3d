/*
 * Presents the analytics client as a telemetry service with its own event filter and user property
 * cache. Plain properties are set and removed in the cache only, and the whole cache is sent when
 * properties are updated, which happens before each event. Added and appended properties bypass
 * the cache and go directly to the client. The filter lists come from the configuration held by
 * `AmplitudeWrapper`.
 */
#include "framework/telemetry/amplitude/AmplitudeTelemetryService.h"

#include "framework/telemetry/amplitude/AmplitudeConfiguration.h"
#include "framework/telemetry/amplitude/AmplitudeWrapper.h"
#include "framework/telemetry/amplitude/AnalyticsClient.h"

namespace Kelto::Analytics {

OrderedMap<std::string, std::string>& AmplitudeTelemetryService::GetUserPropertyCache() {
    static OrderedMap<std::string, std::string> cache;
    return cache;
}

// The service starts disabled; `AmplitudeWrapper::InitializeSDK` later calls `SetEnabled` with the
// configured value. The base set-up is skipped if it has already run.
void AmplitudeTelemetryService::Initialize(const std::string& saveManagerKey) {
    Enabled = false;
    if (!IsInitialized) TelemetryService::Initialize(saveManagerKey);
}

void AmplitudeTelemetryService::RemoveUserProperty(const std::string& key) {
    if (!key.empty()) GetUserPropertyCache().erase(key);
}

void AmplitudeTelemetryService::SetUserProperty(const std::string& key, const std::string& value) {
    if (!key.empty()) GetUserPropertyCache()[key] = value;
}

void AmplitudeTelemetryService::AddUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    AnalyticsClient::AddToUserProperty(key, AmplitudeExtension::ToObjValue(parameters));
}

void AmplitudeTelemetryService::AppendUserProperty(const std::string& key, const TelemetryParameters& parameters) {
    AnalyticsClient::AppendToUserProperty(key, AmplitudeExtension::ToObjValue(parameters));
}

// Before the client is set up this does nothing and the cache keeps its values; `InitializeSDK`
// calls it again as its last step, so properties set early still get sent.
void AmplitudeTelemetryService::UpdateUserProperties() {
    if (!AmplitudeWrapper::IsInitialized()) return;
    Hashtable properties;
    for (const auto& [key, value] : GetUserPropertyCache())
        properties[key] = value;
    AnalyticsClient::SetUserProperties(properties);
}

bool AmplitudeTelemetryService::IsEventAllowed(const std::string& eventName) const {
    const auto& configuration = AmplitudeWrapper::GetConfiguration();
    return configuration && IsEventListed(eventName, configuration->TelemetryWhitelist);
}

bool AmplitudeTelemetryService::IsEventBlocked(const std::string& eventName) const {
    const auto& configuration = AmplitudeWrapper::GetConfiguration();
    return configuration && IsEventListed(eventName, configuration->TelemetryBlacklist);
}

// The blacklist wins: a name on both lists is refused. Without a configuration `IsEventAllowed` is
// false, so nothing passes.
bool AmplitudeTelemetryService::CanLogEvent(const std::string& eventName) const {
    return IsEventAllowed(eventName) && !IsEventBlocked(eventName);
}

void AmplitudeTelemetryService::LogEvent(const std::string& eventName, const TelemetryParameters& parameters) {
    UpdateUserProperties();
    AmplitudeWrapper::LogEvent(eventName, parameters);
}

}
