/*
 * Gives timelines clips that play an animation or a particle system, or fade the alpha of a sprite
 * or of renderers' materials. An asset holds the fields named in Describe, and its CreateBehaviour
 * makes the behaviour that does the work, handing over those fields or, for several renderers, the
 * asset itself. Behaviours prepare on graph start or clip play and then act in OnFrame. The fades
 * each keep a FadeClock, whose Progress must run in OnFrame so that OnClipPause can tell a clip
 * that ran out from a later pause.
 */
#include "game/presentation/timelines/TimelineClips.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/sprites/KeltoSprite.h"

namespace Doughvale::Timelines {

REGISTER_TYPE(KeltoAnimatorPlayAsset, TimelineClip);
REGISTER_TYPE(ParticleSystemPlayAsset, TimelineClip);
REGISTER_TYPE(KeltoSpriteFadeAsset, TimelineClip);
REGISTER_TYPE(MultipleRenderersFadeAsset, TimelineClip);
REGISTER_TYPE(SharedMaterialRendererFadeAsset, TimelineClip);

namespace {
// Reads the colour afresh on each call and replaces its alpha alone, so red, green and blue set
// elsewhere during a fade are kept. A null material is skipped.
void SetMaterialAlpha(const std::shared_ptr<Material>& material, float alpha) {
    if (!material) return;
    Color color = material->GetColor(MultipleRenderersFadeBehaviour::COLOR_PROPERTY);
    color.a = alpha;
    material->SetColor(MultipleRenderersFadeBehaviour::COLOR_PROPERTY, color);
}
}

float FadeClock::Progress(const TimelineFrame& frame) {
    m_CurrentTime = frame.Time;
    // EndedWhilePlaying compares against this id, so a fade must ask for its progress on every
    // frame it plays.
    m_LastPlayedFrame = frame.FrameId;
    // At time 0.5 of a duration of 2 this gives 0.25, and times past the end give 1. A duration of
    // zero counts as finished, which also avoids dividing by it.
    return m_FadeDuration > 0 ? static_cast<float>(std::clamp(m_CurrentTime / m_FadeDuration, 0.0, 1.0)) : 1.0f;
}

bool FadeClock::EndedWhilePlaying(const TimelineFrame& frame) const {
    // With 100 as the last played frame, a pause in frame 101 or 102 counts as the clip's end,
    // while one in frame 100 itself, or from 103 on, does not.
    return frame.FrameId > m_LastPlayedFrame && frame.FrameId < m_LastPlayedFrame + 3;
}

// The animator

void KeltoAnimatorPlayAsset::Describe(Fields<KeltoAnimatorPlayAsset>& fields) {
    fields.Required("animator", &KeltoAnimatorPlayAsset::m_Animator);
    fields.Required("animationClip", &KeltoAnimatorPlayAsset::m_AnimationClip);
}

std::unique_ptr<TimelineBehaviour> KeltoAnimatorPlayAsset::CreateBehaviour() {
    auto behaviour = std::make_unique<KeltoAnimatorPlayBehaviour>();
    behaviour->SetAnimator(m_Animator);
    behaviour->SetAnimationClip(m_AnimationClip);
    return behaviour;
}

void KeltoAnimatorPlayBehaviour::OnGraphStart(const TimelineFrame&) {
    // An animation still running from before would make OnFrame skip its Play, so it is stopped
    // first.
    if (m_Animator) m_Animator->Stop();
}

void KeltoAnimatorPlayBehaviour::OnFrame(const TimelineFrame&) {
    if (m_Animator && !m_Animator->IsPlaying()) m_Animator->Play(m_AnimationClip, {.WrapMode = eWrapMode::Once});
}

// Particles

void ParticleSystemPlayAsset::Describe(Fields<ParticleSystemPlayAsset>& fields) {
    fields.Required("particleSystem", &ParticleSystemPlayAsset::m_ParticleSystem);
}

std::unique_ptr<TimelineBehaviour> ParticleSystemPlayAsset::CreateBehaviour() {
    auto behaviour = std::make_unique<ParticleSystemPlayBehaviour>();
    behaviour->SetParticleSystem(m_ParticleSystem);
    return behaviour;
}

void ParticleSystemPlayBehaviour::OnGraphStart(const TimelineFrame&) {
    if (!m_ParticleSystem) return;
    // Inactive children are searched too, so a system that is switched off now does not bring old
    // particles along when it is switched on.
    for (const Ref<ParticleSystem>& system :
         m_ParticleSystem->GetObject().GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE)) {
        system->Stop();
        system->Clear();
    }
}

void ParticleSystemPlayBehaviour::OnFrame(const TimelineFrame&) {
    if (m_ParticleSystem && !m_ParticleSystem->IsPlaying()) m_ParticleSystem->Play();
}

// A sprite's fade

void KeltoSpriteFadeAsset::Describe(Fields<KeltoSpriteFadeAsset>& fields) {
    fields.Required("keltoSprite", &KeltoSpriteFadeAsset::m_KeltoSprite);
    fields.Optional("startAlpha", &KeltoSpriteFadeAsset::m_StartAlpha);
    fields.Optional("endAlpha", &KeltoSpriteFadeAsset::m_EndAlpha);
}

std::unique_ptr<TimelineBehaviour> KeltoSpriteFadeAsset::CreateBehaviour() {
    auto behaviour = std::make_unique<KeltoSpriteFadeBehaviour>();
    behaviour->SetSprite(m_KeltoSprite);
    behaviour->SetStartAlpha(m_StartAlpha);
    behaviour->SetEndAlpha(m_EndAlpha);
    return behaviour;
}

