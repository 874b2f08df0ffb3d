// The short sounds of AudioManager: the pool of effects, the interface sounds and the voice-over.

#include "engine/core/Random.h"
#include "framework/audio/AddressableAudioClip.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/StoppableRoutine.h"

#include <algorithm>

namespace Kelto::Audio {

// Plays one-off effects, interface sounds and spoken lines, with separate audio sources for each
// group. The effect overloads turn a path or a random choice into a clip and end in PlayOnPool, at
// once or after a delay, on a source picked by TakeSFXAudioSource. While effects are paused, new
// requests are dropped instead of queued. Spoken lines share a single source: starting one goes
// through StopVOSFX, which unloads a previous addressable line and reports the end.
void AudioManager::PlaySFX(const Clip& audioClip, float delay) { PlaySFX(audioClip, delay, _sfxVolume); }

void AudioManager::PlaySFX(const Clip& audioClip, float delay, float volume) {
    if (!audioClip || _isPausedSFX) return;
    if (delay > 0)
        Restart(_delayedSFXRoutine, PlayDelayedSFX(audioClip, delay, volume));
    else
        PlayOnPool(audioClip, volume);
}

void AudioManager::PlaySFX(std::string_view path, bool localized, float delay, float volume) {
    // The pause is tested before the clip is loaded, so a request that would be dropped costs no
    // load.
    if (!_isPausedSFX) PlaySFX(LoadSFXClip(path, localized), delay, volume);
}

void AudioManager::PlaySFXAtVolume(const Clip& audioClip, float volume) { PlaySFX(audioClip, 0, volume); }

void AudioManager::PlayRandomSFX(const std::vector<Clip>& audioClips) {
    if (!audioClips.empty()) PlaySFX(audioClips[Random::Index(audioClips.size())]);
}

void AudioManager::PlayRandomSFX(const std::vector<std::string>& paths, bool localized, float delay) {
    // The trailing 1 is the volume, so this overload does not apply _sfxVolume.
    if (!paths.empty()) PlaySFX(paths[Random::Index(paths.size())], localized, delay, 1);
}

bool AudioManager::IsSFXPlaying(const Clip& audioClip) const {
    return std::ranges::any_of(
        _sfxAudioSourceList, [&](const auto& source) { return source->GetClip() == audioClip && source->IsPlaying(); });
}

void AudioManager::StopSFX(const Clip& audioClip) {
    for (const auto& source : _sfxAudioSourceList)
        if (source->GetClip() == audioClip && source->IsPlaying()) source->Stop();
}

void AudioManager::StopSFX() {
    for (const auto& source : _sfxAudioSourceList)
        source->Stop();
}

void AudioManager::PauseSFX() {
    // The exchange sets the flag and tells whether it was set already, so a repeated call does
    // nothing.
    if (std::exchange(_isPausedSFX, true)) return;
    for (const auto& source : _sfxAudioSourceList)
        source->Pause();
}

void AudioManager::ResumeSFX() {
    if (!std::exchange(_isPausedSFX, false)) return;
    for (const auto& source : _sfxAudioSourceList)
        source->UnPause();
}

// Stays on the current source while that is idle, otherwise moves one place on and takes that
// source without testing whether it is busy.
Ref<AudioSource> AudioManager::TakeSFXAudioSource() {
    int& cursor = _currentSFXAudioSource;
    if (cursor < 0 || cursor >= std::ssize(_sfxAudioSourceList) || IsAudioSourcePlaying(_sfxAudioSourceList[cursor]))
        ++cursor;
    // Past the limit the turn goes back to source 0, which keeps the pool from growing further.
    if (cursor < 0 || cursor >= MaxSFXAudioSorce) cursor = 0;
    // The cursor can be more than one ahead: on an empty list it moves from 0 to 1, and with a
    // limit above 1 two sources are added.
    while (cursor >= std::ssize(_sfxAudioSourceList))
        _sfxAudioSourceList.push_back(AddSource(1));
    // Cuts off what the source may still be playing when the cursor has moved on to a busy one.
    _sfxAudioSourceList[cursor]->Stop();
    return _sfxAudioSourceList[cursor];
}

// The clip is taken by value because the routine outlives the call, and the caller's reference may
// be gone after the wait.
Routine AudioManager::PlayDelayedSFX(Clip clip, float delay, float volume) {
    co_await WaitSeconds(delay);
    PlayOnPool(clip, volume);
}

void AudioManager::PlayOnPool(const Clip& clip, float volume) {
    const auto source = TakeSFXAudioSource();
    source->SetClip(clip);
    source->SetPitch(1);
    // Muted effects still run, at volume 0, so IsSFXPlaying can find them as usual.
    source->SetVolume(_isSFXMuted ? 0 : volume);
    source->Play();
}

void AudioManager::PlayUISFX(std::string_view path) { PlayUISFX(FindSFX(path), true); }

void AudioManager::PlayUISFX(const Clip& audioClip, bool playOneShot) {
    if (!audioClip) return;
    _uisfxAudioSource->SetClip(audioClip);
    if (playOneShot)
        _uisfxAudioSource->PlayOneShot(audioClip);
    else
        _uisfxAudioSource->Play();
}

bool AudioManager::IsUISFXPlaying() const { return _uisfxAudioSource->IsPlaying(); }

void AudioManager::StopUISFX() { _uisfxAudioSource->SetClip(nullptr); }

void AudioManager::PauseUISFX() {
    if (!std::exchange(_isPausedUISFX, true)) _uisfxAudioSource->Pause();
}

void AudioManager::ResumeUISFX() {
    if (std::exchange(_isPausedUISFX, false)) _uisfxAudioSource->UnPause();
}

void AudioManager::PlayVOSFX(std::string_view path) {
    if (!CanPlayVOSFX()) return;
    bool found = false;
    if (_useAddressableVO) {
        // FindAddressableVO returns an object even when nothing was loaded, so its audio decides
        // whether the line was found.
        const auto line = FindAddressableVO(path, _useLocalizedVO);
        found = static_cast<bool>(line->GetAudio());
        PlayVOSFX(line);
    } else {
        const Clip line = FindVO(path, _useLocalizedVO);
        found = static_cast<bool>(line);
        PlayVOSFX(line);
    }
    // Reported after PlayVOSFX, whose call to StopVOSFX first reports the end of the previous
    // line.
    if (found)
        VOSFXStarted(std::string(path));
    else if (!path.empty())
        Log::Warning("There is no voice-over clip \"{}\".", path);
}

void AudioManager::PlayVOSFX(const Clip& audioClip, float aPercentVolumeAdjustment) {
    if (!audioClip || !CanPlayVOSFX()) return;
    // A copy, since stopping may let go of whatever holds the caller's clip.
    const Clip clip = audioClip; // NOLINT(performance-unnecessary-copy-initialization)
    StopVOSFX();
    _vosfxAudioSource->SetClip(clip);
    _vosfxAudioSource->SetVolume(_vosfxVolume * aPercentVolumeAdjustment);
    _vosfxAudioSource->Play();
}

void AudioManager::PlayVOSFX(const std::shared_ptr<AddressableAudioClip>& audioClip) {
    if (!audioClip || !audioClip->GetAudio() || !CanPlayVOSFX()) return;
    PlayVOSFX(audioClip->GetAudio());
    // Set after the call above, which runs StopVOSFX: set earlier, the new line would be unloaded
    // before it was heard.
    _addressableVOSFX = audioClip;
    _vosfxUpdate = StartStoppableRoutine(this, TimeAddressableVOSFX());
}

// The source lets go of the clip before the addressable is unloaded, and the exchange empties the
// field first, so a nested call cannot unload the same line twice. VOSFXComplete is called even if
// no line was playing.
void AudioManager::StopVOSFX(bool /*fadeOut*/) {
    _vosfxAudioSource->SetClip(nullptr);
    if (const auto addressable = std::exchange(_addressableVOSFX, nullptr)) addressable->Unload();
    _vosfxUpdate.Stop();
    VOSFXComplete();
}

void AudioManager::PauseVOSFX() {
    if (!std::exchange(_isVOSFXPaused, true)) _vosfxAudioSource->Pause();
}

void AudioManager::ResumeVOSFX() {
    if (std::exchange(_isVOSFXPaused, false)) _vosfxAudioSource->UnPause();
}

bool AudioManager::IsVOSFXPlaying() const { return _vosfxAudioSource->IsPlaying(); }

Routine AudioManager::TimeAddressableVOSFX() {
    const auto line = _addressableVOSFX;
    // The source follows the audio clock, so it may run out before the frames' time adds up to its length.
    while (IsAudioSourcePlaying(_vosfxAudioSource) && line->GetCurrentTime() < line->GetDuration()) {
        co_await NextFrame();
        // Frames in which the source does not play add no time, so a pause does not use up the
        // line's length.
        if (_vosfxAudioSource->IsPlaying()) line->SetCurrentTime(line->GetCurrentTime() + Time::Delta());
    }
    // Another line may have taken over during the last wait, and that one must not be stopped
    // here.
    if (line == _addressableVOSFX) StopVOSFX();
}

}
