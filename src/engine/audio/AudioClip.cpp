#include "engine/audio/AudioClip.h"

#include "engine/audio/OggDecoder.h"
#include "engine/core/Errors.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

constexpr float LONGEST_DECODED_CLIP = 4;

std::shared_ptr<Asset> LoadAudioClip(const ContentFile& file) { return std::make_shared<AudioClip>(file.Path); }

}

REGISTER_TYPE(AudioClip, Asset);
REGISTER_LOADER(AudioClip, LoadAudioClip, ".ogg");

AudioClip::AudioClip(std::filesystem::path path) : m_Path(std::move(path)) {
    const OggDecoder decoder(m_Path);
    m_Samples = decoder.GetFrameCount();
    m_Frequency = decoder.GetFrequency();
}

AudioClip::AudioClip(std::vector<AudioFrame> frames, int frequency)
    : m_Frames(std::move(frames)), m_Samples(static_cast<int>(m_Frames.size())), m_Frequency(frequency) {
    if (m_Frames.empty()) throw ArgumentError("A sound clip cannot be empty.", "frames");
}

bool AudioClip::IsStreamed() const { return !m_Path.empty() && GetLength() > LONGEST_DECODED_CLIP; }

std::unique_ptr<OggDecoder> AudioClip::OpenDecoder() const { return std::make_unique<OggDecoder>(m_Path); }

std::span<const AudioFrame> AudioClip::GetFrames() {
    if (m_Frames.empty()) {
        OggDecoder decoder(m_Path);
        m_Frames.resize(static_cast<size_t>(m_Samples));
        decoder.Read(m_Frames);
    }
    return m_Frames;
}

}
