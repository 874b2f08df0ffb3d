#include "framework/telemetry/services/UserProperties.h"

#include "engine/core/Strings.h"
#include "framework/foundation/collections/DictionaryExtensions.h"

namespace Kelto::Analytics {

void UserProperties::Set(const std::string& key, const std::optional<std::string>& value) {
    if (!key.empty()) _staticProperties[key] = value.value_or(GetNullString());
}

void UserProperties::Set(const std::string& key, Function value) {
    if (!key.empty()) _dynamicProperties[key] = std::move(value);
}

std::optional<std::string> UserProperties::Get(const std::string& key) const {
    if (_staticProperties.contains(key)) return _staticProperties.at(key);
    if (_dynamicProperties.contains(key)) return Evaluate(_dynamicProperties.at(key));
    return std::nullopt;
}

void UserProperties::Remove(const std::string& key) {
    _dynamicProperties.erase(key);
    _staticProperties.erase(key);
}

TelemetryParameters UserProperties::GetUserProperties() const {
    TelemetryParameters properties;
    // A function may load a configuration, which sets a property.
    const auto functions = _dynamicProperties;
    for (const auto& [key, function] : functions)
        properties[key] = Evaluate(function);
    AddRange(properties, _staticProperties, true);
    return properties;
}

std::string UserProperties::ToString() const {
    std::vector<std::string> entries;
    for (const auto& [key, value] : GetUserProperties())
        entries.push_back(fmt::format("{}: '{}'", key, value));
    return fmt::format(R"(UserProperties {{m_Properties="{}"}})", Strings::Join(entries, ", "));
}

void UserProperties::ClearAll() {
    ClearDynamic();
    ClearStatic();
}

}
