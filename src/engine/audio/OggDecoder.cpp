#include "engine/audio/OggDecoder.h"

#include "engine/core/Errors.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace Engine {

OggDecoder::OggDecoder(const std::filesystem::path& path) : m_File(std::make_unique<OggVorbis_File>()) {
    const bool isOpen = ov_fopen(path.c_str(), m_File.get()) == 0;
    if (isOpen && GetFrameCount() > 0) return;
    if (isOpen) ov_clear(m_File.get());
    throw FormatError(path.string() + ": no Ogg Vorbis sound can be read from this file");
}

OggDecoder::~OggDecoder() { ov_clear(m_File.get()); }

int OggDecoder::GetFrequency() const { return static_cast<int>(ov_info(m_File.get(), -1)->rate); }

int OggDecoder::GetFrameCount() const { return static_cast<int>(ov_pcm_total(m_File.get(), -1)); }

void OggDecoder::Seek(int frame) { ov_pcm_seek(m_File.get(), frame); }

void OggDecoder::Read(std::span<AudioFrame> frames) {
    while (!frames.empty()) {
        float** channels = nullptr;
        const long count = ov_read_float(m_File.get(), &channels, static_cast<int>(frames.size()), nullptr);
        if (count <= 0) break;
        const float* left = channels[0];
        const float* right = channels[ov_info(m_File.get(), -1)->channels > 1 ? 1 : 0];
        for (AudioFrame& frame : frames.first(static_cast<size_t>(count)))
            frame = {*left++, *right++};
        frames = frames.subspan(static_cast<size_t>(count));
    }
    std::ranges::fill(frames, AudioFrame{});
}

}
