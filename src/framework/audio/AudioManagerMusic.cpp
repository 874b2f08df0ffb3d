// The music channels of AudioManager, with the fades that the looping sounds use too.

#include "engine/audio/LowPassFilter.h"
#include "engine/core/Strings.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace Kelto::Audio {

namespace {

// Plays background music on two sources, so that one track can fade in while the other fades out,
// and interface music on a third. The background PlayMusic overloads that take a clip or path meet
// in the first one, which either crossfades or, when fading is off or the music is paused or
// muted, hands over to StartMusicAtOnce. FadeIn and FadeOut advance frame by frame through
// StepFade, which holds muted sources at 0. A start requested during a pause waits in
// _isMusicWaiting until PlayMusic without arguments is called. Ducking moves the volume through
// SetMusicVolume.
bool HoldsClipNamed(const Ref<AudioSource>& source, std::string_view name) {
    return source->GetClip() && source->GetClip()->GetName() == name;
}

void StopAndClear(const Ref<AudioSource>& source) {
    source->Stop();
    source->SetClip(nullptr);
}

// A one-shot plays the clip the source already holds, so the clip has to be set before this is
// called.
void StartSource(const Ref<AudioSource>& source, bool playOneShot) {
    if (playOneShot)
        source->PlayOneShot(source->GetClip());
    else
        source->Play();
}

// A comma is dropped, not read as a decimal sign: "1,000.5" gives 1000.5, while "0,5" turns into
// "05". Text that is no number throws FormatError.
float ReadVolumeText(std::string_view text) {
    // Commas group thousands.
    if (const auto number = Strings::ParseFloat(Strings::Replace(text, ",", ""))) return *number;
    throw FormatError(Strings::Format("\"{0}\" is not a volume.", text));
}

// Both settings are limited before the filter is switched on, so it does not start with old
// values: a cutoff of 30000 becomes 22000 and a resonance of 0 becomes 1.
void EnableLowPass(LowPassFilter& filter, float cutoffFrequency, float resonanceQ) {
    filter.SetCutoffFrequency(std::clamp(cutoffFrequency, 0.0f, 22000.0f));
    filter.SetResonanceQ(std::clamp(resonanceQ, 1.0f, 10.0f));
    filter.SetEnabled(true);
}

}

void AudioManager::PlayMusic(const Clip& audioClip, bool crossFade, float volume, bool playOneShot, int timeSamples) {
    if (!audioClip) return;
    // Read before the custom volume changes, since this is the level from which the old track
    // fades.
    const float previousVolume = GetUnmutedMusicVolume();
    _isPlayingCustomMusicVolume = volume != _musicVolume;
    if (_isPlayingCustomMusicVolume) _customMusicVolume = volume;

    // Asking again for the track that is playing lets it run on instead of starting it over.
    if (IsMusicSteadilyPlaying(audioClip)) return;
    // FadeIn starts its source at once, which must not happen during a pause, and when muted a
    // fade would not be heard.
    if (!crossFade || _musicPaused || _isMusicMuted)
        return StartMusicAtOnce(audioClip, volume, playOneShot, timeSamples);

    // The second source is chosen only if the first alone is playing; otherwise the new track goes
    // to the first. So whenever music is playing, oldSource is a playing source, and in the middle
    // of a crossfade the second fades out while the first is replaced.
    const bool goesToSecond = _musicAudioSource1->IsPlaying() && !_musicAudioSource2->IsPlaying();
    const auto newSource = goesToSecond ? _musicAudioSource2 : _musicAudioSource1;
    const auto oldSource = goesToSecond ? _musicAudioSource1 : _musicAudioSource2;
    const bool wasPlaying = IsPlayingMusic();
    // Drops an older start held back by a pause, which PlayMusic() would otherwise carry out on
    // the first source later.
    _isMusicWaiting = false;
    newSource->Stop();
    newSource->SetClip(audioClip);
    newSource->SetTimeSamples(timeSamples);
    if (wasPlaying) {
        StartMusicFadeOut(oldSource, previousVolume);
    } else {
        // A fade-out left over would stop and clear its source at the end, even if the new track
        // is now on it.
        _musicFadeOutRoutine.Stop();
        oldSource->SetClip(nullptr);
    }
    Restart(_musicFadeInRoutine, FadeIn({.Source = newSource, .EndVolume = volume, .StopOnEnd = playOneShot}));
}

void AudioManager::PlayMusic(const Clip& audioClip, bool crossFade) {
    PlayMusic(audioClip, crossFade, _musicVolume, false, 0);
}

