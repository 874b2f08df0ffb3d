/*
 * Lists which string keys each locale defines and in which file, leaving the texts out. The files
 * go through the readers of the game's own content providers.
 */
#include "support/LocaleStrings.h"

#include "engine/resources/Resources.h"
#include "framework/flow/localization/LocalizationService.h"
#include "framework/flow/localization/TextProcessors.h"

#include <fmt/format.h>

namespace Testing {

using namespace Kelto::Localization;

std::map<std::string, std::map<std::string, std::string>>
GatherLocaleStrings(const std::vector<std::optional<Locale>>& locales) {
    std::map<std::string, std::map<std::string, std::string>> strings;
    for (const std::optional<Locale>& locale : locales) {
        // Creates the entry at once, so a locale without files, or "none", appears with an empty
        // map.
        std::map<std::string, std::string>& own = strings[locale ? locale->GetID() : "none"];
        if (!locale) continue;
        // When two files define a key, emplace keeps the first, so the XML files gathered first
        // come before the JSON ones.
        const auto gather = [&](const std::string& folder, auto read) {
            for (const auto& file : Engine::Resources::LoadAll<Engine::TextAsset>(folder))
                if (!file->GetText().empty())
                    for (const auto& [key, text] : read(file->GetText(), file->GetResourceKey()))
                        own.emplace(key, file->GetResourceKey());
        };
        // The two kinds of folder name the locale by different ids.
        gather(fmt::format("XML/LocalizedStrings/{}", XmlContentProvider::GetKeltoLocaleID(*locale)),
               &XmlContentProvider::ReadStrings);
        gather(fmt::format("Configs/Localization/{}", locale->GetID()), &JsonContentProvider::ReadStrings);
    }
    return strings;
}

std::map<std::string, std::map<std::string, std::string>> GatherShippedStrings() {
    LocalizationService service;
    return GatherLocaleStrings(service.GetSupportedLocales());
}

}
