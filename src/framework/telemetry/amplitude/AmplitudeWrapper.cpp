/*
 * Holds the one configuration, telemetry service and set-up flag that the analytics code shares.
 * `Load` creates them and subscribes to the configuration, whose callbacks lead to
 * `InitializeSDK`, either on a server response or on an update without internet. From then on
 * `LogEvent` passes events to the client. `Reset` returns everything to the unloaded state, so
 * that a later `Load` starts afresh.
 */
#include "framework/telemetry/amplitude/AmplitudeWrapper.h"

#include "engine/core/Clock.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/telemetry/amplitude/AmplitudeConfiguration.h"
#include "framework/telemetry/amplitude/AmplitudeTelemetryService.h"
#include "framework/telemetry/amplitude/AnalyticsClient.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Analytics {

REGISTER_HOOK(ENGINE_STOP, AmplitudeWrapper::Reset);

void AmplitudeWrapper::Load() {
    if (s_Configuration) return;
    s_Service = std::make_shared<AmplitudeTelemetryService>();
    TelemetryServiceManager::Add(s_Service);
    s_Configuration = DynamicConfiguration::Create<AmplitudeConfiguration>();
    // Both handlers are attached, and `s_Service` and `s_Configuration` are assigned, before the
    // configuration loads. A callback raised during loading is therefore heard, finds the service,
    // and gets the existing configuration from `GetConfiguration` instead of starting a second
    // load.
    s_Configuration->Updated.Add(&AmplitudeWrapper::ConfigUpdated);
    s_Configuration->ServerResponseReceived.Add(&AmplitudeWrapper::OnServerResponseReceived);
    s_Configuration->Load();
}

const std::shared_ptr<AmplitudeConfiguration>& AmplitudeWrapper::GetConfiguration() {
    Load();
    return s_Configuration;
}

bool AmplitudeWrapper::IsSearchAdAttributesEnabled() { return GetConfiguration()->SearchAdAttributesEnabled; }

bool AmplitudeWrapper::IsDeviceAuthenticated() { return DynamicConfiguration::IsDeviceAuthenticated(); }

// Takes effect once until `Reset`. A configuration of another type or one that is not enabled
// leaves the flag unset, so a later callback can still set the client up.
void AmplitudeWrapper::InitializeSDK(DynamicConfiguration& configuration) {
    const auto* amplitude = dynamic_cast<const AmplitudeConfiguration*>(&configuration);
    if (!amplitude || !amplitude->Enabled || s_IsInitialized) return;
    // Must be set before the end of this method, because `UpdateUserProperties` returns early
    // while `IsInitialized` is false.
    s_IsInitialized = true;
    s_Service->SetEnabled(amplitude->TelemetryEnabled);

    const std::string& key = IsDeviceAuthenticated() ? amplitude->InternalDevApiKey : amplitude->ApiKey;
    Hashtable options;
    if (amplitude->TrackingOptions) {
        for (const auto& [name, value] : *amplitude->TrackingOptions)
            options[name] = value;
    }
    AnalyticsClient::SetTrackingOptions(options);
    AnalyticsClient::EnableCoppaControl();
    AnalyticsClient::TrackSessionEvents(amplitude->TrackSessionEvents);
    AnalyticsClient::Initialize(key, amplitude->UseId ? std::optional(Saving::KeltoUserData::Instance()->GetPrivateId())
                                                      : std::nullopt);
    AnalyticsClient::SetServerUrl(GetConfiguration()->ServerUrlOverride);
    AnalyticsClient::SetLogging(amplitude->DebugLogging);
    AnalyticsClient::SetUserPropertyOnce(InstallDateKey, Clock::UtcNow().ToString(DatePattern));
    AnalyticsClient::AddToUserProperty(SessionCountKey, 1);
    s_Service->UpdateUserProperties();
}

// The set-up comes first so that the client is ready, where the configuration enables it, when the
// service logs its queued first events.
void AmplitudeWrapper::OnServerResponseReceived(DynamicConfiguration& configuration) {
    InitializeSDK(configuration);
    s_Service->LogInitEvents();
}

// With internet access the set-up is left to `OnServerResponseReceived`, so that the client does
// not start on values the server is about to replace.
void AmplitudeWrapper::ConfigUpdated(DynamicConfiguration& configuration) {
    if (!KeltoInternetReachability::Instance()->IsInternetReachable()) InitializeSDK(configuration);
}

void AmplitudeWrapper::LogEvent(const std::string& eventName, const TelemetryParameters& eventProperties) {
    if (!s_IsInitialized) return;
    if (eventProperties.empty())
        AnalyticsClient::LogEvent(eventName);
    else
        AnalyticsClient::LogEvent(eventName, AmplitudeExtension::ToObjValue(eventProperties));
}

// The property cache is a static of its own and outlives the service, so it has to be emptied
// separately.
void AmplitudeWrapper::Reset() {
    if (s_Service) TelemetryServiceManager::DestroyService<AmplitudeTelemetryService>();
    s_Service.reset();
    s_Configuration.reset();
    s_IsInitialized = false;
    AmplitudeTelemetryService::GetUserPropertyCache().clear();
}

// The returned reference is valid only until the next call refills the table; a caller that needs
// the values for longer must copy them.
const Hashtable& AmplitudeExtension::ToObjValue(const TelemetryParameters& parameters) {
    static Hashtable table;
    table.clear();
    for (const auto& [key, value] : parameters)
        table[key] = value;
    return table;
}

}
