#include "framework/data/configuration/filters/DateTimeFilter.h"

#include "engine/core/Clock.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto {

namespace {

DateTime ReadTimeBound(const Hashtable& content, const std::string& key, DateTime now) {
    constexpr const char* Pattern = "MM/dd/yyyy HH:mm:ss";
    const std::string text = GetValue(content, key, "");
    if (text.empty()) return now;
    if (const auto bound = DateTime::TryParseExact(text, Pattern)) return *bound;
    Vevazez::LogWarningFormat("DateTimeFilter",
                              "Unable to parse a date time to the format '{0}'. The parse was attempted on '{1}'. "
                              "Returning UTC Time instead of config filter value.",
                              Pattern, text);
    return now;
}

}

bool DateTimeFilter::AreRequirementsMet(const Hashtable& content) const {
    const DateTime now = Clock::UtcNow();
    const DateTime start = ReadTimeBound(content, "StartTime", now);
    const DateTime end = ReadTimeBound(content, "EndTime", now);
    return start <= now && now <= end;
}

}
