#pragma once

#include "engine/audio/AudioTrack.h"
#include "engine/core/Callback.h"

#include <memory>

namespace Engine {

class AudioClip;
class AudioFilter;
class AudioStream;

/// Plays a clip, and any number of one-shots over it, at one volume. `AudioSource` puts one on a scene object.
class AudioChannel {
public:
    /// Told of every clip or one-shot that any channel starts, with the channel and the clip, as it is asked for;
    /// for tests that check what a moment is heard with. One listener at a time; an empty one ends it.
    using StartListener = Callback<void(const AudioChannel&, const AudioClip&)>;
    static void SetStartListener(StartListener listener);

    AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;
    ~AudioChannel();

    const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    /// Another clip stops the one that plays; no clip stops the one-shots too.
    void SetClip(std::shared_ptr<AudioClip> clip);

    float GetVolume() const { return m_Volume; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    /// The speed, clamped to 0..3.
    void SetPitch(float pitch);
    bool IsLooping() const { return m_Loop; }
    void SetLooping(bool loop);
    bool IsMuted() const { return m_Mute; }
    void SetMuted(bool mute);

    /// Resumes when paused; otherwise starts the clip, anew if it is playing.
    void Play();
    /// Exact to the sample against whatever else starts in this frame. A pause holds the delay.
    void PlayDelayed(double seconds);
    /// Starts the clip at a time of the audio clock, or at once when that has passed.
    void PlayScheduled(double time);
    /// Sets or moves the time of the audio clock at which the clip that was started stops.
    void SetScheduledEndTime(double time);
    /// Plays over whatever sounds, without looping and without touching the position.
    void PlayOneShot(std::shared_ptr<AudioClip> clip);
    void Pause();
    /// Never starts anything.
    void UnPause();
    /// Stops the clip and the one-shots, and rewinds.
    void Stop();

    /// One-shots and starts that are still to come count as playing; what is paused does not.
    bool IsPlaying() const { return HasRun(false); }
    bool IsPaused() const { return HasRun(true); }

    /// The position in the clip. It is 0 after a stop or the clip's end; set then, it is where the next play starts.
    int GetTimeSamples() const;
    void SetTimeSamples(int position);
    float GetTime() const;
    void SetTime(float seconds);

    /// Sounds whatever is written to the stream, with this channel's volume, mute, pitch, pause and filters, until
    /// it is replaced or null is set. It does not count as playing. To skip what is buffered, set a new stream.
    void SetStream(std::shared_ptr<AudioStream> stream);

    /// Filters run in the order of adding.
    void AddFilter(std::shared_ptr<AudioFilter> filter);
    void RemoveFilter(const std::shared_ptr<AudioFilter>& filter);

protected:
    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1;
    float m_Pitch = 1;
    bool m_Loop = false;
    bool m_Mute = false;

private:
    using eKind = AudioTrack::eKind;

    void StartClip(int64_t delay, Playback::Controls controls);
    void StartRun(eKind kind, std::shared_ptr<Playback> sound, const Playback::Controls& controls = {});
    void StopRuns(eKind kind);
    void ApplySettings();
    void SetPaused(bool isPaused);
    bool HasRun(bool isPaused) const;
    AudioTrack::Run* FindClipRun() const;

    std::shared_ptr<AudioTrack> m_Track;
    int m_StartPosition = 0;
};

}
