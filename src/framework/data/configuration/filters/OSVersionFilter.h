#pragma once

#include "framework/data/configuration/filters/ConfigurationFilter.h"

namespace Kelto {

/// Holds when the system version meets each of "AnyOSVersion", "GreaterThan", "LessThanOrEqual" and so on.
class OSVersionFilter : public ConfigurationFilter {
public:
    bool AreRequirementsMet(const Hashtable& content) const override;
};

}
