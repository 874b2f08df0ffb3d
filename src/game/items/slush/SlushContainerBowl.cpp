/*
 * Keeps a slush jug's contents and turns the amount of juice held into a shader value.
 * AddIngredient stores the quantity and then calls the content controller, which reads the
 * contents back, divides the juice by the recipe's total and leaves the share with the liquid. The
 * liquid writes that share to its materials only during UpdateContentAverageTint, so the share has
 * to be set before the tint update that is to show it.
 */
#include "game/items/slush/SlushContainerBowl.h"

#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/Ingredient.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushContainerBowl, Bowl);
REGISTER_TYPE(SlushContainerBowlContentController, BowlContentController);
REGISTER_TYPE(SlushContainerDynamicLiquidMixure, DynamicLiquidMixture);

void SlushContainerBowl::Describe(Fields<SlushContainerBowl>& fields) {
    fields.Optional("multiplier", &SlushContainerBowl::m_Multiplier);
}

void SlushContainerBowl::AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer) {
    const Ingredient* ingredient = RecipeManager::Instance()->FindIngredient(ingredientType);
    if (!ingredient) return;
    // The contents take the multiplied quantity, while the controller below is told the plain one:
    // with a multiplier of 2, adding 50 stores 100 and reports 50. Transfers count as millilitres,
    // other additions in the recipe's unit for the ingredient.
    AddIngredientToBowl(ingredientType, m_Multiplier * quantity,
                        isTransfer ? eIngredientUnit::ML : GetRecipeUnit(ingredientType), m_CurrentIngredientsInBowl,
                        isTransfer);
    // This must follow the storing above, because the controller looks the new quantity up in the
    // bowl's contents.
    if (m_BowlContentController) m_BowlContentController->OnIngredientAdded(*ingredient, quantity, isTransfer);
    UpdateAverageTint();
}

void SlushContainerBowlContentController::OnIngredientAdded(const Ingredient& ingredient, float quantity,
                                                            bool isTransfer) {
    BowlContentController::OnIngredientAdded(ingredient, quantity, isTransfer);
    const std::string& key = ingredient.GetIngredientType();
    // The match is on any part of the name and ignores case, so "AppleJuice" passes; other
    // ingredients leave the share untouched.
    if (Strings::ToLower(key).find("juice") == std::string::npos) return;
    const Ref<SlushContainerDynamicLiquidMixure> liquid = CurrentBowlContent().As<SlushContainerDynamicLiquidMixure>();
    if (!liquid) {
        Log::Error("The slush jug {} holds no jug liquid to show its juice.", GetObject().GetPath());
        return;
    }
    // Once poured out the juice's entry is gone, and a recipe may not list the juice: there is then no share to show.
    float held = 0;
    if (const Ref<Bowl> bowl = m_Bowl ? m_Bowl : GetComponent<Bowl>()) {
        const IngredientQuantities& contents = bowl->GetCurrentIngredientsInBowl();
        if (const auto entry = contents.find(key); entry != contents.end()) held = entry->second;
    }
    const float total = GetInitialQuantityFromIngredient(ingredient);
    // 50 held out of a planned 200 gives 0.25. The result has no upper limit here, so holding more
    // than planned gives a share above 1.
    liquid->SetJuiceInContainerRatio(total > 0 ? held / total : 0);
}

float SlushContainerBowlContentController::GetInitialQuantityFromIngredient(const Ingredient& ingredient) const {
    const std::string& key = ingredient.GetIngredientType();
    const auto& totals = RecipeManager::Instance()->GetCurrentRecipeIngredients();
    const auto entry = totals.find(key);
    if (entry == totals.end()) return 0;
    const RecipeIngredient& planned = entry->second;
    return BakingUtils::ConvertToMillimiters(key, planned.GetQuantity(), planned.GetQuantityUnit());
}

void SlushContainerDynamicLiquidMixure::Describe(Fields<SlushContainerDynamicLiquidMixure>& fields) {
    fields.Optional("updateLiquidRamps", &SlushContainerDynamicLiquidMixure::m_UpdateLiquidRamps);
}

void SlushContainerDynamicLiquidMixure::UpdateContentAverageTint(float liquidRatio, float solidRatio,
                                                                 Color averageTint) {
    DynamicLiquidMixture::UpdateContentAverageTint(liquidRatio, solidRatio, averageTint);
    // Runs after the base tint update and uses the share last stored, since
    // SetJuiceInContainerRatio itself touches no material.
    if (m_UpdateLiquidRamps) UpdateLiquidRamps(m_JuiceInContainerRatio);
}

void SlushContainerDynamicLiquidMixure::UpdateLiquidRamps(float ratio) {
    SetRatio(m_LiquidAsset, ratio);
    for (const Ref<Sprites::KeltoSprite>& sprite : {m_LiquidTopAsset, m_BackLiquidAsset, m_BackLiquidTopAsset})
        if (sprite) SetRatio(Ref<Renderer>(sprite->GetMeshRenderer().Get()), ratio);
}

void SlushContainerDynamicLiquidMixure::SetRatio(const Ref<Renderer>& renderer, float ratio) {
    // The shared material is checked for the property first, so renderers whose shader does not
    // use it are passed over.
    if (!renderer || !renderer->GetSharedMaterial() || !renderer->GetSharedMaterial()->HasProperty(RATIO_PROPERTY))
        return;
    renderer->GetMaterial()->SetFloat(RATIO_PROPERTY, ratio);
}

}
