/*
 * Steers one track of the mixer, on which each started sound is a run: the clip, a one-shot or a
 * stream. Stopping only flags a run, so searches also ask whether it is live. Volume, pitch,
 * looping and mute are kept here and copied to the runs when one of them changes or a run is
 * added. A start position waits in the channel until the next clip run takes it.
 */
#include "engine/audio/AudioChannel.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Negative times become 0. Times from `FAR_FUTURE` on, and NaN, which fails the comparison, become
// `NEVER` and so stay out of the rounding.
int64_t ToOutputFrames(double seconds) {
    constexpr double FAR_FUTURE = 1e12;
    return seconds < FAR_FUTURE ? std::llround(std::max(seconds, 0.0) * AudioMixer::SAMPLE_RATE) : Playback::NEVER;
}

/// Unlike `std::clamp`, this also keeps NaN out of the mix.
float ClampSetting(float value, float highest) { return value > 0 ? std::min(value, highest) : 0; }

// One listener serves all channels; setting another replaces it.
AudioChannel::StartListener s_StartListener;

}

void AudioChannel::SetStartListener(StartListener listener) { s_StartListener = std::move(listener); }

AudioChannel::AudioChannel() : m_Track(AudioMixer::AddTrack()) {}

AudioChannel::~AudioChannel() {
    Stop();
    // `Stop` leaves a stream running, so it is ended separately.
    StopRuns(eKind::STREAM);
}

void AudioChannel::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again does not interrupt it.
    if (clip == m_Clip) return;
    m_Clip = std::move(clip);
    m_StartPosition = 0;
    StopRuns(eKind::CLIP);
    // One-shots outlast a change to another clip, but not the removal of the clip.
    if (!m_Clip) StopRuns(eKind::ONE_SHOT);
}

void AudioChannel::SetVolume(float volume) {
    m_Volume = ClampSetting(volume, 1);
    ApplySettings();
}

void AudioChannel::SetPitch(float pitch) {
    // Negative pitches become 0, so a clip cannot be played backwards this way.
    m_Pitch = ClampSetting(pitch, 3);
    ApplySettings();
}

void AudioChannel::SetLooping(bool loop) {
    m_Loop = loop;
    ApplySettings();
}

void AudioChannel::SetMuted(bool mute) {
    m_Mute = mute;
    ApplySettings();
}

// Goes on with a paused run of the present clip, or else starts the clip over, even if it is
// already playing. The search must come before `UnPause`, which clears the flag it looks for and
// wakes the other runs too.
void AudioChannel::Play() {
    const bool resumes = std::ranges::any_of(m_Track->Runs, [&](const AudioTrack::Run& run) {
        return run.IsLive() && run.Controls.IsPaused && run.Sound->GetClip() == m_Clip;
    });
    UnPause();
    if (!resumes) StartClip(0, {});
}

void AudioChannel::PlayDelayed(double seconds) { StartClip(ToOutputFrames(seconds), {}); }

void AudioChannel::PlayScheduled(double time) { StartClip(0, {.StartTime = ToOutputFrames(time)}); }

// Acts on a live clip run only, so it belongs after the call that starts the clip; a later start
// brings fresh controls.
void AudioChannel::SetScheduledEndTime(double time) {
    if (AudioTrack::Run* run = FindClipRun()) run->Controls.EndTime = ToOutputFrames(time);
}

// Stops nothing, so one-shots may overlap each other and the clip.
void AudioChannel::PlayOneShot(std::shared_ptr<AudioClip> clip) {
    if (clip) StartRun(eKind::ONE_SHOT, std::make_shared<Playback>(std::move(clip), 0, 0));
}

void AudioChannel::Pause() { SetPaused(true); }

void AudioChannel::UnPause() { SetPaused(false); }

void AudioChannel::Stop() {
    m_StartPosition = 0;
    StopRuns(eKind::CLIP);
    StopRuns(eKind::ONE_SHOT);
}

// Without a live clip run, this is where the next start will begin.
int AudioChannel::GetTimeSamples() const {
    const AudioTrack::Run* run = FindClipRun();
    return run ? run->Sound->GetPosition() : m_StartPosition;
}

