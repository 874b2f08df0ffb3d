#pragma once

#include "framework/data/configuration/filters/ConfigurationFilter.h"

namespace Kelto {

/// Holds from "StartTime" to "EndTime", in UTC. A bound that is missing or unreadable counts as now.
class DateTimeFilter : public ConfigurationFilter {
public:
    bool AreRequirementsMet(const Hashtable& content) const override;
};

}
