/*
 * Starts the analytics adapter as a module and connects search-ad attribution to it. Loading the
 * adapter starts its configuration, while the client itself may be set up later, when that
 * configuration arrives. If the setting allows it, a single listener is created that follows the
 * configuration's server responses until it is cleared. Attribution tokens given to that listener
 * go straight on to the telemetry facade.
 */
#include "framework/telemetry/amplitude/AmplitudeInitializer.h"

#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/amplitude/AmplitudeConfiguration.h"
#include "framework/telemetry/amplitude/AmplitudeWrapper.h"

namespace Kelto::Analytics {

REGISTER_TYPE(AmplitudeSettings, ModuleSettings);
REGISTER_TYPE(AmplitudeInitializer, ModuleInitializer);
REGISTER_TYPE(SearchAdAttributionDetailsListener, SingletonComponentBase);

void AmplitudeSettings::Describe(Fields<AmplitudeSettings>& fields) {
    fields.Optional("isSearchAdAttributionEnabled", &AmplitudeSettings::_isSearchAdAttributionEnabled);
}

// Reports success as soon as the adapter is loaded, without waiting for the client;
// `IsModuleInitialized` stays false until `AmplitudeWrapper` has set the client up.
void AmplitudeInitializer::InitializeModule() {
    AmplitudeWrapper::Load();
    if (GetSettings()->IsSearchAdAttributionEnabled() && SearchAdAttributionDetailsListener::IsInstanceNull())
        SearchAdAttributionDetailsListener::PrewarmInstance();
    OnSuccess();
}

bool AmplitudeInitializer::IsModuleInitialized() const { return AmplitudeWrapper::IsInitialized(); }

void SearchAdAttributionDetailsListener::Initialize() {
    SingletonComponent::Initialize();
    const auto& configuration = AmplitudeWrapper::GetConfiguration();
    if (!configuration) return;
    // A response that came before this listener existed gets the same call here as the handler
    // makes, because the subscription below only covers later responses.
    if (configuration->DidReceiveDataServerCallback()) AmplitudeWrapper::IsSearchAdAttributesEnabled();
    configuration->ServerResponseReceived.Add(this, &SearchAdAttributionDetailsListener::OnServerResponseReceived);
}

void SearchAdAttributionDetailsListener::Clear() {
    SingletonComponent::Clear();
    // Going away must not load the adapter again.
    if (!AmplitudeWrapper::IsLoaded()) return;
    if (const auto& configuration = AmplitudeWrapper::GetConfiguration())
        configuration->ServerResponseReceived.Remove(this,
                                                     &SearchAdAttributionDetailsListener::OnServerResponseReceived);
}

void SearchAdAttributionDetailsListener::OnServerResponseReceived(DynamicConfiguration&) {
    // The platform here has no search-ad attribution to switch.
    AmplitudeWrapper::IsSearchAdAttributesEnabled();
}

void SearchAdAttributionDetailsListener::AttributionTokenReceived(const std::string& token) {
    KeltoTelemetry::AttributionTokenReceived(token);
}

}
