#pragma once

#include "game/steps/revealing/RevealingRecipeStep.h"

namespace Kelto::Baking {

/// The child ices a dessert in the colours of the tray; the colours used are the step's added items.
class IcingRecipeStep : public RevealingRecipeStep {
public:
    static constexpr const char* LOCALIZED_KEY_CUSTOM_ICING_COLOR = "INGREDIENT_CUSTOM_ICING_COLOR_{0}";
    static constexpr const char* ICING_TEMPLATE = "icingPrefab";
    static constexpr const char* ICING_ANCHOR_TYPE_TAG = "icingAnchorType";

    /// The names of these colours, as the recipe card lists them.
    static std::string GetIngredientText(const OrderedMap<std::string, float>& icingIngredientsList);

    void LoadStep(const XmlNode& element) override;
    /// The colours used, by name, in bold.
    std::string GetInstruction() const override;
    std::string GetIngredientText() const override;

    /// The icing canvas that the step lays on the dessert; empty for none.
    const std::string& IcingTemplate() const { return m_IcingTemplate; }
    /// The kind of scene anchor that receives that canvas.
    const std::string& IcingAnchorType() const { return m_IcingAnchorType; }

protected:
    std::string m_IcingTemplate;
    std::string m_IcingAnchorType;
};

/// The child spreads grease over a pan; the step goes on by itself once the pan is covered.
class GreaseRecipeStep : public RevealingRecipeStep {
public:
    /// The card's words for the tool that the child greased with: the step's text followed by `_` and the tool's
    /// name in capitals, as `CAKE_GREASE_SPRAYCAN`, where the game has one, or else the step's own text.
    std::string GetInstruction() const override;
};

/// Serves only as the type of the game's own icing screen, which takes the ordinary icing steps.
class DoughvaleIcingRecipeStep : public IcingRecipeStep {};

class IcingSceneSetup : public RevealingSceneSetup {};

class GreaseSceneSetup : public RevealingSceneSetup {};

}
