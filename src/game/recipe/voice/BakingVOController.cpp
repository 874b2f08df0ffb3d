/*
 * Plays voice cues one at a time, together with an animated puppet when one is shown. PlayVO
 * starts a cue or queues it, PlayQueuedVO makes it the current one, and OnPlayVO starts the sound,
 * at once or when the puppet's transition ends. EachFrame polls for silence and then either takes
 * the next cue or calls BecomeFree, which runs the callbacks waiting for the queue's end.
 * m_CanPlayVO is false from the start of a cue until that moment. CreateWindow and RemoveWindow
 * bring the puppet in and out, and the queue also works without it.
 */
#include "game/recipe/voice/BakingVOController.h"

#include "engine/core/Random.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingVOController, Component);

void BakingVOController::sVOInfo::Describe(Fields<sVOInfo>& fields) {
    fields.Optional("voPath", &sVOInfo::m_VOPath);
    fields.Optional("animationName", &sVOInfo::m_AnimationName);
    fields.Optional("isQueued", &sVOInfo::m_IsQueued);
    fields.Optional("isForced", &sVOInfo::m_IsForced);
    fields.Optional("doNotPlayTime", &sVOInfo::m_DoNotPlayTime);
    fields.Optional("promptTime", &sVOInfo::m_PromptTime);
    fields.Optional("firstPromptTime", &sVOInfo::m_FirstPromptTime);
    fields.Optional("delayToNextVO", &sVOInfo::m_DelayToNextVO);
}

// Created on first use beneath the RecipeManager's object, so that manager has to exist by then.
Ref<BakingVOController> BakingVOController::Instance() {
    if (!m_Instance) {
        const Ref<SceneObject> object = SceneObject::Create("BakingVOController");
        object->SetParent(&RecipeManager::Instance()->GetObject());
        m_Instance = object->AddComponent<BakingVOController>();
    }
    return m_Instance;
}

void BakingVOController::PlayVO(const sVOInfo& vo, OnQueuedVOEnded onQueuedVOsEndedCallback, bool overrideForce,
                                bool overrideQueued) {
    m_OnQueuedVOsEnded.Clear();
    // A cue with a do-not-play time is turned away while an earlier playing of the same path is
    // still counting down.
    if (vo.m_DoNotPlayTime > 0 && m_CurrentDoNotPlays.contains(vo.m_VOPath)) return;

    // A forced cue, or any cue while the controller is free, replaces the whole queue. Otherwise
    // the cue waits only if it is marked as queued, and is dropped if not.
    if (vo.m_IsForced || overrideForce || m_CanPlayVO) {
        m_QueuedVOs.clear();
        PlayQueuedVO(vo);
    } else if (vo.m_IsQueued || overrideQueued) {
        m_QueuedVOs.push_back(vo);
    }
    // The callback waits for the whole queue to run out, not just for this cue. It is added after
    // the Clear above, which drops those of earlier calls.
    if (onQueuedVOsEndedCallback) m_OnQueuedVOsEnded.Add(std::move(onQueuedVOsEndedCallback));
    m_Delay = vo.m_DelayToNextVO + m_AdditionalDelay;
}

void BakingVOController::PlayRandomVO(std::span<const sVOInfo> voList) {
    if (voList.empty()) return;
    PlayVO(voList[Random::Range(0, static_cast<int>(voList.size()))]);
}

namespace {
/// Without saved preferences nothing is switched off, but nothing is heard either.
bool AreVoiceoversSwitchedOff() {
    return !SaveManager::IsInstanceNull() && !Settings::Configurations::UserPreferences::IsVoiceoversEnabled();
}
bool AreVoiceoversHeard() { return !SaveManager::IsInstanceNull() && !AreVoiceoversSwitchedOff(); }
}

