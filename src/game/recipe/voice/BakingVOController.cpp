#include "game/recipe/voice/BakingVOController.h"

#include "engine/core/Random.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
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
    if (vo.m_DoNotPlayTime > 0 && m_CurrentDoNotPlays.contains(vo.m_VOPath)) return;

    if (vo.m_IsForced || overrideForce || m_CanPlayVO) {
        m_QueuedVOs.clear();
        PlayQueuedVO(vo);
    } else if (vo.m_IsQueued || overrideQueued) {
        m_QueuedVOs.push_back(vo);
    }
    if (onQueuedVOsEndedCallback) m_OnQueuedVOsEnded.Add(std::move(onQueuedVOsEndedCallback));
    m_Delay = vo.m_DelayToNextVO + m_AdditionalDelay;
}

void BakingVOController::PlayRandomVO(std::span<const sVOInfo> voList) {
    if (voList.empty()) return;
    PlayVO(voList[Random::Range(0, static_cast<int>(voList.size()))]);
}

void BakingVOController::PlayQueuedVO(const sVOInfo& queuedVO) {
    m_CanPlayVO = false;
    m_VOInfoToPlay = queuedVO;
    OnPlayVO();
}

void BakingVOController::OnPlayVO() {
    // A cue without a sound, or with nowhere to play it, is a silent one: it ends on the next frame, so that
    // whoever waits for the queue is not kept waiting.
    if (AudioManager::IsInstanceNull() || m_VOInfoToPlay.m_VOPath.empty()) return;
    m_IsVOPlaying = true;
    if (SaveManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlayVOSFX(m_VOInfoToPlay.m_VOPath);
    if (m_VOInfoToPlay.m_DoNotPlayTime > 0)
        m_CurrentDoNotPlays.try_emplace(m_VOInfoToPlay.m_VOPath, m_VOInfoToPlay.m_DoNotPlayTime);
    OnStartPlayVO(m_VOInfoToPlay.m_VOPath);
}

bool BakingVOController::HasFallenSilent() const {
    if (AudioManager::IsInstanceNull()) return true;
    const Ref<AudioManager> audio = AudioManager::Instance();
    return !audio->IsVOSFXPlaying() && (!audio->IsVOSFXPaused() || m_ForceVOPlayOnPause);
}

void BakingVOController::BecomeFree() {
    m_CanPlayVO = true;
    const auto callbacks = m_OnQueuedVOsEnded.GetHandlers();
    m_OnQueuedVOsEnded.Clear();
    for (const auto& callback : callbacks)
        callback();
}

void BakingVOController::EachFrame() {
    if (m_GameIsInBackground) return;
    if ((!m_CanPlayVO || m_IsVOPlaying || !m_QueuedVOs.empty()) && HasFallenSilent()) {
        m_IsVOPlaying = false;
        if (m_QueuedVOs.empty()) {
            BecomeFree();
        } else if (m_Delay <= 0) {
            const sVOInfo next = m_QueuedVOs.front();
            m_QueuedVOs.pop_front();
            PlayQueuedVO(next);
        } else {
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
    m_VOInfoToPlay.m_VOPath.clear();
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->StopVOSFX();
    BecomeFree();
}

void BakingVOController::CreateWindow(bool forceOpen) {
    if (forceOpen) m_StayHidden = false;
    if (m_StayHidden || m_IsActive) return;
    m_IsActive = true;
    OnDisplayingEnded();
}

void BakingVOController::OnDisplayingEnded() {
    if (m_QueuedVOs.empty() || !(m_CanPlayVO || m_QueuedVOs.front().m_IsForced)) return;
    const sVOInfo next = m_QueuedVOs.front();
    m_QueuedVOs.pop_front();
    PlayQueuedVO(next);
}

void BakingVOController::RemoveWindow(bool /*useHideTransition*/, bool stayHidden, bool stopVO) {
    m_StayHidden = stayHidden;
    if (stopVO) StopVO();
    m_IsActive = false;
}

void BakingVOController::UnloadVOWindow() {
    StopVO();
    m_IsActive = false;
    m_VOAnimation = nullptr;
}

}
