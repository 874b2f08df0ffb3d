#pragma once

#include <span>
#include <string>

namespace Kelto {

/// The country and region that the configuration server last named: "XX" until it has, and kept between runs.
class DataServerClientLocale {
public:
    struct SaveManagerKeys {
        static constexpr const char* LastKnownCountryCode = "LastKnownCountryCode";
        static constexpr const char* LastKnownRegionCode = "LastKnownRegionCode";
    };

    static bool IsUnknownCountryCode(std::string_view code);
    static bool IsGDPRComplianceRequired(std::string_view countryCode);
    static bool IsGdprComplianceRequired(std::span<const std::string> codes);

    std::string GetCountryCode() const;
    std::string GetRegionCode() const;
    /// The codes come unsigned from the network and name cache folders, so one that is no plain name becomes "XX".
    void SetCountryCode(const std::string& code);
    void SetRegionCode(const std::string& code);

private:
    // Filled from the save manager on demand.
    mutable std::string m_CountryCode;
    mutable std::string m_RegionCode;
};

}
