/*
 * Checks the device's country before its region, and a wildcard country passes at once without
 * looking up where the device is.
 */
#include "framework/data/configuration/filters/RegionFilter.h"

#include "framework/data/server/CountryCodes.h"
#include "framework/data/server/DataServerClient.h"

namespace Kelto {

bool RegionFilter::AreRequirementsMet(const Hashtable& content) const {
    const auto lists = [](const ArrayList& codes, const JsonValue& code) {
        return std::ranges::count(codes, code) > 0;
    };

    const auto countries = GetValue<ArrayList>(content, "Countries");
    if (lists(countries, CountryCodes::Wildcard)) return true;
    const std::string country = DataServerClient::GetClientCountryCode();
    if (DataServerClientLocale::IsUnknownCountryCode(country) || !lists(countries, country)) return false;

    // Reached only for a country listed by its own code, so a wildcard country passes whatever
    // regions are given. No regions means the whole country.
    const auto regions = GetValue<ArrayList>(content, "Regions");
    return regions.empty() || lists(regions, DataServerClient::GetClientRegionCode()) ||
           lists(regions, CountryCodes::Wildcard);
}

}