void AudioManager::PlayMusic(const Clip& audioClip, float volume) { PlayMusic(audioClip, true, volume, false, 0); }

void AudioManager::PlayMusic(std::string_view path, bool crossFade) { PlayMusic(path, crossFade, _musicVolume); }

void AudioManager::PlayMusic(std::string_view path, float volume) { PlayMusic(path, true, volume); }

void AudioManager::PlayMusic(std::string_view path, bool crossFade, float volume) {
    PlayMusic(FindMusic(path), crossFade, volume, false, 0);
}

void AudioManager::PlayMusicAtTime(std::string_view path, float time) {
    // The clip is tested here because its frequency is read: 2.5 seconds at 44100 Hz become sample
    // 110250.
    if (const Clip clip = FindMusic(path))
        PlayMusic(clip, false, 1, false, static_cast<int>(time * static_cast<float>(clip->GetFrequency())));
}

void AudioManager::PlayMusicInSync(const Clip& audioClip, bool crossFade) {
    const auto leader = _musicAudioSource1->IsPlaying() ? _musicAudioSource1 : _musicAudioSource2;
    // Taken before PlayMusic, which may stop or replace the leading source.
    const float time = leader->IsPlaying() ? leader->GetTime() : 0;
    PlayMusic(audioClip, crossFade);
    // A clip shorter than the leader's time keeps its own position: at 12 seconds a 30-second clip
    // jumps to 12, while a 10-second one is left alone.
    for (const auto& source : {_musicAudioSource1, _musicAudioSource2})
        if (source->GetClip() && source->GetClip()->GetLength() >= time) source->SetTime(time);
}

void AudioManager::PlayMusic() {
    _musicPaused = false;
    _musicAudioSource1->UnPause();
    _musicAudioSource2->UnPause();
    StartWaitingMusic();
}

void AudioManager::PauseMusic() {
    _musicAudioSource1->Pause();
    _musicAudioSource2->Pause();
    _musicPaused = true;
}

void AudioManager::StopMusic(bool fadeOut) {
    if (!fadeOut || _isMusicMuted) {
        StopAndClear(_musicAudioSource1);
        StopAndClear(_musicAudioSource2);
        _musicFadeInRoutine.Stop();
        _musicFadeOutRoutine.Stop();
        return;
    }
    // During a crossfade both sources play, so the second is kept and the first loses its clip at
    // once.
    const bool keepsFirst = _musicAudioSource1->IsPlaying() && !_musicAudioSource2->IsPlaying();
    const auto kept = keepsFirst ? _musicAudioSource1 : _musicAudioSource2;
    (keepsFirst ? _musicAudioSource2 : _musicAudioSource1)->SetClip(nullptr);
    if (kept->IsPlaying())
        StartMusicFadeOut(kept, kept->GetVolume());
    else if (kept->IsPaused())
        StopAndClear(kept);
}

void AudioManager::SetMusicAsLooping(bool loop) {
    _musicAudioSource1->SetLooping(loop);
    _musicAudioSource2->SetLooping(loop);
}

void AudioManager::SetMusicVolume(float aVolume) {
    if (!_isMusicMuted) GetPlayingMusicAudioSource()->SetVolume(aVolume);
}

void AudioManager::FadeMusicVolume(float initialVolume, float fadeVolume) {
    if (_isMusicMuted) return;
    Restart(_musicFadeInRoutine,
            FadeIn({.Source = GetPlayingMusicAudioSource(), .InitialVolume = initialVolume, .EndVolume = fadeVolume}));
}

bool AudioManager::IsPlayingMusic() const { return _musicAudioSource1->IsPlaying() || _musicAudioSource2->IsPlaying(); }

// Falls back to the first source when neither plays, so a result does not mean that music is
// running. When both play it is the second.
Ref<AudioSource> AudioManager::GetPlayingMusicAudioSource() const {
    return _musicAudioSource2->IsPlaying() ? _musicAudioSource2 : _musicAudioSource1;
}

AudioManager::Clip AudioManager::GetPlayingMusicClip() const { return GetPlayingMusicAudioSource()->GetClip(); }

std::string AudioManager::GetPlayingMusicClipName() const {
    const Clip clip = GetPlayingMusicClip();
    return clip ? clip->GetName() : "";
}

