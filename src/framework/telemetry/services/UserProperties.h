#pragma once

#include "framework/telemetry/TelemetryEvent.h"

namespace Kelto::Analytics {

/// Named texts about the player and the installation: fixed ones, and functions that are asked at every reading.
/// A fixed value hides a function of the same key, and an empty key is ignored.
class UserProperties {
public:
    using Function = Callback<std::string()>;

    static std::string GetNullString() { return "null"; }
    static std::string Evaluate(const Function& function) { return function ? function() : GetNullString(); }

    void Set(const std::string& key, const std::optional<std::string>& value);
    void Set(const std::string& key, Function value);
    std::optional<std::string> Get(const std::string& key) const;
    void Remove(const std::string& key);

    TelemetryParameters GetUserProperties() const;
    TelemetryParameters GetKeyValuePairs() const { return GetUserProperties(); }
    std::string ToString() const;

    void ClearAll();
    void ClearDynamic() { _dynamicProperties.clear(); }
    void ClearStatic() { _staticProperties.clear(); }

private:
    OrderedMap<std::string, Function> _dynamicProperties;
    TelemetryParameters _staticProperties;
};

}
