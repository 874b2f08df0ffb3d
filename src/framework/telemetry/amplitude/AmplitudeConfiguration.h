#pragma once

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto::Analytics {

/// The document "Amplitude": whether the analytics service runs, its project keys, and which events may reach it.
/// Until the first document with values every member is empty or false.
class AmplitudeConfiguration : public FilterableConfiguration {
public:
    using TrackingOptionTable = OrderedMap<std::string, bool>;

    static std::string GetDefaultServerUrl();

    bool Enabled = false;
    bool SearchAdAttributesEnabled = false;
    std::string ApiKey;
    std::string InternalDevApiKey;
    bool DebugLogging = false;
    bool TrackSessionEvents = false;
    bool TelemetryEnabled = false;
    bool UseId = false;
    std::vector<std::string> TelemetryWhitelist;
    std::vector<std::string> TelemetryBlacklist;
    /// The one table of the process: an option keeps the last value any document gave it.
    std::shared_ptr<TrackingOptionTable> TrackingOptions;
    std::string ServerUrlOverride;

    std::string GetKey() const override { return "Amplitude"; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    static const std::shared_ptr<TrackingOptionTable>& GetSharedTrackingOptions();
};

}
