#pragma once

#include "framework/flow/localization/locales/Codes.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {

/// A country, or a UN M49 group of countries. The default one stands for no region.
struct Region {
    /// Whether any code that this one has is the other's too. Without a code it equals only another without.
    bool Equals(const Region& other) const;
    bool operator==(const Region& other) const { return Equals(other); }
    size_t GetHashCode() const { return std::hash<std::string>()(GetTag()); }
    /// Such as "US" or "419"; empty without a code.
    std::string GetTag() const;
    std::string ToString() const;

    RegionCodes::ISO31662::Alpha2 Alpha2{};
    RegionCodes::ISO31662::Alpha3 Alpha3{};
    RegionCodes::Unm49::Numeric Numeric{};
    /// In English.
    std::string Name{};
};

}
