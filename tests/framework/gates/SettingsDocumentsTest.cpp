/*
 * Reads the settings' long texts in several languages and checks how damaged or incomplete
 * documents are handled. The shipped texts are reached through the settings configuration, while
 * small documents of each kind are loaded by hand for the edge cases. The locale is changed
 * through the localization service, and the same objects are asked again without a reload, so the
 * language is chosen when a text is fetched.
 */
#include "framework/gates/settings/documents/SettingsDocuments.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "framework/flow/localization/locales/Locale.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/settings/SettingsConfiguration.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings;
using Kelto::Settings::Initialization::SettingsInitializer;

namespace {

class SettingsDocumentsTest : public FlowTest {
protected:
    void SetUp() override { Boot(); }

    // The parsed locale is dereferenced unchecked, so `id` has to be one that Locale::Parse()
    // accepts.
    static void SetLocale(const char* id) {
        CoreServices::Get<Localization::ILocalizationService>()->SetLocale(*Localization::Locale::Parse(id));
    }
};

}

TEST_F(SettingsDocumentsTest, TheShippedDocumentsReachTheSettingsInEveryLanguage) {
    const auto settings = SettingsInitializer::GetConfiguration();
    ASSERT_TRUE(settings);
    EXPECT_THAT(settings->GetPrivacyPolicy(), testing::StartsWith("Doughvale keeps your bakery on this device"));
    EXPECT_EQ(settings->GetPrivacyPolicyTitle(), "Privacy");
    EXPECT_THAT(settings->GetHelpAndFaq(), testing::EndsWith("help page:\nhttps://doughvale.example/help"));
    EXPECT_EQ(settings->GetHowToPlay().size(), 4u);
    EXPECT_THAT(settings->GetCredits(), testing::StartsWith("Doughvale\n\nRecipes and play\nThe Doughvale bakers\n\n"));

    // `settings` is the object fetched before the switch, and it answers in French straight away.
    SetLocale("fr");
    EXPECT_THAT(settings->GetPrivacyPolicy(), testing::StartsWith("Doughvale garde ta boulangerie"));
    EXPECT_EQ(settings->GetPrivacyPolicyTitle(), "Confidentialité");
    SetLocale("es");
    EXPECT_THAT(settings->GetUserAgreement(), testing::StartsWith("Doughvale es un juego"));
}

TEST_F(SettingsDocumentsTest, ATextFallsBackToEnglishAndAHelpPairNeedsThisPlatform) {
    auto text = DynamicConfiguration::Create<LocalizedTextFile::PrivacyPolicyConfiguration>();
    // The number 2 is skipped, and the text before it is followed by a blank line. The entry for
    // "de" is no object, but that does not spoil the English one.
    text->LoadFromJsonString(R"({"en": {"Content": ["One", 2]}, "de": "not an object"})");
    SetLocale("fr");
    EXPECT_EQ(text->GetText(), "One\n\n");
    EXPECT_GT(TakeLog("No localized content found for \"fr\"; defaulting to \"en\"."), 0);
    // This document replaces the earlier one as a whole: "One" is gone. Spanish finds neither its
    // own text nor an English one and gets an empty text.
    text->LoadFromJsonString(R"({"fr": {"Content": ["Un"]}})");
    SetLocale("es");
    EXPECT_EQ(text->GetText(), "");
    EXPECT_GT(TakeLog("No content found for en"), 0);
    // Takes the remaining fallback message out of the log; its count does not matter here.
    TakeLog("No localized content found");

    auto help = DynamicConfiguration::Create<Help::HelpConfiguration>();
    // One pair is left. Q1 is for another platform, Q3 has no answer and Q4 names no platform,
    // which does not mean all of them. ANDROID and GOOGLEPLAY both match here, so Q2 comes twice;
    // the first answer stays and the second is logged.
    help->LoadFromJsonString(R"({"HowToPlay": [
        {"Question": "Q1", "Answer": "A1", "Platforms": ["IOS"]},
        {"Question": "Q2", "Answer": "A2", "Platforms": ["ANDROID"]},
        {"Question": "Q2", "Answer": "other", "Platforms": ["GOOGLEPLAY"]},
        {"Question": "Q3", "Answer": "", "Platforms": ["ANDROID"]},
        {"Question": "Q4", "Answer": "A4"}]})");
    EXPECT_EQ(help->GetHowToPlay().values_container(),
              (OrderedMap<std::string, std::string>{{"Q2", "A2"}}.values_container()));
    EXPECT_GT(TakeLog("Attempted to add the same Q2 twice."), 0);
}

TEST_F(SettingsDocumentsTest, CreditsNestTheirNamesAndAWrongShapeKeepsThePreviousText) {
    auto credits = DynamicConfiguration::Create<Credits::CreditsConfiguration>();
    credits->LoadFromJsonString(R"({"Credits": [{"Name": "Kitchen", "Entries": ["Pip"]},
        {"Name": "Band", "Children": [{"Name": "", "Entries": ["Drum", "Flute"]}]}]})");
    // A node writes its name, its entries, its children and then an empty line. The nameless child
    // still writes the line break of its name, giving the gap after "Band", and the closing breaks
    // of child and parent together end the text.
    const std::string expected = "Kitchen\nPip\n\nBand\n\nDrum\nFlute\n\n\n";
    EXPECT_EQ(credits->GetContent(), expected);

    // "Entries" is a text where a list belongs. The whole document is refused, so not even the
    // name "Broken" gets in.
    credits->LoadFromJsonString(R"({"Credits": [{"Name": "Broken", "Entries": "Pip"}]})");
    EXPECT_GT(TakeLog("the \"Credits\" document has a node of the wrong shape"), 0);
    EXPECT_EQ(credits->GetContent(), expected);
}

}
