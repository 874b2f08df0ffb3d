#include "framework/data/configuration/filters/OSVersionFilter.h"

#include "engine/core/Version.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto {

namespace {

std::string ReadOSVersion() {
    std::string description = DeviceFacts::GetOperatingSystem();
    if (constexpr std::string_view Android = "Android OS "; description.starts_with(Android))
        return Strings::Split(description.substr(Android.size()), ' ').front();
    for (const std::string_view prefix : {"Mac OS X ", "iOS ", "iPhone OS "}) {
        if (description.starts_with(prefix)) return description.substr(prefix.size());
    }
    return description;
}

std::optional<Version> ParseOSVersion(const std::string& text, std::string_view complaint) {
    const std::optional<Version> version = Version::TryParse(Strings::Contains(text, ".") ? text : text + ".0");
    if (!version) Vevazez::LogErrorFormat("OSVersionFilter", complaint, text);
    return version;
}

template <class Comparison>
bool MeetsBound(const Hashtable& content, const std::string& key, Comparison compare) {
    if (!content.contains(key)) return true;
    const std::string targetText = GetValue(content, key, "");
    if (targetText.empty()) return false;
    const auto device = ParseOSVersion(ReadOSVersion(), "Unable to parse Hardware Manager OS version: {0}");
    const auto target = device ? ParseOSVersion(targetText, "Unable to parse target OS version: {0}") : std::nullopt;
    return target && compare(*device, *target);
}

}

bool OSVersionFilter::AreRequirementsMet(const Hashtable& content) const {
    const ArrayList* listed = FindList(content, "AnyOSVersion");
    bool holds = !listed || std::ranges::count(*listed, ReadOSVersion(), &JsonValue::ToString) > 0;
    holds &= MeetsBound(content, "GreaterThan", std::greater());
    holds &= MeetsBound(content, "GreaterThanOrEqual", std::greater_equal());
    holds &= MeetsBound(content, "LessThan", std::less());
    holds &= MeetsBound(content, "LessThanOrEqual", std::less_equal());
    return holds;
}

}
