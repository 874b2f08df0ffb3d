/*
 * Turns one clip or stream into output samples at the wanted pitch and gain. Prepare opens a
 * clip's source and refills the buffer of a streamed one. Mix lets Enter choose the part of the
 * block to fill, draws source frames through Pull, blends them with Interpolate and leaves the end
 * or the wrap to Leave. Skip takes the same way without making sound. The published position, the
 * delay and the finished flag are atomic.
 */
#include "engine/audio/Playback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/OggDecoder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Engine {

namespace {

constexpr int64_t RELEASE_FRAMES = 64;
/// Music plays on through a frame that takes this long, as when a scene loads.
constexpr int SECONDS_DECODED_AHEAD = 2;

// A Catmull-Rom curve: it gives `from` at t = 0 and `to` at t = 1, and the outer two frames only
// bend the path between them.
float CubicSample(float before, float from, float to, float after, float t) {
    const float cubic = 3 * (from - to) + after - before;
    const float square = 2 * before - 5 * from + 4 * to - after;
    return from + 0.5f * t * (to - before + t * (square + t * cubic));
}

}

Playback::Playback(std::shared_ptr<AudioClip> clip, int position, int64_t delay)
    : m_Clip(std::move(clip)), m_Length(m_Clip->GetSamples()), m_Frequency(m_Clip->GetFrequency()),
      m_Position(std::clamp(position, 0, m_Length)), m_Delay(delay), m_SharedPosition(static_cast<int>(m_Position)) {}

Playback::Playback(std::shared_ptr<AudioStream> stream)
    : m_Frequency(stream->GetFrequency()), m_Stream(std::move(stream)) {}

Playback::~Playback() = default;

void Playback::Prepare() {
    if (!m_Clip || m_IsFinished) return;
    if (!m_IsPrepared) {
        m_IsFinished = true; // stays so when the file has gone
        m_NextFrame = m_SharedPosition % m_Length;
        // Three whole steps are owed, so the first Pull loads three frames and the one at the
        // start position lands in `from`.
        m_Fraction = 3;
        if (m_Clip->IsStreamed()) {
            m_Decoder = m_Clip->OpenDecoder();
            m_Decoder->Seek(m_NextFrame);
            m_Stream = std::make_shared<AudioStream>(m_Frequency, m_Frequency * SECONDS_DECODED_AHEAD);
        } else {
            m_HeldFrames = m_Clip->GetSharedFrames();
            m_Frames = *m_HeldFrames;
        }
        m_IsFinished = false;
        m_IsPrepared = true;
    }
    // The decoder always wraps round, so looping can be switched on up to the last moment.
    while (m_Decoder && m_Stream->GetFreeSpace() > 0) {
        // No read crosses the clip's end, so the wrap to 0 is exact and the decoder can be sent
        // back to the start.
        std::vector<AudioFrame> frames(std::min(m_Stream->GetFreeSpace(), static_cast<size_t>(m_Length - m_NextFrame)));
        m_Decoder->Read(frames);
        m_NextFrame = (m_NextFrame + static_cast<int>(m_Stream->Write(frames))) % m_Length;
        if (m_NextFrame == 0) m_Decoder->Seek(0);
    }
}

void Playback::Mix(std::span<float> samples, int64_t time, const Controls& controls) {
    const Window window = Enter(std::ssize(samples) / 2, time, controls);
    const double step = GetStep(controls);
    const float target = m_IsSounding ? controls.Gain : 0;
    // The first block starts at its target, later ones glide from the last gain. Going from 1 to 0
    // over 64 frames takes off 1/64 each frame.
    float gain = m_Gain.value_or(target);
    const float glide = (target - gain) / static_cast<float>(std::max<int64_t>(window.End - window.Begin, 1));
    if (window.End > window.Begin) m_Gain = target;
    float* out = samples.data() + 2 * window.Begin;
    for (int64_t i = window.Begin; i < window.End && !HasRunOut(controls) && Pull(); ++i) {
        gain += glide;
        const AudioFrame frame = Interpolate();
        *out++ += frame.Left * gain;
        *out++ += frame.Right * gain;
        m_Fraction += step;
        m_Position += step;
    }
    Leave(window, controls);
}

void Playback::Skip(int64_t frames, int64_t time, const Controls& controls) {
    // Forgetting that it sounded keeps Enter from granting a release, and the next Prepare opens
    // the clip again at the position reached.
    m_IsSounding = false;
    m_Gain.reset();
    m_IsPrepared = false;
    const Window window = Enter(frames, time, controls);
    const double distance = static_cast<double>(window.End - window.Begin) * GetStep(controls);
    m_Position += distance;
    if (!m_Clip) m_Stream->Discard(static_cast<size_t>(std::lround(distance)));
    Leave(window, controls);
}

Playback::Window Playback::Enter(int64_t frames, int64_t time, const Controls& controls) {
    if (m_IsFinished) return {};
    const bool wasSounding = std::exchange(m_IsSounding, !controls.IsPaused && !controls.IsStopped);
    // A pause or a stop gets up to 64 more frames to fade, and after that none, which also halts
    // the delay below.
    if (!m_IsSounding) frames = wasSounding ? std::min(frames, RELEASE_FRAMES) : 0;
    // At time 1000 with 512 frames, a start at 1200 and an end at 1400 give the window 200 to 400,
    // and it is the last.
    const int64_t begin = std::clamp<int64_t>(std::max(m_Delay.load(), controls.StartTime - time), 0, frames);
    const int64_t end = std::clamp(controls.EndTime - time, begin, frames);
    m_Delay = std::max<int64_t>(m_Delay - frames, 0);
    return {begin, end, controls.IsStopped || controls.EndTime - time <= frames};
}

void Playback::Leave(const Window& window, const Controls& controls) {
    if (window.IsLast || HasRunOut(controls)) {
        m_IsFinished = true;
    } else if (m_Clip) {
        // Only a looping clip can be past its end here: at length 1000, position 1003.5 becomes
        // 3.5.
        m_Position = std::fmod(m_Position, m_Length);
        m_SharedPosition = static_cast<int>(m_Position);
    }
}

double Playback::GetStep(const Controls& controls) const {
    return static_cast<double>(controls.Pitch) * m_Frequency / AudioMixer::SAMPLE_RATE;
}

/// Brings in the frames around the position. False when a stream has none to give yet.
bool Playback::Pull() {
    // When the stream is empty, the steps still owed stay in `m_Fraction`, so the next block goes
    // on from the same frame.
    for (; m_Fraction >= 1; m_Fraction -= 1) {
        AudioFrame next;
        if (m_Stream) {
            if (!m_Stream->Read(next)) return false;
        } else {
            next = m_Frames[static_cast<size_t>(m_NextFrame)];
            m_NextFrame = (m_NextFrame + 1) % m_Length;
        }
        m_Recent = {m_Recent[1], m_Recent[2], m_Recent[3], next};
    }
    return true;
}

AudioFrame Playback::Interpolate() const {
    const auto& [before, from, to, after] = m_Recent;
    const auto t = static_cast<float>(m_Fraction);
    return {CubicSample(before.Left, from.Left, to.Left, after.Left, t),
            CubicSample(before.Right, from.Right, to.Right, after.Right, t)};
}

}
