/*
 * Filters interleaved samples in place, with a memory for each channel that carries over from
 * block to block.
 */
#include "engine/audio/LowPassFilter.h"

#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// A state-variable filter, which stays stable however its settings jump.
void LowPassFilter::Process(std::span<float> samples, int channels) {
    if (!m_IsEnabled) {
        // Forgets the old sound, so enabling starts from silence.
        m_Memories = {};
        return;
    }
    // Stays below half the sample rate, where the tangent would grow without bound; 5000 Hz gives
    // a share of 0.113 and a slope of 0.37.
    const float share =
        std::clamp(m_CutoffFrequency / AudioMixer::SAMPLE_RATE, 10.0f / AudioMixer::SAMPLE_RATE, 0.499f);
    const float slope = std::tan(std::numbers::pi_v<float> * share);
    const float scale = 1 / (1 + slope * (slope + 1 / std::max(m_ResonanceQ.load(), 0.1f)));
    for (size_t i = 0; i < samples.size(); ++i) {
        Memory& memory = m_Memories[i % static_cast<size_t>(channels)];
        const float band = scale * (memory.Band + slope * (samples[i] - memory.Low));
        const float low = memory.Low + slope * band;
        memory = {2 * band - memory.Band, 2 * low - memory.Low};
        samples[i] = low;
    }
}

}
