/*
 * Ties an oven's look to the meter of the push-button appliance it extends. Each change of the
 * completion ratio goes through the base class first, and the filter, the smoke and the moulds are
 * then set from the new value. Failing burns the moulds and the smoke, and a reset takes the look
 * back to an empty meter.
 */
#include "game/steps/appliances/Oven.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/steps/appliances/MoldInOven.h"
#include "game/steps/appliances/OvenSmoke.h"

namespace Kelto::Baking {

REGISTER_TYPE(Oven, PushButtonApplianceTool);
REGISTER_TYPE(ImprovedOven, Oven);
REGISTER_TYPE(Freezer, PushButtonApplianceTool);
REGISTER_TYPE(ImprovedFreezer, Freezer);

void Oven::Describe(Fields<Oven>& fields) {
    fields.Optional("burstParticleSystem", &Oven::m_BurstParticleSystem);
    fields.Optional("filter", &Oven::m_Filter);
    fields.Optional("ovenSmoke", &Oven::m_OvenSmoke);
    fields.Optional("minFilterAlpha", &Oven::m_MinFilterAlpha);
    fields.Optional("minSmokeAlpha", &Oven::m_MinSmokeAlpha);
    fields.Optional("burntColor", &Oven::m_BurntColor);
    fields.Optional("burntSmokeColor", &Oven::m_BurntSmokeColor);
}

void Oven::InitializeApplianceParameters() {
    // Only a rate of zero or less gives way to the default, so a rate from the template is kept.
    if (m_CompletionRatioDecrementStep <= 0) m_CompletionRatioDecrementStep = DEFAULT_DECREMENT_STEP;
    if (m_CompletionRatioIncrementStep <= 0) m_CompletionRatioIncrementStep = DEFAULT_INCREMENT_STEP;
}

void ImprovedOven::InitializeApplianceParameters() {
    m_CompletionRatioDecrementStep = IMPROVED_DECREMENT_PER_TAP;
    m_CompletionRatioIncrementStep = IMPROVED_INCREMENT_PER_TAP;
}

void Oven::OnNotify(Ref<ISubject> subject, const std::any& args) {
    PushButtonApplianceTool::OnNotify(subject, args);
    // What the event says is not looked at: any notice from an animation listener starts the
    // burst, except in the SUCCESS state.
    if (m_CurrentState != eState::SUCCESS && subject.As<AnimationEventListener>()) SetBurstParticleSystemActive(true);
}

void Oven::Init(Ref<RecipeItem> dessert) {
    PushButtonApplianceTool::Init(dessert);
    SetBurstParticleSystemActive(false);
    SetFilterAlpha();
}

void Oven::Reset() {
    PushButtonApplianceTool::Reset();
    // The base reset has already put the ratio at 0, so the filter drops to its minimum opacity.
    SetFilterAlpha();
    SetBurstParticleSystemActive(false);
    ResetMold();
    if (m_OvenSmoke) m_OvenSmoke->ResetColor();
    SetSmokeAlpha();
}

void Oven::IncreaseCompletion() {
    PushButtonApplianceTool::IncreaseCompletion();
    SetFilterAlpha();
    SetSmokeAlpha();
    UpdateMoldRising();
}

void Oven::DecreaseCompletion() {
    PushButtonApplianceTool::DecreaseCompletion();
    SetFilterAlpha();
    SetSmokeAlpha();
    // A falling ratio is passed on as well; each mould ignores a rise no higher than the one it
    // has.
    UpdateMoldRising();
}

void Oven::OnFailState() {
    PushButtonApplianceTool::OnFailState();
    for (const Ref<MoldInOven>& mold : GetMolds())
        mold->SetColor(m_BurntColor, BURN_TIME);
    if (m_OvenSmoke && !m_OvenSmoke->GetSmokes().empty()) m_OvenSmoke->SetColor(m_BurntSmokeColor, BURN_TIME);
}

std::vector<Ref<MoldInOven>> Oven::GetMolds() const {
    if (!m_Dessert) return {};
    // Inactive moulds are searched too, so a hidden one is still raised, burnt and reset with the
    // others.
    return m_Dessert->GetObject().GetComponentsInChildren<MoldInOven>(eSearch::INCLUDE_INACTIVE);
}

void Oven::UpdateMoldRising() {
    // Keeps the division below from meeting a threshold of 0.
    if (m_OkStateStartThreshold <= 0) return;
    // With the threshold at 0.6, a ratio of 0.3 gives 0.55 * 0.5 = 0.275, and reaching 0.6 takes
    // the rise straight to 1.
    const float rise = m_CompletionRatio >= m_OkStateStartThreshold
                           ? 1
                           : RISE_BELOW_GREEN * Math::Clamp01(m_CompletionRatio / m_OkStateStartThreshold);
    for (const Ref<MoldInOven>& mold : GetMolds())
        mold->UpdateRise(rise);
}

void Oven::SetFilterAlpha() {
    // With a minimum of 0.3, a ratio of 0.5 gives 0.3 + 0.7 * 0.5 = 0.65.
    if (m_Filter) m_Filter->SetAlpha(m_MinFilterAlpha + (1 - m_MinFilterAlpha) * m_CompletionRatio);
}

void Oven::SetSmokeAlpha() {
    if (m_OvenSmoke) m_OvenSmoke->SetAlpha(m_MinSmokeAlpha + (1 - m_MinSmokeAlpha) * m_CompletionRatio);
}

void Oven::SetBurstParticleSystemActive(bool active) {
    if (!m_BurstParticleSystem) return;
    m_BurstParticleSystem->Play();
    m_BurstParticleSystem->Rewind();
    // The system is played and rewound either way; the emission switch alone decides whether
    // particles appear.
    m_BurstParticleSystem->SetEmissionEnabled(active);
}

void Oven::ResetMold() {
    for (const Ref<MoldInOven>& mold : GetMolds()) {
        mold->Reset();
        mold->ResetColor();
    }
}

}
