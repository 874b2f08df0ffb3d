/*
 * Drives four separate visual cues: a flash, a check mark, a burst of sparkles and a highlight.
 * The flash and the check mark work as small timed state machines: a call arms a countdown,
 * EachFrame turns the time left into alpha, and an optional callback runs once a fade has ended.
 * The sparkles load their particle system at start and emit from it on demand, while the highlight
 * just switches a renderer and its object. The four share no state with each other.
 */
#include "game/presentation/feedback/BakingFlash.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/recipe/RecipeAssetsLoader.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingFlash, Component);
REGISTER_TYPE(Checkmark, Component);
REGISTER_TYPE(SparkleManager, Component);
REGISTER_TYPE(BakingHighlightComponent, Component);

void BakingFlash::Describe(Fields<BakingFlash>& fields) {
    fields.Required("flashAsset", &BakingFlash::m_FlashAsset);
    fields.Optional("timeFlashIn", &BakingFlash::m_TimeFlashIn);
    fields.Optional("timeFlashOut", &BakingFlash::m_TimeFlashOut);
}

// Called during a flash, this starts over from transparent and replaces both callbacks, so the
// earlier ones are dropped uncalled. Alpha goes to 0 before the renderer is enabled, so that the
// alpha of an earlier flash does not show.
void BakingFlash::Play(OnStateCompleted onFlashInComplete, OnStateCompleted onFlashOutComplete) {
    m_Timer = m_TimeFlashIn;
    m_CurrentState = eState::FLASH_IN;
    SetAlpha(0);
    if (m_FlashAsset) m_FlashAsset->SetEnabled(true);
    m_OnFlashInCompleted = std::move(onFlashInComplete);
    m_OnFlashOutCompleted = std::move(onFlashOutComplete);
}

// The flash hides a reset behind it, so it runs through a pause too.
void BakingFlash::EachFrame() {
    if (m_Timer <= 0) return;
    m_Timer -= Time::Delta();
    if (m_Timer <= 0) {
        if (m_CurrentState == eState::FLASH_IN)
            OnFlashInCompleted();
        else if (m_CurrentState == eState::FLASH_OUT)
            OnFlashOutCompleted();
        return;
    }
    // The timer holds the time left, so fading in takes one minus its share: with 0.2 s of 0.5 s
    // left, alpha is 1 - 0.4 = 0.6. Fading out uses the share itself: 0.25 s of 1 s left gives
    // 0.25.
    if (m_CurrentState == eState::FLASH_IN)
        SetAlpha(1 - m_Timer / m_TimeFlashIn);
    else if (m_CurrentState == eState::FLASH_OUT)
        SetAlpha(m_Timer / m_TimeFlashOut);
}

void BakingFlash::OnFlashInCompleted() {
    SetAlpha(1);
    m_Timer = m_TimeFlashOut;
    m_CurrentState = eState::FLASH_OUT;
    // The fade-out is already set up and the member emptied before the call, so a callback that
    // calls Stop or Play has the last word.
    if (const OnStateCompleted done = std::exchange(m_OnFlashInCompleted, {})) done();
}

void BakingFlash::OnFlashOutCompleted() {
    SetAlpha(0);
    m_CurrentState = eState::IDLE;
    if (const OnStateCompleted done = std::exchange(m_OnFlashOutCompleted, {})) done();
}

void BakingFlash::Stop() {
    m_Timer = 0;
    m_CurrentState = eState::IDLE;
    if (m_FlashAsset) m_FlashAsset->SetEnabled(false);
    m_OnFlashInCompleted = {};
    m_OnFlashOutCompleted = {};
}

void BakingFlash::SetAlpha(float alpha) {
    if (!m_FlashAsset) return;
    const std::shared_ptr<Material>& material = m_FlashAsset->GetMaterial();
    if (!material || !material->HasProperty("_Color")) return;
    Color color = material->GetColor("_Color");
    color.a = alpha;
    material->SetColor("_Color", color);
}

void BakingFlash::WhenDestroyed() {
    m_FlashAsset = nullptr;
    m_OnFlashInCompleted = {};
    m_OnFlashOutCompleted = {};
}

// The check mark

