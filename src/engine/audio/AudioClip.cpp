/*
 * Makes clips from Ogg files or ready frames and keeps their decoded sound while it is in use.
 * Opening a file takes just its length and rate; `GetSharedFrames` decodes it on demand and stamps
 * the clip with the current frame. `GiveBackUnheardSounds` reads that stamp to drop what has gone
 * unheard, which the next request decodes again.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/OggDecoder.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"
#include "engine/resources/Resources.h"

namespace Engine {

namespace {

constexpr float LONGEST_DECODED_CLIP = 4;

/// The clips of sound files, whose decoded sound can be handed back and decoded again.
std::vector<std::weak_ptr<AudioClip>>& GetFileClips() {
    static auto* clips = new std::vector<std::weak_ptr<AudioClip>>;
    return *clips;
}

std::shared_ptr<Asset> LoadAudioClip(const ContentFile& file) {
    auto clip = std::make_shared<AudioClip>(file.GetSpan());
    GetFileClips().push_back(clip);
    return clip;
}

}

REGISTER_TYPE(AudioClip, Asset);
REGISTER_LOADER(AudioClip, LoadAudioClip, ".ogg");

AudioClip::AudioClip(FileSpan file) : m_File(std::move(file)) {
    const OggDecoder decoder(m_File);
    m_Samples = decoder.GetFrameCount();
    m_Frequency = decoder.GetFrequency();
}

// `m_Samples` reads `m_Frames`, so the header must keep declaring `m_Frames` first.
AudioClip::AudioClip(std::vector<AudioFrame> frames, int frequency)
    : m_Frames(std::make_shared<const std::vector<AudioFrame>>(std::move(frames))),
      m_Samples(static_cast<int>(m_Frames->size())), m_Frequency(frequency) {
    if (m_Frames->empty()) throw ArgumentError("A sound clip cannot be empty.", "frames");
}

// Exactly 4 seconds still counts as short, and a clip made from frames has no file to stream from.
bool AudioClip::IsStreamed() const { return !m_File.File.empty() && GetLength() > LONGEST_DECODED_CLIP; }

std::unique_ptr<OggDecoder> AudioClip::OpenDecoder() const { return std::make_unique<OggDecoder>(m_File); }

// The span borrows the clip's frames, so it must not be used after a hand-back.
std::span<const AudioFrame> AudioClip::GetFrames() { return *GetSharedFrames(); }

std::shared_ptr<const std::vector<AudioFrame>> AudioClip::GetSharedFrames() {
    m_HeardFrame = Time::Frame();
    if (!m_Frames) {
        OggDecoder decoder(m_File);
        auto frames = std::make_shared<std::vector<AudioFrame>>(static_cast<size_t>(m_Samples));
        decoder.Read(*frames);
        m_Frames = std::move(frames);
    }
    return m_Frames;
}

int AudioClip::GiveBackUnheardSounds(int frame) {
    std::vector<std::weak_ptr<AudioClip>>& clips = GetFileClips();
    std::erase_if(clips, [](const std::weak_ptr<AudioClip>& clip) { return clip.expired(); });
    int count = 0;
    for (const std::weak_ptr<AudioClip>& weak : clips) {
        const std::shared_ptr<AudioClip> clip = weak.lock();
        // With `frame` at 100, a clip stamped 100 keeps its sound and one stamped 99 loses it.
        if (!clip || !clip->m_Frames || clip->m_HeardFrame >= frame) continue;
        // A sound still playing keeps its own hold on the frames.
        clip->m_Frames.reset();
        ++count;
    }
    return count;
}

}
