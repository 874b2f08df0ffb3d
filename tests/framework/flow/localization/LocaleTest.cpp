/*
 * Covers how locale tags are parsed, compared, converted from older identifiers and extended into
 * fallback lists. Most tests are tables of input and expected ID, so a rule is changed by changing
 * a row. The configuration tests write a JSON document, load it through the real configuration
 * class and read the supported locales, the default and the fallback chains back.
 */
#include "framework/flow/localization/configurations/LocalizationConfiguration.h"
#include "framework/flow/localization/locales/LegacyLocaleUtility.h"
#include "support/EngineTest.h"

namespace Kelto::Localization {

using testing::ElementsAreArray;

class LocaleTest : public Testing::EngineTest {};

TEST_F(LocaleTest, ParsesTagsAgainstTheReferenceTables) {
    // An empty second string means that the tag is refused. A number becomes letters where the
    // region has them (en-840 gives en-US), the first region wins (en-US-GB gives en-US), and an
    // unknown middle part is skipped (fr-xyz-CA gives fr-CA). An underscore, an unknown language
    // or a three-letter language refuses the whole tag.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "en"},
        {"EN-us", "en-US"},
        {"zh-Hans-CN", "zh-Hans-CN"},
        {"es-419", "es-419"},
        {"en-840", "en-US"},
        {"en-US-GB", "en-US"},
        {"en-419-US", "en-419"},
        {"sr-Latn", "sr-Latn"},
        {"fr-xyz-CA", "fr-CA"},
        {"en_US", ""},
        {"xx-US", ""},
        {"eng", ""},
        {"None", ""},
        {"0", ""},
        {"12", ""},
        {"", ""},
    };
    for (const auto& [tag, id] : cases) {
        const std::optional<Locale> locale = Locale::Parse(tag);
        EXPECT_EQ(locale ? locale->GetID() : "", id) << tag;
    }

    const Locale chinese = *Locale::Parse("zh-Hans-CN");
    EXPECT_EQ(chinese.GetLanguage().Name, "Chinese");
    // Chinese has two different three-letter codes in ISO 639-2, the bibliographic CHI and the
    // terminological ZHO, so mixing up the two columns would show here.
    EXPECT_EQ(chinese.GetLanguage().Alpha3B, LanguageCodes::ISO6392::Alpha3B::CHI);
    EXPECT_EQ(chinese.GetLanguage().Alpha3T, LanguageCodes::ISO6392::Alpha3T::ZHO);
    EXPECT_EQ(chinese.GetScript().Name, "Han (Simplified variant)");
    EXPECT_EQ(chinese.GetRegion().Name, "China");
    EXPECT_EQ(chinese.GetRegion().Numeric, RegionCodes::Unm49::Numeric::_156);

    const Locale latin = *Locale::Parse("es-419");
    // Latin America has a number but no letter code, so the number serves as its tag.
    EXPECT_EQ(latin.GetRegion().GetTag(), "419");
    EXPECT_EQ(latin.GetRegion().Name, "Latin America and the Caribbean");
    EXPECT_TRUE(latin.HasRegion());
    EXPECT_FALSE(Locale::Parse("sr-Latn")->HasRegion());

    using ScriptCodes::ISO15924::Alpha4;
    EXPECT_EQ(static_cast<int>(Alpha4::PLRD) + 1, static_cast<int>(Alpha4::PIQD))
        << "as the standard's table lists them";
    EXPECT_EQ(Locale::Parse("en-Plrd")->GetScript().Alpha4, Alpha4::PLRD);
}

TEST_F(LocaleTest, PartsMatchByTheCodesThatTheLeftOneHas) {
    const Language english(LanguageCodes::ISO6391::Alpha2::EN);
    const Language full = Locale::Parse("en")->GetLanguage();
    EXPECT_TRUE(english.Equals(full));
    EXPECT_TRUE(full.Equals(english));
    // An empty right side lacks the code that the left one has, so they differ, while two empty
    // ones are equal.
    EXPECT_FALSE(english.Equals(Language()));
    EXPECT_TRUE(Language().Equals(Language()));

    // A region that carries just the number 840 matches the full US entry, as its missing letter
    // codes are not compared.
    Region byNumber;
    byNumber.Numeric = RegionCodes::Unm49::Numeric::_840;
    EXPECT_TRUE(byNumber.Equals(Locale::Parse("en-US")->GetRegion()));
    EXPECT_FALSE(Locale::Parse("en-US")->GetRegion().Equals(Region()));

    // A language can't be built from the None code; an empty one comes from the default
    // constructor instead.
    EXPECT_THROW(Language{Language::Alpha2Code::None}, ArgumentError);
}