void AudioChannel::SetTimeSamples(int position) {
    if (!m_Clip) return;
    m_StartPosition = std::clamp(position, 0, m_Clip->GetSamples());
    // A live run is not moved but replaced by one at the new position, with its delay and controls
    // carried over, so a paused clip stays paused. The start listener hears of this as well.
    if (const AudioTrack::Run* run = FindClipRun()) StartClip(run->Sound->GetDelay(), run->Controls);
}

float AudioChannel::GetTime() const {
    return m_Clip ? static_cast<float>(GetTimeSamples()) / static_cast<float>(m_Clip->GetFrequency()) : 0;
}

void AudioChannel::SetTime(float seconds) {
    if (!m_Clip) return;
    // Computed as a double, because a float cannot hold every whole sample number above 16777216.
    const double position = static_cast<double>(ClampSetting(seconds, m_Clip->GetLength())) * m_Clip->GetFrequency();
    SetTimeSamples(static_cast<int>(std::lround(position)));
}

void AudioChannel::SetStream(std::shared_ptr<AudioStream> stream) {
    StopRuns(eKind::STREAM);
    if (stream) StartRun(eKind::STREAM, std::make_shared<Playback>(std::move(stream)));
}

void AudioChannel::AddFilter(std::shared_ptr<AudioFilter> filter) { m_Track->Filters.push_back(std::move(filter)); }

void AudioChannel::RemoveFilter(const std::shared_ptr<AudioFilter>& filter) { std::erase(m_Track->Filters, filter); }

// `controls` is taken by value because `SetTimeSamples` passes those of the run stopped here;
// through a reference, the new run would start with `IsStopped` set. Taking the start position
// resets it to 0, so it serves one start only.
void AudioChannel::StartClip(int64_t delay, Playback::Controls controls) {
    StopRuns(eKind::CLIP);
    if (m_Clip)
        StartRun(eKind::CLIP, std::make_shared<Playback>(m_Clip, std::exchange(m_StartPosition, 0), delay), controls);
}

void AudioChannel::StartRun(eKind kind, std::shared_ptr<Playback> sound, const Playback::Controls& controls) {
    // Fetched before `sound` is moved into the run. Streams have no clip to report.
    const std::shared_ptr<AudioClip> clip = kind == eKind::STREAM ? nullptr : sound->GetClip();
    m_Track->Runs.push_back({kind, std::move(sound), controls});
    // The new run must be in the list by now to receive the channel's settings, and the listener
    // is called after that.
    ApplySettings();
    if (clip && s_StartListener) s_StartListener(*this, *clip);
}

void AudioChannel::StopRuns(eKind kind) {
    for (AudioTrack::Run& run : m_Track->Runs)
        if (run.Kind == kind) run.Controls.IsStopped = true;
}

void AudioChannel::ApplySettings() {
    for (AudioTrack::Run& run : m_Track->Runs) {
        // Muting leaves `m_Volume` alone, so unmuting brings the old loudness back.
        run.Controls.Gain = m_Mute ? 0 : m_Volume;
        run.Controls.Pitch = m_Pitch;
        // One-shots and streams do not loop, whatever the setting.
        run.Controls.Loops = m_Loop && run.Kind == eKind::CLIP;
    }
}

void AudioChannel::SetPaused(bool isPaused) {
    for (AudioTrack::Run& run : m_Track->Runs)
        run.Controls.IsPaused = isPaused;
}

bool AudioChannel::HasRun(bool isPaused) const {
    return std::ranges::any_of(m_Track->Runs, [&](const AudioTrack::Run& run) {
        // Streams are left out, so they do not make the channel count as playing or paused.
        return run.IsLive() && run.Kind != eKind::STREAM && run.Controls.IsPaused == isPaused;
    });
}

AudioTrack::Run* AudioChannel::FindClipRun() const {
    // Stopped runs can still be in the list beside their replacement, so the kind alone is not
    // enough.
    for (AudioTrack::Run& run : m_Track->Runs)
        if (run.Kind == eKind::CLIP && run.IsLive()) return &run;
    return nullptr;
}

}
