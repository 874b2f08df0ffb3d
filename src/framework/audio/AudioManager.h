#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/OrderedMap.h"
#include "framework/audio/LoopingSFX.h"
#include "framework/foundation/Kelto.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class LowPassFilter;
}

namespace Kelto::Audio {

class AddressableAudioClip;

/// Every sound of the app goes through one of this service's channels. A missing clip or path plays nothing.
/// A path is looked up in the channel's folder first, then as it stands.
class AudioManager : public Component {
public:
    using Clip = std::shared_ptr<AudioClip>;
    using VOSFXCompleteDelegate = Callback<>;

    /// An event on which a handler is registered at most once.
    class StatusEvent : public Event<bool> {
    public:
        template <class... Args>
        void Add(const Args&... handler) {
            Event<bool>::AddOnce(handler...);
        }
    };

    struct AudioFadeParams {
        /// The looping sound that is faded, if it is one.
        std::optional<std::string> Tag;
        Ref<AudioSource> Source;
        float InitialVolume = 0;
        float EndVolume = 0;
        /// A fade-out stops and clears the source instead of pausing it; a fade-in plays the clip as a one-shot.
        bool StopOnEnd = false;
    };

    static constexpr const char* DefaultSFXPath = "Audio/SFX/";
    static constexpr const char* DefaultVOPath = "Audio/VO/";
    static constexpr const char* DefaultMusicPath = "Audio/Music/";
    static constexpr int MaxSFXAudioSorce = 10;

    Event<bool> ApplicationFocusChanged;
    Event<> PostAwake;
    Event<> PreDestroy;
    Event<> PostDestroy;
    /// Both tell whether their channels are now muted.
    StatusEvent OnMusicStatusChanged;
    StatusEvent OnSFXStatusChanged;
    /// Raised by every `StopVOSFX`, so also when a line replaces another; not when a plain clip reaches its end.
    Event<> VOSFXComplete;
    /// With the path asked for, whenever a line named by its path starts on the voice-over channel with a clip.
    Event<const std::string&> VOSFXStarted;

    /// Creates the manager on first use. Empty once it is destroyed or the app quits: teardown code asks
    /// `IsInstanceNull` first.
    static Ref<AudioManager> Instance();
    static bool IsInstanceNull() { return !s_instance; }
    void Initialize() { _useLocalizedVO = true; }

    // Volumes. The setters leave the sources alone until `ResetVolume`.
    float GetMusicVolume() const { return _musicVolume; }
    /// The volume at which music starts; `SetMusicVolume` changes the piece that plays.
    void AssignMusicVolume(float volume);
    float GetSFXVolume() const { return _sfxVolume; }
    void SetSFXVolume(float volume);
    float GetVOSFXVolume() const { return _vosfxVolume; }
    void SetVOSFXVolume(float volume);
    void ResetVolume();

    // Switches. The plain setters change only the flag.
    void MuteMusic(bool mute);
    void MuteSFX(bool mute);
    void EnableVO(bool enable);
    bool IsMusicMuted() const { return _isMusicMuted; }
    void SetMusicMuted(bool isMuted) { _isMusicMuted = isMuted; }
    bool IsSFXMuted() const { return _isSFXMuted; }
    void SetSFXMuted(bool isMuted) { _isSFXMuted = isMuted; }
    bool IsVOEnabled() const { return _isVOEnabled; }
    void SetVOEnabled(bool isEnabled) { _isVOEnabled = isEnabled; }
    bool GetUseLocalizedVO() const { return _useLocalizedVO; }
    void SetUseLocalizedVO(bool use) { _useLocalizedVO = use; }
    bool GetUseAddressableVO() const { return _useAddressableVO; }
    void SetUseAddressableVO(bool use) { _useAddressableVO = use; }
    bool GetShouldHandleFocusChange() const { return _shouldHandleFocusChange; }
    void SetShouldHandleFocusChange(bool should) { _shouldHandleFocusChange = should; }

    // All channels
    void PauseAll();
    void ResumeAll();
    void PauseAllSFX(bool aIsPaused);
    /// Spares the voice-over and the interface sounds.
    void StopAllAudio();
    /// Also true of a source that is paused part-way.
    static bool IsAudioSourcePlaying(Ref<AudioSource> audioSource);