void BakingVOController::PlayQueuedVO(const sVOInfo& queuedVO) {
    m_CanPlayVO = false;
    // Kept as a copy, because the sound may start only after the puppet's transition, when the
    // caller's cue may be gone.
    m_VOInfoToPlay = queuedVO;
    if (IsPuppetShown() && !m_VOInfoToPlay.m_AnimationName.empty()) {
        // She starts acting first; the sound follows as soon as the animation, or its way in, has begun.
        m_VOAnimation->m_OnTransitionEnded.AddOnce(this, &BakingVOController::OnPlayVO);
        m_VOAnimation->PlayAnimation(m_VOInfoToPlay.m_AnimationName);
    } else {
        OnPlayVO();
    }
}

void BakingVOController::OnPlayVO() {
    // When a cue without animation cuts in on one still waiting for the puppet, this drops the old
    // subscription; otherwise the end of that transition would start the new cue a second time.
    if (m_VOAnimation) m_VOAnimation->m_OnTransitionEnded.Remove(this, &BakingVOController::OnPlayVO);
    // A cue without a sound, or with nowhere to play it, is a silent one: it ends on the next frame, so that
    // whoever waits for the queue is not kept waiting.
    if (AudioManager::IsInstanceNull() || m_VOInfoToPlay.m_VOPath.empty()) return;
    m_IsVOPlaying = true;
    // With the voices switched off the cue still goes through the queue, only without a sound.
    if (!AreVoiceoversHeard()) return;
    AudioManager::Instance()->PlayVOSFX(m_VOInfoToPlay.m_VOPath);
    // Only a cue that is heard starts its countdown. If the same path was queued twice,
    // try_emplace keeps the time already running instead of starting it afresh.
    if (m_VOInfoToPlay.m_DoNotPlayTime > 0)
        m_CurrentDoNotPlays.try_emplace(m_VOInfoToPlay.m_VOPath, m_VOInfoToPlay.m_DoNotPlayTime);
    OnStartPlayVO(m_VOInfoToPlay.m_VOPath);
}

// A puppet in transition counts as not silent, since the cue's sound is still to come and
// EachFrame would otherwise end the cue before it began. A paused sound also holds the queue,
// unless m_ForceVOPlayOnPause is set.
bool BakingVOController::HasFallenSilent() const {
    if (m_VOAnimation && m_VOAnimation->IsTransiting()) return false;
    if (AudioManager::IsInstanceNull()) return true;
    const Ref<AudioManager> audio = AudioManager::Instance();
    return !audio->IsVOSFXPlaying() && (!audio->IsVOSFXPaused() || m_ForceVOPlayOnPause);
}

void BakingVOController::BecomeFree() {
    if (IsPuppetShown()) m_VOAnimation->StopAnimation();
    m_CanPlayVO = true;
    // The handlers are copied and cleared before they run, so that a callback may call PlayVO with
    // a callback of its own. Clearing afterwards would lose the new one. m_CanPlayVO is already
    // true, so such a cue starts at once.
    const auto callbacks = m_OnQueuedVOsEnded.GetHandlers();
    m_OnQueuedVOsEnded.Clear();
    for (const auto& callback : callbacks)
        callback();
}

void BakingVOController::EachFrame() {
    // In the background the queue, the delay and the do-not-play countdowns all stand still.
    if (m_GameIsInBackground) return;
    if ((!m_CanPlayVO || m_IsVOPlaying || !m_QueuedVOs.empty()) && HasFallenSilent()) {
        m_IsVOPlaying = false;
        if (m_QueuedVOs.empty()) {
            BecomeFree();
        } else if (m_Delay <= 0) {
            // Copied before the pop, which destroys the front element.
            const sVOInfo next = m_QueuedVOs.front();
            m_QueuedVOs.pop_front();
            PlayQueuedVO(next);
        } else {
            // The delay runs only once silence has fallen: 0.5 seconds means half a second between
            // the end of one cue and the start of the next.
            m_Delay -= Time::Delta();
        }
    }
    for (auto entry = m_CurrentDoNotPlays.begin(); entry != m_CurrentDoNotPlays.end();) {
        entry->second -= Time::Delta();
        entry = entry->second <= 0 ? m_CurrentDoNotPlays.erase(entry) : std::next(entry);
    }
}

