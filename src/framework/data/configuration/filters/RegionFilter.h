#pragma once

#include "framework/data/configuration/filters/ConfigurationFilter.h"

namespace Kelto {

/// Holds in the listed "Countries" and, when given, "Regions", as the configuration server has located the device.
class RegionFilter : public ConfigurationFilter {
public:
    bool AreRequirementsMet(const Hashtable& content) const override;
};

}