bool AudioManager::IsMusicSteadilyPlaying(const Clip& clip) const {
    // A track that is fading out counts as not playing, so PlayMusic can bring it back. The
    // fade-out source is read only while its routine runs, after StartMusicFadeOut has set it.
    if (_musicFadeOutRoutine.IsRunning() && _musicFadeOutSource->GetClip() == clip) return false;
    const auto plays = [&](const Ref<AudioSource>& source) { return source->IsPlaying() && source->GetClip() == clip; };
    return plays(_musicAudioSource1) || plays(_musicAudioSource2);
}

void AudioManager::StartMusicAtOnce(const Clip& clip, float volume, bool playOneShot, int timeSamples) {
    // Ends both fades too, which would otherwise go on changing the volume or clear the clip set
    // below.
    StopMusic(false);
    if (!_isMusicMuted) _musicAudioSource1->SetVolume(volume);
    _musicAudioSource1->SetClip(clip);
    if (!playOneShot) _musicAudioSource1->SetTimeSamples(timeSamples);
    _isMusicWaiting = true;
    _isWaitingMusicOneShot = playOneShot;
    if (!_musicPaused) StartWaitingMusic();
}

void AudioManager::StartWaitingMusic() {
    if (std::exchange(_isMusicWaiting, false)) StartSource(_musicAudioSource1, _isWaitingMusicOneShot);
}

void AudioManager::PlayBackgroundMusic(std::string_view aMusicName) {
    PlayBackgroundMusic(aMusicName, _backgroundMusicVolume, 0);
}

void AudioManager::PlayBackgroundMusic(std::string_view aMusicName, std::string_view aVolumeAdjustmentPercentage) {
    PlayBackgroundMusic(aMusicName, _backgroundMusicVolume, ReadVolumeText(aVolumeAdjustmentPercentage));
}

void AudioManager::PlayBackgroundMusic(std::string_view musicName, float aVolume, float aVolumeAdjustmentPercentage) {
    if (HoldsClipNamed(_musicAudioSource1, musicName) || HoldsClipNamed(_musicAudioSource2, musicName)) return;
    // The adjustment is a fraction above 0 and up to 1: with a volume of 0.8, 0.5 gives 0.4, while
    // 0 or 50 leaves 0.8.
    const bool isAdjusted = aVolumeAdjustmentPercentage > 0 && aVolumeAdjustmentPercentage <= 1;
    PlayMusic(musicName, isAdjusted ? aVolume * aVolumeAdjustmentPercentage : aVolume);
}

void AudioManager::ResetBackgroundMusic(std::string_view musicName) {
    const auto holdsAnother = [&](const auto& source) {
        return source->GetClip() && !HoldsClipNamed(source, musicName);
    };
    if (holdsAnother(_musicAudioSource1) || holdsAnother(_musicAudioSource2))
        PlayMusic(musicName, _backgroundMusicVolume);
}

void AudioManager::PlayBackgroundMusicOnce(std::string_view musicPlayOnce) {
    // A waiting PlayTwoMusic would otherwise start its loop over this track.
    _twoMusicRoutine.Stop();
    PlayMusic(Resources::Load<AudioClip>(DefaultMusicPath + std::string(musicPlayOnce)), true, _backgroundMusicVolume,
              true, 0);
}

void AudioManager::PlayTwoBackgroundMusic(std::string_view musicPlayOnce, std::string_view musicPlayLoop) {
    StartTwoMusic(musicPlayOnce, musicPlayLoop, _backgroundMusicVolume, _backgroundMusicVolume);
}

void AudioManager::PlayTwoBackgroundMusic(std::string_view musicPlayOnce, std::string_view musicPlayLoop,
                                          std::string_view volumeMusicOnceStr, std::string_view volumeMusicLoopStr) {
    // Both texts are read before the routine is restarted, so a bad one throws and leaves a
    // running sequence alone.
    StartTwoMusic(musicPlayOnce, musicPlayLoop, ReadVolumeText(volumeMusicOnceStr), ReadVolumeText(volumeMusicLoopStr));
}

void AudioManager::PlayTwoBackgroundMusicPercentAdjust(std::string_view aMusicPlayOnce, std::string_view aMusicPlayLoop,
                                                       std::string_view aPercentVolumeMusicOnceStr,
                                                       std::string_view aPercentVolumeMusicLoopStr) {
    const auto adjusted = [&](std::string_view text) {
        return _backgroundMusicVolume * (text.empty() ? 1 : ReadVolumeText(text));
    };
    StartTwoMusic(aMusicPlayOnce, aMusicPlayLoop, adjusted(aPercentVolumeMusicOnceStr),
                  adjusted(aPercentVolumeMusicLoopStr));
}

