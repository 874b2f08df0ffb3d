/*
 * Lets batter rise and change colour inside a mould. The mould hands each request to its bowl
 * content, and the content hands it to its rising volume; where either is absent the request does
 * nothing. The mould itself remembers how far the batter has risen, and uses that to refuse a step
 * back until it is reset.
 */
#include "game/steps/appliances/MoldInOven.h"

#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/Volume.h"

namespace Kelto::Baking {

REGISTER_TYPE(MoldInOven, Bowl);
REGISTER_TYPE(ScalableMixtureInOven, ScalableMixture);

void MoldInOven::Describe(Fields<MoldInOven>& fields) {
    fields.Optional("defaultColor", &MoldInOven::m_DefaultColor);
    fields.Optional("useDefaultColor", &MoldInOven::m_UseDefaultColor);
}

Ref<ScalableMixtureInOven> MoldInOven::GetContent() const {
    return m_BowlContentController ? m_BowlContentController->CurrentBowlContent().As<ScalableMixtureInOven>()
                                   : nullptr;
}

void MoldInOven::CopyContentFrom(const Bowl& fromBowl) {
    Bowl::CopyContentFrom(fromBowl);
    // The base copy comes first, so that the rising volume is filled from the powder volume as it
    // stands after that copy.
    if (const Ref<ScalableMixtureInOven> content = GetContent()) content->CopyPowderVolumeToRisingVolume();
}

void MoldInOven::UpdateRise(float ratio) {
    // After a rise to 0.55, a call with 0.3, or with 0.55 again, changes nothing.
    if (ratio <= m_CurrentRatio) return;
    if (const Ref<ScalableMixtureInOven> content = GetContent()) content->UpdateRising(ratio);
    m_CurrentRatio = ratio;
}

void MoldInOven::SetColor(Color color, float changeTime) {
    if (const Ref<ScalableMixtureInOven> content = GetContent()) content->SetColor(color, changeTime);
}

void MoldInOven::ResetColor() {
    if (const Ref<ScalableMixtureInOven> content = GetContent()) content->ResetColor();
}

void MoldInOven::Reset() {
    Bowl::Reset();
    m_CurrentRatio = 0;
    // Sent straight to the content, because UpdateRise would refuse a ratio of 0 as no higher than
    // the stored one.
    if (const Ref<ScalableMixtureInOven> content = GetContent()) content->UpdateRising(0);
}

Color MoldInOven::GetAverageTint() const {
    // A single food colouring is enough to bring back the bowl's own tint.
    if (m_UseDefaultColor && m_FoodColoring.empty()) return m_DefaultColor;
    return Bowl::GetAverageTint();
}

void ScalableMixtureInOven::Describe(Fields<ScalableMixtureInOven>& fields) {
    fields.Optional("risingPowderVolume", &ScalableMixtureInOven::m_RisingPowderVolume);
}

void ScalableMixtureInOven::CopyPowderVolumeToRisingVolume() {
    if (m_RisingPowderVolume) m_RisingPowderVolume->CopyFrom(m_PowderVolume);
}

void ScalableMixtureInOven::UpdateRising(float ratio) {
    if (m_RisingPowderVolume) m_RisingPowderVolume->UpdateRising(ratio);
}

void ScalableMixtureInOven::SetColor(Color color, float changeTime) {
    if (m_RisingPowderVolume) m_RisingPowderVolume->SetColor(color, changeTime);
}

void ScalableMixtureInOven::ResetColor() {
    if (m_RisingPowderVolume) m_RisingPowderVolume->ResetColor();
}

}
