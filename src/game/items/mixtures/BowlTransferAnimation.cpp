/*
 * Shows the stream of a pour in one of two ways, as particles or as an animated sprite. The
 * particle version keeps its system and switches emission on and off across it and its children.
 * The sprite version chains clips: an optional beginning, a loop, and an end that hides the
 * sprite, each step driven by the completion event. Initialize must run first, since it gathers
 * the child systems or subscribes to that event.
 */
#include "game/items/mixtures/BowlTransferAnimation.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "framework/presentation/sprites/animation/KeltoSpriteAnimationData.h"

namespace Kelto::Baking {

REGISTER_TYPE(BaseBowlTransferAnimation, Component);
REGISTER_TYPE(ParticleTransferAnimation, BaseBowlTransferAnimation);
REGISTER_TYPE(KeltoAnimatedSpriteTransferAnimation, BaseBowlTransferAnimation);

void ParticleTransferAnimation::Describe(Fields<ParticleTransferAnimation>& fields) {
    fields.Required("transferParticleSystem", &ParticleTransferAnimation::m_TransferParticleSystem);
}

void ParticleTransferAnimation::Initialize() {
    m_ParticleSystemChildren =
        m_TransferParticleSystem->GetObject().GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE);
}

void ParticleTransferAnimation::SetParticleSystem(Ref<ParticleSystem> system) {
    // A null system leaves the present one in use.
    if (!system) return;
    m_TransferParticleSystem = system;
    // The child list belongs to the old system and has to be gathered again, or SwitchEmission
    // would go on switching the old children.
    Initialize();
}

void ParticleTransferAnimation::UpdateColors(Color averageColor) {
    m_TransferParticleSystem->SetStartColor(averageColor);
}

void ParticleTransferAnimation::StartAnimation() {
    if (!m_TransferParticleSystem->IsPlaying()) m_TransferParticleSystem->Play();
    // Playing and emitting are separate: a system whose emission was switched off may still be
    // playing, so Play alone would not bring the stream back.
    if (!m_TransferParticleSystem->IsEmissionEnabled()) SwitchEmission(true);
}

void ParticleTransferAnimation::SwitchEmission(bool isOn) {
    m_TransferParticleSystem->SetEmissionEnabled(isOn);
    for (const Ref<ParticleSystem>& system : m_ParticleSystemChildren)
        if (system) system->SetEmissionEnabled(isOn);
}

void KeltoAnimatedSpriteTransferAnimation::Describe(Fields<KeltoAnimatedSpriteTransferAnimation>& fields) {
    fields.Optional("beginPourAnim", &KeltoAnimatedSpriteTransferAnimation::m_BeginPourAnim);
    fields.Optional("loopPourAnim", &KeltoAnimatedSpriteTransferAnimation::m_LoopPourAnim);
    fields.Optional("endPourAnim", &KeltoAnimatedSpriteTransferAnimation::m_EndPourAnim);
    fields.Required("transferAnimation", &KeltoAnimatedSpriteTransferAnimation::m_TransferAnimation);
}

void KeltoAnimatedSpriteTransferAnimation::Initialize() {
    // Paired with the Remove in WhenDestroyed, so the sprite does not call a component that is
    // gone.
    m_TransferAnimation->AnimationComplete.Add(this, &KeltoAnimatedSpriteTransferAnimation::OnPouringAnimationComplete);
}

void KeltoAnimatedSpriteTransferAnimation::WhenDestroyed() {
    if (m_TransferAnimation)
        m_TransferAnimation->AnimationComplete.Remove(
            this, &KeltoAnimatedSpriteTransferAnimation::OnPouringAnimationComplete);
}

void KeltoAnimatedSpriteTransferAnimation::UpdateColors(Color averageColor) {
    m_TransferAnimation->SetColor(averageColor);
}

void KeltoAnimatedSpriteTransferAnimation::StartAnimation() {
    // Repeated calls during a pour do not restart the clip.
    if (!m_TransferAnimation || m_TransferAnimation->IsPlaying()) return;
    // The end clip leaves the sprite's object inactive, so it is shown again before playing.
    m_TransferAnimation->GetObject().SetActive(true);
    // Without a beginning clip the pour starts straight in the loop.
    m_TransferAnimation->Play(m_BeginPourAnim.empty() ? m_LoopPourAnim : m_BeginPourAnim);
}

void KeltoAnimatedSpriteTransferAnimation::PlayEnd() {
    if (m_TransferAnimation) m_TransferAnimation->Play(m_EndPourAnim);
}

void KeltoAnimatedSpriteTransferAnimation::OnPouringAnimationComplete(
    Ref<Sprites::Animations::KeltoAnimatedSprite> sprite, int clipId) {
    const Ref<Sprites::Animations::KeltoSpriteAnimationData> data = sprite->GetAnimationData();
    if (!data) return;
    // The empty name is ruled out before the lookup, so a missing beginning clip is never
    // compared. Begin leads to loop, end stops and hides, and a clip that is neither is left
    // alone.
    if (!m_BeginPourAnim.empty() && clipId == data->GetClipIdByName(m_BeginPourAnim)) {
        sprite->Play(m_LoopPourAnim);
    } else if (clipId == data->GetClipIdByName(m_EndPourAnim)) {
        sprite->Stop();
        sprite->GetObject().SetActive(false);
    }
}

}
