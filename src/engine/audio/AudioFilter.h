#pragma once

#include <span>

namespace Engine {

/// Changes the sound of a source block by block. It runs on the audio thread, which shares its ownership.
class AudioFilter {
public:
    virtual ~AudioFilter() = default;

    /// `samples` are interleaved, and never more than `AudioMixer::MAX_BLOCK_FRAMES` for each channel.
    /// Must neither allocate nor wait.
    virtual void Process(std::span<float> samples, int channels) = 0;
};

}
