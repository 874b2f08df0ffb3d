#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Localization {

/// Older releases saved languages as "EN_US", "es_LA" or "ZH_HANS".
class LegacyLocaleUtility {
public:
    /// The language tag for an older identifier; none for a blank one.
    static std::optional<std::string> GetProperLanguageString(std::string_view oldLanguageId);
    /// Whether it starts with a language code in capitals, such as "EN_US".
    static bool IsLegacyLanguageCode(std::string_view language);
};

}
