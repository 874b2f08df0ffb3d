#pragma once

#include "game/items/mixtures/ScalableMixture.h"

namespace Kelto::Baking {

class MeltingSpecialIngredient;

/// A saucepan's content. Its liquid does not follow what is poured in: it shows only what its melting pieces raise
/// as they are stirred.
class SaucerPanMixture : public ScalableMixture {
public:
    static void Describe(Fields<SaucerPanMixture>&) {}

    void OnSpecialIngredientRemoved(Ref<SpecialIngredient> specialIngredient) override;
    void Reset() override;
    void SetLiquidVolumeRatio(float /*liquidRatio*/) override {}
    /// Melts every listed piece that is shown, still whole, and not stirred all the way.
    virtual void PlayMeltingObjectsAnimation(float deltaAngle);
    /// Lists a melting piece once; anything else is ignored.
    void AddMeltingIngredient(Ref<SpecialIngredient> specialIngredient);
    const std::vector<Ref<MeltingSpecialIngredient>>& GetMeltingSpecialIngredients() const {
        return m_MeltingSpecialIngredients;
    }

protected:
    void WhenDestroyed() override;

    std::vector<Ref<MeltingSpecialIngredient>> m_MeltingSpecialIngredients;
};

}
