/*
 * Finds the address of a localized clip, loads it on demand and gives it back through Release.
 * GetAudioClip drives this: it lets go of a clip of another locale, asks TryGetAudioClipKey for an
 * address and loads what lies there. A non-empty _handle means that an address is held.
 */
#include "framework/audio/voiceovers/assets/AddressableVoiceover.h"

#include "engine/audio/AudioClip.h"
#include "framework/audio/addressables/SyncAddressables.h"
#include "framework/flow/localization/ILocalizationService.h"

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(AddressableVoiceover, VoiceoverResource);

bool AddressableVoiceover::TryGetAudioClipKey(const std::string& name, const std::vector<Localization::Locale>& locales,
                                              std::string& key) {
    if (name.empty()) throw ArgumentNullError("name");
    // Order decides: for "hello" with the locales "fr-CA" and "fr", the keys tried are
    // "Audio/VO/fr-CA/hello", "Audio/VO/fr/hello" and last "Audio/VO/hello".
    for (const auto& locale : locales)
        if (IsValidKey(key = "Audio/VO/" + locale.GetID() + "/" + name)) return true;
    if (IsValidKey(key = "Audio/VO/" + name)) return true;
    key.clear();
    return false;
}

bool AddressableVoiceover::IsValidKey(const std::string& key) {
    if (key.empty()) throw ArgumentNullError("key");
    return SyncAddressables::HasLocation(key) || Resources::Exists(key);
}

bool AddressableVoiceover::Equals(const VoiceoverResource& other) const {
    const auto* addressable = dynamic_cast<const AddressableVoiceover*>(&other);
    return addressable && typeid(other) == typeid(*this) && VoiceoverResource::Equals(other) &&
           std::hash<std::string>()(_handle) == std::hash<std::string>()(addressable->_handle);
}

size_t AddressableVoiceover::GetHash() const {
    return VoiceoverResource::GetHash() * ArbitraryPrime2 + std::hash<std::string>()(_handle);
}

std::shared_ptr<AudioClip> AddressableVoiceover::GetAudioClip() {
    if (const auto localization = CoreServices::Get<Localization::ILocalizationService>()) {
        const auto& current = localization->GetLocale();
        const auto id = [](const std::optional<Localization::Locale>& locale) {
            return locale ? locale->GetID() : std::string();
        };
        // No locale compares as an empty ID, so going from none to "fr" releases too. This must
        // run before _locale is overwritten and before the handle is tested, or the old language's
        // clip would stay.
        if (id(current) != id(_locale) && IsHandleValid()) Release();
        _locale = current;
        if (!IsHandleValid()) {
            std::vector<Localization::Locale> locales;
            // An override replaces the fallbacks. One that doesn't parse leaves the list empty,
            // and just the key without a locale is tried.
            if (!_localeOverride.empty()) {
                if (const auto parsed = Localization::Locale::Parse(_localeOverride)) locales.push_back(*parsed);
            } else if (current) {
                locales = localization->GetFallbacks(*current);
            }
            std::string key;
            if (!GetName().empty() && TryGetAudioClipKey(GetName(), locales, key)) {
                // Set before the load, so after a load that throws, the clip stays null and later
                // calls don't try again until Release clears the handle.
                _handle = key;
                try {
                    _clip = SyncAddressables::LoadAsset<AudioClip>(key);
                } catch (const std::exception& error) {
                    Log::Error("{}", error.what());
                    _clip = nullptr;
                }
            }
        }
    }
    _playbackDuration = _clip ? _clip->GetLength() : 0;
    return _clip;
}

float AddressableVoiceover::GetPlaybackDuration() {
    // Called for its side effect of setting _playbackDuration, so asking for the length also loads
    // the clip.
    GetAudioClip();
    return _playbackDuration;
}

void AddressableVoiceover::Release() {
    if (!IsHandleValid()) return;
    SyncAddressables::Release(_handle);
    _handle.clear();
    _clip = nullptr;
}

}