TEST_F(LocaleTest, ReadsTheIdentifiersOfOlderReleases) {
    // Case is ignored and underscores become hyphens. LA turns into the region 419, ZH_HANS keeps
    // its script, and the unknown last part of fr_ca_x is dropped. Blank text gives no tag at all.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"es_LA", "es-419"}, {"ZH_HANS", "zh-Hans"}, {"zh_hant", "zh-Hant"}, {"ZH", "zh"},
        {"pt_br", "pt-BR"},  {"fr_ca_x", "fr-CA"},   {"en", "en"},           {"  ", std::nullopt}};
    for (const auto& [old, tag] : cases)
        EXPECT_EQ(LegacyLocaleUtility::GetProperLanguageString(old), tag) << old;

    // Here case does matter: EN_US counts as an older code, en_US doesn't, and neither does a name
    // that starts with None.
    EXPECT_TRUE(LegacyLocaleUtility::IsLegacyLanguageCode("EN_US"));
    EXPECT_FALSE(LegacyLocaleUtility::IsLegacyLanguageCode("en_US"));
    EXPECT_FALSE(LegacyLocaleUtility::IsLegacyLanguageCode("None_US"));
}

class LocalizationConfigurationTest : public Testing::EngineTest {
protected:
    // The document has to be on disk before Load. The path must match the one that the
    // configuration reads, or the test would see other settings.
    std::shared_ptr<LocalizationConfiguration> Read(const std::string& json) {
        WriteContent("resources/Configs/Localization_GooglePlay.json", json);
        auto configuration = DynamicConfiguration::Create<LocalizationConfiguration>();
        configuration->Load();
        return configuration;
    }

    static std::vector<std::string> Ids(const std::vector<Locale>& locales) {
        std::vector<std::string> ids;
        ids.reserve(locales.size());
        for (const Locale& locale : locales)
            ids.push_back(locale.GetID());
        return ids;
    }
};

TEST_F(LocalizationConfigurationTest, ListsFallbacksByChainParentsAndCustomEntries) {
    // The entries include a loop (ca and oc name each other) and a locale that names itself (de),
    // so the search must skip what it has already listed. CustomFallbacks come after a locale's
    // own parents: pt-BR tries pt first and then es, and fr-CA reaches fr before en although it
    // names en directly.
    const auto configuration = Read(R"({
        "SupportedLocales": ["en"],
        "LocaleFallbacks": {"en-US": "en-GB", "en-GB": "en", "ca": "oc", "oc": "ca"},
        "CustomFallbacks": {"pt": "es", "fr-CA": "en", "fr": "en", "de": "de"}
    })");
    // Without an entry, parts are dropped in a fixed order: zh-Hans-CN tries the script alone,
    // then the region alone, then the bare language. With an entry, the chain replaces the plain
    // parent: en-US goes to en-GB and reaches en from there.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"zh-Hans-CN", {"zh-Hans-CN", "zh-Hans", "zh-CN", "zh"}},
        {"es-419", {"es-419", "es"}},
        {"en-US", {"en-US", "en-GB", "en"}},
        {"pt-BR", {"pt-BR", "pt", "es"}},
        {"ca", {"ca", "oc"}},
        {"fr-CA", {"fr-CA", "fr", "en"}},
        {"de", {"de"}},
    };
    for (const auto& [tag, expected] : cases)
        EXPECT_THAT(Ids(configuration->GetFallbacks(*Locale::Parse(tag))), ElementsAreArray(expected)) << tag;
}

TEST_F(LocalizationConfigurationTest, KeepsUnknownEntriesAsNoneAndDefaultsToEnglish) {
    const auto configuration = Read(R"({"SupportedLocales": ["fr", "qq-ZZ", "EN"]})");
    EXPECT_EQ(configuration->GetDefaultLocale()->GetID(), "en");
    const auto& supported = *configuration->GetSupportedLocales();
    ASSERT_EQ(supported.size(), 3u);
    EXPECT_EQ(supported[0]->GetID(), "fr");
    // The unknown tag keeps its place as an empty value, so whoever walks the list must test each
    // entry before using it.
    EXPECT_FALSE(supported[1]);
    EXPECT_TRUE(configuration->IsSupported(*Locale::Parse("en")));
}

TEST_F(LocalizationConfigurationTest, CannotReadADocumentWithoutItsSupportedLocales) {
    const auto configuration = Read(R"({"SupportedLocales": ["fr"]})");
    // The first document has no list and the second has a null inside it. Both also carry a
    // default of xx, which would show if part of a failed document were kept.
    for (const char* document :
         {R"({"DefaultLocale": "xx"})", R"({"DefaultLocale": "xx", "SupportedLocales": ["en", null]})"}) {
        EXPECT_THROW(configuration->LoadFromJsonString(document), ArgumentError) << document;
        EXPECT_EQ(configuration->GetDefaultLocale()->GetID(), "en") << "a document that fails changes nothing";
        ASSERT_EQ(configuration->GetSupportedLocales()->size(), 1u);
        EXPECT_TRUE(configuration->IsSupported(*Locale::Parse("fr")));
    }
}

}
