#pragma once

#include "engine/audio/AudioFrame.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>

namespace Engine {

class AudioClip;
class AudioStream;
class OggDecoder;

/// One run of a clip or a stream through the mixer. The main thread makes it, prepares it and reads how far it is;
/// the thread that mixes moves it on. Times are counted in frames of the output.
class Playback {
public:
    static constexpr int64_t NEVER = std::numeric_limits<int64_t>::max();

    /// What the main thread wants of a playback. The mixing thread gets a copy.
    struct Controls {
        int64_t StartTime = 0;
        int64_t EndTime = NEVER;
        float Gain = 1;
        float Pitch = 1;
        bool Loops = false;
        bool IsPaused = false;
        bool IsStopped = false;
    };

    /// The delay runs from the first block that is mixed, and stands still during a pause.
    Playback(std::shared_ptr<AudioClip> clip, int position, int64_t delay);
    explicit Playback(std::shared_ptr<AudioStream> stream);
    ~Playback();

    const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    bool IsFinished() const { return m_IsFinished; }
    /// In frames of the clip.
    int GetPosition() const { return m_SharedPosition; }
    int64_t GetDelay() const { return m_Delay; }

    /// Main thread, before `Mix`: decodes what will be needed soon.
    void Prepare();
    /// Adds the block that starts at `time` to the interleaved `samples`.
    void Mix(std::span<float> samples, int64_t time, const Controls& controls);
    /// Moves on as `Mix` does, when nobody listens and there is no audio thread.
    void Skip(int64_t frames, int64_t time, const Controls& controls);

private:
    /// The frames of a block, from `Begin` up to `End`, in which this playback sounds.
    struct Window {
        int64_t Begin = 0;
        int64_t End = 0;
        bool IsLast = false;
    };

    Window Enter(int64_t frames, int64_t time, const Controls& controls);
    void Leave(const Window& window, const Controls& controls);
    double GetStep(const Controls& controls) const;
    bool HasRunOut(const Controls& controls) const { return m_Clip && !controls.Loops && m_Position >= m_Length; }
    bool Pull();
    AudioFrame Interpolate() const;

    std::shared_ptr<AudioClip> m_Clip;
    int m_Length = 0;
    int m_Frequency = 0;

    // Frames come from the decoded clip, or else from the stream, which a decoder may keep filled.
    /// The clip's sound, held while this plays it.
    std::shared_ptr<const std::vector<AudioFrame>> m_HeldFrames;
    std::span<const AudioFrame> m_Frames;
    std::shared_ptr<AudioStream> m_Stream;
    std::unique_ptr<OggDecoder> m_Decoder;
    int m_NextFrame = 0;
    bool m_IsPrepared = false;

    /// The sound lies `m_Fraction` of the way from the second of these frames to the third.
    std::array<AudioFrame, 4> m_Recent;
    double m_Fraction = 3;
    double m_Position = 0;
    /// The gain of the last block. Changes glide, and a pause or a stop dies away briefly, so that nothing clicks.
    std::optional<float> m_Gain;
    bool m_IsSounding = false;

    std::atomic<int64_t> m_Delay = 0;
    std::atomic<int> m_SharedPosition = 0;
    std::atomic<bool> m_IsFinished = false;
};

}
