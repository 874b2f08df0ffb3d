#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Tracked.h"

#include <functional>
#include <vector>

namespace Testing {

/// Keeps what the mixer puts out, for as long as it lives.
class SoundRecorder : public Engine::Tracked {
public:
    SoundRecorder();

    std::vector<float> Left;
    std::vector<float> Right;

    void Clear();
    /// These look at the left channel over the last `seconds`, by default one frame of the game.
    float GetPeak(float seconds = 1.0f / 60) const;
    /// The amplitude of one pitch, which tells apart tones that sound together. Exact for multiples of 60 Hz.
    float GetLevel(float hertz, float seconds = 1.0f / 60) const;

private:
    void Append(std::span<const float> samples);
    std::span<const float> GetLast(float seconds) const;
};

/// A clip at the mixer's rate whose samples come from their index.
std::shared_ptr<Engine::AudioClip> MakeClip(int samples, const std::function<float(int)>& sampleAt);
/// A sine wave, named after its pitch.
std::shared_ptr<Engine::AudioClip> MakeTone(float hertz, float seconds, float amplitude = 0.2f);

}
