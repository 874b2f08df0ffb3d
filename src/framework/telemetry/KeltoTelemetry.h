#pragma once

#include "framework/foundation/collections/JsonValue.h"
#include "framework/telemetry/TelemetryContext.h"
#include "framework/telemetry/TelemetryHandlers.h"

namespace Kelto::Analytics {

class KeltoTelemetryWrapperConfiguration;

/// The one way to log telemetry. Nothing here reports failure: an event that no service takes is gone.
///
///     KeltoTelemetry::LogEvent("CompleteCake", {{"Recipe", name}, {"Stars", Strings::ToText(stars)}});
///
/// `ignoreWhitelist` only marks the name in the event-name file. The services' own lists always apply.
class KeltoTelemetry {
public:
    /// Subscribe with `AddOnce`.
    static inline Event<const std::string&> OnAttributionTokenReceived;

    // Start-up and configuration

    /// Later calls only set the package versions again.
    static void Initialize();
    /// Loaded on first use.
    static KeltoTelemetryWrapperConfiguration& GetConfiguration();
    /// Empty without a localization service.
    static std::string GetAppName();
    static std::string GetEmailRecipient();
    static bool IsConsoleEnabled();
    /// In seconds.
    static int GetTimerCutoffThreshold();

    // Events

    static void LogEvent(const std::string& eventName, const TelemetryParameters& parameters = {},
                         bool ignoreWhitelist = false);
    static void LogEvent(const TelemetryEvent& telemetryEvent, bool ignoreWhitelist = false);
    static void LogDebug(const std::string& typeName, TelemetryParameters parameters = {});
    static void StartTimedEvent(const std::string& eventName, const TelemetryParameters& parameters = {},
                                bool ignoreWhitelist = false);
    static void EndTimedEvent(const std::string& eventName, const TelemetryParameters& parameters = {},
                              bool ignoreWhitelist = false);
    static bool IsEventWhitelisted(const std::string& /*eventName*/, bool /*ignoreWhitelist*/) { return true; }
    static void AttributionTokenReceived(const std::string& token) { OnAttributionTokenReceived(token); }

    /// The names recorded while collection was on, each with 1 when it ignored the whitelist, else 0.
    static const Hashtable& GetTelemetryEventNames() { return s_EventNames; }
    static int GetTotalEventCounts() { return static_cast<int>(s_EventNames.size()); }
    static std::string GetTelemetryEventsFilePath();

    // User properties. Every change pushes them all to the services.

    /// No value is stored as "null".
    static void SetUserProperty(const std::string& key, const std::optional<std::string>& value);
    /// The function is asked anew at every push.
    static void SetUserProperty(const std::string& key, const Callback<std::string()>& value);
    /// Skips the entries that are null.
    static void SetUserProperties(const Hashtable& properties);
    static void AddUserProperty(const std::string& key, const TelemetryParameters& parameters);
    static void AppendUserProperty(const std::string& key, const TelemetryParameters& parameters);
    static void UpdateUserProperties();

    // Contexts

    static void StartContext(TelemetryContext telemetryContext);
    /// Logs the events of the top context and removes it.
    static void EndContext();
    static void ClearContext() { s_Contexts.clear(); }
    /// Logs an error and gives null when there is none.
    static std::shared_ptr<TelemetryContext> GetCurrentContext();
    /// "Menu.Settings."; empty without a context.
    static std::string GetFullContext();

    // A handler is a `Tracked` object, and is heard for as long as it lives.

    static void AddEventHandler(Ref<IEventHandler> handler);
    static void AddSavedEventHandler(Ref<ISavedEventHandler> handler);
    static void AddTimedEventHandler(Ref<ITimedEventHandler> handler);
    static void AddUserPropertyHandler(Ref<IUserPropertyHandler> handler);

private:
    static void RecordEventName(const std::string& eventName, bool ignoreWhitelist);
    static void LoadEventNames();

    static inline bool s_IsInitialized = false;
    static inline Hashtable s_EventNames;
    static inline std::vector<std::shared_ptr<TelemetryContext>> s_Contexts;
    static inline std::vector<Ref<IEventHandler>> s_EventHandlers;
    static inline std::vector<Ref<ISavedEventHandler>> s_SavedEventHandlers;
    static inline std::vector<Ref<ITimedEventHandler>> s_TimedEventHandlers;
    static inline std::vector<Ref<IUserPropertyHandler>> s_UserPropertyHandlers;
};

}