void AudioManager::StartTwoMusic(std::string_view once, std::string_view loop, float onceVolume, float loopVolume) {
    Restart(_twoMusicRoutine, PlayTwoMusic(std::string(once), std::string(loop), onceVolume, loopVolume));
}

// The names are taken as strings because the routine outlives the views passed to StartTwoMusic.
Routine AudioManager::PlayTwoMusic(std::string once, std::string loop, float onceVolume, float loopVolume) {
    const Clip onceClip = FindMusic(once);
    if (!onceClip) co_return;
    PlayMusic(onceClip, true, onceVolume, true, 0);
    co_await WaitSeconds(onceClip->GetLength());

    // A finished fade-out clears its source, so the one that still has a clip is looked for. If
    // the music was stopped or is already the loop, the sequence ends.
    const auto source = _musicAudioSource1->GetClip() ? _musicAudioSource1 : _musicAudioSource2;
    if (!source->GetClip() || HoldsClipNamed(source, loop)) co_return;
    // Once stopped, the source no longer counts as playing, so PlayMusic does not fade it out.
    source->Stop();
    PlayMusic(loop, loopVolume);
}

void AudioManager::PlayUIMusic() {
    if (!_uiMusicAudioSource->IsPlaying()) _uiMusicAudioSource->Play();
}

void AudioManager::PlayUIMusic(std::string_view path, bool fadeIn) { PlayUIMusic(FindMusic(path), fadeIn); }

void AudioManager::PlayUIMusic(const Clip& audioClip, bool fadeIn) {
    if (!audioClip) return;
    if (HoldsClipNamed(_uiMusicAudioSource, audioClip->GetName())) return PlayUIMusic();

    // A fade-out still running would end by stopping the source and clearing the new clip.
    _uiMusicFadeOutRoutine.Stop();
    _uiMusicAudioSource->SetClip(audioClip);
    if (fadeIn && !_isMusicMuted)
        Restart(_uiMusicFadeInRoutine, FadeIn({.Source = _uiMusicAudioSource, .EndVolume = _uiMusicVolume}));
    else
        _uiMusicAudioSource->Play();
}

void AudioManager::PauseUIMusic() { _uiMusicAudioSource->Pause(); }

void AudioManager::StopUIMusic(bool fadeOut) {
    if (!fadeOut) return StopAndClear(_uiMusicAudioSource);
    Restart(
        _uiMusicFadeOutRoutine,
        FadeOut({.Source = _uiMusicAudioSource, .InitialVolume = _uiMusicAudioSource->GetVolume(), .StopOnEnd = true}));
}

void AudioManager::SetUIMusicVolume(float aVolume) {
    if (!_isMusicMuted) _uiMusicAudioSource->SetVolume(aVolume);
}

void AudioManager::SetFadeTime(float seconds) {
    // StepFade divides by the fade time, so zero and negative values are ignored.
    if (seconds > 0) _fadeTime = seconds;
}

void AudioManager::StartMusicFadeOut(Ref<AudioSource> source, float initialVolume) {
    _musicFadeOutSource = source;
    Restart(_musicFadeOutRoutine, FadeOut({.Source = source, .InitialVolume = initialVolume, .StopOnEnd = true}));
}

Routine AudioManager::FadeIn(AudioFadeParams fade) {
    if (!fade.Source || !fade.Source->GetClip()) co_return;
    // For a fade-in StopOnEnd selects one-shot playback; nothing is stopped at the end.
    StartSource(fade.Source, fade.StopOnEnd);
    for (float timer = 0; StepFade(fade, timer);)
        co_await NextFrame();
    if (fade.Tag) StopLoopingRoutine(*fade.Tag);
}

Routine AudioManager::FadeOut(AudioFadeParams fade) {
    if (!fade.Source || !fade.Source->GetClip()) co_return;
    // From now on StopLoopingSFX and SetLoopingSFXVolume leave this tag alone.
    if (fade.Tag) _fadingSfXs.push_back(*fade.Tag);
    for (float timer = 0; StepFade(fade, timer);)
        co_await NextFrame();

    // The source may be gone by now, as StepFade also ends the loop when it is missing.
    if (fade.Source && fade.StopOnEnd) {
        StopAndClear(fade.Source);
        if (fade.Tag) RemoveLoopingSFX(*fade.Tag);
    } else if (fade.Source) {
        fade.Source->Pause();
    }
    if (fade.Tag) StopLoopingRoutine(*fade.Tag);
}

