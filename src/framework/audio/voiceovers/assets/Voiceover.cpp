/*
 * Resolves a voice-over to a clip by name through the resource folders. A clip already in
 * _audioClip comes first, then a localized one, then the one without a locale. FindAudioClip does
 * the search and keeps its localized result in LocalizedAudioClip, with LocalizationKey naming the
 * locale it was found for.
 */
#include "framework/audio/voiceovers/assets/Voiceover.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"

#include <algorithm>

namespace Kelto::Audio::Voiceovers {

REGISTER_TYPE(Voiceover, VoiceoverResource);

void Voiceover::Describe(Fields<Voiceover>& fields) {
    fields.Optional("audioClipName", &Voiceover::_audioClipName);
    fields.Optional("isLocalized", &Voiceover::_isLocalized);
    fields.Optional("audioClip", &Voiceover::_audioClip);
}

bool Voiceover::Equals(const VoiceoverResource& other) const {
    const auto* voiceover = dynamic_cast<const Voiceover*>(&other);
    return voiceover && VoiceoverResource::Equals(other) && _isLocalized == voiceover->_isLocalized;
}

size_t Voiceover::GetHash() const { return VoiceoverResource::GetHash() * ArbitraryPrime2 + (_isLocalized ? 1 : 0); }

void Voiceover::SetAudioClip(std::shared_ptr<AudioClip> clip) {
    _audioClip = std::move(clip);
    // Setting null keeps the old name, so the next request can still search by it.
    if (_audioClip) _audioClipName = _audioClip->GetName();
}

std::shared_ptr<AudioClip> Voiceover::GetAudioClip() {
    if (_audioClipName.empty()) _audioClipName = GetName();
    if (_audioClip) return _audioClip;
    try {
        return FindAudioClip();
    } catch (const std::exception& error) {
        Log::Error("Exception encountered: {}.\nStack Trace:\n{}", error.what(), FullTypeName(typeid(error)));
        // Whatever localized clip was found before the failure still serves, and the caller sees
        // no exception, only null when there is none.
        return LocalizedAudioClip ? LocalizedAudioClip : _audioClip;
    }
}

std::shared_ptr<AudioClip> Voiceover::FindAudioClip() {
    const std::vector<std::string> fallbacks = GetFallbackLocaleIdentifiers();
    // The localized clip is kept as long as its locale is among the current fallbacks. With the
    // key at "fr" and fallbacks of "de" and "en", the search runs again, and a miss sets the clip
    // to null.
    if (std::ranges::find(fallbacks, LocalizationKey) == fallbacks.end() || LocalizationKey.empty())
        LocalizedAudioClip = GetLocalizedAudioClip(_audioClipName, fallbacks, true);
    // Looked up after the fallbacks so that it can replace their clip. When the override has no
    // clip, theirs stays.
    if (!_localeOverride.empty())
        if (auto overridden = GetLocalizedAudioClip(_audioClipName, _localeOverride, true))
            LocalizedAudioClip = std::move(overridden);
    if (LocalizedAudioClip) return LocalizedAudioClip;
    // Stored in _audioClip, so later requests return it at once, until OnEnded drops it.
    _audioClip = Resources::Load<AudioClip>(Strings::Format(AudioclipPathFormat, _audioClipName));
    return _audioClip;
}

std::shared_ptr<AudioClip> Voiceover::GetLocalizedAudioClip(const std::string& voiceoverName) {
    return GetLocalizedAudioClip(voiceoverName, GetFallbackLocaleIdentifiers(), true);
}

std::shared_ptr<AudioClip> Voiceover::GetLocalizedAudioClip(const std::string& voiceoverName,
                                                            const std::string& fallback, bool setLocalizationKey) {
    return GetLocalizedAudioClip(voiceoverName, std::vector{fallback}, setLocalizationKey);
}

std::shared_ptr<AudioClip> Voiceover::GetLocalizedAudioClip(const std::string& voiceoverName,
                                                            const std::vector<std::string>& fallbacks,
                                                            bool setLocalizationKey) {
    // Null here sends FindAudioClip on to the path without a locale.
    if (!_isLocalized) return nullptr;
    for (const std::string& identifier : fallbacks) {
        auto clip =
            Resources::Load<AudioClip>(Strings::Format(LocalizedAudioclipPathFormat, identifier, voiceoverName));
        if (!clip) continue;
        // Records the identifier that matched, not the one asked for first: if "fr-CA" has no clip
        // and "fr" has, the key becomes "fr".
        if (setLocalizationKey) LocalizationKey = identifier;
        return clip;
    }
    return nullptr;
}

// A clip that was set directly, and not loaded by name, could not be found again.
void Voiceover::OnEnded() {
    // LocalizedAudioClip is left alone, so a replay in the same language can use it again without
    // a search of the fallbacks.
    if (_audioClip && !_audioClip->GetResourceKey().empty()) _audioClip = nullptr;
}

}
