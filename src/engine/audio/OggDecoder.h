#pragma once

#include "engine/audio/AudioFrame.h"

#include <filesystem>
#include <memory>
#include <span>

struct OggVorbis_File;

namespace Engine {

/// Reads an Ogg Vorbis file. A mono file comes out the same in both ears.
class OggDecoder {
public:
    /// Throws when the file is missing or holds no sound.
    explicit OggDecoder(const std::filesystem::path& path);
    ~OggDecoder();

    int GetFrequency() const;
    int GetFrameCount() const;

    void Seek(int frame);
    /// Fills all of `frames`, with silence where the file ends early or is damaged.
    void Read(std::span<AudioFrame> frames);

private:
    std::unique_ptr<OggVorbis_File> m_File;
};

}
