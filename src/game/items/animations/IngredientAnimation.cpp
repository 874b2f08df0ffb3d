#include "game/items/animations/IngredientAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/TypeInfo.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/bowls/Bowl.h"

namespace Kelto::Baking {

REGISTER_TYPE(IngredientAnimation, SubjectObserver);
REGISTER_TYPE(GenericDropIngredientAnimation, IngredientAnimation);
REGISTER_TYPE(ParticleAnimation, IngredientAnimation);

void IngredientAnimation::Describe(Fields<IngredientAnimation>& fields) {
    fields.Optional("idleAnimationName", &IngredientAnimation::m_IdleAnimationName);
    fields.Optional("prepareAnimationName", &IngredientAnimation::m_PrepareAnimationName);
    fields.Optional("inAnimationName", &IngredientAnimation::m_InAnimationName);
    fields.Optional("backToIdleAnimationName", &IngredientAnimation::m_BackToIdleAnimationName);
    fields.Optional("addAnimationName", &IngredientAnimation::m_AddAnimationName);
    fields.Optional("animationSpeed", &IngredientAnimation::m_AnimationSpeed);
}

void IngredientAnimation::WhenStarted() {
    SubjectObserver::WhenStarted();
    m_IngredientAnimator = GetComponentInChildren<ClipPlayer>(eSearch::INCLUDE_INACTIVE);
}

void IngredientAnimation::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || !m_CheckForAnimationClipEnd || m_CurrentAnimationName.empty()) return;
    if (!m_IngredientAnimator || !m_IngredientAnimator->IsPlaying(m_CurrentAnimationName))
        OnAnimationClipEnd(std::string(m_CurrentAnimationName));
}

void IngredientAnimation::StartPreparePourAnimation() {
    if (!m_PrepareAnimationName.empty() && m_IngredientAnimator &&
        m_IngredientAnimator->HasClip(m_PrepareAnimationName))
        PlayAnimationClip(m_PrepareAnimationName);
}

void IngredientAnimation::UpdateToNextState(eAddIngredientState nextState) {
    const eAddIngredientState previous = std::exchange(m_CurrentState, nextState);
    if (previous != nextState) OnStateChanged(previous);
}

void IngredientAnimation::OnStateChanged(eAddIngredientState /*previousState*/) {
    switch (m_CurrentState) {
    case eAddIngredientState::IDLE:
        if (!m_IdleAnimationName.empty()) PlayAnimationClip(m_IdleAnimationName);
        if (m_IsAddingCompleted) OnAnimationSequenceEnded();
        break;
    case eAddIngredientState::PREPARE_ADDING: PlayAnimationClip(m_InAnimationName); break;
    case eAddIngredientState::ADDING: OnAddAnimationStarted(); break;
    case eAddIngredientState::BACK_TO_IDLE: OnAddAnimationEnded(); break;
    case eAddIngredientState::NONE: break;
    }
}

void IngredientAnimation::OnAddAnimationStarted() {
    if (!m_AddAnimationName.empty()) PlayAnimationClip(m_AddAnimationName);
    m_OnAddAnimationStarted();
}

void IngredientAnimation::OnAddAnimationEnded() {
    PlayAnimationClip(m_BackToIdleAnimationName);
    m_OnAddAnimationEnded();
}

void IngredientAnimation::EndAdding(bool fromPrepare) {
    if (m_CurrentState == eAddIngredientState::ADDING ||
        (fromPrepare && m_CurrentState == eAddIngredientState::PREPARE_ADDING))
        UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
}

void IngredientAnimation::PlayAnimationClip(const std::string& animationName) {
    if (animationName.empty() || !m_IngredientAnimator) {
        const IngredientAnimation& self = *this;
        const TypeInfo* type = TypeInfo::Find(typeid(self));
        Log::Error("could not play animation named {} on object named {} of type {}", animationName,
                   GetObject().GetName(), type ? type->GetName() : "IngredientAnimation");
        return;
    }
    const Ref<ClipState> state = m_IngredientAnimator->GetState(animationName);
    if (!state) {
        OnAnimationClipEnd(animationName);
        return;
    }
    m_CheckForAnimationClipEnd =
        state->GetWrapMode() != eWrapMode::Loop && state->GetWrapMode() != eWrapMode::PingPong &&
        state->GetClip()->GetWrapMode() != eWrapMode::Loop && state->GetClip()->GetWrapMode() != eWrapMode::PingPong;

    // A turn broken off half-way is turned back from where it stands.
    const auto isTurn = [&](const std::string& name) {
        return name == m_InAnimationName || name == m_BackToIdleAnimationName;
    };
    float startTime = 0;
    if (m_IngredientAnimator->IsPlaying() && isTurn(animationName) &&
        (isTurn(m_CurrentAnimationName) || m_CurrentAnimationName == m_PrepareAnimationName)) {
        if (const Ref<ClipState> current = m_IngredientAnimator->GetState(m_CurrentAnimationName))
            startTime = std::max(0.0f, state->GetLength() - current->GetTime());
    }
    m_CurrentAnimationName = animationName;
    m_IngredientAnimator->Stop();
    state->SetTime(startTime);
    m_IngredientAnimator->Play(animationName);
    state->SetSpeed(m_AnimationSpeed);
}

void IngredientAnimation::OnAnimationClipEnd(const std::string& animationClipName) {
    m_CurrentAnimationName.clear();
    if (animationClipName == m_InAnimationName)
        UpdateToNextState(eAddIngredientState::ADDING);
    else if (animationClipName == m_AddAnimationName)
        UpdateToNextState(eAddIngredientState::BACK_TO_IDLE);
    else if (animationClipName == m_BackToIdleAnimationName)
        UpdateToNextState(eAddIngredientState::IDLE);
}

void ParticleAnimation::Describe(Fields<ParticleAnimation>& fields) {
    fields.Optional("particles", &ParticleAnimation::m_Particles);
    fields.Optional("addAnimationSFXStart", &ParticleAnimation::m_AddAnimationSFXStart);
    fields.Optional("addAnimationSFXLoop", &ParticleAnimation::m_AddAnimationSFXLoop);
    fields.Optional("addAnimationSFXEnd", &ParticleAnimation::m_AddAnimationSFXEnd);
}

void ParticleAnimation::StopAnimation() {
    EndAdding(true);
    if (m_Particles) m_Particles->Stop();
}

void ParticleAnimation::OnAddAnimationStarted() {
    IngredientAnimation::OnAddAnimationStarted();
    if (!m_Particles) return;
    m_Particles->SetEmissionEnabled(true);
    m_Particles->Play();
    if (m_AddAnimationSFXLoop)
        AudioManager::Instance()->PlayLoopingSFX(POURING_TAG, m_AddAnimationSFXStart, m_AddAnimationSFXLoop,
                                                 m_AddAnimationSFXEnd, 1, false);
}

void ParticleAnimation::OnAddAnimationEnded() {
    PlayAnimationClip(m_BackToIdleAnimationName);
    m_OnAddAnimationEnded();
    StopPouring();
}

void ParticleAnimation::StopPouring() {
    if (!m_Particles) return;
    m_Particles->Stop();
    if (m_AddAnimationSFXLoop) AudioManager::Instance()->StopLoopingSFX(POURING_TAG, false);
}

void ParticleAnimation::WhenDestroyed() {
    IngredientAnimation::WhenDestroyed();
    if (m_Particles) m_Particles->Stop();
    if (m_AddAnimationSFXLoop && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->RemoveLoopingSFX(POURING_TAG);
}

}
