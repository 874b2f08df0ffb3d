/*
 * Tests the service that picks a locale, gathers its texts from JSON, XML and override files, and
 * tells listeners about a change. The fixture writes a small set of files and sets the device to
 * fr-CA before any service is built, because the constructor already chooses a locale and loads
 * its texts. Later tests alter a file or a setting and then call SetLocale or Refresh to see what
 * changes. The last ones cover font replacement and the start-up module.
 */
#include "framework/flow/localization/LocalizationService.h"

#include "engine/platform/SettingsFile.h"
#include "engine/text/Font.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/LocalizationInitializer.h"
#include "support/EngineTest.h"

namespace Kelto::Localization {

class LocalizationServiceTest : public Testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        // No fallbacks are listed here, so a text missing from fr isn't looked up in en.
        WriteContent("resources/Configs/Localization_GooglePlay.json",
                     R"({"DefaultLocale": "en", "SupportedLocales": ["en", "fr", "ja"]})");
        WriteContent("resources/Configs/LocalizationOverrides_GooglePlay.json",
                     R"({"fr": {"OVERRIDDEN": "&lt;remote&gt;"}})");
        // EMPTY holds an empty string on purpose: it is a text of its own and must not be taken
        // for a missing one.
        WriteContent("resources/Configs/Localization/en/strings.json",
                     R"({"ONLY_EN": "English only", "BOTH": "Butter", "EMPTY": ""})");
        // The values mix known entities, numeric ones in hex and decimal, an unknown name and one
        // without its semicolon, to show which are decoded and which stay as written.
        WriteContent("resources/Configs/Localization/fr/strings.json",
                     R"({"BOTH": "Beurre &amp; sel", "FROM_BOTH": "json", "OVERRIDDEN": "json",
                         "NAMED": "Cr&egrave;me &frac12; &hearts; &Omega;&thetasym; &#x41;&#66; &nope; &amp"})");
        WriteContent("resources/Configs/Localization/fr/extra.json", R"({"IN_TWO_FILES": "extra"})");
        // The XML holds a string inside a Group, a key without a value, and a key that the JSON
        // has too. In this raw string \n is a backslash and a letter, which the service has to
        // turn into a line break.
        WriteContent("resources/XML/LocalizedStrings/FR/strings.xml", R"(
            <Strings>
              <LocalizedString><Key>FROM_BOTH</Key><Value>xml</Value></LocalizedString>
              <Group><LocalizedString><Key>LINES</Key><Value>A\nB</Value></LocalizedString></Group>
              <LocalizedString><Key>NO_VALUE</Key></LocalizedString>
            </Strings>)");
        WriteContent("resources/Configs/Localization/fr/strings2.json", R"({"IN_TWO_FILES": "other"})");
        // U+2420, the visible symbol for a space, stands in the file where the text should allow a
        // line to break; it's read as the zero-width space U+200B.
        WriteContent("resources/Configs/Localization/ja/strings.json", "{\"SPLIT\": \"\u30D1\u2420\u30F3\"}");
        SettingsFile::Set("device.locale", "fr-CA");
    }

    // Keeps the ID besides the count, so a test can tell which locale the listener was given after
    // fallbacks were applied.
    void Count(const Locale& locale) {
        ++Updates;
        LastUpdate = locale.GetID();
    }

    int Updates = 0;
    std::string LastUpdate;
};

TEST_F(LocalizationServiceTest, ChoosesTheDeviceLocaleAndFillsGapsFromItsFallbacks) {
    SettingsFile::Set("device.locale", "fr-CA");
    LocalizationService service;
    ASSERT_TRUE(service.GetLocale());
    EXPECT_EQ(service.GetLocale()->GetID(), "fr");
    // Settling on fr for a fr-CA device is normal at start-up and isn't logged, unlike an
    // unsupported locale passed to SetLocale.
    EXPECT_EQ(TakeLog("Using fallback"), 0);

    EXPECT_EQ(service.GetText("BOTH", "?"), "Beurre & sel");
    // The known entities are decoded, &#x41; and &#66; give A and B, while &nope; and the
    // unfinished &amp stay as they are.
    EXPECT_EQ(service.GetText("NAMED"), "Cr\u00E8me \u00BD \u2665 \u03A9\u03D1 AB &nope; &amp");
    EXPECT_EQ(service.GetText("ONLY_EN", "?"), "?") << "fr falls back on nothing";
    // JSON wins over XML for the same key, and the overrides win over JSON.
    EXPECT_EQ(service.GetText("FROM_BOTH"), "json");
    EXPECT_EQ(service.GetText("OVERRIDDEN"), "<remote>");
    // Of the two files with this key, strings2 wins over extra, which comes before it by name.
    EXPECT_EQ(service.GetText("IN_TWO_FILES"), "other");
    EXPECT_EQ(service.GetText("LINES"), "A\nB");
    // A key without a value counts as missing, so the caller's default is returned.
    EXPECT_EQ(service.GetText("NO_VALUE", "default"), "default");
    EXPECT_EQ(service.GetText("MISSING", "default"), "default");
}

