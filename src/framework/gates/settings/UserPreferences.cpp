/*
 * Reads and writes the player's switches through the save manager, raises events about it and
 * applies the audio switches to the audio managers. Values travel as std::any, and the type held
 * inside selects the save or load call. Load first moves values from legacy keys to the configured
 * ones, then reads each switch and applies it, so the keys have to be set beforehand.
 */
#include "framework/gates/settings/UserPreferences.h"

#include "engine/core/TypeName.h"
#include "engine/storage/Preferences.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/voiceovers/VoiceoverManager.h"
#include "framework/data/saving/SaveManager.h"

namespace Kelto::Settings::Configurations {

namespace {

void LogError(const std::string& message) { Log::Write(eLogLevel::ERROR, UserPreferences::Tag, message); }

// An empty std::any reports the type void, so this works without a value too.
std::string TypeNameOf(const std::any& value) { return SimpleTypeName(std::type_index(value.type())); }

}

// The type held by the default decides what is read, and it must match exactly: a double does not
// count as a float. For an unsupported type the default comes back unchanged, and PreferenceLoaded
// is still raised with it.
std::any UserPreferences::LoadValue(const std::string& key, const std::any& defaultValue) {
    const auto& saves = *Saving::SaveManager::Instance();
    std::any value = defaultValue;
    if (const bool* flag = std::any_cast<bool>(&defaultValue))
        value = saves.Load(key, *flag);
    else if (const float* real = std::any_cast<float>(&defaultValue))
        value = saves.Load(key, *real);
    else if (const int* number = std::any_cast<int>(&defaultValue))
        value = saves.Load(key, *number);
    else if (const std::string* text = std::any_cast<std::string>(&defaultValue))
        value = saves.Load(key, *text);
    else
        LogError(fmt::format("Unable to load object of type \"{}\".", TypeNameOf(defaultValue)));
    PreferenceLoaded(key, value);
    return value;
}

void UserPreferences::Save(const std::string& key, const std::any& value) {
    if (key.empty()) {
        LogError("Key is null or empty.");
        return;
    }
    if (!value.has_value()) {
        LogError(fmt::format("Value for key \"{}\" is null.", key));
        return;
    }
    auto& saves = *Saving::SaveManager::Instance();
    // The pointer form of any_cast gives null on a mismatch instead of throwing, which lets the
    // types be tried in turn. A character pointer is stored as a string.
    if (const bool* flag = std::any_cast<bool>(&value))
        saves.Save(key, *flag);
    else if (const float* real = std::any_cast<float>(&value))
        saves.Save(key, *real, true);
    else if (const int* number = std::any_cast<int>(&value))
        saves.Save(key, *number, true);
    else if (const std::string* text = std::any_cast<std::string>(&value))
        saves.Save(key, *text, true);
    else if (const char* const* characters = std::any_cast<const char*>(&value))
        saves.Save(key, std::string(*characters), true);
    else {
        // Listeners take the event as proof of a write, so a value that was not written raises nothing.
        LogError(fmt::format("Unable to save object of type \"{}\".", TypeNameOf(value)));
        return;
    }
    PreferenceSaved(key, value);
}

void UserPreferences::Delete(const std::string& key) {
    Saving::SaveManager::Instance()->Remove(key);
    // Raised without checking whether the key held a value.
    PreferenceDeleted(key);
}

bool UserPreferences::AreAdvertisementsEnabled() {
    return Load<bool>(AdvertisementsEnabledKey, Defaults::AdvertisementsEnabled);
}

// There is no saveState here, so Load writes the advertisement switch back each time, even when it
// was just the default.
void UserPreferences::SetAdvertisementsEnabled(bool isEnabled) {
    Save(AdvertisementsEnabledKey, isEnabled);
    AdvertisementsEnabledApplied(isEnabled);
}

// With saveState false the switch takes effect without being written; Load uses this to apply
// stored values without saving them again.
void UserPreferences::SetMusicEnabled(bool isEnabled, bool saveState) {
    if (saveState) Save(s_MusicEnabledKey, isEnabled);
    Audio::AudioManager::Instance()->MuteMusic(!isEnabled);
}

void UserPreferences::SetSoundEffectsEnabled(bool isEnabled, bool saveState) {
    if (saveState) Save(s_SoundEffectsEnabledKey, isEnabled);
    Audio::AudioManager::Instance()->MuteSFX(!isEnabled);
}

void UserPreferences::SetVoiceoversEnabled(bool isEnabled, bool saveState) {
    if (saveState) Save(s_VoiceoversEnabledKey, isEnabled);
    Audio::AudioManager::Instance()->EnableVO(isEnabled);
    Audio::Voiceovers::VoiceoverManager::Instance()->SetEnabled(isEnabled);
}

void UserPreferences::Load() {
    // Has to come first, or the reads below would miss choices still stored under the legacy keys.
    TransferLegacySettings();
    SetAdvertisementsEnabled(AreAdvertisementsEnabled());
    SetMusicEnabled(IsMusicEnabled(), false);
    SetSoundEffectsEnabled(IsSoundEffectsEnabled(), false);
    SetVoiceoversEnabled(IsVoiceoversEnabled(), false);
}

void UserPreferences::TransferLegacySettings() {
    TransferValue(LegacyKeys::MobileDataEnabled, s_MobileDataEnabledKey, Defaults::MobileDataEnabled);
    TransferValue(LegacyKeys::MusicEnabled, s_MusicEnabledKey, Defaults::MusicEnabled);
    TransferValue(LegacyKeys::SoundEffectsEnabled, s_SoundEffectsEnabledKey, Defaults::SoundEffectsEnabled);
    TransferValue(LegacyKeys::VoiceoversEnabled, s_VoiceoversEnabledKey, Defaults::VoiceoversEnabled);
}

// Moves one switch, overwriting what the new key holds. With no old value nothing is written, so
// the default is not stored as if the player had chosen it. The two keys must differ, since the
// old one is deleted after the save.
void UserPreferences::TransferValue(const std::string& fromKey, const std::string& toKey, bool defaultValue) {
    if (toKey.empty() || !Preferences::HasKey(fromKey)) return;
    Save(toKey, Load<bool>(fromKey, defaultValue));
    Delete(fromKey);
}

}
