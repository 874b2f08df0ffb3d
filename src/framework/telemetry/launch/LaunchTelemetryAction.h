#pragma once

#include "framework/foundation/initialization/ScriptableAction.h"
#include "framework/telemetry/services/UserProperties.h"

namespace Kelto::Analytics {

/// Once start-up has ended: registers the user properties that describe the device, the settings, the locations and
/// the play time, which are read again at every push, and logs the launch events.
class LaunchTelemetryAction : public ScriptableAction {
public:
    static constexpr const char* LastLaunchDateKey = "DefaultDynamicUserProperties.LastLaunchDate";

    void Invoke() override;

    static void SetUserProperty(const std::string& key, const std::optional<std::string>& value);
    static void SetUserProperty(const std::string& key, UserProperties::Function value);
    static void TriggerTelemetryEvents();

    /// Whole days since the launch before, worked out once a run.
    static std::string GetDaysSinceLastLaunch();
    /// Lets the next reading work the days out again.
    static void ForgetDaysSinceLastLaunch() { s_DaysSinceLastLaunch.clear(); }

private:
    static inline std::string s_DaysSinceLastLaunch;
};

/// Once start-up has ended: gives the screen flow the question that the back key asks before leaving the app.
class LaunchAndroidAction : public ScriptableAction {
public:
    void Invoke() override;
};

/// Marks where a debug scene offers its cloud-storage buttons; the buttons themselves are the scene's.
class CloudStorageDebugButtons : public Component {
public:
    static void Describe(Fields<CloudStorageDebugButtons>&) {}
};

}
