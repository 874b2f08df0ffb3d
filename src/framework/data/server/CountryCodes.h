/*
 * Holds the country codes used to judge where a client is, as bare constants with no logic of
 * their own.
 */
#pragma once

#include <array>
#include <string_view>

namespace Kelto::CountryCodes {

// ISO 3166 leaves this code free for private use, so it clashes with no country.
inline constexpr const char* Unknown = "XX";
inline constexpr const char* Wildcard = "*";

/// Where the GDPR applies.
inline constexpr std::array<std::string_view, 65> GDPR = {
    "AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GB", "GR", "HR", "HU", "IE", "IT",
    "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK", "GF", "GP", "ME", "MF", "MQ", "RE",
    "YT", "AX", "GI", "AI", "AW", "BL", "BM", "CW", "FK", "GL", "GS", "IO", "KY", "MS", "NC", "PF", "PM",
    "PN", "SH", "SX", "TC", "TF", "VG", "WF", "AD", "LI", "MC", "SM", "VA", "GG", "JE"};

}