void KeltoSpriteFadeBehaviour::Show(float alpha) {
    // Starts from the colour saved in OnGraphStart, so a tint given to the sprite during the fade
    // is overwritten. Callers check m_Sprite first, as this does not.
    Color color = m_Color;
    color.a = alpha;
    m_Sprite->SetColor(color);
}

void KeltoSpriteFadeBehaviour::OnGraphStart(const TimelineFrame& frame) {
    if (!m_Sprite) return;
    // Must come before Show, which would otherwise paint the sprite with the white that m_Color
    // starts with.
    m_Color = m_Sprite->GetColor();
    Show(m_StartAlpha);
    m_Clock.m_FadeDuration = frame.Duration;
}

void KeltoSpriteFadeBehaviour::OnFrame(const TimelineFrame& frame) {
    if (!m_Sprite) return;
    Show(m_StartAlpha + (m_EndAlpha - m_StartAlpha) * m_Clock.Progress(frame));
}

void KeltoSpriteFadeBehaviour::OnClipPause(const TimelineFrame& frame) {
    // The last frame may fall short of the end: in a fade from 0 to 1 over 2 seconds, a last frame
    // at 1.9 leaves 0.95, which this brings to 1.
    if (m_Sprite && m_Clock.EndedWhilePlaying(frame)) Show(m_EndAlpha);
}

// Several renderers' fades

void MultipleRenderersFadeAsset::RendererInfo::Describe(Fields<RendererInfo>& fields) {
    fields.Required("renderer", &RendererInfo::m_Renderer);
    fields.Optional("startAlpha", &RendererInfo::StartAlpha);
    fields.Optional("endAlpha", &RendererInfo::EndAlpha);
}

void MultipleRenderersFadeAsset::Describe(Fields<MultipleRenderersFadeAsset>& fields) {
    fields.Optional("setStartAlphaOnGraphStart", &MultipleRenderersFadeAsset::SetStartAlphaOnGraphStart);
    fields.Optional("rendererInfos", &MultipleRenderersFadeAsset::RendererInfos);
}

std::unique_ptr<TimelineBehaviour> MultipleRenderersFadeAsset::CreateBehaviour() {
    return std::make_unique<MultipleRenderersFadeBehaviour>(this);
}

void MultipleRenderersFadeBehaviour::ShowStartAlphas() {
    if (!m_Asset) return;
    for (const MultipleRenderersFadeAsset::RendererInfo& info : m_Asset->RendererInfos)
        if (info.m_Renderer) SetMaterialAlpha(info.m_Renderer->GetMaterial(), info.StartAlpha);
}

// Each renderer goes between its own alphas at the common progress: at 0.25, one going from 0 to 1
// gets 0.25 and one going from 1 to 0.6 gets 0.9.
void MultipleRenderersFadeBehaviour::ShowAlphas(float progress) {
    if (!m_Asset) return;
    for (const MultipleRenderersFadeAsset::RendererInfo& info : m_Asset->RendererInfos)
        if (info.m_Renderer)
            SetMaterialAlpha(info.m_Renderer->GetMaterial(),
                             info.StartAlpha + (info.EndAlpha - info.StartAlpha) * progress);
}

void MultipleRenderersFadeBehaviour::OnGraphStart(const TimelineFrame&) {
    // With the flag set, the start alphas show as soon as the graph starts; without it, the
    // renderers keep their look until OnClipPlay.
    if (m_Asset && m_Asset->SetStartAlphaOnGraphStart) ShowStartAlphas();
}

void MultipleRenderersFadeBehaviour::OnClipPlay(const TimelineFrame& frame) {
    m_Clock.m_FadeDuration = frame.Duration;
    if (m_Asset && !m_Asset->SetStartAlphaOnGraphStart) ShowStartAlphas();
}

void MultipleRenderersFadeBehaviour::OnFrame(const TimelineFrame& frame) { ShowAlphas(m_Clock.Progress(frame)); }

void MultipleRenderersFadeBehaviour::OnClipPause(const TimelineFrame& frame) {
    if (m_Clock.EndedWhilePlaying(frame)) ShowAlphas(1);
}

// A shared material's fade

void SharedMaterialRendererFadeAsset::Describe(Fields<SharedMaterialRendererFadeAsset>& fields) {
    fields.Required("renderer", &SharedMaterialRendererFadeAsset::m_Renderer);
    fields.Optional("startAlpha", &SharedMaterialRendererFadeAsset::m_StartAlpha);
    fields.Optional("endAlpha", &SharedMaterialRendererFadeAsset::m_EndAlpha);
}

std::unique_ptr<TimelineBehaviour> SharedMaterialRendererFadeAsset::CreateBehaviour() {
    auto behaviour = std::make_unique<SharedMaterialRendererFadeBehaviour>();
    behaviour->SetRenderer(m_Renderer);
    behaviour->SetStartAlpha(m_StartAlpha);
    behaviour->SetEndAlpha(m_EndAlpha);
    return behaviour;
}

void SharedMaterialRendererFadeBehaviour::Show(float alpha) {
    if (m_Renderer) SetMaterialAlpha(m_Renderer->GetSharedMaterial(), alpha);
}

void SharedMaterialRendererFadeBehaviour::OnClipPlay(const TimelineFrame& frame) {
    // Set before the first frame, since Progress returns 1 for a duration of zero and the fade
    // would jump to its end.
    m_Clock.m_FadeDuration = frame.Duration;
    Show(m_StartAlpha);
}

void SharedMaterialRendererFadeBehaviour::OnFrame(const TimelineFrame& frame) {
    Show(m_StartAlpha + (m_EndAlpha - m_StartAlpha) * m_Clock.Progress(frame));
}

void SharedMaterialRendererFadeBehaviour::OnClipPause(const TimelineFrame& frame) {
    if (m_Clock.EndedWhilePlaying(frame)) Show(m_EndAlpha);
}

}
