/*
 * Carries the user's music and voice-over switches to the audio service and saves them when they
 * change, and plays single sounds through that service or a given source. The second half ties a
 * sequence of short clips to pouring: OnNotify turns ingredient events into starting or stopping a
 * routine, and the routine plays one beat at a time through PlaySequenceBeat. The position in the
 * sequence belongs to the component, not to the routine, so it outlasts a stop.
 */
#include "game/presentation/audio/CustomAudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "game/items/TiltableIngredientObject.h"

namespace Kelto::Baking {

using Settings::Configurations::UserPreferences;

void CustomAudioManager::OnPostAwake() {
    const Ref<AudioManager> audio = AudioManager::Instance();
    audio->EnableVO(UserPreferences::IsVoiceoversEnabled());
    // Only the muted case is applied; with music enabled, the service keeps the state it already
    // has.
    if (!UserPreferences::IsMusicEnabled()) audio->MuteMusic(true);
}

void CustomAudioManager::MuteMusicAndSave(bool mute) {
    UserPreferences::SetMusicEnabled(!mute);
    const Ref<AudioManager> audio = AudioManager::Instance();
    // The preference is written in either case; only a mute call that would change nothing is
    // skipped.
    if (audio->IsMusicMuted() != mute) audio->MuteMusic(mute);
}

void CustomAudioManager::MuteVO(bool mute) {
    UserPreferences::SetVoiceoversEnabled(!mute);
    AudioManager::Instance()->EnableVO(!mute);
}

void CustomAudioManager::StopVO() { AudioManager::Instance()->StopVOSFX(); }

void CustomAudioManager::PlayVOSFX(const std::string& path, Ref<AudioSource> audioSource, Callback<> onComplete) {
    // With voice-overs off or no source, the request is dropped and onComplete is not called.
    if (!AudioManager::Instance()->IsVOEnabled() || !audioSource) return;
    audioSource->SetClip(AudioManager::LoadSFXClip(path, true));
    if (!audioSource->GetClip()) {
        onComplete();
        return;
    }
    m_SFXCompletedDelegate = std::move(onComplete);
    audioSource->Play();
}

void CustomAudioManager::PlayVOSFXWithCallback(const std::string& path, Callback<> onComplete) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsVOSFXPaused() || !audio->IsVOEnabled()) return;
    audio->PlayVOSFX(AudioManager::LoadSFXClip(path, true));
    if (onComplete) audio->VOSFXComplete.Add(std::move(onComplete));
}

void CustomAudioManager::PlaySFXWithCallback(const Clip& audioClip, float volume, Callback<> onComplete) {
    if (!audioClip) {
        onComplete();
        return;
    }
    sFXCompletedDelegate = std::move(onComplete);
    AudioManager::Instance()->PlaySFX(audioClip, 0, volume);
    ++m_SFXOverInvokeNB;
}

void CustomAudioManager::PlaySFXWithFadeIn(const Clip& audioClip) {
    if (!audioClip) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    // The service's own choice of source: past a playing one, wrapping, growing the pool when needed.
    const Ref<AudioSource> source = audio->TakeSFXAudioSource();
    if (!source || audio->IsPausedSFX()) return;
    source->SetClip(audioClip);
    // The volume climbs from silence to the service's effect volume, read once as the fade is
    // created.
    audio->StartRoutine(audio->FadeIn({.Source = source, .InitialVolume = 0, .EndVolume = audio->GetSFXVolume()}));
}

// The pouring sequence

REGISTER_TYPE(DoughvaleSequentialSFX, SubjectObserver);

void DoughvaleSequentialSFX::Describe(Fields<DoughvaleSequentialSFX>& fields) {
    fields.Optional("sfx", &DoughvaleSequentialSFX::m_SFX);
    fields.Optional("sfxDelay", &DoughvaleSequentialSFX::m_SFXDelay);
}

void DoughvaleSequentialSFX::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    if (!dynamic_cast<TiltableIngredientObject*>(subject.Get())) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // other notifications are simply ignored.
    const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
    if (!event) return;
    using eEvent = IngredientObject::eIngredientObjectEvent;
    if (*event == eEvent::SEQUENCE_FINISHED || *event == eEvent::POUR_INGREDIENT_PAUSED) {
        // m_AnimSFXIndex is left as it is, so pouring that starts again goes on from the next clip
        // in the sequence.
        m_DelayRoutine.Stop();
        m_IsSFXPLaying = false;
    } else if (*event == eEvent::POUR_INGREDIENT_START) {
        // Set before the routine starts, because its loop runs only while this is true.
        m_IsSFXPLaying = true;
        m_DelayRoutine = StartStoppableRoutine(this, DelaySFXStart(), true);
    }
}

void PlaySequenceBeat(const std::vector<std::shared_ptr<AudioClip>>& clips, int& index) {
    // Three clips make a cycle of four beats: indexes 0, 1 and 2 play, then index 3 is silent and
    // returns to 0. An empty list stays silent at 0. Only the upper end is checked, so the index
    // must not be negative.
    if (index >= std::ssize(clips)) {
        index = 0;
        return;
    }
    AudioManager::Instance()->PlaySFX(clips[static_cast<size_t>(index)], 0.1f, 1);
    ++index;
}

Routine DoughvaleSequentialSFX::DelaySFXStart() {
    // The configured delay comes once, before the first beat; later beats are 0.17 seconds apart.
    co_await WaitSeconds(m_SFXDelay);
    while (m_IsSFXPLaying) {
        PlaySequenceBeat(m_SFX, m_AnimSFXIndex);
        co_await WaitSeconds(DEFAULT_SFX_DELAY);
    }
}

void DoughvaleSequentialSFX::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    // The routine reads this component's fields, so it must not go on after the component is gone.
    m_DelayRoutine.Stop();
}

}
