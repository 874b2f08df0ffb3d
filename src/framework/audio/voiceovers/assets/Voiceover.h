#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Kelto::Audio::Voiceovers {

/// A voice-over whose clip is a built-in resource: "Audio/VO/<locale>/<name>" for the first locale that has one, else
/// "Audio/VO/<name>".
class Voiceover : public VoiceoverResource {
public:
    static constexpr const char* AudioclipPathFormat = "Audio/VO/{0}";
    static constexpr const char* LocalizedAudioclipPathFormat = "Audio/VO/{0}/{1}";

    static void Describe(Fields<Voiceover>& fields);

    bool Equals(const VoiceoverResource& other) const override;
    size_t GetHash() const override;

    const std::string& GetAudioClipName() const { return _audioClipName; }
    void SetAudioClipName(std::string name) { _audioClipName = std::move(name); }
    bool IsLocalized() const { return _isLocalized; }
    void SetLocalized(bool isLocalized) { _isLocalized = isLocalized; }
    void SetAudioClip(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioClip> GetAudioClip() override;

    /// Over the current locale's fallbacks, recording the locale found.
    std::shared_ptr<AudioClip> GetLocalizedAudioClip(const std::string& voiceoverName);
    std::shared_ptr<AudioClip> GetLocalizedAudioClip(const std::string& voiceoverName, const std::string& fallback,
                                                     bool setLocalizationKey);
    std::shared_ptr<AudioClip> GetLocalizedAudioClip(const std::string& voiceoverName,
                                                     const std::vector<std::string>& fallbacks,
                                                     bool setLocalizationKey);

    void OnStarted() override {}
    /// Lets go of the plain clip; a localized one is kept for the next play in that language.
    void OnEnded() override;

    /// The locale of the localized clip held.
    std::string LocalizationKey;
    std::shared_ptr<AudioClip> LocalizedAudioClip;

protected:
    void WhenDisabled() override { OnEnded(); }

private:
    std::shared_ptr<AudioClip> FindAudioClip();

    std::string _audioClipName;
    bool _isLocalized = true;
    std::shared_ptr<AudioClip> _audioClip;
};

}