    // Music
    void PlayMusic(const Clip& audioClip, bool crossFade, float volume, bool playOneShot, int timeSamples);
    void PlayMusic(const Clip& audioClip, bool crossFade = true);
    void PlayMusic(const Clip& audioClip, float volume);
    void PlayMusic(std::string_view path, bool crossFade = true);
    void PlayMusic(std::string_view path, float volume);
    void PlayMusic(std::string_view path, bool crossFade, float volume);
    void PlayMusicAtTime(std::string_view path, float time);
    /// Takes up the new piece at the position of the old one.
    void PlayMusicInSync(const Clip& audioClip, bool crossFade);
    /// Ends the pause, and starts a piece that was asked for during it.
    void PlayMusic();
    void PauseMusic();
    void StopMusic(bool fadeOut = true);
    void SetMusicAsLooping(bool loop);
    void SetMusicVolume(float aVolume);
    void FadeMusicVolume(float initialVolume, float fadeVolume);
    static Clip FindMusic(std::string_view path);
    bool IsPlayingMusic() const;
    bool GetMusicPaused() const { return _musicPaused; }
    void SetMusicPaused(bool isPaused) { _musicPaused = isPaused; }
    Ref<AudioSource> GetPlayingMusicAudioSource() const;
    Clip GetPlayingMusicClip() const;
    std::string GetPlayingMusicClipName() const;
    Ref<AudioSource> GetMusicAudioSource1() const { return _musicAudioSource1; }
    Ref<AudioSource> GetMusicAudioSource2() const { return _musicAudioSource2; }

    // Music named by game data. A volume text that is no number throws `FormatError`.
    void PlayBackgroundMusic(std::string_view aMusicName);
    void PlayBackgroundMusic(std::string_view aMusicName, std::string_view aVolumeAdjustmentPercentage);
    void PlayBackgroundMusic(std::string_view musicName, float aVolume, float aVolumeAdjustmentPercentage);
    void ResetBackgroundMusic(std::string_view musicName);
    void PlayBackgroundMusicOnce(std::string_view musicPlayOnce);
    void PlayTwoBackgroundMusic(std::string_view musicPlayOnce, std::string_view musicPlayLoop);
    void PlayTwoBackgroundMusic(std::string_view musicPlayOnce, std::string_view musicPlayLoop,
                                std::string_view volumeMusicOnceStr, std::string_view volumeMusicLoopStr);
    void PlayTwoBackgroundMusicPercentAdjust(std::string_view aMusicPlayOnce, std::string_view aMusicPlayLoop,
                                             std::string_view aPercentVolumeMusicOnceStr,
                                             std::string_view aPercentVolumeMusicLoopStr);

    // Interface music
    void PlayUIMusic();
    void PlayUIMusic(std::string_view path, bool fadeIn = true);
    void PlayUIMusic(const Clip& audioClip, bool fadeIn = true);
    void PauseUIMusic();
    void StopUIMusic(bool fadeOut = true);
    void SetUIMusicVolume(float aVolume);
    Ref<AudioSource> GetUIMusicAudioSource() const { return _uiMusicAudioSource; }

    // Fades, ducking and filters
    float GetFadeTime() const { return _fadeTime; }
    void SetFadeTime(float seconds);
    void ResetFadeTime() { _fadeTime = _defaultFadeTime; }
    /// Starts the source and raises its volume over the fade time. Run it on the manager.
    Routine FadeIn(AudioFadeParams fade);
    /// `duckingInterval` includes the way down and the way back up.
    void DuckMusic(float duckedVolume, float duckingInterval, float volumeChangePerSecond);
    void PlaySFXWithMusicDucking(const Clip& clip, float duckedVolume, float volumeChangePerSecond);
    void CancelMusicDuckingRoutine();
    void EnableMusicLowPassFilter(float cutoffFrequency, float lowpassResonanceQ);
    void EnableUIMusicLowPassFilter(float cutoffFrequency, float lowpassResonanceQ);
    void DisableMusicLowPassFilter();
    void DisableUIMusicLowPassFilter();

