#pragma once

#include "framework/foundation/debugging/DebugOverlay.h"
#include "framework/telemetry/TelemetryHandlers.h"

#include <set>

namespace Kelto::Analytics {

/// A window over the game that lists every event and user property the telemetry facade reports, while the
/// configuration "Telemetry" shows the console. Once placed it hears the facade for as long as it lives.
class TelemetryConsole : public DebugOverlay,
                         public IEventHandler,
                         public ISavedEventHandler,
                         public ITimedEventHandler,
                         public IUserPropertyHandler {
public:
    static constexpr float ConsoleWindowW = 900;
    static constexpr float ConsoleWindowH = 600;
    static constexpr float CollapsedHeight = 120;
    static constexpr const char* ShowParametersKey = "TelemetryConsole.ShowParameters";
    static constexpr const char* ShowUserPropertiesKey = "TelemetryConsole.ShowUserProperties";

    struct Entry {
        std::optional<TelemetryParameters> Parameters;
        /// An event has a name; a user property has a property name.
        std::string EventName;
        bool IsWhitelisted = true;
        std::string PropertyName;
        std::string PropertyValue;

        bool IsUserProperty() const { return !PropertyName.empty(); }
    };

    static void Describe(Fields<TelemetryConsole>&) {}

    static void LogEvent(const std::string& name, const TelemetryParameters* parameters, bool isWhitelisted);
    static void LogUserProperty(const std::string& userPropertyName, const std::string& userPropertyValue,
                                const TelemetryParameters* parameters);
    static const std::vector<Entry>& GetContents() { return s_consoleContents; }
    static void ClearContents() { s_consoleContents.clear(); }
    /// The mail of the collected event names; the QA mail adds whether each ignored the whitelist.
    static void SendEmail(bool isQaEmail);
    static std::string GetEmailBody(bool isQaEmail);

    std::size_t GetSessionEventCount() const { return m_SessionNames.size(); }

    void OnEventLogged(const std::string& name, const TelemetryParameters& parameters, bool isWhitelisted) override;
    void OnEventLoaded(const std::string& name, const TelemetryParameters& parameters, bool isWhitelisted) override;
    void OnTimedEventEnded(const std::string& name, const TelemetryParameters& parameters, bool isWhitelisted) override;
    void OnTimedEventStarted(const std::string& name, const TelemetryParameters& parameters,
                             bool isWhitelisted) override;
    void OnUserPropertyUpdated(const std::string& name, const std::string& value) override;
    void OnUserPropertyUpdated(const std::string& name, const TelemetryParameters& parameters) override;

protected:
    void WhenCreated() override;
    void Draw() override;

private:
    static void DrawConsoleWindow();
    static void CancelTouches();

    static inline Vector2 s_guiScale{1, 1};
    static inline Rect s_consoleWindowRect{62, 84, ConsoleWindowW, ConsoleWindowH};
    static inline bool s_isConsoleCollapsed = false;
    static inline bool s_scrollsToEnd = true;
    static inline bool s_logParameters = false;
    static inline bool s_logUserProperties = true;
    static inline std::vector<Entry> s_consoleContents;

    std::set<std::string> m_SessionNames;
};

/// A column of buttons that try out telemetry contexts and events.
class GuiTelemetryTest : public DebugOverlay {
public:
    static void Describe(Fields<GuiTelemetryTest>&) {}

protected:
    void Draw() override;

private:
    bool m_IsTelemetryEnabled = true;
};

}
