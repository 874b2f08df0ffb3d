/*
 * Builds the single audio manager and handles what concerns all its channels: lookup, teardown,
 * focus pauses, volumes and switches. Stored volumes and the volumes of the sources are separate
 * state: a setter stores a number, ResetVolume pushes the numbers to the sources, and the mute
 * methods write 0 or a stored number. WhenCreated must have run before the mute methods and
 * ResetVolume, which use the sources without checking them. The focus code records which channels
 * were running before it pauses them, so that it later resumes only those.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/LowPassFilter.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/reflection/Fields.h"
#include "framework/foundation/pausing/PauseManager.h"

#include <algorithm>

namespace Kelto::Audio {

REGISTER_TYPE(AudioManager, Component);

Ref<AudioManager> AudioManager::Instance() {
    // Checked first, so that a late caller during teardown gets null instead of bringing a new
    // manager to life.
    if (s_isDestroyed) return nullptr;
    if (s_instance) return s_instance;
    const auto existing = SceneObject::Find("AudioManager");
    return (existing ? existing : SceneObject::Create("AudioManager"))->GetOrAddComponent<AudioManager>();
}

void AudioManager::WhenCreated() {
    // A duplicate returns before it creates any source. Its empty _vosfxAudioSource is how
    // WhenDestroyed recognises it later.
    if (s_instance) {
        if (DeviceFacts::IsEditor()) Log::Warning("AudioManager has already been initialized.");
        return;
    }
    s_instance = this;

    _musicChild = SceneObject::Create("MusicSources", GetObject());
    _musicAudioSource1 = AddMusicSource("Music1", _musicVolume, _musicLowPassFilter1);
    _musicAudioSource2 = AddMusicSource("Music2", _musicVolume, _musicLowPassFilter2);
    _uiMusicAudioSource = AddMusicSource("UIMusic", _uiMusicVolume, _uiMusicLowPassFilter);
    _uiMusicAudioSource->SetLooping(true);

    _vosfxAudioSource = AddSource(_vosfxVolume);
    _uisfxAudioSource = AddSource(_sfxVolume);
    _narratorAudioSource = AddSource(_sfxVolume);
    _videoAudioSource = AddSource(_videoAudioVolume);

    GetObject().KeepAcrossScenes();
    PostAwake();
}

void AudioManager::WhenDestroyed() {
    // A second manager built nothing, and must not take the real one with it.
    if (!_vosfxAudioSource) return;
    // PreDestroy is raised while the sources and the instance are still in place; by PostDestroy,
    // IsInstanceNull already returns true.
    PreDestroy();
    StopVOSFX();
    StopAllRoutines();
    StopAllLoopingSFX();
    s_isDestroyed = true;
    s_instance = nullptr;
    PostDestroy();
}

void AudioManager::WhenAppQuits() {
    s_isDestroyed = true;
    s_instance = nullptr;
    RemoveAllLoopingSFX();
}

void AudioManager::WhenAppFocused(bool hasFocus) {
    if (!_shouldHandleFocusChange || s_instance != this) return;
    // Regained focus resumes only a pause that was made here, and the exchange empties the record
    // so it is used once. If the global pause is already on when focus is lost, no record is made,
    // and regaining focus leaves that pause alone.
    if (hasFocus && _focusPause)
        ResumeForFocus(*std::exchange(_focusPause, std::nullopt));
    else if (!hasFocus && !_focusPause && !PauseManager::Instance()->IsPaused())
        PauseForFocus();
    ApplicationFocusChanged(hasFocus);
}

void AudioManager::PauseForFocus() {
    // The record must be taken before PauseAll, which changes the very flags read here. If effects
    // were already paused, SFX is stored as false and ResumeForFocus leaves them paused. Interface
    // music is judged by whether its source is playing.
    _focusPause = {.LoopingSFX = !_isPausedLoopingSFX,
                   .Music = !_musicPaused,
                   .SFX = !_isPausedSFX,
                   .UIMusic = _uiMusicAudioSource->IsPlaying(),
                   .UISFX = !_isPausedUISFX,
                   .VOSFX = !_isVOSFXPaused};
    for (const auto& [tag, sound] : _loopingSFXs)
        if (sound.IsPaused()) _focusPause->TagsPausedBefore.push_back(tag);
    PauseAll();
}

void AudioManager::ResumeForFocus(const FocusPause& paused) {
    if (paused.LoopingSFX) ResumeAllLoopingSFX();
    // Resuming all loops also wakes those that were paused one by one, so they are paused again.
    // With loops "rain" and "wind", of which only "wind" was paused before, both resume and "wind"
    // is then paused. If the loops were paused as a whole, neither step runs.
    for (const std::string& tag : paused.TagsPausedBefore)
        if (paused.LoopingSFX) PauseLoopingSFX(tag);
    if (paused.Music) PlayMusic();
    if (paused.SFX) ResumeSFX();
    if (paused.UIMusic) PlayUIMusic();
    if (paused.UISFX) ResumeUISFX();
    if (paused.VOSFX) ResumeVOSFX();
}

void AudioManager::AssignMusicVolume(float volume) {
    // A value out of range is ignored, so 1.2 keeps the old volume, whereas SetVOSFXVolume clamps
    // it to 1. The stored video volume follows the music.
    if (volume >= 0 && volume <= 1) _musicVolume = _videoAudioVolume = volume;
}

void AudioManager::SetSFXVolume(float volume) {
    if (volume >= 0 && volume <= 1) _sfxVolume = volume;
}

void AudioManager::SetVOSFXVolume(float volume) { _vosfxVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioManager::ResetVolume() {
    // Muted channels are skipped, or pushing the stored volumes would make them audible again. The
    // narrator stands outside both mute switches.
    if (!_isMusicMuted) {
        _musicAudioSource1->SetVolume(_musicVolume);
        _musicAudioSource2->SetVolume(_musicVolume);
        _uiMusicAudioSource->SetVolume(_uiMusicVolume);
    }
    if (!_isSFXMuted) {
        _vosfxAudioSource->SetVolume(_vosfxVolume);
        _uisfxAudioSource->SetVolume(_sfxVolume);
        for (const auto& source : _sfxAudioSourceList)
            source->SetVolume(_sfxVolume);
    }
    _narratorAudioSource->SetVolume(_sfxVolume);
    _videoAudioVolume = _musicVolume;
}

void AudioManager::MuteMusic(bool mute) {
    // The exchange stores the new value and returns the old one. If they are equal, no source is
    // touched and no event is raised.
    if (std::exchange(_isMusicMuted, mute) == mute) return;
    for (const auto& source : {_musicAudioSource1, _musicAudioSource2, _uiMusicAudioSource})
        source->SetVolume(mute ? 0 : GetUnmutedMusicVolume());
    OnMusicStatusChanged(mute);
}

void AudioManager::MuteSFX(bool mute) {
    if (std::exchange(_isSFXMuted, mute) == mute) return;
    _vosfxAudioSource->SetVolume(mute ? 0 : _vosfxVolume);
    // Interface sounds return to their own current volume, which is kept apart from the general
    // effects volume.
    _uisfxAudioSource->SetVolume(mute ? 0 : _currentUISFXVolume);
    for (const auto& source : _sfxAudioSourceList)
        source->SetVolume(mute ? 0 : _sfxVolume);
    for (const auto& [tag, sound] : _loopingSFXs)
        mute ? sound.Mute() : sound.RestoreVolume();
    OnSFXStatusChanged(mute);
}

void AudioManager::EnableVO(bool enable) {
    if (std::exchange(_isVOEnabled, enable) == enable) return;
    // A line that is playing is stopped, not just silenced, so listeners to VOSFXComplete hear
    // that it has ended.
    if (!enable && IsVOSFXPlaying()) StopVOSFX();
    _vosfxAudioSource->SetVolume(enable ? _vosfxVolume : 0);
}

void AudioManager::PauseAll() {
    PauseAllLoopingSFX();
    PauseMusic();
    PauseUIMusic();
    PauseAllSFX(true);
}

// Keeps no record of what was paused before, unlike ResumeForFocus, so channels that were paused
// separately resume too.
void AudioManager::ResumeAll() {
    ResumeAllLoopingSFX();
    PlayMusic();
    PlayUIMusic();
    PauseAllSFX(false);
}

void AudioManager::PauseAllSFX(bool aIsPaused) {
    if (aIsPaused) {
        PauseSFX();
        PauseUISFX();
        PauseVOSFX();
    } else {
        ResumeSFX();
        ResumeVOSFX();
        ResumeUISFX();
    }
}

void AudioManager::StopAllAudio() {
    StopAllLoopingSFX();
    StopSFX();
    // False means no fade-out, so both kinds of music stop at once.
    StopMusic(false);
    StopUIMusic(false);
}

bool AudioManager::IsAudioSourcePlaying(Ref<AudioSource> audioSource) {
    return audioSource && (audioSource->IsPlaying() || audioSource->IsPaused());
}

void AudioManager::PlayVideoSource(const Clip& clip, bool looping) {
    if (!_videoAudioSource) return;
    _videoAudioSource->Stop();
    _videoAudioSource->SetClip(clip);
    _videoAudioSource->SetLooping(looping);
    _videoAudioSource->Play();
}

void AudioManager::StopVideoSource() {
    if (_videoAudioSource) _videoAudioSource->Stop();
}

void AudioManager::PauseVideoSource() {
    if (_videoAudioSource) _videoAudioSource->Pause();
}

void AudioManager::ResumeVideoSource() {
    if (_videoAudioSource) _videoAudioSource->UnPause();
}

Ref<AudioSource> AudioManager::AddSource(float volume) {
    const auto source = GetObject().AddComponent<AudioSource>();
    source->SetVolume(volume);
    return source;
}

// Gives each music source its own child object and filter. The filter is handed back through the
// reference parameter, so the manager can adjust it later without searching the source.
Ref<AudioSource> AudioManager::AddMusicSource(std::string name, float volume, std::shared_ptr<LowPassFilter>& filter) {
    const auto source = SceneObject::Create(std::move(name), _musicChild)->AddComponent<AudioSource>();
    filter = std::make_shared<LowPassFilter>();
    source->AddFilter(filter);
    source->SetVolume(volume);
    return source;
}

void AudioManager::Restart(RoutineHandle& slot, Routine routine) {
    // The old routine is stopped before its handle is overwritten, because the slot is what the
    // manager uses to reach it.
    slot.Stop();
    slot = StartRoutine(std::move(routine));
}

}
