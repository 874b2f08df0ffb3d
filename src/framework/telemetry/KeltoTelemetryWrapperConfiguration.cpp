/*
 * Fills the telemetry settings from a JSON document and passes its service list to
 * TelemetryServiceManager. Most settings return to their default when a document leaves them out,
 * so values from an earlier load do not linger. The package list is the exception: without its key
 * it stays as it was.
 */
#include "framework/telemetry/KeltoTelemetryWrapperConfiguration.h"

#include "engine/platform/SettingsFile.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Analytics {

std::string KeltoTelemetryWrapperConfiguration::Defaults::EmailRecipient() {
    return SettingsFile::GetText("internal.telemetryRecipient");
}

std::vector<std::string> KeltoTelemetryWrapperConfiguration::Defaults::Packages() {
    return {"com.kelto.age-gates",    "com.kelto.analytics.amplitude", "com.amplitude.sdk",
            "com.kelto.settings",     "com.kelto.analytics",           "com.kelto.ab-testing",
            "com.kelto.keltonetwork", "com.kelto.configurations",      "com.kelto.ratings"};
}

void KeltoTelemetryWrapperConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    IsConsoleEnabled = GetValue(values, Keys::ShowConsoleWindow, false);
    IsEventNameCollectionEnabled = false;
    IsServiceDebuggingEnabled = GetValue(values, Keys::EnableServiceDebug, false);
    IsServiceLoggingEnabled = GetValue(values, Keys::EnableServiceLogging, false);
    AppNameLocalizationKey = GetValue(values, Keys::AppTitleLocalizationKey, Defaults::AppNameLocalizationKey);
    // The default is looked up in the settings file on every load, even when the document names a
    // recipient.
    EmailRecipient = GetValue(values, Keys::EmailRecipient, Defaults::EmailRecipient());
    // The default is 60 * 24 * 60 * 60 = 5,184,000 seconds, or 60 days.
    TimerCutoff = GetValue(values, Keys::TimerCutoff, Defaults::TimerCutoff);

    ListOfServices = GetArray<std::string>(values, Keys::ListOfServices);
    // The flag tells a document without the key from one whose list is present but empty.
    TelemetryServiceManager::UpdateActiveServices(ListOfServices, !values.contains(Keys::ListOfServices));

    if (values.contains(Keys::ModulesUserProperties)) {
        // Starts again from the defaults, so the document adds to them and repeated loads do not
        // pile up entries.
        PackagesUserProperties = Defaults::Packages();
        std::ranges::copy(GetArray<std::string>(values, Keys::ModulesUserProperties),
                          std::back_inserter(PackagesUserProperties));
    }
}

}
