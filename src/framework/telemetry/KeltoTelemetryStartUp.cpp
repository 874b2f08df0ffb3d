/*
 * Starts telemetry and connects it to the rest of the program. An engine-start hook turns flow and
 * cloud notices into telemetry calls, independently of Initialize(). Initialize() does its
 * subscriptions and first reports once, then reports package versions on every call, including
 * those caused by a configuration update. The configuration is created on first use by whichever
 * caller needs it, and an engine-stop hook releases it together with the referrer telemetry.
 */
#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/data/cloud/CloudTelemetry.h"
#include "framework/data/project/ProjectMetadata.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/server/DataServerClient.h"
#include "framework/flow/FlowHooks.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/KeltoTelemetryWrapperConfiguration.h"
#include "framework/telemetry/events/EventService.h"
#include "framework/telemetry/referrer/GooglePlayTelemetry.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"

namespace Kelto::Analytics {

namespace {

std::shared_ptr<KeltoTelemetryWrapperConfiguration> s_TelemetryConfiguration;
std::unique_ptr<GooglePlayTelemetry> s_ReferrerTelemetry;

/// Screens and saving report whether or not the telemetry module has run.
void ListenToLowerLibraries() {
    // The timed event starts after its context opens and ends before it closes, so it lies wholly
    // inside. EndContext() takes no name and removes the top context, so starts and ends must
    // nest: ending "Menu" while "Settings" is open would remove "Settings".
    FlowHooks::TelemetryContextStarted.Add([](const std::string& name) {
        KeltoTelemetry::StartContext(TelemetryContext(name));
        KeltoTelemetry::StartTimedEvent(name);
    });
    FlowHooks::TelemetryContextEnded.Add([](const std::string& name) {
        KeltoTelemetry::EndTimedEvent(name);
        KeltoTelemetry::EndContext();
    });
    CloudTelemetry::EventLogged.Add([](const std::string& name, const TelemetryParameters& parameters) {
        KeltoTelemetry::LogEvent(name, parameters);
    });
}

// A GetConfiguration() call after this would create and load a new configuration.
void ReleaseTelemetry() {
    s_ReferrerTelemetry.reset();
    s_TelemetryConfiguration.reset();
}

void ReportServerLocale(const DataServerClientLocale& locale) {
    KeltoTelemetry::SetUserProperty("DATA_SERVER_COUNTRY", locale.GetCountryCode());
    KeltoTelemetry::SetUserProperty("DATA_SERVER_REGION", locale.GetRegionCode());
}

void ReportDataServer() {
    static constexpr const char* Verification = "DATA_SERVER_RSA_VERIFICATION";
    DataServerClient::LocaleUpdated.Add(&ReportServerLocale);
    DataServerClient::RsaVerificationSucceeded.Add([] { KeltoTelemetry::SetUserProperty(Verification, "succeeded"); });
    DataServerClient::RsaVerificationFailed.Add([] { KeltoTelemetry::SetUserProperty(Verification, "failed"); });
    // Reports the locale already known, since LocaleUpdated only tells of changes from here on.
    ReportServerLocale(DataServerClient::GetLocale());
}

void LogInstallReferrerDetails() {
    // Null in the editor and after ReleaseTelemetry(), which a late ServiceAdded notice may
    // follow.
    if (s_ReferrerTelemetry) s_ReferrerTelemetry->LogInstallReferrerDetails();
}

// Only fits the signature of ServiceAdded; the service itself is not used.
void LogInstallReferrerDetailsTo(TelemetryService&) { LogInstallReferrerDetails(); }

void ReportPackageVersions() {
    const auto project = ProjectMetadata::Instance();
    if (!project) return;
    for (const std::string& name : KeltoTelemetry::GetConfiguration().PackagesUserProperties) {
        // Empty names and packages that the project does not know are skipped, so the configured
        // list may name more than a build contains.
        const ModuleMetadata* package = name.empty() ? nullptr : project->GetModuleMetadata(name);
        if (!package) continue;
        const std::string& sdk = package->GetSdkVersion().GetValue();
        // An SDK version of "8.1" and a package version of "2.0" give "8.1_2.0"; without an SDK
        // version the result is "2.0".
        const std::string version = (sdk.empty() ? "" : sdk + "_") + package->GetVersion().GetValue();
        if (!version.empty()) KeltoTelemetry::SetUserProperty("PACKAGE_" + package->GetName(), version);
    }
}

}

REGISTER_HOOK(ENGINE_START, ListenToLowerLibraries);
REGISTER_HOOK(ENGINE_STOP, ReleaseTelemetry);

void KeltoTelemetry::Initialize() {
    // The flag is set before the work starts, so a call that comes back in through one of these
    // steps skips the block and cannot subscribe twice.
    if (!std::exchange(s_IsInitialized, true)) {
        CoreServices::Set<IEventService>(std::make_shared<EventService>());
        ReportDataServer();
        // The localization service must be registered before the first call. If it is not, locale
        // changes never push the user properties, as later calls skip this block.
        if (const auto localization = CoreServices::Get<ILocalizationService>())
            localization->LocaleUpdated.Add([](const Locale&) { UpdateUserProperties(); });
        // Runs after every update, when only ReportPackageVersions() is left to do; the update may
        // have changed the package list.
        GetConfiguration().Updated.Add([](DynamicConfiguration&) { Initialize(); });
        LoadEventNames();
        if (!DeviceFacts::IsEditor()) {
            s_ReferrerTelemetry = std::make_unique<GooglePlayTelemetry>();
            // Details known from an earlier launch are reported at once, so they wait for a service to take them.
            if (TelemetryServiceManager::GetListOfServices().empty())
                TelemetryServiceManager::ServiceAdded.AddOnce(&LogInstallReferrerDetailsTo);
            else
                LogInstallReferrerDetails();
        }
        SetUserProperty("ICLOUD_ENABLED", Strings::ToText(SaveManager::Instance()->IsCloudEnabled()));
    }
    ReportPackageVersions();
}

KeltoTelemetryWrapperConfiguration& KeltoTelemetry::GetConfiguration() {
    if (!s_TelemetryConfiguration) {
        // Stored before Load(), so that a GetConfiguration() call made during loading gets this
        // object instead of starting another load. Such a caller may still see default values.
        s_TelemetryConfiguration = DynamicConfiguration::Create<KeltoTelemetryWrapperConfiguration>();
        s_TelemetryConfiguration->Load();
    }
    return *s_TelemetryConfiguration;
}

std::string KeltoTelemetry::GetAppName() {
    const auto localization = CoreServices::Get<ILocalizationService>();
    return localization ? localization->GetText(GetConfiguration().AppNameLocalizationKey) : "";
}

std::string KeltoTelemetry::GetEmailRecipient() { return GetConfiguration().EmailRecipient; }

bool KeltoTelemetry::IsConsoleEnabled() { return GetConfiguration().IsConsoleEnabled; }

int KeltoTelemetry::GetTimerCutoffThreshold() { return GetConfiguration().TimerCutoff; }

}