TEST_F(LocalizationServiceTest, ChangingTheLocaleRebuildsTheTextsAndTellsListeners) {
    LocalizationService service;
    service.LocaleUpdated.Add(Unowned([this](const Locale& locale) { Count(locale); }));

    service.SetLocale(*Locale::Parse("en-GB"));
    EXPECT_EQ(TakeLog("Locale unsupported: \"en-GB\". Using fallback: \"en\"."), 1);
    // Listeners receive the locale that is really in use, en, and not the en-GB that was asked
    // for.
    EXPECT_EQ(LastUpdate, "en");
    EXPECT_EQ(service.GetText("ONLY_EN"), "English only");
    EXPECT_EQ(service.GetText("EMPTY", "default"), "");

    service.SetLocale(*Locale::Parse("ja"));
    EXPECT_EQ(service.GetText("SPLIT"), "\u30D1\u200B\u30F3");
    service.SetLocale(*Locale::Parse("ja"));
    // The three are en, ja and ja again.
    EXPECT_EQ(Updates, 3) << "the same locale raises the event again";

    // With neither de nor a fallback for it, the call is logged and ignored: ja stays and no event
    // is raised.
    service.SetLocale(*Locale::Parse("de-AT"));
    EXPECT_EQ(TakeLog("Locale unsupported: \"de-AT\". Fallback cannot be determined."), 1);
    EXPECT_EQ(service.GetLocale()->GetID(), "ja");
    EXPECT_EQ(Updates, 3);
}

TEST_F(LocalizationServiceTest, AStringFileThatDoesNotReadChangesNothing) {
    LocalizationService service;
    service.LocaleUpdated.Add(Unowned([this](const Locale& locale) { Count(locale); }));
    // A string file must be flat, so an object as a value makes it unreadable. The file is written
    // after the service was built, so only the switch to en meets it.
    WriteContent("resources/Configs/Localization/en/broken.json", R"({"NESTED": {"A": "B"}})");

    EXPECT_THROW(service.SetLocale(*Locale::Parse("en")), FormatError);
    // The new texts have to be read in full before anything is replaced; otherwise a failure would
    // leave the old locale with half of the new strings.
    EXPECT_EQ(service.GetLocale()->GetID(), "fr");
    EXPECT_EQ(service.GetText("BOTH"), "Beurre & sel");
    EXPECT_EQ(Updates, 0);

    WriteContent("resources/XML/LocalizedStrings/JA/strings.xml", "<Strings><LocalizedString>");
    // The exception is caught by hand because its message is checked as well: it must name the
    // broken file.
    try {
        service.SetLocale(*Locale::Parse("ja"));
        ADD_FAILURE() << "a malformed file must throw";
    } catch (const FormatError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("XML/LocalizedStrings/JA/strings"));
    }
}

TEST_F(LocalizationServiceTest, PrefersTheStoredChoiceAndStoresOneOnlyAfterTheCloudRead) {
    // The save data has to be there before preferences are read or written.
    SaveManager::PrewarmInstance();
    SettingsFile::Set("device.locale", "de-DE");
    LocalizationService service;
    EXPECT_EQ(service.GetLocale()->GetID(), "en") << "the default, as the device's language is not supported";
    // A locale chosen by default isn't stored, so it can't be mistaken later for the player's own
    // choice.
    EXPECT_FALSE(UserPreferences().GetPreferredLocale());

    // True says that the cloud data has been read. Only then is the locale in use stored, since an
    // earlier write could get ahead of a choice kept in the cloud.
    service.Refresh(true);
    EXPECT_EQ(UserPreferences().GetPreferredLocale()->GetID(), "en");

    service.SetPreferredLocale(Locale::Parse("ja"));
    EXPECT_EQ(service.GetLocale()->GetID(), "en") << "storing a choice does not switch";
    // Refresh looks at the stored choice again, which is what makes the switch to ja happen.
    service.Refresh(false);
    EXPECT_EQ(service.GetLocale()->GetID(), "ja");

    service.SetPreferredLocale(std::nullopt);
    EXPECT_FALSE(UserPreferences().GetPreferredLocale());
}

