#pragma once

#include "engine/core/Ref.h"
#include "framework/audio/voiceovers/assets/VoiceoverResource.h"

namespace Engine {
class AudioSource;
}

namespace Kelto::Audio::Voiceovers {

/// One scheduled play of a voice-over asset: its own copy of the asset, the requester's callbacks, the source it
/// plays on and the scheduler's three timers, in seconds of the audio clock.
class ManagedVoiceover {
public:
    using CallbackList = Event<const VoiceoverPtr&>;
    using Handler = CallbackList::Handler;

    static constexpr size_t ArbitraryPrime1 = 17;
    static constexpr size_t ArbitraryPrime2 = 23;

    /// Works on a copy of the asset that keeps the asset's name, so that its clip is still found by it.
    ManagedVoiceover(const VoiceoverPtr& resource, std::string localeOverride);
    ManagedVoiceover(const ManagedVoiceover&) = delete;
    ManagedVoiceover& operator=(const ManagedVoiceover&) = delete;
    ~ManagedVoiceover() { ClearCallbacks(); }

    /// By their assets' equality; two without asset are equal.
    bool Equals(const ManagedVoiceover& other) const;
    static bool AreEqual(const ManagedVoiceover* left, const ManagedVoiceover* right);
    size_t GetHash() const;

    CallbackList OnEnd;
    CallbackList OnInterrupt;
    CallbackList OnPause;
    CallbackList OnResume;
    CallbackList OnStart;
    CallbackList OnIgnore;

    /// This play's copy. Shared, so that whoever still lists this play can read it after it was destroyed.
    const VoiceoverPtr& GetResource() const { return _resource; }
    Ref<AudioSource> GetAudioSource() const { return _audioSource; }
    void SetAudioSource(Ref<AudioSource> source) { _audioSource = std::move(source); }
    float DelayTime = 0;
    float DisableTime = 0;
    float PlaybackTime = 0;

    bool IsPlaying() const;
    bool IsForced() const { return _resource && _resource->IsForced(); }
    float GetDelayDuration() const { return _resource ? _resource->GetDelayDuration() : 0; }
    float GetDisableDuration() const { return _resource ? _resource->GetDisableDuration() : 0; }
    float GetPlaybackDuration() const { return _resource ? _resource->GetPlaybackDuration() : 0; }
    float GetPostPlaybackDelayDuration() const { return _resource ? _resource->GetPostPlaybackDelayDuration() : 0; }
    int GetPriority() const { return _resource ? _resource->GetPriority() : 0; }
    bool IsDestroyed() const { return _isDestroyed; }

    void Reset() { DelayTime = DisableTime = PlaybackTime = 0; }
    /// Lets go of the callbacks and marks the copy as done with; it stays readable while anyone lists this play.
    void Destroy();
    /// All callbacks but the one for being ignored.
    void ClearCallbacks();

    void OnStarted();
    void OnEnded();
    void OnInterrupted() { Notify(OnInterrupt); }
    void OnIgnored() { Notify(OnIgnore); }
    void OnPaused() { Notify(OnPause); }
    void OnResumed() { Notify(OnResume); }

    /// One sample period from now.
    void SchedulePlaybackStart(const VoiceoverPtr& resource);
    /// At or before 0: where what is left of the clip ends.
    void SchedulePlaybackEnd(const VoiceoverPtr& resource, double endTime);
    void Play();
    void Stop();
    /// Holds the scheduled end off for as long as the pause lasts.
    void Pause();
    void Resume();

    /// What the voice-over switch of the audio manager gives a new play.
    static float GetVolume();

private:
    bool HasLiveSource() const { return static_cast<bool>(_audioSource); }
    void Notify(const CallbackList& callbacks) const;

    VoiceoverPtr _resource;
    Ref<AudioSource> _audioSource;
    bool _isDestroyed = false;
};

using ManagedVoiceoverPtr = std::shared_ptr<ManagedVoiceover>;

}
