/*
 * Loads the icing step's canvas settings and builds the text that the recipe card shows for icing
 * and greasing. Both icing texts go through one helper that looks each colour up by key, and
 * differ only in how that key is formed. The grease text depends on the tool recorded in the
 * current recipe, and falls back to the base step's text wherever that lookup cannot be made.
 */
#include "game/steps/revealing/IcingRecipeStep.h"

#include "framework/flow/localization/ILocalizationService.h"
#include "game/items/BakingEnums.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"

#include <cctype>

namespace Kelto::Baking {

REGISTER_STEP(IcingRecipeStep);
REGISTER_STEP(GreaseRecipeStep);
REGISTER_TYPE(IcingSceneSetup, RevealingSceneSetup);
REGISTER_TYPE(GreaseSceneSetup, RevealingSceneSetup);

namespace {

/// The colours' texts, joined as a list and in bold.
std::string JoinColourTexts(const OrderedMap<std::string, float>& colours,
                            const std::function<std::string(const std::string&)>& keyOf) {
    // With no localization service each colour still adds an empty text, so the list keeps one
    // entry per colour. The quantities play no part.
    const auto localization = CoreServices::Get<ILocalizationService>();
    std::vector<std::string> texts;
    for (const auto& [id, quantity] : colours)
        texts.push_back(localization ? localization->GetText(keyOf(BakingEnums::AssetNameToEnum(id))) : std::string());
    return RecipeStep::JoinAsList(texts, true);
}

}

std::string IcingRecipeStep::GetIngredientText(const OrderedMap<std::string, float>& icingIngredientsList) {
    return JoinColourTexts(icingIngredientsList,
                           [](const std::string& key) { return "INGREDIENT_CUSTOM_ICING_COLOR_" + key; });
}

void IcingRecipeStep::LoadStep(const XmlNode& element) {
    RevealingRecipeStep::LoadStep(element);
    RecipeXml::Read(element, ICING_TEMPLATE, m_IcingTemplate);
    RecipeXml::Read(element, ICING_ANCHOR_TYPE_TAG, m_IcingAnchorType);
}

std::string IcingRecipeStep::GetInstruction() const { return GetIngredientText(); }

std::string GreaseRecipeStep::GetInstruction() const {
    const std::string& key = m_InstructionSectionKey;
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (key.empty() || !localization || RecipeManager::IsInstanceNull() || !RecipeManager::Instance()->GetRecipe())
        return RecipeStep::GetInstruction();
    const auto& chosen = RecipeManager::Instance()->GetRecipe()->GetSelectedAppliances();
    const auto tool = chosen.find(GetApplianceType());
    if (tool == chosen.end()) return RecipeStep::GetInstruction();
    std::string toolKey = key + "_";
    // std::toupper is undefined for a negative value, which a plain char holding a non-ASCII byte
    // can be; hence the cast to unsigned char.
    for (const char character : tool->second)
        toolKey += static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    // value_or takes a finished value, so the base instruction is built even when the tool's own
    // text is found.
    return localization->FindText(toolKey).value_or(RecipeStep::GetInstruction());
}

// The key is looked up as it stands here, without the prefix that the static overload puts before
// it.
std::string IcingRecipeStep::GetIngredientText() const {
    return JoinColourTexts(m_AddedItems, [](const std::string& key) { return key; });
}

}
