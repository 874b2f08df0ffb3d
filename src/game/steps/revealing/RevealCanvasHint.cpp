/*
 * Pulses the alpha of a mask's material in a cycle of three timers: fade in, fade out, wait, and
 * round again until the hint is stopped. EachFrame drives the timers; their update callbacks turn
 * the time left into an alpha, and each done callback starts the next timer. Stopping and pausing
 * both halt the timers and hide the mask, so only the two flags tell them apart: a paused hint
 * stays active, and Resume relies on that. The timers must exist before a hint starts, which
 * StartHint sees to itself.
 */
#include "game/steps/revealing/RevealCanvasHint.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/time/Timer.h"

#include <utility>

namespace Kelto::Baking {

REGISTER_TYPE(RevealCanvasHint, Component);

void RevealCanvasHint::Describe(Fields<RevealCanvasHint>& fields) {
    fields.Optional("fadeInDuration", &RevealCanvasHint::m_FadeInDuration);
    fields.Optional("fadeOutDuration", &RevealCanvasHint::m_FadeOutDuration);
    fields.Optional("hintWaitingTime", &RevealCanvasHint::m_HintWaitingTime);
    fields.Optional("startAlpha", &RevealCanvasHint::m_StartAlpha);
    fields.Optional("endAlpha", &RevealCanvasHint::m_EndAlpha);
    fields.Optional("dynamicTextureName", &RevealCanvasHint::m_DynamicTextureName);
    fields.Optional("isMainTextureDynamic", &RevealCanvasHint::m_IsMainTextureDynamic);
    fields.Optional("renderer", &RevealCanvasHint::m_Renderer);
}

RevealCanvasHint::RevealCanvasHint() = default;
RevealCanvasHint::~RevealCanvasHint() = default;

void RevealCanvasHint::WhenCreated() {
    InitializeTimers();
    StopHint();
}

void RevealCanvasHint::SetIsActive(bool active) {
    // Switching on a running hint used to stop its mask while the flag stayed on; a running hint keeps running.
    if (active && !m_IsActive)
        StartHint();
    else if (!active)
        StopHint();
    // Holds even where an override of StartHint or StopHint leaves the flag alone.
    m_IsActive = active;
}

Ref<Renderer> RevealCanvasHint::GetRenderer() {
    // The object is searched once at most, and a search that found nothing is remembered too: a
    // renderer added to the object later is not picked up.
    if (!m_Renderer && !m_IsRendererInitialized) {
        m_Renderer = GetObject().GetComponent<Renderer>();
        m_IsRendererInitialized = true;
    }
    return m_Renderer;
}

void RevealCanvasHint::InitializeTimers() {
    // Both WhenCreated and StartHint come here. The durations are handed over on the first call
    // only, so changing the fields afterwards does not reach the timers.
    if (m_AreTimersInitialized) return;
    m_HintFadeInTimer = std::make_unique<Timer>(m_FadeInDuration);
    m_HintFadeOutTimer = std::make_unique<Timer>(m_FadeOutDuration);
    m_MaskHintWait = std::make_unique<Timer>(m_HintWaitingTime);
    m_MaskHintWait->OnDone.Add(this, &RevealCanvasHint::WaitingDone);
    m_HintFadeInTimer->OnDone.Add(this, &RevealCanvasHint::FadeInDone);
    m_HintFadeInTimer->OnUpdate.Add(this, &RevealCanvasHint::FadeInHint);
    m_HintFadeOutTimer->OnDone.Add(this, &RevealCanvasHint::FadeOutDone);
    m_HintFadeOutTimer->OnUpdate.Add(this, &RevealCanvasHint::FadeOutHint);
    m_AreTimersInitialized = true;
}

void RevealCanvasHint::StartHint() {
    m_IsActive = true;
    m_IsPaused = false;
    InitializeTimers();
    if (const Ref<Renderer> renderer = GetRenderer()) renderer->SetEnabled(true);
    m_HintFadeInTimer->Start();
}

void RevealCanvasHint::StopHint() {
    if (m_AreTimersInitialized) {
        m_HintFadeInTimer->Stop();
        m_HintFadeOutTimer->Stop();
        m_MaskHintWait->Stop();
    }
    m_IsActive = false;
    m_IsPaused = false;
    UpdateMaskAlpha(0);
    if (const Ref<Renderer> renderer = GetRenderer()) renderer->SetEnabled(false);
}

void RevealCanvasHint::Pause() {
    if (!m_IsActive || m_IsPaused) return;
    m_IsPaused = true;
    m_HintFadeInTimer->Stop();
    m_HintFadeOutTimer->Stop();
    m_MaskHintWait->Stop();
    UpdateMaskAlpha(0);
    if (const Ref<Renderer> renderer = GetRenderer()) renderer->SetEnabled(false);
}

void RevealCanvasHint::Resume() {
    // The paused flag is cleared in either case. A hint stopped while paused has lost both flags,
    // so the finger's release does not bring it back.
    if (!std::exchange(m_IsPaused, false) || !m_IsActive) return;
    UpdateMaskAlpha(m_StartAlpha);
    if (const Ref<Renderer> renderer = GetRenderer()) renderer->SetEnabled(true);
    // The cycle takes up at its wait, not where it was halted; WaitingDone then fades the mask in.
    m_MaskHintWait->Start();
}

void RevealCanvasHint::FadeInHint() {
    // The share of the fade that has passed: with a duration of 2 and 0.5 left it is 0.75, so a
    // fade from 0.2 to 1 stands at 0.8. A duration of zero counts as finished and is never divided
    // by.
    const float progress =
        m_FadeInDuration > 0 ? Math::Clamp01(1 - m_HintFadeInTimer->GetTimeLeft() / m_FadeInDuration) : 1;
    UpdateMaskAlpha(m_StartAlpha + (m_EndAlpha - m_StartAlpha) * progress);
}

void RevealCanvasHint::FadeOutHint() {
    const float progress =
        m_FadeOutDuration > 0 ? Math::Clamp01(1 - m_HintFadeOutTimer->GetTimeLeft() / m_FadeOutDuration) : 1;
    UpdateMaskAlpha(m_EndAlpha + (m_StartAlpha - m_EndAlpha) * progress);
}

void RevealCanvasHint::FadeInDone() {
    // Lands exactly on the end alpha, whatever the last update gave.
    UpdateMaskAlpha(m_EndAlpha);
    m_HintFadeOutTimer->Start();
}

void RevealCanvasHint::FadeOutDone() {
    UpdateMaskAlpha(m_StartAlpha);
    m_MaskHintWait->Start();
}

void RevealCanvasHint::WaitingDone() {
    m_MaskHintWait->Stop();
    m_HintFadeInTimer->Start();
}

void RevealCanvasHint::EachFrame() {
    // While the game is paused the mask keeps the alpha it has, unlike in Pause, which hides it.
    // Without a PauseManager the hint simply runs.
    if (!m_AreTimersInitialized || (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused())) return;
    m_MaskHintWait->Update();
    m_HintFadeInTimer->Update();
    m_HintFadeOutTimer->Update();
}

void RevealCanvasHint::UpdateMaskAlpha(float alpha) {
    const Ref<Renderer> renderer = GetRenderer();
    if (!renderer || !renderer->GetMaterial()) return;
    const std::shared_ptr<Material>& material = renderer->GetMaterial();
    // Only the alpha changes; the material keeps its tint.
    material->SetColor(material->GetColor().WithAlpha(alpha));
}

void RevealCanvasHint::SetTexture(std::shared_ptr<Texture> texture, Vector2 tiling) {
    if (!m_IsMainTextureDynamic) return;
    const Ref<Renderer> renderer = GetRenderer();
    // A material without the named property leaves the call without effect, and neither picture
    // nor tiling is set.
    if (!renderer || !renderer->GetMaterial() || !renderer->GetMaterial()->HasProperty(m_DynamicTextureName)) return;
    renderer->GetMaterial()->SetTexture(m_DynamicTextureName, std::move(texture));
    renderer->GetMaterial()->SetTextureScale(m_DynamicTextureName, tiling);
}

}
