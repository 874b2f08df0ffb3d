#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Analytics {

/// The document "Telemetry". Loading it decides which services receive events.
class KeltoTelemetryWrapperConfiguration : public FilterableConfiguration {
public:
    struct Keys {
        static constexpr const char* ShowConsoleWindow = "ShowConsoleWindow";
        static constexpr const char* EnableServiceDebug = "EnableServiceDebug";
        static constexpr const char* EnableServiceLogging = "EnableServiceLogging";
        static constexpr const char* AppTitleLocalizationKey = "AppTitleLocalizationKey";
        static constexpr const char* EmailRecipient = "EmailRecipient";
        static constexpr const char* TimerCutoff = "TimerCutoff";
        static constexpr const char* ListOfServices = "ListOfServices";
        static constexpr const char* ModulesUserProperties = "ModulesUserProperties";
    };

    struct Defaults {
        static constexpr const char* AppNameLocalizationKey = "APP_TITLE";
        static constexpr int TimerCutoff = 60 * 24 * 60 * 60;

        static std::string EmailRecipient();
        static std::vector<std::string> Packages();
    };

    bool IsConsoleEnabled = false;
    /// Off again after every load, whatever the document says: only code can switch it on.
    bool IsEventNameCollectionEnabled = false;
    bool IsServiceDebuggingEnabled = false;
    bool IsServiceLoggingEnabled = false;
    bool IsMixpanelEnabled = false;
    std::string AppNameLocalizationKey = Defaults::AppNameLocalizationKey;
    std::string EmailRecipient = Defaults::EmailRecipient();
    /// In seconds. A timed event that lasts longer is not believed.
    int TimerCutoff = Defaults::TimerCutoff;
    std::vector<std::string> ListOfServices;
    /// The packages whose versions are reported.
    std::vector<std::string> PackagesUserProperties = Defaults::Packages();

    std::string GetKey() const override { return "Telemetry"; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;
};

}
