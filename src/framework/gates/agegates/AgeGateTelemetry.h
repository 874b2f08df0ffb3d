#pragma once

#include "framework/gates/agegates/AgeGateChallengeType.h"

namespace Kelto {

/// What the current gate has learnt, for its "OpenExitGate", "AttemptGate" and "CloseExitGate" events. Whoever knows
/// a fact (the screen that asked for the gate, the challenge, the gate) puts it in; it stays for later gates until
/// replaced or cleared.
class AgeGateTelemetry {
public:
    static constexpr const char* EntryPoint = "entry_point";
    static constexpr const char* EntryPointDetails = "entry_point_details";
    static constexpr const char* AppName = "app_name";
    static constexpr const char* HubType = "hub_type";
    static constexpr const char* CreativeName = "creative_name";
    static constexpr const char* AppCurrentlyInstalled = "app_currently_installed";
    static constexpr const char* CloseReason = "close_reason";
    static constexpr const char* Duration = "duration";
    static constexpr const char* Attempts = "attempts";
    static constexpr const char* FirstAttemptCorrectAnswer = "attempt1_correct_answer";
    static constexpr const char* SecondAttemptCorrectAnswer = "attempt2_correct_answer";
    static constexpr const char* FirstAttemptImagesShown = "attempt1_images";
    static constexpr const char* SecondAttemptImagesShown = "attempt2_images";
    static constexpr const char* ImageAttempts = "attempt_images";
    static constexpr const char* CorrectImage = "attempt_correct_answer";
    static constexpr const char* GateType = "gate_type";
    static constexpr const char* AttemptResult = "attempt_result";
    static constexpr const char* ParentPositionNumber = "parent_position_number";

    static constexpr const char* NotCrossPromo = "NotCrossPromo";
    static constexpr const char* NotApplicable = "N/A";
    static constexpr const char* Unknown = "Unknown";

    /// Told the "attempts" value after every "AttemptGate". A handler is registered at most once.
    static void AddOnAttemptGateEvent(const Callback<void(const std::string&)>& handler) {
        s_onAttemptGateEvent.AddOnce(handler);
    }
    static void RemoveOnAttemptGateEvent(const Callback<void(const std::string&)>& handler) {
        s_onAttemptGateEvent.Remove(handler);
    }

    static void AddProperty(const std::string& key, const std::string& value) { s_ageGateTelemetry[key] = value; }
    static void ClearAgeGateTelemetry() { s_ageGateTelemetry.clear(); }
    /// App names separated by ",".
    static void SetListOfInstalledApps(std::string list) { s_listOfInstalledApps = std::move(list); }
    static const OrderedMap<std::string, std::string>& GetProperties() { return s_ageGateTelemetry; }

    static void OpenExitGate();
    static void CloseExitGate();
    /// After every judged attempt of a challenge.
    static void AttemptAgeGate(const OrderedMap<std::string, std::string>& parameters = {});

private:
    static void AddEventProperty(const std::string& key);
    static void AddDefault(const std::string& key, const std::string& value);
    static std::string IsAppInstalled(const std::string& app);
    static std::string InstalledTestOfApp();

    static inline OrderedMap<std::string, std::string> s_eventProperties;
    static inline OrderedMap<std::string, std::string> s_ageGateTelemetry;
    static inline std::string s_listOfInstalledApps;
    static inline Event<const std::string&> s_onAttemptGateEvent;
};

}

namespace Kelto::AgeGates::Telemetry {

/// Gate results and the mixed-audience outcome, for callers that report them.
class TelemetryEvents {
public:
    static constexpr const char* MixedGateTelemetrySentKey = "MixedGateTelemetrySent";

    /// `result` is 0 closed, 1 failed, 2 passed. The first age-entry result of an installation also reports its
    /// outcome.
    static void LogResult(const std::string& contextName, const std::string& location,
                          AgeGateChallengeType challengeType, int result, int failedAttempts,
                          const std::string& telemetryLocation);
    static void LogResultEvent(const std::string& contextName, const std::string& location,
                               AgeGateChallengeType challengeType, const std::string& result, int failedAttempts,
                               const std::string& telemetryLocation);
    static void LogMixedGateEvents();
};

}
