#pragma once

#include "engine/audio/AudioFrame.h"

#include <atomic>
#include <cstddef>
#include <span>
#include <vector>

namespace Engine {

/// Sound on its way from one thread that makes it to one that plays it. Neither side ever waits.
class AudioStream {
public:
    AudioStream(int frequency, size_t capacity);

    int GetFrequency() const { return m_Frequency; }
    size_t GetFreeSpace() const { return m_Frames.size() - (m_Written - m_Read); }

    /// Takes as many frames as fit, and says how many.
    size_t Write(std::span<const AudioFrame> frames);
    /// False when the writer has fallen behind.
    bool Read(AudioFrame& frame);
    /// For the reading side: passes over up to `count` frames.
    void Discard(size_t count);

private:
    int m_Frequency;
    std::vector<AudioFrame> m_Frames;
    std::atomic<size_t> m_Written = 0;
    std::atomic<size_t> m_Read = 0;
};

}
