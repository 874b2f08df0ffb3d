#include "framework/flow/localization/LocalizationService.h"
#include "support/EngineTest.h"

namespace Kelto::Localization {

class StringFilesTest : public Testing::EngineTest {
protected:
    /// The keys of each locale's own files, of both kinds.
    static std::map<std::string, std::set<std::string>> GatherKeys(const std::vector<std::optional<Locale>>& locales) {
        const XmlContentProvider xml;
        const JsonContentProvider json;
        std::map<std::string, std::set<std::string>> keys;
        for (const std::optional<Locale>& locale : locales) {
            std::set<std::string>& own = keys[locale ? locale->GetID() : "none"];
            if (!locale) continue;
            for (const IContentProvider* provider : std::initializer_list<const IContentProvider*>{&xml, &json})
                for (const auto& [key, text] : provider->GetStrings(*locale, std::nullopt))
                    own.insert(key);
        }
        return keys;
    }
};

TEST_F(StringFilesTest, EveryShippedLocaleHasEveryKey) {
    LocalizationService service;
    const auto keys = GatherKeys(service.GetSupportedLocales());
    ASSERT_EQ(keys.size(), 3u) << "English, French and Spanish";

    std::set<std::string> all;
    for (const auto& [locale, own] : keys)
        all.insert(own.begin(), own.end());
    EXPECT_TRUE(all.contains("ERROR_STORAGE_01"));
    for (const auto& [locale, own] : keys)
        for (const std::string& key : all)
            EXPECT_TRUE(own.contains(key)) << locale << " lacks " << key;
}

TEST_F(StringFilesTest, AKeyThatOneLocaleLacksIsFound) {
    WriteContent("resources/Configs/Localization/fr/extra.json", R"({"ONLY_HERE": "Seulement ici"})");
    const auto keys = GatherKeys({Locale::Parse("en"), Locale::Parse("fr")});
    EXPECT_TRUE(keys.at("fr").contains("ONLY_HERE"));
    EXPECT_FALSE(keys.at("en").contains("ONLY_HERE"));
}

}
