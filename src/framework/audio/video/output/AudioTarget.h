#pragma once

#include "engine/video/VideoPlayer.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::Videos {

/// Where the sound of a video goes. The player hands it to the platform player and keeps it in step with playback.
class AudioTarget : public Component {
public:
    static void Describe(Fields<AudioTarget>& fields);

    /// Raised when the settings change, so that the player routes the sound again.
    Event<AudioTarget&> Modified;

    float GetVolume() const { return _volume; }
    void SetVolume(float volume);
    virtual VideoAudioRouting GetOutputMode() const = 0;

    virtual void OnPlaybackEnded() {}
    virtual void OnPlaybackPaused() {}
    virtual void OnPlaybackPositionModified(float /*ratio*/) {}
    virtual void OnPlaybackResumed() {}
    virtual void OnPlaybackStarted() {}
    virtual void OnPlaybackStopped() {}

protected:
    void NotifyModified() { Modified(*this); }

private:
    float _volume = 1;
};

/// The sound goes straight to the device, whatever the audio switches say.
class AudioDeviceTarget : public AudioTarget {
public:
    VideoAudioRouting GetOutputMode() const override { return VideoAudioRouting::Direct; }
};

/// The sound goes to an audio source, which also plays the video's separate clip, if it has one.
class AudioSourceTarget : public AudioTarget {
public:
    static void Describe(Fields<AudioSourceTarget>& fields);

    VideoAudioRouting GetOutputMode() const override { return VideoAudioRouting::ThroughSource; }
    virtual Ref<AudioSource> GetAudioSource() const { return _audioSource; }

    void OnPlaybackEnded() override;
    void OnPlaybackPaused() override;
    void OnPlaybackPositionModified(float ratio) override;
    void OnPlaybackResumed() override;
    void OnPlaybackStarted() override;
    void OnPlaybackStopped() override;

protected:
    void WhenDestroyed() override;
    void SetAudioSource(Ref<AudioSource> source) { _audioSource = std::move(source); }

private:
    Ref<AudioSource> _audioSource;
};

/// The audio manager's video channel, which follows the music switch.
class AudioManagerTarget : public AudioSourceTarget {
public:
    static constexpr const char* DebugTag = "Videos";

    Ref<AudioSource> GetAudioSource() const override;
};

}
