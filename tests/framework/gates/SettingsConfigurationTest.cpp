/*
 * Shows that settings last and how a new document changes them. The first test runs the whole
 * program twice and carries the player's switches from one run to the next. The second loads
 * documents into the shared configuration and checks which values are replaced, kept or emptied,
 * and that listeners hear of the update. Sections can be disabled by the document or by a custom
 * set that adds to it.
 */
#include "framework/gates/settings/SettingsConfiguration.h"

#include "engine/storage/Preferences.h"
#include "framework/audio/AudioManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "support/FlowTest.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Settings::Configurations;
using Kelto::Settings::Configurations::UserPreferences;
using Kelto::Settings::Initialization::SettingsInitializer;

namespace {

class SettingsConfigurationTest : public FlowTest {
protected:
    /// One run of the whole program up to its first view.
    void Launch(const std::function<void()>& body) {
        // Both files are written before the launch that reads them. The override makes the first
        // view a plain test scene and leaves its telemetry out.
        WriteContent("resources/XML/FlowOverrides.xml",
                     R"(<flow><view key="SPLASH" name="TestHome" trackTelemetry="false" /></flow>)");
        WriteViewScene("TestHome");
        RunLaunch([&] {
            // The ASSERT returns from this lambda, so `body` is not run against a program that
            // never reached a view.
            ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
            body();
        });
    }
};

}

TEST_F(SettingsConfigurationTest, TheSwitchesNamedByTheSettingsSurviveARestart) {
    Launch([] {
        ASSERT_TRUE(SettingsInitializer::GetConfiguration());
        EXPECT_EQ(UserPreferences::GetMusicEnabledKey(), "MusicEnabled");
        // Music has to start unmuted, otherwise the muted state below would prove nothing about
        // the switch.
        EXPECT_FALSE(Audio::AudioManager::Instance()->IsMusicMuted());
        UserPreferences::SetMusicEnabled(false);
        UserPreferences::SetVoiceoversEnabled(false);
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsMusicMuted());
    });
    // This run sets nothing itself, so the muted music and the silent voice come from what the
    // first run stored. The sound effects were not touched and stay on, which shows that the
    // switches are kept apart.
    Launch([] {
        EXPECT_FALSE(UserPreferences::IsMusicEnabled());
        EXPECT_TRUE(Audio::AudioManager::Instance()->IsMusicMuted()) << "applied at start-up";
        EXPECT_FALSE(Audio::AudioManager::Instance()->IsVOEnabled());
        EXPECT_FALSE(Audio::AudioManager::Instance()->IsSFXMuted());
    });
}

TEST_F(SettingsConfigurationTest, ADocumentReplacesWhatItNamesAndABrokenLogoCostsNothingElse) {
    Boot();
    const auto configuration = SettingsInitializer::GetConfiguration();
    ASSERT_TRUE(configuration);
    int updates = 0;
    // Counts an update only when the listener is handed the very object that was loaded, as the
    // two shared pointers are compared by identity.
    SettingsInitializer::ConfigurationUpdated.Add(
        Unowned([&](const std::shared_ptr<SettingsConfiguration>& updated) { updates += updated == configuration; }));

    // "ESRB" is a text that itself holds JSON, hence the inner escapes, and it is parsed in a step
    // of its own. An address may be a plain text or an object with a "DEFAULT" entry.
    configuration->LoadFromJsonString(
        R"({"FacebookUrl": "https://social.example/cakes", "DisabledSections": ["CREDITS"],
        "ESRB": "{\"Show\": true, \"Url\": \"https://board.example/\"}", "KeltoUrl": {"DEFAULT": "https://a.example/"}})");
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(configuration->IsSectionEnabled("CREDITS"));
    EXPECT_TRUE(configuration->IsSectionEnabled(""));
    EXPECT_TRUE(configuration->IsSectionEnabled("LANGUAGE"));
    EXPECT_EQ(configuration->ESRBLogo,
              (SettingsConfiguration::ExternalLogo{true, false, "https://board.example/", false}));

    // The inner logo text breaks off at "tru", so just the logo is passed over. A missing key and
    // a wrongly shaped one differ: the Facebook address is omitted and stays, but
    // "DisabledSections" is present as a text and empties the list, which enables CREDITS again.
    configuration->LoadFromJsonString(R"({"ShowESRB": false, "ESRB": "{\"Show\": tru", "DisabledSections": "CREDITS",
                                          "YoutubeUrl": "https://video.example/"})");
    EXPECT_GT(TakeLog("the \"ESRB\" text is not a JSON object"), 0);
    EXPECT_EQ(configuration->ESRBLogo.Url, "https://board.example/") << "the logo keeps its settings";
    EXPECT_FALSE(configuration->ShowESRB) << "the other keys are read";
    EXPECT_EQ(configuration->GetUrl(SettingsUrlType::Youtube), "https://video.example/");
    EXPECT_EQ(configuration->GetUrl(SettingsUrlType::Facebook), "https://social.example/cakes") << "kept when omitted";
    EXPECT_EQ(configuration->GetUrl(SettingsUrlType::Kelto), "https://a.example/");
    EXPECT_TRUE(configuration->IsSectionEnabled("CREDITS")) << "a list that is no array counts as empty";

    SettingsConfiguration::CustomDisabledSectionIds().insert("LANGUAGE");
    EXPECT_FALSE(configuration->IsSectionEnabled("LANGUAGE"));
    // The set is static and would outlive this test, so it is emptied for whatever runs next.
    SettingsConfiguration::CustomDisabledSectionIds().clear();
}

}
