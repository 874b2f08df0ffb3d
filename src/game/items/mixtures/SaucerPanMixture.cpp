/*
 * Adds a list of melting pieces to the scalable mixture and starts their melting on request.
 * Pieces enter the list through `AddMeltingIngredient` and leave it when removed from the bowl or
 * when the mixture is destroyed.
 */
#include "game/items/mixtures/SaucerPanMixture.h"

#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"

namespace Kelto::Baking {

REGISTER_TYPE(SaucerPanMixture, ScalableMixture);

void SaucerPanMixture::WhenDestroyed() {
    ScalableMixture::WhenDestroyed();
    m_MeltingSpecialIngredients.clear();
}

void SaucerPanMixture::OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient) {
    // The base drops the piece from the tinted and turned layers, and the line below drops it from
    // the melting list.
    ScalableMixture::OnSpecialIngredientRemoved(specialIngredient);
    std::erase(m_MeltingSpecialIngredients,
               Ref<MeltingSpecialIngredient>(specialIngredient.As<MeltingSpecialIngredient>()));
}

void SaucerPanMixture::Reset() {
    ScalableMixture::Reset();
    SetVortexOpacity(0);
    m_LiquidRatioCausedBySpecialIngredient = 0;
    // Set on the volume directly, because this class overrides `SetLiquidVolumeRatio` to do
    // nothing.
    if (m_LiquidVolume) m_LiquidVolume->SetRatio(0);
}

void SaucerPanMixture::AddMeltingIngredient(Ref<SpecialIngredient> specialIngredient) {
    const Ref<MeltingSpecialIngredient> melting = specialIngredient.As<MeltingSpecialIngredient>();
    if (melting && std::ranges::find(m_MeltingSpecialIngredients, melting) == m_MeltingSpecialIngredients.end())
        m_MeltingSpecialIngredients.push_back(melting);
}

// May be called repeatedly: pieces that are hidden, melted or fully mixed are passed over.
void SaucerPanMixture::PlayMeltingObjectsAnimation(float /*deltaAngle*/) {
    for (const Ref<MeltingSpecialIngredient>& piece : m_MeltingSpecialIngredients)
        if (piece && !piece->HasMelt() && piece->GetObject().IsActiveInHierarchy() && piece->GetMixedRatio() < 1)
            piece->PlayMeltingAnimation();
}

}
