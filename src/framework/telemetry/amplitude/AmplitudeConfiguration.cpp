/*
 * Turns the analytics document into plain members, converting loosely typed values and filling
 * gaps with defaults. Ordinary settings are set anew by each document, whereas tracking options go
 * into a table shared by all configurations and accumulate there. The fallback server address is
 * built from the settings file.
 */
#include "framework/telemetry/amplitude/AmplitudeConfiguration.h"

#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"

namespace Kelto::Analytics {

namespace {

// Accepts a boolean, a number (0 is false, 2 is true) or the words "true" and "false" in either
// case. Anything else, such as "yes", yields no value.
std::optional<bool> ToOption(const JsonValue& value) {
    if (const bool* flag = value.AsBool()) return *flag;
    if (const double* number = value.AsNumber()) return *number != 0;
    if (const std::string* text = value.AsText()) {
        const std::string lower = Strings::ToLower(*text);
        if (lower == "true") return true;
        if (lower == "false") return false;
    }
    return std::nullopt;
}

// A missing list reads as empty, and entries that are not text are dropped.
std::vector<std::string> ReadList(const Hashtable& values, const std::string& key) {
    const ArrayList* list = FindList(values, key);
    if (!list) return {};
    std::vector<std::string> names;
    for (const JsonValue& entry : *list)
        if (const std::string* name = entry.AsText()) names.push_back(*name);
    return names;
}

}

std::string AmplitudeConfiguration::GetDefaultServerUrl() {
    return "https://" + SettingsFile::GetText("servers.analytics") + "/";
}

const std::shared_ptr<AmplitudeConfiguration::TrackingOptionTable>& AmplitudeConfiguration::GetSharedTrackingOptions() {
    static const auto options = std::make_shared<TrackingOptionTable>(TrackingOptionTable{
        {"disableRegion", true},
        {"disableCity", true},
        {"disableLatLng", true},
        {"disableIDFA", true},
        {"disableIPAddress", true},
        {"disableDMA", true},
        {"disableADID", true},
        {"disableCarrier", true},
    });
    return options;
}

void AmplitudeConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    // A key left out returns to its default rather than keeping an earlier value. Some defaults
    // differ from the members' initial state: UseId starts false but becomes true when "UseID" is
    // absent.
    Enabled = GetValue(values, "Enabled", false);
    SearchAdAttributesEnabled = GetValue(values, "EnableSearchAdsAttributes", true);
    ApiKey = GetValue(values, "ApiKey", "");
    InternalDevApiKey = GetValue(values, "InternalDevApiKey", "");
    DebugLogging = GetValue(values, "DebugLogging", false);
    TrackSessionEvents = GetValue(values, "TrackSession", false);
    TelemetryEnabled = GetValue(values, "TelemetryEnabled", false);
    UseId = GetValue(values, "UseID", true);
    TelemetryWhitelist = ReadList(values, "TelemetryWhitelist");
    TelemetryBlacklist = ReadList(values, "TelemetryBlacklist");

    const JsonValue* options = FindValue(values, "TrackingOptions");
    // Only an explicit null skips this block and leaves the pointer as it was. A missing key or a
    // value of another type still selects the shared table, without changing its entries.
    if (!options || !options->IsNull()) {
        TrackingOptions = GetSharedTrackingOptions();
        if (const Hashtable* table = options ? options->AsTable() : nullptr) {
            for (const auto& [name, value] : *table) {
                const std::optional<bool> option = ToOption(value);
                // An unreadable value leaves the option at its previous setting, and a name not
                // yet in the table is added.
                if (!name.empty() && option) (*TrackingOptions)[name] = *option;
            }
        }
    }
    ServerUrlOverride = GetValue(values, "ServerUrlOverride", GetDefaultServerUrl());
}

}
