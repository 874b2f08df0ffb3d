#pragma once

#include "engine/audio/AudioFrame.h"
#include "engine/resources/Asset.h"
#include "engine/resources/Content.h"

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class OggDecoder;

/// A sound. Loading one reads only its length: a short clip is decoded when first heard, a long one as it plays.
class AudioClip : public Asset {
public:
    /// An Ogg file of Vorbis or Opus sound, or such a file within another. Throws `FormatError` for anything else.
    explicit AudioClip(FileSpan file);
    /// Throws `ArgumentError` when there are no frames.
    AudioClip(std::vector<AudioFrame> frames, int frequency);

    /// In seconds.
    float GetLength() const { return static_cast<float>(m_Samples) / static_cast<float>(m_Frequency); }
    /// For each channel.
    int GetSamples() const { return m_Samples; }
    int GetFrequency() const { return m_Frequency; }

    bool IsStreamed() const;
    std::unique_ptr<OggDecoder> OpenDecoder() const;
    /// The whole sound, which is kept from then on, until it is handed back.
    std::span<const AudioFrame> GetFrames();
    /// The same, which stays with its holder even once the clip hands its own back.
    std::shared_ptr<const std::vector<AudioFrame>> GetSharedFrames();
    /// Hands back the decoded sound of each clip of a file that has not been started since the frame `frame`: its
    /// next start decodes the file again. Answers how many there were. On the main thread, as every start is.
    static int GiveBackUnheardSounds(int frame);

private:
    FileSpan m_File;
    std::shared_ptr<const std::vector<AudioFrame>> m_Frames;
    /// The frame that last started it.
    int m_HeardFrame = 0;
    int m_Samples = 0;
    int m_Frequency = 0;
};

}
