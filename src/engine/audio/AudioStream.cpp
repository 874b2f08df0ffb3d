/*
 * Passes frames through a ring in which both counters only grow, and the index is the count modulo
 * the capacity: with 4 slots, 6 written and 3 read, one is free, slot 2.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>

namespace Engine {

AudioStream::AudioStream(int frequency, size_t capacity) : m_Frequency(frequency), m_Frames(capacity) {}

size_t AudioStream::Write(std::span<const AudioFrame> frames) {
    const size_t count = std::min(frames.size(), GetFreeSpace());
    const size_t start = m_Written;
    for (size_t i = 0; i < count; ++i)
        m_Frames[(start + i) % m_Frames.size()] = frames[i];
    // Published after the frames are in place, so the reader meets no unfilled slot.
    m_Written = start + count;
    return count;
}

bool AudioStream::Read(AudioFrame& frame) {
    const size_t next = m_Read.load(std::memory_order_relaxed);
    if (next == m_Written) return false;
    frame = m_Frames[next % m_Frames.size()];
    m_Read.store(next + 1, std::memory_order_release);
    return true;
}

void AudioStream::Discard(size_t count) { m_Read += std::min(count, m_Written - m_Read); }

}
