#pragma once

#include "framework/audio/voiceovers/assets/VoiceoverResource.h"
#include "framework/flow/localization/locales/Locale.h"

namespace Kelto::Audio::Voiceovers {

/// A voice-over whose clip is an addressable asset: "Audio/VO/<locale>/<name>" for the first locale that has one, else
/// "Audio/VO/<name>". The clip is held from the first request until the play ends or the language changes.
class AddressableVoiceover : public VoiceoverResource {
public:
    /// Gives the first key that the catalogue knows.
    static bool TryGetAudioClipKey(const std::string& name, const std::vector<Localization::Locale>& locales,
                                   std::string& key);
    static bool IsValidKey(const std::string& key);

    bool Equals(const VoiceoverResource& other) const override;
    size_t GetHash() const override;

    std::shared_ptr<AudioClip> GetAudioClip() override;
    float GetPlaybackDuration() override;
    void OnStarted() override {}
    void OnEnded() override { Release(); }

protected:
    void WhenDisabled() override { Release(); }

private:
    bool IsHandleValid() const { return !_handle.empty(); }
    void Release();

    /// The address that was loaded, empty while nothing is held.
    std::string _handle;
    std::shared_ptr<AudioClip> _clip;
    std::optional<Localization::Locale> _locale;
};

}
