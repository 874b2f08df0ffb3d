/*
 * Plays one voice-over copy on its audio source and passes its events to the requester. Start and
 * end are points on the mixer clock, worked out from the clip and the source's position. Playback
 * steps are left out when there is no source, while notifications depend on the copy alone, so
 * pausing and resuming are reported even for a play without a source.
 */
#include "framework/audio/voiceovers/ManagedVoiceover.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"

#include <limits>

namespace Kelto::Audio::Voiceovers {

// A null asset leaves the play without a copy, which the methods here check for before they use
// it.
ManagedVoiceover::ManagedVoiceover(const VoiceoverPtr& resource, std::string localeOverride) {
    if (!resource) return;
    _resource = Asset::Copy(resource);
    _resource->SetLocaleOverride(std::move(localeOverride));
    _resource->SetName(resource->GetName());
    _resource->SetResourceName(resource->GetResourceName());
}

bool ManagedVoiceover::Equals(const ManagedVoiceover& other) const {
    return VoiceoverResource::AreEqual(_resource.get(), other._resource.get());
}

bool ManagedVoiceover::AreEqual(const ManagedVoiceover* left, const ManagedVoiceover* right) {
    if (!left || !right) return left == right;
    return left->Equals(*right);
}

// Depends on the asset's hash alone, in line with Equals. Without an asset it is 0 * 17 + 17 * 23
// = 391.
size_t ManagedVoiceover::GetHash() const {
    return (_resource ? _resource->GetHash() : 0) * ArbitraryPrime1 + ArbitraryPrime1 * ArbitraryPrime2;
}

bool ManagedVoiceover::IsPlaying() const { return _audioSource && _audioSource->IsPlaying(); }

void ManagedVoiceover::Destroy() {
    // The copy is ended on the first call alone, since a play that stands in several lists can be
    // destroyed more than once.
    if (_resource && !_isDestroyed) _resource->OnEnded();
    _isDestroyed = true;
    ClearCallbacks();
}

void ManagedVoiceover::ClearCallbacks() {
    OnEnd.Clear();
    OnInterrupt.Clear();
    OnPause.Clear();
    OnResume.Clear();
    OnStart.Clear();
}

void ManagedVoiceover::OnStarted() {
    if (!_resource) return;
    OnStart(_resource);
    _resource->OnStarted();
}

void ManagedVoiceover::OnEnded() {
    if (!_resource) return;
    OnEnd(_resource);
    _resource->OnEnded();
}

void ManagedVoiceover::Notify(const CallbackList& callbacks) const {
    if (_resource) callbacks(_resource);
}

void ManagedVoiceover::SchedulePlaybackStart(const VoiceoverPtr& resource) {
    if (!HasLiveSource() || !resource) return;
    const auto clip = resource->GetAudioClip();
    if (!clip) return;
    _audioSource->SetClip(clip);
    _audioSource->SetVolume(GetVolume());
    // The 1.0 keeps the division in floating point.
    _audioSource->PlayScheduled(AudioMixer::GetTime() + 1.0 / AudioMixer::SAMPLE_RATE);
}

void ManagedVoiceover::SchedulePlaybackEnd(const VoiceoverPtr& resource, double endTime) {
    if (!HasLiveSource() || !resource) return;
    // For a clip of 96000 samples at 48000 Hz, with the source at 0.5 s and the clock at 10, the
    // end is 10 + 2 - 0.5 = 11.5.
    if (endTime <= 0)
        if (const auto clip = resource->GetAudioClip())
            endTime = AudioMixer::GetTime() +
                      static_cast<double>(clip->GetSamples()) / static_cast<double>(clip->GetFrequency()) -
                      static_cast<double>(_audioSource->GetTime());
    _audioSource->SetScheduledEndTime(endTime);
}

void ManagedVoiceover::Play() {
    SchedulePlaybackStart(_resource);
    SchedulePlaybackEnd(_resource, -1);
}

void ManagedVoiceover::Stop() {
    if (HasLiveSource()) _audioSource->Stop();
}

void ManagedVoiceover::Pause() {
    if (HasLiveSource()) {
        _audioSource->Pause();
        // The scheduled end is a clock time, not a length of playback, so after a pause the old
        // one would no longer match the clip.
        _audioSource->SetScheduledEndTime(std::numeric_limits<double>::max());
    }
    OnPaused();
}

void ManagedVoiceover::Resume() {
    if (HasLiveSource()) {
        _audioSource->UnPause();
        // Works from the source's present position, so the end moves back by the time spent
        // paused.
        SchedulePlaybackEnd(_resource, -1);
    }
    OnResumed();
}

float ManagedVoiceover::GetVolume() {
    if (AudioManager::IsInstanceNull()) return 1;
    // Switched-off voice-overs still play, at volume 0, so their timing and callbacks stay the
    // same.
    return AudioManager::Instance()->IsVOEnabled() ? 1.0f : 0.0f;
}

}
