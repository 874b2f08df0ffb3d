#pragma once

#include "framework/foundation/collections/JsonValue.h"
#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::Analytics {

class AmplitudeConfiguration;
class AmplitudeTelemetryService;

/// Ties the analytics service's configuration and telemetry service to its client. Online, the client waits for the
/// configuration server's answer; offline the cached or built-in document sets it up as soon as it loads.
class AmplitudeWrapper {
public:
    static constexpr const char* InstallDateKey = "INSTALL_DATE";
    static constexpr const char* SessionCountKey = "TOTAL_NB_SESSIONS";
    static constexpr const char* DatePattern = "dd/MM/yyyy";

    /// Once while there is no configuration.
    static void Load();
    static const std::shared_ptr<AmplitudeConfiguration>& GetConfiguration();
    /// Whether `Load` has run, without running it.
    static bool IsLoaded() { return s_Configuration != nullptr; }
    static const std::shared_ptr<AmplitudeTelemetryService>& GetService() { return s_Service; }
    static bool IsInitialized() { return s_IsInitialized; }
    static bool IsSearchAdAttributesEnabled();
    static bool IsDeviceAuthenticated();

    static void InitializeSDK(DynamicConfiguration& configuration);
    static void OnServerResponseReceived(DynamicConfiguration& configuration);
    static void ConfigUpdated(DynamicConfiguration& configuration);

    static void LogEvent(const std::string& eventName, const TelemetryParameters& eventProperties);

    /// Forgets the configuration, the service and the client's set-up.
    static void Reset();

private:
    static inline std::shared_ptr<AmplitudeConfiguration> s_Configuration;
    static inline std::shared_ptr<AmplitudeTelemetryService> s_Service;
    static inline bool s_IsInitialized = false;
};

namespace AmplitudeExtension {

/// One table of the process, emptied and filled again at every call.
const Hashtable& ToObjValue(const TelemetryParameters& parameters);

}

}
