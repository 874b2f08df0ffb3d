#pragma once

#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/DynamicLiquidMixture.h"

namespace Kelto::Baking {

/// The jug of juice that feeds a slush glass: it keeps every quantity times its multiplier.
class SlushContainerBowl : public Bowl {
public:
    static void Describe(Fields<SlushContainerBowl>& fields);

    void AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer = false) override;

    float GetMultiplier() const { return m_Multiplier; }

private:
    float m_Multiplier = 1;
};

/// Tells the jug's liquid how much of the recipe's juice the jug holds.
class SlushContainerBowlContentController : public BowlContentController {
public:
    static void Describe(Fields<SlushContainerBowlContentController>&) {}

    void OnIngredientAdded(const Ingredient& ingredient, float quantity, bool isTransfer) override;
    /// The recipe's whole quantity of it, in millilitres; 0 when the recipe does not list it.
    float GetInitialQuantityFromIngredient(const Ingredient& ingredient) const;
};

/// The jug's liquid, whose shaders pick its colour by the share of juice held ("_Ratio").
class SlushContainerDynamicLiquidMixure : public DynamicLiquidMixture {
public:
    static constexpr const char* RATIO_PROPERTY = "_Ratio";

    static void Describe(Fields<SlushContainerDynamicLiquidMixure>& fields);

    void UpdateContentAverageTint(float liquidRatio, float solidRatio, Color averageTint) override;
    virtual void UpdateLiquidRamps(float ratio);
    virtual void SetRatio(const Ref<Renderer>& renderer, float ratio);

    float GetJuiceInContainerRatio() const { return m_JuiceInContainerRatio; }
    void SetJuiceInContainerRatio(float ratio) { m_JuiceInContainerRatio = ratio; }

private:
    bool m_UpdateLiquidRamps = false;
    float m_JuiceInContainerRatio = 0;
};

}