void BakingVOController::StopVO() {
    m_QueuedVOs.clear();
    m_IsVOPlaying = false;
    // With the path emptied, an OnPlayVO still waiting for the puppet's transition plays nothing.
    // Stopping also counts as the queue's end, so BecomeFree runs the waiting callbacks.
    m_VOInfoToPlay.m_VOPath.clear();
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->StopVOSFX();
    BecomeFree();
}

// A window removed with stayHidden opens again only with forceOpen. Where loading fails m_IsActive
// stays false, so a later call tries again.
void BakingVOController::CreateWindow(bool forceOpen) {
    if (forceOpen) m_StayHidden = false;
    if (m_StayHidden || m_IsActive || AreVoiceoversSwitchedOff()) return;
    if (!m_VOAnimation) {
        const Ref<SceneObject> original = Resources::Load<SceneObject>(VO_ANIMATION_PATH);
        if (!original) {
            Log::Error("BakingVOController: no instructor at {}", VO_ANIMATION_PATH);
            return;
        }
        const Ref<SceneObject> puppet = Instantiate(original);
        puppet->SetParent(&GetObject(), eKeep::LOCAL_POSE);
        m_VOAnimation = puppet->GetComponent<VOAnimation>();
        if (!m_VOAnimation) {
            Log::Error("BakingVOController: the template {} has no instructor", VO_ANIMATION_PATH);
            puppet->DestroyNow();
            return;
        }
    } else {
        m_VOAnimation->m_OnHidingEnded.Remove(this, &BakingVOController::OnHidingEnded);
    }
    m_IsActive = true;
    m_VOAnimation->m_OnDisplayingEnded.AddOnce(this, &BakingVOController::OnDisplayingEnded);
    m_VOAnimation->Display();
}

void BakingVOController::OnDisplayingEnded() {
    m_VOAnimation->m_OnDisplayingEnded.Remove(this, &BakingVOController::OnDisplayingEnded);
    // A cue that was queued during the entrance starts here without waiting for m_Delay, provided
    // the controller is free or the cue is forced.
    if (m_QueuedVOs.empty() || !(m_CanPlayVO || m_QueuedVOs.front().m_IsForced)) return;
    const sVOInfo next = m_QueuedVOs.front();
    m_QueuedVOs.pop_front();
    PlayQueuedVO(next);
}

void BakingVOController::OnHidingEnded() {
    m_VOAnimation->m_OnHidingEnded.Remove(this, &BakingVOController::OnHidingEnded);
}

void BakingVOController::RemoveWindow(bool useHideTransition, bool stayHidden, bool stopVO) {
    // Set before StopVO, whose callbacks may call CreateWindow and must meet the new value.
    m_StayHidden = stayHidden;
    if (stopVO) StopVO();
    if (!IsPuppetShown()) return;
    // Without this, an entrance that is cut short could still start a queued cue.
    m_VOAnimation->m_OnDisplayingEnded.Remove(this, &BakingVOController::OnDisplayingEnded);
    m_IsActive = false;
    m_VOAnimation->m_OnHidingEnded.AddOnce(this, &BakingVOController::OnHidingEnded);
    m_VOAnimation->Hide(useHideTransition);
}

void BakingVOController::UnloadVOWindow() {
    // Comes first, because BecomeFree may still stop the puppet's animation. The next CreateWindow
    // loads a new puppet.
    StopVO();
    m_IsActive = false;
    if (!m_VOAnimation) return;
    m_VOAnimation->m_OnDisplayingEnded.Remove(this, &BakingVOController::OnDisplayingEnded);
    m_VOAnimation->GetObject().Destroy();
    m_VOAnimation = nullptr;
}

}
