#include "framework/data/configuration/filters/ConfigurationFilter.h"

#include "framework/data/configuration/FilterableConfiguration.h"

namespace Kelto {

void ConfigurationFilter::Process(FilterableConfiguration& configuration, const ArrayList& data) {
    configuration.SetOverrides(GetOverrides(data));
}

Hashtable ConfigurationFilter::GetOverrides(const ArrayList& entries) const {
    Hashtable overrides;
    for (const JsonValue& entry : entries) {
        const Hashtable* content = entry.AsTable();
        if (content && AreRequirementsMet(*content))
            AddRange(overrides, GetValue<Hashtable>(*content, OverridesKey), true);
    }
    overrides.erase("");
    return overrides;
}

}
