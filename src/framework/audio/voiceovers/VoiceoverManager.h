#pragma once

#include "framework/audio/voiceovers/ManagedVoiceover.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Engine {
class Scene;
enum class eLoadMode;
}

namespace Kelto::Audio::Voiceovers {

/// Plays voice-over assets one at a time on the audio clock. A request waits for its delay, then queues behind the
/// line that plays, interrupts it or is ignored; a line may cool down after it started, and a pause may follow it.
/// Every request hears of its start and its end, also when it was ignored.
class VoiceoverManager : public SingletonComponent<VoiceoverManager> {
public:
    using Handler = ManagedVoiceover::Handler;

    static inline Event<const ManagedVoiceoverPtr&> VoiceoverStarted;
    static inline Event<const ManagedVoiceoverPtr&> VoiceoverEnded;
    static inline Event<const ManagedVoiceoverPtr&> VoiceoverIgnored;
    /// Once the queue has drained after something was queued.
    Event<> OnQueueEmpty;

    bool IsEnabled() const { return _isEnabled; }
    /// Off, lines run their course silently: each is reported as started and, a frame later, as ended.
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool IsPaused() const { return _isPaused; }
    bool IsPlaying() const;
    float GetDeltaTime() const { return static_cast<float>(_deltaDspTime); }

    void Play(const VoiceoverPtr& resource, Handler onStart = {}, Handler onEnd = {}, Handler onPause = {},
              Handler onResume = {}, Handler onInterrupt = {}, Handler onIgnore = {},
              Ref<AudioSource> audioSource = nullptr, std::string localeOverride = {});
    /// Everything in flight, with its callbacks; cool-downs go on.
    void Stop();
    /// Silences and unlists the asset's plays, without callbacks.
    void Stop(const VoiceoverPtr& resource);
    void StopCurrent();
    void Cancel(const VoiceoverPtr& resource);
    void CancelDelayed(const VoiceoverPtr& resource);
    void CancelQueued(const VoiceoverPtr& resource);
    void ClearDelayed();
    void ClearQueued();
    void ClearCached();
    void ClearSpecificVOFromCache(const VoiceoverPtr& voResource);
    void UnloadAllVoiceovers(bool unloadUnusedAssets);
    void Pause();
    void Resume();

    /// On a line that is playing, waiting or queued, found by its clip's name. When there is none, `onEnd` runs at
    /// once.
    void AddCallback(const std::string& clipName, Handler onStart = {}, Handler onEnd = {}, Handler onPause = {},
                     Handler onResume = {}, Handler onInterrupt = {});
    void RemoveCallback(const std::string& clipName, const Handler& onStart = {}, const Handler& onEnd = {},
                        const Handler& onPause = {}, const Handler& onResume = {}, const Handler& onInterrupt = {});
    void ClearCallbacks(const VoiceoverPtr& resource);

    const ManagedVoiceoverPtr& GetCurrentVoiceover() const { return _currentVoiceover; }
    const std::vector<ManagedVoiceoverPtr>& GetQueuedVoiceovers() const { return _queuedVoiceovers; }
    const std::vector<ManagedVoiceoverPtr>& GetPendingVoiceovers() const { return _pendingVoiceovers; }
    const std::vector<ManagedVoiceoverPtr>& GetDisabledVoiceovers() const { return _disabledVoiceovers; }

protected:
    void Initialize() override;
    void Clear() override;
    void EachFrame() override;
    void WhenAppFocused(bool isFocused) override;
    void WhenAppPaused(bool isPaused) override;

private:
    using List = std::vector<ManagedVoiceoverPtr>;

    void OnSceneLoaded(Ref<Scene> scene, eLoadMode mode);
    void PauseOnAction();
    void ResumeAfterAction();

    void UpdateActive();
    void UpdateDisabled();
    void UpdatePending();
    void Process(const ManagedVoiceoverPtr& voiceover, bool isSequenceGoingOn = false);
    void Start(const ManagedVoiceoverPtr& voiceover);
    void RunStarted(const ManagedVoiceoverPtr& voiceover);
    void Ignore(const ManagedVoiceoverPtr& voiceover, bool endsSequence = false);
    void End(const ManagedVoiceoverPtr& voiceover, bool isStopRequested, bool runsQueue = true);
    void FinishSequence(const ManagedVoiceoverPtr& voiceover, bool runsQueue);
    void Interrupt(const ManagedVoiceoverPtr& newcomer);
    void RunQueue();
    void Disable(const ManagedVoiceoverPtr& voiceover);
    ManagedVoiceoverPtr Create(const VoiceoverPtr& resource, const std::string& localeOverride,
                               Ref<AudioSource> audioSource);
    ManagedVoiceoverPtr Find(const std::string& clipName) const;
    void ClearList(List& list, bool withCached);
    void RemoveAll(List& list, const VoiceoverPtr& resource);

    ManagedVoiceoverPtr FindCached(const VoiceoverResource* resource) const;
    void Cache(const ManagedVoiceoverPtr& voiceover);
    void Uncache(const VoiceoverResource* resource);

    static inline Ref<AudioSource> s_defaultAudioSource;

    std::vector<std::pair<VoiceoverPtr, ManagedVoiceoverPtr>> _cachedVoiceovers;
    List _discardBuffer;
    List _activeVoiceovers;
    List _pendingVoiceovers;
    List _disabledVoiceovers;
    List _queuedVoiceovers;
    ManagedVoiceoverPtr _currentVoiceover;
    bool _isEnabled = true;
    bool _isPaused = false;
    bool _isPausedOnAction = false;
    double _deltaDspTime = 0;
    double _dspTime = 0;
    double _previousDspTime = 0;
    float _postPlaybackDelay = 0;
    int _previousQueuedVoiceoversCount = 0;
};

}
