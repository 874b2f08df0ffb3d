#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Analytics {

class AnalyticsSettings : public ModuleSettings {
public:
    static void Describe(Fields<AnalyticsSettings>& fields);

    bool IsSearchAdAttributionEnabled() const { return _isSearchAdAttributionEnabled; }
    /// The key of the debug console's template.
    const std::string& GetConsolePath() const { return _consolePath; }

private:
    bool _isSearchAdAttributionEnabled = true;
    std::string _consolePath = "Prefabs/TelemetryConsole";
};

/// Starts the facade, and has every configuration report where its values came from.
class AnalyticsInitializer : public ModuleInitializerWith<AnalyticsSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return true; }
};

}
