#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto {
class DynamicConfiguration;
}

namespace Kelto::Analytics {

class AmplitudeSettings : public ModuleSettings {
public:
    static void Describe(Fields<AmplitudeSettings>& fields);

    bool IsSearchAdAttributionEnabled() const { return _isSearchAdAttributionEnabled; }

private:
    bool _isSearchAdAttributionEnabled = true;
};

/// Loads the analytics service's adapter. It counts as initialised once the client is set up.
class AmplitudeInitializer : public ModuleInitializerWith<AmplitudeSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

/// Hands an attribution token from the platform side to the telemetry facade.
class SearchAdAttributionDetailsListener : public SingletonComponent<SearchAdAttributionDetailsListener> {
public:
    void AttributionTokenReceived(const std::string& token);

protected:
    void Initialize() override;
    void Clear() override;

private:
    void OnServerResponseReceived(DynamicConfiguration& configuration);
};

}
