#pragma once

#include "framework/foundation/Kelto.h"

#include <any>

namespace Kelto::Settings::Configurations {

/// The user's switches: music, sound effects, voice-overs, mobile data and advertisements. Nothing is cached: every
/// read goes to the save manager, and every write is applied at once to the service that the switch governs.
class UserPreferences {
public:
    static constexpr const char* AdvertisementsEnabledKey = "AdvertisementPromoKey";
    static constexpr const char* Tag = "Settings";

    struct Defaults {
        static constexpr bool AdvertisementsEnabled = true;
        static constexpr bool MobileDataEnabled = false;
        static constexpr bool MusicEnabled = true;
        static constexpr bool SoundEffectsEnabled = true;
        static constexpr bool VoiceoversEnabled = true;
    };

    /// Where the previous version kept the switches.
    struct LegacyKeys {
        static constexpr const char* AdvertisementsEnabled = "isAdvertisementEnabled";
        static constexpr const char* MobileDataEnabled = "isCellDataEnabled";
        static constexpr const char* MusicEnabled = "isMusicOn";
        static constexpr const char* SoundEffectsEnabled = "isSFXOn";
        static constexpr const char* VoiceoversEnabled = "isVOSFXOn";
    };

    static inline Event<const std::string&> PreferenceDeleted;
    static inline Event<const std::string&, const std::any&> PreferenceLoaded;
    static inline Event<const std::string&, const std::any&> PreferenceSaved;
    /// The advertisement library listens here: it sits above this one.
    static inline Event<bool> AdvertisementsEnabledApplied;

    // Empty until the settings configuration has loaded.
    static const std::string& GetMobileDataEnabledKey() { return s_MobileDataEnabledKey; }
    static void SetMobileDataEnabledKey(std::string key) { s_MobileDataEnabledKey = std::move(key); }
    static const std::string& GetMusicEnabledKey() { return s_MusicEnabledKey; }
    static void SetMusicEnabledKey(std::string key) { s_MusicEnabledKey = std::move(key); }
    static const std::string& GetSoundEffectsEnabledKey() { return s_SoundEffectsEnabledKey; }
    static void SetSoundEffectsEnabledKey(std::string key) { s_SoundEffectsEnabledKey = std::move(key); }
    static const std::string& GetVoiceoversEnabledKey() { return s_VoiceoversEnabledKey; }
    static void SetVoiceoversEnabledKey(std::string key) { s_VoiceoversEnabledKey = std::move(key); }

    static bool IsMusicEnabled() { return Load<bool>(s_MusicEnabledKey, Defaults::MusicEnabled); }
    static void SetMusicEnabled(bool isEnabled) { SetMusicEnabled(isEnabled, true); }
    static bool IsSoundEffectsEnabled() { return Load<bool>(s_SoundEffectsEnabledKey, Defaults::SoundEffectsEnabled); }
    static void SetSoundEffectsEnabled(bool isEnabled) { SetSoundEffectsEnabled(isEnabled, true); }
    static bool IsVoiceoversEnabled() { return Load<bool>(s_VoiceoversEnabledKey, Defaults::VoiceoversEnabled); }
    static void SetVoiceoversEnabled(bool isEnabled) { SetVoiceoversEnabled(isEnabled, true); }
    static bool IsMobileDataEnabled() { return Load<bool>(s_MobileDataEnabledKey, Defaults::MobileDataEnabled); }
    static void SetMobileDataEnabled(bool isEnabled) { Save(s_MobileDataEnabledKey, isEnabled); }
    static bool IsAdvertisementsEnabled() { return AreAdvertisementsEnabled(); }
    static void SetAdvertisementsEnabled(bool isEnabled);

    /// Applies every stored switch to its service, after moving the previous version's values. Runs at start-up and
    /// after each cloud read.
    static void Load();

    /// Bool, float, int and text; any other type logs and gives the default.
    template <class T>
    static T Load(const std::string& key, const T& defaultValue) {
        return std::any_cast<T>(LoadValue(key, std::any(defaultValue)));
    }
    /// Bool, float, int and text; any other type logs and writes nothing.
    static void Save(const std::string& key, const std::any& value);
    static void Delete(const std::string& key);

private:
    static std::any LoadValue(const std::string& key, const std::any& defaultValue);
    static bool AreAdvertisementsEnabled();
    static void SetMusicEnabled(bool isEnabled, bool saveState);
    static void SetSoundEffectsEnabled(bool isEnabled, bool saveState);
    static void SetVoiceoversEnabled(bool isEnabled, bool saveState);
    static void TransferLegacySettings();
    static void TransferValue(const std::string& fromKey, const std::string& toKey, bool defaultValue);

    static inline std::string s_MobileDataEnabledKey;
    static inline std::string s_MusicEnabledKey;
    static inline std::string s_SoundEffectsEnabledKey;
    static inline std::string s_VoiceoversEnabledKey;
};

}
