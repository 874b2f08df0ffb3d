#pragma once

#include "framework/foundation/services/Singleton.h"

namespace Engine {
class AudioClip;
}

namespace Kelto::Baking {

/// The game's layer over the audio service: the theme, the payoff jingles with the music silenced, random effects
/// and voice-overs that call back when they end, and voice-overs for the current language.
class BakingAudioManager : public Singleton<BakingAudioManager> {
public:
    static constexpr float DELAY_AFTER_PAYOFF = 1;
    static constexpr const char* PAYOFF_MUSIC_PATH = "Music_PayOff";
    static constexpr const char* SHORT_PAYOFF_MUSIC_PATH = "Music_ShortPayOff";
    static constexpr const char* IN_GAME_MUSIC_PATH = "Music_IG_Music";
    static constexpr const char* MUSIC_FOLDER = "Audio/Music/";
    static constexpr const char* VO_FOLDER = "Audio/VO/";

    using Clip = std::shared_ptr<AudioClip>;
    using SFXCompleteDelegate = Callback<>;

    /// Leaves music that already plays alone, whatever it is.
    void PlayBackgroundTheme(const std::string& audioClipName);
    /// The long jingle with the music silenced, or the short one over the music.
    void PlayPayoffSFX(bool useShortVersion);
    void PlayShortPayoffSFX(bool muteInGameMusic);
    /// The in-game music comes back a second after the jingle.
    void PlaySFXMuteMusic(const Clip& audioClip);
    void PlaySFXMuteMusic(const std::string& audioClipPath);
    /// One clip at random; `onComplete` follows once its length has passed.
    void PlayRandomSFX(const std::vector<Clip>& audioClips, SFXCompleteDelegate onComplete = {});
    /// Stops every effect; a completion already scheduled calls nothing.
    void StopRandomSFX();
    /// `onComplete` follows once the most recent voice-over has ended, or at once without a clip.
    void PlayVOSFX(const Clip& audioClip, Callback<> onComplete = {});
    void PlayVOSFX(const std::string& path, Callback<> onComplete = {});
    /// Looked up in the current language's folder, then in French for Canadian French, then bare.
    Clip GetClipFromLocalizedPath(const std::string& path) const;

    bool IsUIPlayingMusic() const { return false; }
    bool IsPausedVOSFX() const;
    bool IsPlayingPayoffMusic() const { return m_IsPLayingPayoffMusic; }

protected:
    void Initialize() override;

private:
    void EachFrame();
    void SFXOver(unsigned play);
    void VOSFXOver(unsigned play);
    static Clip LoadMusicClip(const std::string& name);

    Callback<> m_VOSFXCompletedDelegate;
    SFXCompleteDelegate m_SFXCompleteDelegate;
    // Each play is numbered, so that a completion answers only for the play that scheduled it.
    unsigned m_SFXPlay = 0;
    unsigned m_VOSFXPlay = 0;
    bool m_IsPLayingPayoffMusic = false;
    float m_PayoffMusicTimer = 0;
};

}