/// Sets this frame's volume, and says whether the fade goes on.
bool AudioManager::StepFade(const AudioFadeParams& fade, float& timer) {
    if (!fade.Source) return false;
    timer += Time::Delta();
    const bool isMusic =
        fade.Source == _musicAudioSource1 || fade.Source == _musicAudioSource2 || fade.Source == _uiMusicAudioSource;
    const bool isMuted = isMusic ? _isMusicMuted : _isSFXMuted;
    // The timer runs on while muted, so an unmuted fade is at the level it would have reached.
    // Going from 0 to 0.8 over 2 seconds, 0.5 seconds give 0.2. The limit of 1 makes the last step
    // land on EndVolume.
    fade.Source->SetVolume(isMuted ? 0
                                   : std::lerp(fade.InitialVolume, fade.EndVolume, std::min(timer / _fadeTime, 1.0f)));
    return timer < _fadeTime;
}

void AudioManager::DuckMusic(float duckedVolume, float duckingInterval, float volumeChangePerSecond) {
    // Puts the volume back first, or the ducked level would be taken for the one to return to.
    CancelMusicDuckingRoutine();
    // A muted source reads 0, which must not be what the music comes back to if it is unmuted meanwhile.
    const float initialVolume = _isMusicMuted ? GetUnmutedMusicVolume() : GetPlayingMusicAudioSource()->GetVolume();
    // From 0.8 down to 0.2 at 0.3 per second takes 2 seconds. An interval of 10 covers both
    // transitions, which leaves 6 seconds of holding.
    const float transitionTime = (initialVolume - duckedVolume) / volumeChangePerSecond;
    _sDuckingParams = {initialVolume, transitionTime, duckingInterval - 2 * transitionTime, duckedVolume};
    _duckingRoutine = StartRoutine(Duck(_sDuckingParams));
}

void AudioManager::PlaySFXWithMusicDucking(const Clip& clip, float duckedVolume, float volumeChangePerSecond) {
    if (!clip) return Log::Warning("Requested to play null clip!");
    // The clip's length is the whole interval, so the music is back at its level about when the
    // clip ends.
    DuckMusic(duckedVolume, clip->GetLength(), volumeChangePerSecond);
    PlaySFX(clip);
}

void AudioManager::CancelMusicDuckingRoutine() {
    if (!_duckingRoutine.IsRunning()) return;
    SetMusicVolume(_sDuckingParams.InitialVolume);
    _duckingRoutine.Stop();
}

Routine AudioManager::Duck(DuckMusicParams ducking) {
    // Leaves out the time for which the volume is held.
    float time = Time::Delta();
    // A transition of 0 skips both loops, so nothing is divided by it.
    for (; time < ducking.TransitionTime; time += Time::Delta()) {
        SetMusicVolume(std::lerp(ducking.InitialVolume, ducking.DuckedVolume, time / ducking.TransitionTime));
        co_await NextFrame();
    }
    SetMusicVolume(ducking.DuckedVolume);
    co_await WaitSeconds(ducking.DuckedTime);

    // Time carries on from the first loop and runs up to twice the transition, so the fraction
    // goes from about 0 to 1: with a transition of 2 seconds, a time of 3 gives 0.5.
    for (time += Time::Delta(); time < 2 * ducking.TransitionTime; time += Time::Delta()) {
        SetMusicVolume(std::lerp(ducking.DuckedVolume, ducking.InitialVolume, time / ducking.TransitionTime - 1));
        co_await NextFrame();
    }
    SetMusicVolume(ducking.InitialVolume);
}

// Both sources get the same settings, so the filter stays alike when a crossfade moves from one to
// the other.
void AudioManager::EnableMusicLowPassFilter(float cutoffFrequency, float lowpassResonanceQ) {
    EnableLowPass(*_musicLowPassFilter1, cutoffFrequency, lowpassResonanceQ);
    EnableLowPass(*_musicLowPassFilter2, cutoffFrequency, lowpassResonanceQ);
}

void AudioManager::EnableUIMusicLowPassFilter(float cutoffFrequency, float lowpassResonanceQ) {
    EnableLowPass(*_uiMusicLowPassFilter, cutoffFrequency, lowpassResonanceQ);
}

void AudioManager::DisableMusicLowPassFilter() {
    _musicLowPassFilter1->SetEnabled(false);
    _musicLowPassFilter2->SetEnabled(false);
}

void AudioManager::DisableUIMusicLowPassFilter() { _uiMusicLowPassFilter->SetEnabled(false); }

}
