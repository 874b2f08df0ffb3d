/*
 * Rewrites older language identifiers as language tags and recognises the old form by its leading
 * code.
 */
#include "framework/flow/localization/locales/LegacyLocaleUtility.h"

#include "engine/core/Strings.h"
#include "framework/flow/localization/locales/Codes.h"

namespace Kelto::Localization {

std::optional<std::string> LegacyLocaleUtility::GetProperLanguageString(std::string_view oldLanguageId) {
    if (Strings::IsBlank(oldLanguageId)) return std::nullopt;
    // Lower case lets the tests below match any spelling: es_LA becomes es-419, ZH_HANS becomes
    // zh-Hans, and zh_CN becomes plain zh.
    const std::string id = Strings::ToLower(oldLanguageId);
    if (Strings::Contains(id, "es") && Strings::Contains(id, "la")) return "es-419";
    if (Strings::Contains(id, "zh")) {
        if (Strings::Contains(id, "hans")) return "zh-Hans";
        if (Strings::Contains(id, "hant")) return "zh-Hant";
        return "zh";
    }
    if (!Strings::Contains(id, "_")) return id;
    const std::vector<std::string> pieces = Strings::Split(id, '_');
    // EN_US arrives here as en and us and leaves as en-US; pieces after the second are dropped.
    return pieces[0] + "-" + Strings::ToUpper(pieces[1]);
}

bool LegacyLocaleUtility::IsLegacyLanguageCode(std::string_view language) {
    // Without an underscore `find` gives npos, so the whole text is tested.
    const std::string_view first = language.substr(0, language.find('_'));
    const auto code = ParseEnum<LanguageCodes::ISO6391::Alpha2>(first);
    return code && *code != LanguageCodes::ISO6391::Alpha2::None;
}

}
