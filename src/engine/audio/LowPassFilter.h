/*
 * Declares a low-pass filter whose settings are atomic, so one thread can set them while another
 * runs `Process`.
 */
#pragma once

#include "engine/audio/AudioFilter.h"

#include <array>
#include <atomic>

namespace Engine {

/// Muffles a source. Its settings may be changed while it sounds.
class LowPassFilter : public AudioFilter {
public:
    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool isEnabled) { m_IsEnabled = isEnabled; }
    float GetCutoffFrequency() const { return m_CutoffFrequency; }
    // Kept as given; `Process` holds it between 10 Hz and just under half the sample rate.
    void SetCutoffFrequency(float hertz) { m_CutoffFrequency = hertz; }
    float GetResonanceQ() const { return m_ResonanceQ; }
    void SetResonanceQ(float q) { m_ResonanceQ = q; }

    void Process(std::span<float> samples, int channels) override;

private:
    struct Memory {
        float Band = 0;
        float Low = 0;
    };

    std::atomic<bool> m_IsEnabled = false;
    std::atomic<float> m_CutoffFrequency = 5000;
    std::atomic<float> m_ResonanceQ = 1;
    // One for each channel, so `Process` takes at most two; nothing else touches them.
    std::array<Memory, 2> m_Memories;
};

}
