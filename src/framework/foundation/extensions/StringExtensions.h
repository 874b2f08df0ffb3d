#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::StringExtensions {

/// Splits an identifier into capitalised words: "HTTPServer" gives "Http Server".
std::string ToTitleCaseInvariant(std::string_view self, char separator = ' ');

std::string TrimPrefix(std::string_view self, std::string_view prefix);

/// Reads a whole number, a member's name, or several names joined by commas, which combine as flags.
std::optional<std::int64_t> TryParse(std::string_view self, bool ignoreCase, const EnumTable& members);

/// On failure the result is the zero value.
template <NamedEnum TEnum>
bool TryParse(std::string_view self, bool ignoreCase, TEnum& result) {
    const auto value = TryParse(self, ignoreCase, GetEnumTable(TEnum{}));
    const bool fits = value && static_cast<std::int64_t>(static_cast<TEnum>(*value)) == *value;
    result = static_cast<TEnum>(fits ? *value : 0);
    return fits;
}

}
