/*
 * Mixes all tracks into blocks of stereo sound and moves the audio clock on by what it has mixed.
 * The main thread edits the tracks in `s_Mixer.Tracks`; `CommitTracks` copies them into the
 * exchange at the end of a frame, and `MixBlock` reads the latest copy. With a device, SDL's audio
 * thread calls `MixBlock`. Without one, `EndMixerFrame` does the work itself, either mixing for
 * the listener or just skipping ahead, so both ends of the exchange are then on the main thread.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioFilter.h"
#include "engine/audio/AudioTrack.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/StartHooks.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {

constexpr int DEVICE_BLOCK_FRAMES = 512;
using Block = std::array<float, 2 * AudioMixer::MAX_BLOCK_FRAMES>;

/// Three copies of the tracks: the main thread fills one, the mixing thread reads one, and they trade through the
/// third. So neither waits, and only the main thread ever frees anything.
class TrackExchange {
public:
    std::vector<AudioTrack>& GetDraft() { return m_Copies[m_Draft]; }
    // The old draft goes out marked as new and the spare comes in: from draft 0 and spare 2, the
    // spare becomes 4 and the draft 2.
    void Publish() { m_Draft = m_Spare.exchange(m_Draft | FRESH) & ~FRESH; }

    const std::vector<AudioTrack>& GetLatest() {
        // Trades only for a fresh copy; otherwise the last one is read again, as the spare would
        // be older.
        if (m_Spare & FRESH) m_Current = m_Spare.exchange(m_Current) & ~FRESH;
        return m_Copies[m_Current];
    }

private:
    static constexpr size_t FRESH = 4;

    std::array<std::vector<AudioTrack>, 3> m_Copies;
    // The three indices start apart and are only ever exchanged, so no copy is held by both
    // threads.
    size_t m_Draft = 0;
    size_t m_Current = 1;
    std::atomic<size_t> m_Spare = 2;
};

struct MixerState {
    std::vector<std::shared_ptr<AudioTrack>> Tracks;
    TrackExchange Exchange;
    std::atomic<int64_t> Clock = 0;
    std::atomic<float> MasterVolume = 1;
    SDL_AudioDeviceID Device = 0;
    Callback<void(std::span<const float>)> Listener;
    /// Output frames that the game's frames have paid for, while there is no device.
    double FramesDue = 0;
} s_Mixer;

/// Hands all that the main thread has changed to whoever mixes.
void CommitTracks() {
    // A count of 1 is the mixer's own hold. Runs that are removed below let their track go at the
    // next commit.
    std::erase_if(s_Mixer.Tracks, [](const auto& track) { return track.use_count() == 1 && track->Runs.empty(); });
    const bool isHeard = s_Mixer.Device || s_Mixer.Listener;
    std::vector<AudioTrack>& draft = s_Mixer.Exchange.GetDraft();
    // Clearing an old copy may drop the last hold on a sound or filter, which is why it happens on
    // this thread.
    draft.clear();
    for (const auto& track : s_Mixer.Tracks) {
        std::erase_if(track->Runs, [](const AudioTrack::Run& run) { return run.Sound->IsFinished(); });
        if (track->Runs.empty()) continue;
        if (isHeard)
            for (const AudioTrack::Run& run : track->Runs)
                Guarded("Decoding a sound", [&] { run.Sound->Prepare(); });
        draft.push_back(*track);
    }
    s_Mixer.Exchange.Publish();
}

/// Rounds off what would clip when many sounds meet, and leaves everything below that alone.
float Limit(float sample) {
    constexpr float KNEE = 0.8f;
    // A sample of 1.0 exceeds the knee by 0.2 and comes out as 0.8 + 0.2 * tanh(1), about 0.95; no
    // input gets past 1.
    const float excess = std::abs(sample) - KNEE;
    return excess <= 0 ? sample : std::copysign(KNEE + (1 - KNEE) * std::tanh(excess / (1 - KNEE)), sample);
}

void MixBlock(std::span<float> output) {
    std::ranges::fill(output, 0.0f);
    Block block;
    const auto samples = std::span(block).first(output.size());
    for (const AudioTrack& track : s_Mixer.Exchange.GetLatest()) {
        std::ranges::fill(samples, 0.0f);
        for (const AudioTrack::Run& run : track.Runs)
            run.Sound->Mix(samples, s_Mixer.Clock, run.Controls);
        for (const auto& filter : track.Filters)
            filter->Process(samples, 2);
        std::ranges::transform(output, samples, output.begin(), std::plus());
    }
    const float master = s_Mixer.MasterVolume;
    std::ranges::transform(output, output.begin(), [master](float sample) { return Limit(sample * master); });
    s_Mixer.Clock += std::ssize(output) / 2;
}

void FillDeviceBuffer(void*, Uint8* bytes, int size) {
    std::span output(reinterpret_cast<float*>(bytes), static_cast<size_t>(size) / sizeof(float));
    while (!output.empty()) {
        // Counted in floats, two for each frame: the 512 frames asked of the device make 1024,
        // which fit in one block of 2048.
        const size_t count = std::min(output.size(), Block().size());
        MixBlock(output.first(count));
        output = output.subspan(count);
    }
}

void MixForListener(int64_t frames) {
    for (Block block; frames > 0; frames -= AudioMixer::MAX_BLOCK_FRAMES) {
        // With 2000 frames due, the first block holds 1024 and the second 976.
        const auto output = std::span(block).first(std::min(block.size(), static_cast<size_t>(2 * frames)));
        CommitTracks();
        MixBlock(output);
        s_Mixer.Listener(output);
    }
}

void SkipUnheard(int64_t frames) {
    CommitTracks();
    for (const AudioTrack& track : s_Mixer.Exchange.GetLatest())
        for (const AudioTrack::Run& run : track.Runs)
            run.Sound->Skip(frames, s_Mixer.Clock, run.Controls);
    s_Mixer.Clock += frames;
}

void EndMixerFrame() {
    if (s_Mixer.Device) return CommitTracks();
    s_Mixer.FramesDue += static_cast<double>(Time::UnscaledDelta()) * AudioMixer::SAMPLE_RATE;
    // Taking the running total against the clock keeps rounding from adding up: four frames worth
    // 306.25 each come to 1225.
    const int64_t frames = std::llround(s_Mixer.FramesDue) - s_Mixer.Clock;
    if (s_Mixer.Listener)
        MixForListener(frames);
    else
        SkipUnheard(frames);
}

/// No frames run in the background, so sound and the audio clock stand still there too.
void HoldDevice(bool isPaused) {
    CommitTracks();
    if (s_Mixer.Device) SDL_PauseAudioDevice(s_Mixer.Device, isPaused);
}

void StartMixer() {
    FrameLoop::Append(ePhase::END_OF_FRAME, typeid(AudioMixer), &EndMixerFrame);
    Application::PauseChanged.Add(&HoldDevice);
    if (!Application::IsHeadless()) AudioMixer::OpenDevice();
}

void StopMixer() {
    if (!s_Mixer.Device) return;
    // Closing waits for a running callback, so no mixing goes on afterwards.
    SDL_CloseAudioDevice(std::exchange(s_Mixer.Device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}

REGISTER_HOOK(ENGINE_START, StartMixer);
REGISTER_HOOK(ENGINE_STOP, StopMixer);

float AudioMixer::GetMasterVolume() { return s_Mixer.MasterVolume; }
void AudioMixer::SetMasterVolume(float volume) { s_Mixer.MasterVolume = std::clamp(volume, 0.0f, 1.0f); }

double AudioMixer::GetTime() { return static_cast<double>(s_Mixer.Clock) / SAMPLE_RATE; }

bool AudioMixer::OpenDevice() {
    const SDL_AudioSpec format{.freq = SAMPLE_RATE,
                               .format = AUDIO_F32SYS,
                               .channels = 2,
                               .samples = DEVICE_BLOCK_FRAMES,
                               .callback = FillDeviceBuffer};
    // With no changes allowed (the last 0), SDL converts for the hardware, so the callback can
    // count on stereo floats at `SAMPLE_RATE`.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) s_Mixer.Device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (!s_Mixer.Device) {
        Log::Warning("There is no sound device, so the game is silent: {}", SDL_GetError());
        return false;
    }
    // SDL opens a device paused, so this is what starts the callbacks.
    HoldDevice(false);
    return true;
}

void AudioMixer::SetListener(Callback<void(std::span<const float>)> listener) {
    s_Mixer.Listener = std::move(listener);
}

std::shared_ptr<AudioTrack> AudioMixer::AddTrack() {
    return s_Mixer.Tracks.emplace_back(std::make_shared<AudioTrack>());
}

}