    // The pool of effects. Only one delayed effect waits at a time: the next one cancels it.
    void PlaySFX(const Clip& audioClip, float delay = 0);
    void PlaySFX(const Clip& audioClip, float delay, float volume);
    void PlaySFX(std::string_view path, bool localized = false, float delay = 0, float volume = 1);
    void PlaySFXAtVolume(const Clip& audioClip, float volume);
    void PlayRandomSFX(const std::vector<Clip>& audioClips);
    void PlayRandomSFX(const std::vector<std::string>& paths, bool localized, float delay);
    bool IsSFXPlaying(const Clip& audioClip) const;
    void StopSFX(const Clip& audioClip);
    void StopSFX();
    void PauseSFX();
    void ResumeSFX();
    void PlaySFX() { ResumeSFX(); }
    bool IsPausedSFX() const { return _isPausedSFX; }
    void SetPausedSFX(bool isPaused) { _isPausedSFX = isPaused; }
    /// Moves the cursor to the source for the next effect, and stops that source.
    Ref<AudioSource> TakeSFXAudioSource();
    const std::vector<Ref<AudioSource>>& GetSFXAudioSourceList() const { return _sfxAudioSourceList; }
    int GetCurrentSFXAudioSource() const { return _currentSFXAudioSource; }
    void SetCurrentSFXAudioSource(int cursor) { _currentSFXAudioSource = cursor; }
    static Clip FindSFX(std::string_view path);
    static Clip LoadSFXClip(std::string_view path, bool isLocalized);

    // Interface sounds
    void PlayUISFX(std::string_view path);
    void PlayUISFX(const Clip& audioClip, bool playOneShot = true);
    bool IsUISFXPlaying() const;
    void StopUISFX();
    void PauseUISFX();
    void ResumeUISFX();

    // Voice-over
    void PlayVOSFX(std::string_view path);
    void PlayVOSFX(const Clip& audioClip, float aPercentVolumeAdjustment = 1);
    void PlayVOSFX(const std::shared_ptr<AddressableAudioClip>& audioClip);
    /// Always stops at once.
    void StopVOSFX(bool fadeOut = false);
    void PauseVOSFX();
    void ResumeVOSFX();
    bool IsVOSFXPlaying() const;
    bool IsVOSFXPaused() const { return _isVOSFXPaused; }
    static Clip FindVO(std::string_view path, bool isLocalized);
    /// Never null, but it may hold no clip.
    static std::shared_ptr<AddressableAudioClip> FindAddressableVO(std::string_view path, bool isLocalized);

    // Looping sounds. Playing a tag that is registered restarts it, with a warning.
    void PlayLoopingSFX(const std::string& sfxTag, const Clip& beginClip, const Clip& loopClip, const Clip& endClip,
                        float volume, bool fadeIn);
    void PlayLoopingSFX(const std::string& sfxTag, const Clip& loopClip, float volume, bool fadeIn);
    void PlayLoopingSFX(const std::string& sfxTag, std::string_view path, float volume, bool fadeIn = true);
    void PlayLoopingSFX(const std::string& sfxTag, std::string_view beginPath, std::string_view loopPath,
                        std::string_view endPath, float volume, bool fadeIn);
    /// The tag stays registered until the end part or the fade is over.
    void StopLoopingSFX(const std::string& sfxTag, bool fadeOut);
    void RemoveLoopingSFX(const std::string& sfxTag);
    /// The loop's loudness from now on, 0 to 1; it ends a fade in or out that is under way.
    void SetLoopingSFXVolume(const std::string& sfxTag, float volume);
    /// Whether the tag is registered: sounding, paused or on its way out.
    bool IsLoopingSFXPlaying(const std::string& sfxName) const { return _loopingSFXs.contains(sfxName); }
    void PauseLoopingSFX(const std::string& sfxTag);
    void ResumeLoopingSFX(const std::string& sfxTag);
    void PauseAllLoopingSFX();
    void ResumeAllLoopingSFX();
    void PlayAllLoopingSFX() { ResumeAllLoopingSFX(); }
    void StopAllLoopingSFX();
    void RemoveAllLoopingSFX();
    bool IsPausedLoopingSFX() const { return _isPausedLoopingSFX; }
    void SetPausedLoopingSFX(bool isPaused) { _isPausedLoopingSFX = isPaused; }
    const OrderedMap<std::string, LoopingSFX>& GetLoopingSFXs() const { return _loopingSFXs; }

    // Sources that other services play on
    Ref<AudioSource> GetNarratorAudioSource() const { return _narratorAudioSource; }
    Ref<AudioSource> GetVideoAudioSource() const { return _videoAudioSource; }
    void PlayVideoSource(const Clip& clip, bool looping);
    void StopVideoSource();
    void PauseVideoSource();
    void ResumeVideoSource();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;
    void WhenAppFocused(bool hasFocus) override;
    void WhenAppQuits() override;

private:
    struct DuckMusicParams {
        float InitialVolume = 0;
        float TransitionTime = 0;
        float DuckedTime = 0;
        float DuckedVolume = 0;
    };

    /// The channels that a loss of focus paused, as opposed to those that were paused before.
    struct FocusPause {
        bool LoopingSFX, Music, SFX, UIMusic, UISFX, VOSFX;
        std::vector<std::string> TagsPausedBefore;
    };

