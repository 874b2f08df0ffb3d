/*
 * Tracks how far the solid pieces in a bowl have been stirred in and changes their look to match.
 * OnMixed raises the shared m_MixedRatio, which it never lowers, and each class then adds its own
 * effect: shrinking, a melting animation played once, no change until mixing ends, or fading. The
 * melting classes also keep m_HasMelt, which stops a second melt until Reset clears it. Pieces
 * adopted through AddVisual are the ones shrunk or hidden, while melting animations sit in a list
 * of their own.
 */
#include "game/items/mixtures/SpecialIngredient.h"

#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/recipe/BakingUtils.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpecialIngredient, MixtureLayer);
REGISTER_TYPE(MeltingSpecialIngredient, SpecialIngredient);
REGISTER_TYPE(DoughvaleButterSpecialIngredient, MeltingSpecialIngredient);
REGISTER_TYPE(DoughvaleFadeSpecialIngredient, DoughvaleButterSpecialIngredient);

void SpecialIngredient::Describe(Fields<SpecialIngredient>& fields) {
    fields.Optional("transferBowls", &SpecialIngredient::m_TransferBowls);
    fields.Optional("pieces", &SpecialIngredient::m_Pieces);
}

void SpecialIngredient::WhenCreated() {
    MixtureLayer::WhenCreated();
    for (const Ref<SceneObject>& piece : m_Pieces)
        AddIngredientVisual(piece);
    // The tint of a mixture weighs each piece by how far it is stirred in.
    if (!BakingUtils::MixedRatioOf)
        BakingUtils::MixedRatioOf = [](const Ref<SpecialIngredient>& piece) {
            return piece ? piece->GetMixedRatio() : 0;
        };
}

void SpecialIngredient::AddIngredientVisual(Ref<SceneObject> visual) {
    if (visual) AddVisual(visual, visual->GetLocalScale());
}

// Handing over a piece again parents and activates it once more but adds no second entry, so a
// scale already reduced by stirring never replaces the stored initial one.
void SpecialIngredient::AddVisual(Ref<SceneObject> visual, Vector3 initialScale) {
    visual->SetParent(&GetObject());
    visual->SetActive(true);
    const bool isHeld =
        std::ranges::any_of(m_SpecialIngredientVisual, [&](const auto& entry) { return entry.first == visual; });
    if (!isHeld) m_SpecialIngredientVisual.emplace_back(visual, SpecialIngredientInfo{initialScale});
}

// The scale is worked out from the stored initial size, not the current one, so repeated calls do
// not compound. A width of 1.2 at ratio 0.25 becomes 0.9, and a later call with 0.1 leaves it
// there. Depth is kept.
void SpecialIngredient::OnMixed(float ratio) {
    m_MixedRatio = std::max(m_MixedRatio, ratio);
    for (const auto& [visual, info] : m_SpecialIngredientVisual) {
        if (!visual) continue;
        const Vector3 initial = info.InitialLocalScale;
        visual->SetLocalScale(
            {initial.x * (1 - m_MixedRatio), initial.y * (1 - m_MixedRatio), visual->GetLocalScale().z});
    }
}

void SpecialIngredient::Reset() {
    m_MixedRatio = 0;
    m_IsLiquidAdded = false;
    // The ratio has to be zero before this call, because OnMixed keeps the larger value; only then
    // does it restore the full size.
    OnMixed(0);
}

void MeltingSpecialIngredient::Describe(Fields<MeltingSpecialIngredient>& fields) {
    fields.Optional("meltingAnimation", &MeltingSpecialIngredient::m_MeltingAnimation);
    fields.Optional("idleAnimation", &MeltingSpecialIngredient::m_IdleAnimation);
    fields.Optional("meltingAnimations", &MeltingSpecialIngredient::m_MeltingAnimations);
}

// Both bounds are exclusive: 0.2 is not enough, 0.21 is, and a ratio of 1 no longer counts.
bool MeltingSpecialIngredient::IsReadyToMelt() const {
    return m_MixedRatio > MELT_RATIO && !m_HasMelt && GetObject().IsActiveInHierarchy() && m_MixedRatio < 1;
}

void MeltingSpecialIngredient::OnMixed(float ratio) {
    m_MixedRatio = std::max(m_MixedRatio, ratio);
    if (!IsReadyToMelt()) return;
    if (m_MeltingAnimation.empty())
        m_HasMelt = true;
    else
        PlayMeltingAnimation();
}

void MeltingSpecialIngredient::PlayMeltingAnimation() {
    // Set before the name is checked, so the pieces count as melted even without an animation, and
    // further OnMixed calls do not start it again.
    m_HasMelt = true;
    if (m_MeltingAnimation.empty()) return;
    for (const Ref<MeltingFallingBaseAnimation>& part : m_MeltingAnimations)
        if (part) part->Play(m_MeltingAnimation);
}

void MeltingSpecialIngredient::PlayIdleAnimation() {
    if (m_IdleAnimation.empty()) return;
    for (const Ref<MeltingFallingBaseAnimation>& part : m_MeltingAnimations)
        if (part) part->Play(m_IdleAnimation);
}

void MeltingSpecialIngredient::Reset() {
    m_MixedRatio = 0;
    m_IsLiquidAdded = false;
    // With the ratio at zero this cannot pass the melt threshold, so no melting starts during a
    // reset.
    OnMixed(0);
    m_HasMelt = false;
    PlayIdleAnimation();
}

void MeltingSpecialIngredient::AddMeltingAnimation(Ref<MeltingFallingBaseAnimation> meltingAnimation) {
    if (!meltingAnimation || std::ranges::find(m_MeltingAnimations, meltingAnimation) != m_MeltingAnimations.end())
        return;
    m_MeltingAnimations.push_back(meltingAnimation);
    meltingAnimation->GetObject().SetParent(&GetObject());
}

void MeltingSpecialIngredient::RemoveMeltingAnimation(Ref<MeltingFallingBaseAnimation> meltingAnimation) {
    // Only drops the part from the list; its object stays where it is in the scene tree.
    std::erase(m_MeltingAnimations, meltingAnimation);
}

void DoughvaleButterSpecialIngredient::Reset() {
    MeltingSpecialIngredient::Reset();
    m_HasMelt = false;
    // The renderers stay off after a reset until EnableLayer is called with true.
    EnableLayer(false);
}

void DoughvaleButterSpecialIngredient::OnMixingEnded() {
    m_HasMelt = true;
    EnableLayer(false);
}

void DoughvaleButterSpecialIngredient::EnableLayer(bool enabledState) {
    for (const auto& [visual, info] : m_SpecialIngredientVisual)
        if (visual)
            if (const Ref<Renderer> renderer = visual->GetComponentInChildren<Renderer>(eSearch::INCLUDE_INACTIVE))
                renderer->SetEnabled(enabledState);
}

void DoughvaleFadeSpecialIngredient::OnMixed(float ratio) {
    m_MixedRatio = std::max(m_MixedRatio, ratio);
    // Nothing here sets m_HasMelt, so the fade goes on with each call between the two bounds until
    // OnMixingEnded. At 0.3 the alpha is 0.7; up to 0.2 the sprites are left untouched.
    if (!IsReadyToMelt()) return;
    // The sprites are gathered once, at the first call that gets this far, and reused afterwards.
    if (!std::exchange(m_HasSprites, true)) m_Sprites = GetComponentsInChildren<Sprites::KeltoSprite>();
    for (const Ref<Sprites::KeltoSprite>& sprite : m_Sprites)
        if (sprite) sprite->SetColor(sprite->GetColor().WithAlpha(1 - ratio));
}

}
