// The looping sounds of AudioManager.

#include "engine/platform/DeviceFacts.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/StoppableRoutine.h"

#include <algorithm>

namespace Kelto::Audio {

namespace {

// Keeps looping sounds under a tag, each built from a loop source and optional begin and end
// sources. A tag has at most one stored routine, which fades the sound or waits to remove it, and
// starting another ends the old one. Tags in _fadingSfXs are fading out and ignore further stop
// and volume requests. Both the fading and the plain stop lead to RemoveLoopingSFX, which ends the
// routine before it destroys the sources.
void WarnOfUnknownTag(std::string_view action, std::string_view tag) {
    if (DeviceFacts::IsEditor())
        Log::Warning("Can't {} the looping SFX, \"{}\" doesn't exists in the AudioManager.", action, tag);
}

}

void AudioManager::PlayLoopingSFX(const std::string& sfxTag, const Clip& beginClip, const Clip& loopClip,
                                  const Clip& endClip, float volume, bool fadeIn) {
    if (!loopClip) return;
    // A known tag keeps its sources and the new clips are ignored, but the sound is still started
    // again below unless looping sounds are paused.
    if (IsLoopingSFXPlaying(sfxTag)) {
        Log::Warning("Can't play the looping SFX, \"{}\" already exists in the AudioManager.", sfxTag);
    } else {
        const auto addPart = [&](const Clip& clip) -> Ref<AudioSource> {
            if (!clip) return nullptr;
            // A muted source starts at 0, while the LoopingSFX entry keeps the wanted volume for
            // later.
            const auto source = AddSource(_isSFXMuted ? 0 : volume);
            source->SetClip(clip);
            return source;
        };
        // With a fade-in neither the begin nor the end part is made, as the fade drives the loop
        // source alone.
        const LoopingSFX sound{sfxTag, addPart(fadeIn ? nullptr : beginClip), addPart(loopClip),
                               addPart(fadeIn ? nullptr : endClip), volume};
        sound.LoopAudioSource->SetLooping(true);
        _loopingSFXs.emplace(sfxTag, sound);
    }
    if (!_isPausedLoopingSFX) StartLoopingSFX(sfxTag, volume, fadeIn);
}

void AudioManager::PlayLoopingSFX(const std::string& sfxTag, const Clip& loopClip, float volume, bool fadeIn) {
    PlayLoopingSFX(sfxTag, nullptr, loopClip, nullptr, volume, fadeIn);
}

void AudioManager::PlayLoopingSFX(const std::string& sfxTag, std::string_view path, float volume, bool fadeIn) {
    PlayLoopingSFX(sfxTag, FindSFX(path), volume, fadeIn);
}

void AudioManager::PlayLoopingSFX(const std::string& sfxTag, std::string_view beginPath, std::string_view loopPath,
                                  std::string_view endPath, float volume, bool fadeIn) {
    PlayLoopingSFX(sfxTag, FindSFX(beginPath), FindSFX(loopPath), FindSFX(endPath), volume, fadeIn);
}

void AudioManager::StartLoopingSFX(const std::string& tag, float volume, bool fadeIn) {
    const LoopingSFX& sound = _loopingSFXs.at(tag);
    sound.Kill();
    if (fadeIn && !_isSFXMuted)
        return StartLoopingRoutine(tag, FadeIn({.Tag = tag, .Source = sound.LoopAudioSource, .EndVolume = volume}));
    // Ends a pending RemoveWhenSilent or fade, which could otherwise remove the sound just
    // started.
    StopLoopingRoutine(tag);
    if (!_isSFXMuted) sound.RestoreVolume();
    sound.Play();
}

void AudioManager::StopLoopingSFX(const std::string& sfxTag, bool fadeOut) {
    if (!IsLoopingSFXPlaying(sfxTag)) return WarnOfUnknownTag("stop", sfxTag);
    // A second stop during the fade-out would start it over from the full stored volume.
    if (std::ranges::count(_fadingSfXs, sfxTag) > 0) return;

    // A copy, since the routine may remove the sound in its first step.
    const LoopingSFX sound = _loopingSFXs.at(sfxTag);
    if (fadeOut && !_isSFXMuted) {
        StartLoopingRoutine(sound.Tag, FadeOut({sound.Tag, sound.LoopAudioSource, sound.Volume, 0, true}));
    } else {
        sound.Stop();
        // Removal waits until none of the sources plays, so that a part still sounding is not cut
        // off.
        StartLoopingRoutine(sound.Tag, RemoveWhenSilent(sound.Tag));
    }
}

void AudioManager::RemoveLoopingSFX(const std::string& sfxTag) {
    if (!IsLoopingSFXPlaying(sfxTag)) return WarnOfUnknownTag("remove", sfxTag);
    // A copy, because sfxTag may refer to the key inside the entry, as it does when called from
    // RemoveAllLoopingSFX, and that entry is erased below.
    const LoopingSFX sound = _loopingSFXs.at(sfxTag);
    StopLoopingRoutine(sound.Tag);
    sound.Kill();
    for (const auto& source : sound.GetSources())
        source->DestroyComponent();
    _loopingSFXs.erase(sound.Tag);
}

void AudioManager::SetLoopingSFXVolume(const std::string& sfxTag, float volume) {
    if (!IsLoopingSFXPlaying(sfxTag)) return WarnOfUnknownTag("set the volume of", sfxTag);
    if (std::ranges::count(_fadingSfXs, sfxTag) > 0) return;
    // Ends a fade-in, which would write over the new volume in its next frame.
    StopLoopingRoutine(sfxTag);
    LoopingSFX& sound = _loopingSFXs[sfxTag];
    // Stored even while muted, so the value is there once the sound is heard again. A volume of
    // 1.5 is stored as 1.
    sound.Volume = Math::Clamp01(volume);
    if (!_isSFXMuted) sound.RestoreVolume();
}

void AudioManager::PauseLoopingSFX(const std::string& sfxTag) {
    if (IsLoopingSFXPlaying(sfxTag)) _loopingSFXs.at(sfxTag).Pause();
}

void AudioManager::ResumeLoopingSFX(const std::string& sfxTag) {
    if (IsLoopingSFXPlaying(sfxTag)) _loopingSFXs.at(sfxTag).Resume();
}

// From here until ResumeAllLoopingSFX, PlayLoopingSFX registers new sounds without starting them.
void AudioManager::PauseAllLoopingSFX() {
    if (std::exchange(_isPausedLoopingSFX, true)) return;
    for (const auto& [tag, sound] : _loopingSFXs)
        sound.Pause();
}

void AudioManager::ResumeAllLoopingSFX() {
    if (!std::exchange(_isPausedLoopingSFX, false)) return;
    for (const auto& [tag, sound] : _loopingSFXs) {
        if (!_isSFXMuted) sound.RestoreVolume();
        sound.Resume();
    }
}

void AudioManager::StopAllLoopingSFX() {
    for (const auto& [tag, sound] : _loopingSFXs) {
        // A RemoveWhenSilent left running would look up a tag that the clear below has erased.
        StopLoopingRoutine(tag);
        sound.Kill();
    }
    _loopingSFXs.clear();
}

void AudioManager::RemoveAllLoopingSFX() {
    // Removal changes the container, so the last entry is taken each time instead of iterating.
    while (!_loopingSFXs.empty())
        RemoveLoopingSFX(_loopingSFXs.back().first);
}

void AudioManager::StartLoopingRoutine(const std::string& tag, Routine routine) {
    StopLoopingRoutine(tag);
    auto started = StartStoppableRoutine(this, std::move(routine));
    // The routine may have removed the sound in its first step, and storing it then would leave an
    // entry for a tag that is gone.
    if (IsLoopingSFXPlaying(tag)) _loopingSFXRoutines[tag] = std::move(started);
}

void AudioManager::StopLoopingRoutine(const std::string& tag) {
    // Lifts the fade-out mark too, so the tag accepts stop and volume requests again.
    std::erase(_fadingSfXs, tag);
    if (!_loopingSFXRoutines.contains(tag)) return;
    _loopingSFXRoutines.at(tag).Stop();
    _loopingSFXRoutines.erase(tag);
}

Routine AudioManager::RemoveWhenSilent(std::string tag) {
    // Looks the sound up anew in every round, so no reference into the container is held across a
    // wait.
    while (std::ranges::any_of(_loopingSFXs.at(tag).GetSources(), IsAudioSourcePlaying))
        co_await NextFrame();
    RemoveLoopingSFX(tag);
}

}
