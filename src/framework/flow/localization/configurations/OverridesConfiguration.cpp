/*
 * Keeps a table of replacement texts per locale, filled from a downloaded or stored configuration
 * and read by exact locale identifier. Loading strips the bookkeeping members, checks the rest and
 * swaps it in at the end. Texts are held as they were written and decoded anew at each lookup.
 */
#include "framework/flow/localization/configurations/OverridesConfiguration.h"

#include "engine/core/StrictJson.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/flow/localization/HtmlText.h"

namespace Kelto::Localization {

REGISTER_TYPE(OverridesConfiguration, FilterableConfiguration);

std::optional<OverridesConfiguration::Strings> OverridesConfiguration::Get(const std::string& localeID) const {
    // A locale listed with no texts gives an empty table rather than none.
    if (!m_Content || localeID.empty() || !m_Content->contains(localeID)) return std::nullopt;
    Strings decoded;
    for (const auto& [key, text] : m_Content->at(localeID))
        decoded[key] = DecodeHtml(text);
    return decoded;
}

void OverridesConfiguration::LoadFromJsonFile(const JsonFile& configuration) {
    Hashtable values = configuration.GetValues();
    // Neither the server's hash nor the filters, which have already been applied, are texts.
    values.erase(JsonFile::HashKey);
    values.erase("Filters");
    const std::string text = KeltoJsonExtensions::ToJson(values);
    if (text.empty()) return;

    OrderedMap<std::string, Strings> content;
    const StrictJson document = StrictJson::Parse(text);
    for (const StrictJson::Member& locale : document.GetMembers()) {
        Strings& strings = content[locale.name];
        for (const StrictJson::Member& entry : locale.value.GetMembers()) {
            // Other kinds are refused, not converted: {"fr": {"TITLE": 5}} throws and names TITLE
            // and fr.
            if (entry.value.GetKind() != StrictJson::Kind::Text)
                throw FormatError(fmt::format("The override {} of {} is no text", entry.name, locale.name));
            strings[entry.name] = entry.value.AsString();
        }
    }
    m_Content = std::move(content);
}

}
