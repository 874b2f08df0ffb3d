/*
 * Raises puffs of powder by running one coroutine per picture. `CreateAnimation` takes the first
 * free slot, colours its picture and starts `Puff`, which moves and fades it and then frees the
 * slot. A slot number indexes both the pictures and the routines, so the two lists have to keep
 * the same order. A shared flag spaces the puffs out: starting one closes it, and the puff opens
 * it again partway through its rise.
 */
#include "game/items/mixtures/PowderMixAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/mixtures/MixtureLayer.h"

namespace Kelto::Baking {

REGISTER_TYPE(DoughvalePowderMixAnimation, Component);

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

void DoughvalePowderMixAnimation::Describe(Fields<DoughvalePowderMixAnimation>& fields) {
    fields.Optional("powderAssets", &DoughvalePowderMixAnimation::m_PowderAssets);
    fields.Optional("mixturePowder", &DoughvalePowderMixAnimation::m_MixturePowder);
}

void DoughvalePowderMixAnimation::WhenEnabled() {
    for (const Ref<KeltoSprite>& puff : m_PowderAssets)
        if (puff) puff->GetObject().SetActive(false);
    // Read each time the component is enabled; puffs scatter around this point when they start.
    m_InitialAssetPosition = GetObject().GetLocalPosition();
}

void DoughvalePowderMixAnimation::WhenDestroyed() {
    // Has to come before the pictures are cleared, because stopping also hides them.
    StopAll();
    m_PowderAssets.clear();
    m_MixturePowder = nullptr;
}

void DoughvalePowderMixAnimation::CreateAnimation() {
    // A bowl that is put away raises no puff, and keeps the next one free to start once it shows again.
    if (!m_MixturePowder || !m_CanCreateAnimation || !IsActiveAndEnabled()) return;
    // The list only grows here, so routines that are still running keep their slots.
    if (m_Puffs.size() < m_PowderAssets.size()) m_Puffs.resize(m_PowderAssets.size());
    int slot = -1;
    for (int index = 0; index < static_cast<int>(m_PowderAssets.size()); ++index)
        if (!m_Puffs[index].IsRunning()) {
            slot = index;
            break;
        }
    // With every picture in use the call does nothing and leaves the flag open, so the next call
    // can try again.
    if (slot < 0) return;
    m_CanCreateAnimation = false;
    const Ref<KeltoSprite> puff = m_PowderAssets[slot];
    if (!puff) {
        Log::Warning("****** PowderMixAnimation, CreateAnimation: One of the powder asset is null.");
        return;
    }
    // A small random darkening keeps successive puffs from having exactly the same shade.
    puff->SetColor(ColorExtensions::Darken(m_MixturePowder->GetTint(),
                                           Random::Range(MIN_POWDER_MIX_DARKEN_COLOR, MAX_POWDER_MIX_DARKEN_COLOR)));
    m_Puffs[slot] = StartStoppableRoutine(this, Puff(slot));
}

Routine DoughvalePowderMixAnimation::Puff(int slot) {
    const Ref<KeltoSprite> puff = m_PowderAssets[slot];
    SceneObject& object = puff->GetObject();
    object.SetActive(true);
    object.SetLocalScale(Vector3(MIN_SCALE));
    object.SetLocalPosition(m_InitialAssetPosition + Vector3(Random::Range(-POSITION_BUFFER, POSITION_BUFFER),
                                                             Random::Range(-POSITION_BUFFER, POSITION_BUFFER),
                                                             Random::Range(-0.5f, 0.0f)));
    puff->SetAlpha(0);
    // The puff spends its first frame placed but fully transparent, before the timing starts.
    co_await NextFrame();

    float remaining = ANIMATION_DURATION;
    // Taken after the random offset, so the rise begins where the picture was put. The end keeps
    // this depth.
    const Vector3 start = object.GetLocalPosition();
    const Vector3 end(Random::Range(-SIDE_POSITION, SIDE_POSITION), Random::Range(MIN_TOP_POSITION, MAX_TOP_POSITION),
                      start.z);
    bool allowedNext = false;
    while (remaining > 0) {
        remaining -= Time::Delta();
        const float ratio = InterpolationAnimation::GetInterpolationRatio(
            0, ANIMATION_DURATION, ANIMATION_DURATION - remaining, InterpolationEaseInOutType::Quad);
        // Compares the eased ratio and not the elapsed time. `allowedNext` makes each puff open
        // the flag once, so it cannot reopen it after a later puff has closed it.
        if (!allowedNext && ratio > RATIO_TO_ALLOW_NEW_ANIMATION) {
            allowedNext = true;
            m_CanCreateAnimation = true;
        }
        // The last frame can overshoot the duration, so scale and position use a ratio held within
        // 0 and 1.
        const float clamped = Math::Clamp01(ratio);
        object.SetLocalScale(Vector3(MIN_SCALE + (MAX_SCALE - MIN_SCALE) * clamped));
        object.SetLocalPosition(Math::Lerp(start, end, clamped));
        // Fades in over the first 0.8 of the ratio and out over the rest. Ratio 0.4 gives 0.5 and
        // an alpha of 0.4; ratio 0.8 gives the peak alpha of 0.8; ratio 0.9 is back at 0.5 and
        // 0.4.
        const float fade = ratio < RATIO_ALPHA_SPLIT_ANIMATION ? ratio / RATIO_ALPHA_SPLIT_ANIMATION
                                                               : (1 - ratio) / (1 - RATIO_ALPHA_SPLIT_ANIMATION);
        puff->SetAlpha(POWDER_ALPHA_FACTOR * fade);
        co_await NextFrame();
    }
    OnPowderMixAnimationEnded(slot);
}

// Runs both at the natural end of a puff and from `StopAll`. Each list is checked on its own, as
// their lengths may differ.
void DoughvalePowderMixAnimation::OnPowderMixAnimationEnded(int slot) {
    if (slot < static_cast<int>(m_PowderAssets.size()) && m_PowderAssets[slot])
        m_PowderAssets[slot]->GetObject().SetActive(false);
    if (slot < static_cast<int>(m_Puffs.size())) m_Puffs[slot] = {};
}

void DoughvalePowderMixAnimation::StopAll() {
    for (int slot = 0; slot < static_cast<int>(m_Puffs.size()); ++slot) {
        m_Puffs[slot].Stop();
        // A stopped routine does not reach its own closing call, so its picture is hidden from
        // here.
        OnPowderMixAnimationEnded(slot);
    }
    m_Puffs.clear();
    if (m_PowderAnimation) {
        m_PowderAnimation->StopAnimation(true);
        m_PowderAnimation = nullptr;
    }
}

}
