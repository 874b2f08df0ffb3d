/*
 * Checks how preferences are stored, announced and applied to the audio. A switch's setter stores
 * its value and applies it at once, while Load reads the stored values, moves those kept under old
 * names and applies the result. All of this is static state, so the fixture names the keys first
 * and removes its listeners at the end. It records two events in Saved and Ads, and the tests
 * clear Saved between steps to see what a single call announced.
 */
#include "framework/gates/settings/UserPreferences.h"

#include "engine/storage/Preferences.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/data/saving/SaveManager.h"
#include "support/EngineTest.h"

namespace Testing {

using namespace Kelto;
using Kelto::Settings::Configurations::UserPreferences;

namespace {

class UserPreferencesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The advertisement switch is given no key here; the tests find it under
        // AdvertisementPromoKey.
        UserPreferences::SetMusicEnabledKey("MusicEnabled");
        UserPreferences::SetSoundEffectsEnabledKey("SoundEffectsEnabled");
        UserPreferences::SetVoiceoversEnabledKey("VoiceoversEnabled");
        UserPreferences::SetMobileDataEnabledKey("MobileDataEnabled");
        UserPreferences::PreferenceSaved.Add(
            Unowned([this](const std::string& key, const std::any&) { Saved.push_back(key); }));
        UserPreferences::AdvertisementsEnabledApplied.Add(
            Unowned([this](bool isEnabled) { Ads.push_back(isEnabled); }));
    }

    void TearDown() override {
        // The events are static and the listeners hold this fixture, so they must be gone before
        // it is destroyed.
        UserPreferences::PreferenceSaved.Clear();
        UserPreferences::AdvertisementsEnabledApplied.Clear();
        EngineTest::TearDown();
    }

    static Audio::AudioManager& GetAudio() { return *Audio::AudioManager::Instance(); }

    std::vector<std::string> Saved;
    std::vector<bool> Ads;
};

}

TEST_F(UserPreferencesTest, AFirstLaunchReadsTheDefaultsAndStoresOnlyTheAdvertisementSwitch) {
    UserPreferences::Load();
    EXPECT_TRUE(UserPreferences::IsMusicEnabled());
    EXPECT_TRUE(UserPreferences::IsSoundEffectsEnabled());
    EXPECT_TRUE(UserPreferences::IsVoiceoversEnabled());
    EXPECT_TRUE(UserPreferences::IsAdvertisementsEnabled());
    EXPECT_FALSE(UserPreferences::IsMobileDataEnabled());
    EXPECT_EQ(Saved, std::vector<std::string>{"AdvertisementPromoKey"});
    EXPECT_EQ(Ads, std::vector{true});
    // The fallback of -1 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(Preferences::GetInt("AdvertisementPromoKey", -1), 1);
    EXPECT_FALSE(Preferences::HasKey("MusicEnabled"));
    EXPECT_FALSE(GetAudio().IsMusicMuted());
    EXPECT_TRUE(GetAudio().IsVOEnabled());
}

TEST_F(UserPreferencesTest, EachSwitchIsStoredAndAppliedAtOnce) {
    UserPreferences::SetMusicEnabled(false);
    EXPECT_TRUE(GetAudio().IsMusicMuted());
    UserPreferences::SetSoundEffectsEnabled(false);
    EXPECT_TRUE(GetAudio().IsSFXMuted());
    UserPreferences::SetVoiceoversEnabled(false);
    EXPECT_FALSE(GetAudio().IsVOEnabled());
    EXPECT_FALSE(Audio::Voiceovers::VoiceoverManager::Instance()->IsEnabled());
    UserPreferences::SetAdvertisementsEnabled(false);
    EXPECT_EQ(Ads, std::vector{false});

    const bool musicMuted = GetAudio().IsMusicMuted();
    UserPreferences::SetMobileDataEnabled(true);
    EXPECT_EQ(GetAudio().IsMusicMuted(), musicMuted) << "mobile data governs no service";
    EXPECT_TRUE(UserPreferences::IsMobileDataEnabled());

    // Mobile data is not in this list, as it was switched on and not off.
    for (const char* key : {"MusicEnabled", "SoundEffectsEnabled", "VoiceoversEnabled", "AdvertisementPromoKey"})
        EXPECT_EQ(Preferences::GetInt(key, -1), 0) << key;

    // A later start applies what was stored, without writing it again.
    GetAudio().MuteMusic(false);
    // Voice, like the music, is first set against its stored value, so the checks below pass only
    // if Load applies what was stored.
    GetAudio().EnableVO(true);
    Saved.clear();
    UserPreferences::Load();
    EXPECT_TRUE(GetAudio().IsMusicMuted());
    EXPECT_FALSE(GetAudio().IsVOEnabled());
    // As on a first launch, the advertisement switch is the one value that Load saves again.
    EXPECT_EQ(Saved, std::vector<std::string>{"AdvertisementPromoKey"});
}