TEST_F(LocalizationServiceTest, AsksTheDeviceForItsLocaleAndItsMoney) {
    LocalizationService service;
    SettingsFile::Set("device.locale", "iw-IL");
    // The setting changed after the service was built, so the answer comes from the device and not
    // from the locale chosen at start-up.
    EXPECT_EQ(service.GetSystemLocale()->GetID(), "he-IL") << "the withdrawn code is replaced";
    // The locale decides the currency, here the euro for France; the sign in front and the decimal
    // point stay even though the language is French.
    EXPECT_EQ(service.FormatCurrency(*Locale::Parse("fr-FR"), 2.5), "€2.50");
}

TEST_F(LocalizationServiceTest, NamesTheXmlFolderOfALocale) {
    // Hyphens become underscores and letters upper case, with two special cases: 419 is written
    // LA, and simplified Chinese uses the plain ZH folder, while zh-Hant keeps its script.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en", "EN"}, {"en-US", "EN_US"}, {"zh-Hans-CN", "ZH"}, {"zh-Hant", "ZH_HANT"}, {"es-419", "ES_LA"}};
    for (const auto& [tag, folder] : cases)
        EXPECT_EQ(XmlContentProvider::GetKeltoLocaleID(*Locale::Parse(tag)), folder) << tag;
}

}

namespace Kelto::Localization {

TEST_F(LocalizationServiceTest, PicksTheFontOfTheNearestLocaleThatReplacesTheOneAsked) {
    // An entry without replacedFonts applies to any font, shown as * in its name. The one for fr
    // applies to the reading font alone. Two entries cover ja, so their order decides.
    WriteContent("resources/Test/LocalizationSettings.xml", R"(
        <LocalizationSettings>
          <fonts>
            <Item font="Fonts/Default"><locales><Item>ja</Item></locales></Item>
            <Item font="Fonts/Chinese"><locales><Item>ja</Item><Item>ko</Item></locales></Item>
            <Item font="Fonts/Chinese" scale="0.9">
              <locales><Item>fr</Item></locales>
              <replacedFonts><Item>Fonts/Reading</Item></replacedFonts>
            </Item>
          </fonts>
        </LocalizationSettings>)");
    const auto settings = Resources::Load<LocalizationSettings>("Test/LocalizationSettings");
    ASSERT_TRUE(settings);
    const auto reading = Resources::Load<Font>("Fonts/Reading");
    const auto chinese = Resources::Load<Font>("Fonts/Chinese");
    LocalizationService service(settings->GetFonts());

    EXPECT_EQ(service.GetFont(*Locale::Parse("ja"), reading)->GetFont(), chinese) << "the later entry wins";
    EXPECT_EQ(service.GetFont(*Locale::Parse("fr-CA"), reading)->GetScale(), 0.9f) << "from the fallback fr";
    EXPECT_FALSE(service.GetFont(*Locale::Parse("fr"), Resources::Load<Font>("Fonts/Default")))
        << "it replaces only the reading font";
    // A null font and a locale without an entry both give null, meaning that nothing is replaced.
    EXPECT_FALSE(service.GetFont(*Locale::Parse("fr"), nullptr));
    EXPECT_FALSE(service.GetFont(*Locale::Parse("en"), reading));
    EXPECT_EQ(settings->GetFonts()[1].GetName(), "ja, ko: * → Chinese");
    EXPECT_EQ(settings->GetFonts()[2].GetName(), "fr: Reading → Chinese");
}

}

namespace Kelto::Localization {

TEST_F(LocalizationServiceTest, AtStartUpABrokenStringFileIsNamedAndTheModuleFails) {
    // The device is set to fr-CA, so the module loads the fr texts and meets this unclosed file.
    WriteContent("resources/XML/LocalizedStrings/FR/menu.xml", "<Strings><LocalizedString>");
    const auto module = Asset::Create<LocalizationInitializer>();
    bool failed = false;
    module->Failed.Add(Unowned([&](ScriptableInitializer&) { failed = true; }));
    module->Initialize();
    // The failure has to be raised within Initialize, as no step is taken before this check.
    EXPECT_TRUE(failed);
    EXPECT_EQ(TakeLog("The string file XML/LocalizedStrings/FR/menu does not read"), 1);
    EXPECT_FALSE(CoreServices::Get<ILocalizationService>()) << "texts then show their defaults";
}

}
