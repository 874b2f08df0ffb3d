/*
 * Builds the gate events from a static store of facts that callers fill beforehand with
 * AddProperty. Each of the three event methods empties the shared event map, fills in missing
 * facts where it has defaults, refreshes the installed-app fact, copies its own list of keys and
 * logs the result. The store itself outlives the event, so defaults written for one gate are still
 * there for the next unless cleared. The second class reports results from its arguments instead,
 * without touching that store.
 */
#include "framework/gates/agegates/AgeGateTelemetry.h"

#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto {

// A key nobody filled in is still sent, as Unknown, so the event keeps the same set of keys; the
// editor also warns about it.
void AgeGateTelemetry::AddEventProperty(const std::string& key) {
    const auto found = s_ageGateTelemetry.find(key);
    if (found != s_ageGateTelemetry.end()) {
        s_eventProperties[key] = found->second;
        return;
    }
    s_eventProperties[key] = Unknown;
    if (DeviceFacts::IsEditor()) Log::Warning("The key, {}, is not accounted for this age gate invocation.", key);
}

void AgeGateTelemetry::AddDefault(const std::string& key, const std::string& value) {
    if (!s_ageGateTelemetry.contains(key)) s_ageGateTelemetry[key] = value;
}

// Names are compared whole: with "Puzzle Plus" as the sole entry in the list, "Puzzle" gives
// "false". An empty name or list gives "false" too.
std::string AgeGateTelemetry::IsAppInstalled(const std::string& app) {
    if (app.empty() || s_listOfInstalledApps.empty()) return "false";
    for (const std::string& installed : Strings::Split(s_listOfInstalledApps, ','))
        if (installed == app) return "true";
    return "false";
}

std::string AgeGateTelemetry::InstalledTestOfApp() {
    const auto app = s_ageGateTelemetry.find(AppName);
    return IsAppInstalled(app == s_ageGateTelemetry.end() ? "" : app->second);
}

void AgeGateTelemetry::OpenExitGate() {
    s_eventProperties.clear();
    for (const char* key : {EntryPoint, EntryPointDetails, AppName, HubType, CreativeName})
        AddEventProperty(key);
    AddProperty(AppCurrentlyInstalled, InstalledTestOfApp());
    AddEventProperty(AppCurrentlyInstalled);
    KeltoTelemetry::LogEvent("OpenExitGate", s_eventProperties, false);
}

void AgeGateTelemetry::CloseExitGate() {
    s_eventProperties.clear();
    AddDefault(ParentPositionNumber, "0");
    AddDefault(Attempts, "0");
    for (const char* key :
         {EntryPoint, EntryPointDetails, AppName, HubType, CreativeName, Attempts, FirstAttemptCorrectAnswer,
          FirstAttemptImagesShown, SecondAttemptCorrectAnswer, SecondAttemptImagesShown, ParentPositionNumber})
        AddEventProperty(key);
    // Must come before the copy below, which would otherwise send the answer stored by an earlier
    // event.
    AddProperty(AppCurrentlyInstalled, InstalledTestOfApp());
    for (const char* key : {AppCurrentlyInstalled, Duration, CloseReason})
        AddEventProperty(key);
    KeltoTelemetry::LogEvent("CloseExitGate", s_eventProperties, false);
}

// Duration and AttemptResult get no default here, so they must be stored before the call;
// otherwise an earlier gate's value or Unknown goes out.
void AgeGateTelemetry::AttemptAgeGate(const OrderedMap<std::string, std::string>&) {
    s_eventProperties.clear();
    AddDefault(Attempts, "0");
    AddDefault(EntryPoint, Unknown);
    AddDefault(EntryPointDetails, NotApplicable);
    for (const char* key : {ImageAttempts, CorrectImage, HubType, CreativeName, AppName})
        AddDefault(key, NotCrossPromo);
    AddDefault(GateType, Unknown);
    // The defaults above guarantee an entry. With no app stored the name is NotCrossPromo, which
    // is looked up like any other and gives "false" unless listed.
    const std::string& app = s_ageGateTelemetry[AppName];
    AddProperty(AppCurrentlyInstalled, app == "Settings" || app == "Store" ? NotApplicable : IsAppInstalled(app));
    for (const char* key : {EntryPoint, EntryPointDetails, GateType, AppName, Attempts, ImageAttempts, CorrectImage,
                            HubType, CreativeName, AppCurrentlyInstalled, Duration, AttemptResult})
        AddEventProperty(key);
    KeltoTelemetry::LogEvent("AttemptGate", s_eventProperties, false);
    s_onAttemptGateEvent(s_ageGateTelemetry[Attempts]);
}

}

namespace Kelto::AgeGates::Telemetry {

void TelemetryEvents::LogResult(const std::string& contextName, const std::string& location,
                                AgeGateChallengeType challengeType, int result, int failedAttempts,
                                const std::string& telemetryLocation) {
    static const char* const results[] = {"Closed", "Failed", "Success"};
    if (result >= 0 && result <= 2)
        LogResultEvent(contextName, location, challengeType, results[result], failedAttempts, telemetryLocation);
    auto& saves = *Saving::SaveManager::Instance();
    if (challengeType == AgeGateChallengeType::Age && !saves.ContainsKey(MixedGateTelemetrySentKey)) {
        // Saved before logging, so later age results skip the mixed event. An out-of-range result
        // sends no result event but still gets this far.
        saves.Save(MixedGateTelemetrySentKey, true);
        LogMixedGateEvents();
    }
}

void TelemetryEvents::LogResultEvent(const std::string& contextName, const std::string& location,
                                     AgeGateChallengeType challengeType, const std::string& result, int failedAttempts,
                                     const std::string& telemetryLocation) {
    // Any context containing "AgeGate" is reported under that one name; others keep their own.
    TelemetryEvent event(contextName.find("AgeGate") != std::string::npos ? "AgeGate" : contextName);
    if (!location.empty()) event.AddParameter("Location", location);
    if (!result.empty()) event.AddParameter("Age Gate Result", result);
    event.AddParameter("Failed Attempts", std::to_string(failedAttempts));
    event.AddParameter("Challenge Type", EnumName(challengeType));
    const std::string prefix = telemetryLocation.empty() ? "" : telemetryLocation + ".";
    // The same parameters go out twice: under a name that spells out the outcome, such as
    // "Shop.AgeGate." plus type and ".Failed" for location "Shop", and under the context's name.
    KeltoTelemetry::LogEvent(fmt::format("{}AgeGate.{}.{}", prefix, EnumName(challengeType), result),
                             event.GetParameters(), true);
    KeltoTelemetry::LogEvent(event, true);
}

void TelemetryEvents::LogMixedGateEvents() {
    const bool isUnderage = UserInfo::Current().IsUnderage();
    TelemetryEvent event("MixedGate");
    event.AddParameter("IsUnderage", isUnderage ? "True" : "False");
    KeltoTelemetry::LogEvent(std::string("MixedGate.") + (isUnderage ? "UnderAge" : "OverAge"), {}, true);
    KeltoTelemetry::LogEvent(event, true);
}

}
