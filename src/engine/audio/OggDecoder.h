#pragma once

#include "engine/audio/AudioFrame.h"
#include "engine/resources/Content.h"

#include <filesystem>
#include <memory>
#include <span>

namespace Engine {

/// Reads an Ogg file of Vorbis or Opus sound, which may lie within another file. A mono file comes out the same in
/// both ears.
class OggDecoder {
public:
    /// Throws when the file is missing or holds no sound.
    explicit OggDecoder(const FileSpan& file);
    ~OggDecoder();

    int GetFrequency() const;
    int GetFrameCount() const;

    void Seek(int frame);
    /// Fills all of `frames`, with silence where the file ends early or is damaged.
    void Read(std::span<AudioFrame> frames);

    /// One kind of sound inside the file.
    class Codec;

private:
    std::unique_ptr<Codec> m_Codec;
};

}