    Ref<AudioSource> AddSource(float volume);
    Ref<AudioSource> AddMusicSource(std::string name, float volume, std::shared_ptr<LowPassFilter>& filter);
    void Restart(RoutineHandle& slot, Routine routine);
    void PauseForFocus();
    void ResumeForFocus(const FocusPause& paused);

    float GetUnmutedMusicVolume() const { return _isPlayingCustomMusicVolume ? _customMusicVolume : _musicVolume; }
    bool IsMusicSteadilyPlaying(const Clip& clip) const;
    void StartMusicAtOnce(const Clip& clip, float volume, bool playOneShot, int timeSamples);
    void StartWaitingMusic();
    void StartTwoMusic(std::string_view once, std::string_view loop, float onceVolume, float loopVolume);
    Routine PlayTwoMusic(std::string once, std::string loop, float onceVolume, float loopVolume);
    void StartMusicFadeOut(Ref<AudioSource> source, float initialVolume);
    Routine FadeOut(AudioFadeParams fade);
    bool StepFade(const AudioFadeParams& fade, float& timer);
    Routine Duck(DuckMusicParams ducking);

    Routine PlayDelayedSFX(Clip clip, float delay, float volume);
    void PlayOnPool(const Clip& clip, float volume);
    bool CanPlayVOSFX() const { return !_isVOSFXPaused && _isVOEnabled; }
    Routine TimeAddressableVOSFX();

    void StartLoopingSFX(const std::string& tag, float volume, bool fadeIn);
    void StartLoopingRoutine(const std::string& tag, Routine routine);
    void StopLoopingRoutine(const std::string& tag);
    Routine RemoveWhenSilent(std::string tag);

    static inline Ref<AudioManager> s_instance;
    static inline bool s_isDestroyed = false;

    float _musicVolume = 1;
    float _uiMusicVolume = 1;
    float _videoAudioVolume = 1;
    float _customMusicVolume = 1;
    float _backgroundMusicVolume = 1;
    float _sfxVolume = 1;
    float _vosfxVolume = 1;
    float _currentUISFXVolume = 1;
    float _defaultFadeTime = 1;
    float _fadeTime = 1;
    bool _isPlayingCustomMusicVolume = false;

    bool _isMusicMuted = false;
    bool _isSFXMuted = false;
    bool _isVOEnabled = true;
    bool _useLocalizedVO = false;
    bool _useAddressableVO = false;
    bool _shouldHandleFocusChange = true;

    bool _musicPaused = false;
    bool _isPausedSFX = false;
    bool _isPausedUISFX = false;
    bool _isVOSFXPaused = false;
    bool _isPausedLoopingSFX = false;
    std::optional<FocusPause> _focusPause;

    Ref<SceneObject> _musicChild;
    Ref<AudioSource> _musicAudioSource1;
    Ref<AudioSource> _musicAudioSource2;
    Ref<AudioSource> _uiMusicAudioSource;
    Ref<AudioSource> _vosfxAudioSource;
    Ref<AudioSource> _uisfxAudioSource;
    Ref<AudioSource> _narratorAudioSource;
    Ref<AudioSource> _videoAudioSource;
    std::shared_ptr<LowPassFilter> _musicLowPassFilter1;
    std::shared_ptr<LowPassFilter> _musicLowPassFilter2;
    std::shared_ptr<LowPassFilter> _uiMusicLowPassFilter;

    /// A piece lies unstarted on the first music source until the pause ends.
    bool _isMusicWaiting = false;
    bool _isWaitingMusicOneShot = false;
    RoutineHandle _musicFadeInRoutine;
    RoutineHandle _musicFadeOutRoutine;
    Ref<AudioSource> _musicFadeOutSource;
    RoutineHandle _uiMusicFadeInRoutine;
    RoutineHandle _uiMusicFadeOutRoutine;
    RoutineHandle _twoMusicRoutine;
    RoutineHandle _duckingRoutine;
    DuckMusicParams _sDuckingParams;

    std::vector<Ref<AudioSource>> _sfxAudioSourceList;
    int _currentSFXAudioSource = -1;
    RoutineHandle _delayedSFXRoutine;

    std::shared_ptr<AddressableAudioClip> _addressableVOSFX;
    RoutineHandle _vosfxUpdate;

    OrderedMap<std::string, LoopingSFX> _loopingSFXs;
    OrderedMap<std::string, RoutineHandle> _loopingSFXRoutines;
    std::vector<std::string> _fadingSfXs;
};

}
