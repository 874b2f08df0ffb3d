/*
 * Replaces both settings at each load, so a value missing from the document returns to its
 * default.
 */
#include "framework/data/time/ValidatedTimeConfiguration.h"

namespace Kelto {

REGISTER_TYPE(ValidatedTimeConfiguration, FilterableConfiguration);

void ValidatedTimeConfiguration::LoadFromJsonFile(const JsonFile& jsonFile) {
    RefreshInterval = GetValue(jsonFile.GetValues(), "RefreshInterval", Defaults::RefreshInterval);
    ErrorMargin = Defaults::ErrorMargin;
    if (const Hashtable* margin = FindTable(jsonFile.GetValues(), "ErrorMargin")) {
        const auto read = [margin](const char* unit) -> double { return GetValue(*margin, unit, 0); };
        // Units left out count as zero: 1 hour and 30 minutes give (1 * 60 + 30) * 60 = 5400
        // seconds.
        ErrorMargin =
            TimeSpan::FromSeconds(((read("Days") * 24 + read("Hours")) * 60 + read("Minutes")) * 60 + read("Seconds"));
    }
}

}