void Checkmark::Describe(Fields<Checkmark>& fields) {
    fields.Optional("sprite", &Checkmark::m_Sprite);
    fields.Optional("checkmarkSFX", &Checkmark::m_CheckmarkSFX);
}

void Checkmark::Show(OnCheckMarkDisappeared onCheckMarkDisappeared) {
    m_IsShowing = true;
    if (m_CheckmarkSFX) AudioManager::Instance()->PlaySFX(m_CheckmarkSFX);
    m_IsFading = false;
    m_Timer = SHOWING_TIME;
    SetAlpha(1);
    m_OnCheckMarkDisappeared = std::move(onCheckMarkDisappeared);
}

void Checkmark::EachFrame() {
    if (!m_IsShowing || PauseManager::Instance()->IsPaused() || m_Timer <= 0) return;
    m_Timer -= Time::Delta();
    // The hold and the fade share one timer: when the hold runs out, the timer is armed again and
    // alpha first drops on the next frame. With 0.75 s of the 1.5 s fade left, alpha is 0.5.
    if (!m_IsFading) {
        if (m_Timer <= 0) {
            m_Timer = FADE_TIME;
            m_IsFading = true;
        }
        return;
    }
    // The last step can take the timer below zero; the clamp keeps alpha at 0 then.
    SetAlpha(Math::Clamp01(m_Timer / FADE_TIME));
    if (m_Timer > 0) return;
    m_IsFading = false;
    m_Timer = 0;
    if (const OnCheckMarkDisappeared done = std::exchange(m_OnCheckMarkDisappeared, {})) done();
}

void Checkmark::SetAlpha(float alpha) {
    if (m_Sprite) m_Sprite->SetAlpha(alpha);
}

// The sparkles

void SparkleManager::Describe(Fields<SparkleManager>& fields) {
    fields.Optional("particleSystemAssetName", &SparkleManager::m_ParticleSystemAssetName);
    fields.Optional("nbParticles", &SparkleManager::m_NbParticles);
    fields.Optional("particleColor", &SparkleManager::m_ParticleColor);
    fields.Optional("particleSize", &SparkleManager::m_ParticleSize);
    fields.Optional("particleAngle", &SparkleManager::m_ParticleAngle);
    fields.Method("Play", &SparkleManager::Play);
}

// The system hangs at this object's origin, so it moves along with it. Size, color and angle are
// applied only here; changing those fields later does not reach a loaded system.
void SparkleManager::InitParticleSystem() {
    m_ParticleSystem = RecipeAssetsLoader::LoadAssetItem<ParticleSystem>(m_ParticleSystemAssetName, "ParticleSystem");
    if (!m_ParticleSystem) return;
    SceneObject& system = m_ParticleSystem->GetObject();
    system.SetParent(&GetObject(), eKeep::LOCAL_POSE);
    system.SetLocalPosition(Vector3(0));
    system.SetLocalEulerAngles(m_ParticleAngle);
    m_ParticleSystem->SetStartSize(m_ParticleSize);
    m_ParticleSystem->SetStartColor(m_ParticleColor);
}

void SparkleManager::Play() {
    if (!m_ParticleSystem) return;
    m_ParticleSystem->SetEmissionEnabled(true);
    m_ParticleSystem->Emit(m_NbParticles);
}

void SparkleManager::WhenDestroyed() {
    if (m_ParticleSystem) m_ParticleSystem->Stop();
    m_ParticleSystem = nullptr;
}

// The highlight

void BakingHighlightComponent::Describe(Fields<BakingHighlightComponent>& fields) {
    fields.Optional("isHighlighted", &BakingHighlightComponent::m_IsHighlighted);
}

void BakingHighlightComponent::WhenCreated() {
    if (m_IsHighlighted) return;
    Unhighlight();
    if (GetObject().IsActiveSelf()) GetObject().SetActive(false);
}

void BakingHighlightComponent::Highlight() {
    // Set before the object is activated: if activation runs WhenCreated, it sees the flag and
    // returns instead of switching the highlight off again.
    m_IsHighlighted = true;
    if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->SetEnabled(true);
}

void BakingHighlightComponent::Unhighlight() {
    m_IsHighlighted = false;
    if (const Ref<Renderer> renderer = GetComponent<Renderer>()) renderer->SetEnabled(false);
}

}
