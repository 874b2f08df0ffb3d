/*
 * Guards the shipped string files against gaps between languages. A helper maps each locale to its
 * keys and each key to the file it comes from, and every locale is then held against the union of
 * all keys. The second test plants a gap to prove that the helper sees one.
 */
#include "framework/flow/localization/LocalizationService.h"
#include "support/EngineTest.h"
#include "support/LocaleStrings.h"

namespace Kelto::Localization {

using StringFilesTest = Testing::EngineTest;

TEST_F(StringFilesTest, EveryShippedLocaleHasEveryKey) {
    const auto strings = Testing::GatherShippedStrings();
    ASSERT_EQ(strings.size(), 3u) << "English, French and Spanish";

    std::map<std::string, std::string> all;
    // The first file inserted for a key stays, so the message names one file that has it, even if
    // several do.
    for (const auto& [locale, own] : strings)
        all.insert(own.begin(), own.end());
    EXPECT_TRUE(all.contains("ERROR_STORAGE_01"));
    for (const auto& [locale, own] : strings)
        for (const auto& [key, file] : all)
            EXPECT_TRUE(own.contains(key)) << locale << " lacks " << key << ", which " << file << " has";
}

TEST_F(StringFilesTest, AKeyThatOneLocaleLacksIsFoundWithItsFile) {
    WriteContent("resources/Configs/Localization/fr/extra.json", R"({"ONLY_HERE": "Seulement ici"})");
    const auto strings = Testing::GatherLocaleStrings({Locale::Parse("en"), Locale::Parse("fr")});
    EXPECT_EQ(strings.at("fr").at("ONLY_HERE"), "Configs/Localization/fr/extra");
    EXPECT_EQ(strings.at("fr").at("APP_TITLE"), "Configs/Localization/fr/strings");
    EXPECT_FALSE(strings.at("en").contains("ONLY_HERE"));
}

}
