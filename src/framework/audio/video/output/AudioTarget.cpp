/*
 * Keeps an audio source in step with a video: the playback callbacks start, pause, move or stop
 * whatever source GetAudioSource returns, and do nothing when there is none. AudioManagerTarget
 * changes just that lookup and inherits the rest.
 */
#include "framework/audio/video/output/AudioTarget.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"

#include <algorithm>

namespace Kelto::Videos {

REGISTER_TYPE(AudioTarget, Component);
REGISTER_TYPE(AudioDeviceTarget, AudioTarget);
REGISTER_TYPE(AudioSourceTarget, AudioTarget);
REGISTER_TYPE(AudioManagerTarget, AudioSourceTarget);

void AudioTarget::Describe(Fields<AudioTarget>& fields) { fields.Optional("volume", &AudioTarget::_volume); }

void AudioTarget::SetVolume(float volume) {
    // Stored before the notice goes out, so a listener that reads the volume gets the new one.
    _volume = volume;
    NotifyModified();
}

void AudioSourceTarget::Describe(Fields<AudioSourceTarget>& fields) {
    fields.Optional("audioSource", &AudioSourceTarget::_audioSource);
}

void AudioSourceTarget::OnPlaybackEnded() {
    if (const auto source = GetAudioSource()) source->Stop();
}

void AudioSourceTarget::OnPlaybackPaused() {
    if (const auto source = GetAudioSource()) source->Pause();
}

// The ratio is held between 0 and 1 and scaled by the clip's length: 0.25 of 8 seconds is 2, and
// 1.5 ends up at 8.
void AudioSourceTarget::OnPlaybackPositionModified(float ratio) {
    if (const auto source = GetAudioSource(); source && source->GetClip())
        source->SetTime(std::clamp(ratio, 0.0f, 1.0f) * source->GetClip()->GetLength());
}

void AudioSourceTarget::OnPlaybackResumed() {
    if (const auto source = GetAudioSource()) source->UnPause();
}

void AudioSourceTarget::OnPlaybackStarted() {
    if (const auto source = GetAudioSource(); source && !source->IsPlaying()) source->Play();
}

void AudioSourceTarget::OnPlaybackStopped() {
    if (const auto source = GetAudioSource()) source->Stop();
}

// Only its own source: the audio manager's stays the manager's.
void AudioSourceTarget::WhenDestroyed() {
    if (_audioSource && _audioSource->GetClip()) _audioSource->SetClip(nullptr);
}

Ref<AudioSource> AudioManagerTarget::GetAudioSource() const {
    // The manager's channel takes precedence; the assigned source serves while no manager exists.
    if (!Audio::AudioManager::IsInstanceNull()) return Audio::AudioManager::Instance()->GetVideoAudioSource();
    return AudioSourceTarget::GetAudioSource();
}

}