TEST_F(UserPreferencesTest, ThePreviousVersionsValuesMoveOnce) {
    Preferences::SetInt("isMusicOn", 0);
    // An old number is read as a switch: 3 counts as on, and the 0 of isMusicOn moves over as off.
    Preferences::SetInt("isCellDataEnabled", 3);
    Preferences::SetInt("isAdvertisementEnabled", 0);
    UserPreferences::Load();
    EXPECT_EQ(Preferences::GetInt("MusicEnabled", -1), 0);
    EXPECT_FALSE(Preferences::HasKey("isMusicOn"));
    EXPECT_TRUE(GetAudio().IsMusicMuted());
    EXPECT_TRUE(UserPreferences::IsMobileDataEnabled());
    EXPECT_TRUE(Preferences::HasKey("isAdvertisementEnabled")) << "the advertisement switch has no legacy move";
    EXPECT_FALSE(Preferences::HasKey("isSFXOn"));
    EXPECT_FALSE(Preferences::HasKey("SoundEffectsEnabled")) << "nothing to move, nothing written";

    Saved.clear();
    // The first Load deleted the old keys it moved, so this one finds nothing left to move and
    // announces only the advertisement switch.
    UserPreferences::Load();
    EXPECT_EQ(Saved, std::vector<std::string>{"AdvertisementPromoKey"});

    // Until the settings configuration has named the keys, nothing moves.
    UserPreferences::SetVoiceoversEnabledKey("");
    Preferences::SetInt("isVOSFXOn", 0);
    UserPreferences::Load();
    EXPECT_TRUE(Preferences::HasKey("isVOSFXOn"));
}

TEST_F(UserPreferencesTest, TypedValuesRoundTripAndOthersAreRefused) {
    // In a std::any a bare literal would be held as a const char*, another type than the
    // std::string loaded below.
    UserPreferences::Save("Name", std::string("Pip"));
    UserPreferences::Save("Count", 4);
    UserPreferences::Save("Ratio", 0.25f);
    EXPECT_EQ(UserPreferences::Load<std::string>("Name", ""), "Pip");
    EXPECT_EQ(UserPreferences::Load<int>("Count", 0), 4);
    EXPECT_EQ(UserPreferences::Load<float>("Ratio", 0.f), 0.25f);
    EXPECT_EQ(Saved, (std::vector<std::string>{"Name", "Count", "Ratio"}));

    Saved.clear();
    // 2.5 is a double, which is refused, while 0.25f above is a float and is stored. A refusal is
    // logged once and does not throw.
    UserPreferences::Save("Big", 2.5);
    EXPECT_EQ(TakeLog("Unable to save object of type"), 1);
    UserPreferences::Save("", 1);
    EXPECT_EQ(TakeLog("Key is null or empty."), 1);
    UserPreferences::Save("Nothing", std::any());
    EXPECT_EQ(TakeLog("Value for key \"Nothing\" is null."), 1);
    EXPECT_TRUE(Saved.empty()) << "nothing was written, so nothing was announced";
    EXPECT_FALSE(Preferences::HasKey("Big"));
    // A type that cannot be loaded gives back the caller's fallback, 7.0 here, and logs a line.
    EXPECT_EQ(UserPreferences::Load<double>("Big", 7.0), 7.0);
    EXPECT_EQ(TakeLog("Unable to load object of type"), 1);

    std::vector<std::string> deleted;
    UserPreferences::PreferenceDeleted.Add(Unowned([&](const std::string& key) { deleted.push_back(key); }));
    UserPreferences::Delete("Count");
    // TearDown does not clear this event, and its listener refers to the local list, so it is
    // cleared as soon as the call is done.
    UserPreferences::PreferenceDeleted.Clear();
    EXPECT_EQ(deleted, std::vector<std::string>{"Count"});
    EXPECT_EQ(UserPreferences::Load<int>("Count", -1), -1);
}

}
