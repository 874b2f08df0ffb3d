/*
 * Keeps the order in which juices and fruits go into the mould, and gives a fruit pop what it
 * copies. Adding files a key under its category, and each juice after the first moves the content
 * controller on to a new layer. Removing strikes the key off and, for a juice, steps the layer
 * back. Either list may hold a key more than once, and its order decides which layer a colour
 * lands on or which slice a fruit takes.
 */
#include "game/props/sweets/FruitPopMold.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/FruitPopLiquidMixture.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(FruitPopMold, Bowl);

void FruitPopMold::WhenDestroyed() {
    Bowl::WhenDestroyed();
    m_Liquids.clear();
    m_FruitIngredients.clear();
}

void FruitPopMold::AddIngredient(const std::string& ingredientType, float quantity, bool isTransfer) {
    Bowl::AddIngredient(ingredientType, quantity, isTransfer);
    // Only what goes in is filed: a fruit taken back out is struck off by the removal, not listed again.
    if (quantity <= 0) return;
    const Ingredient* ingredient = RecipeManager::Instance()->FindIngredient(ingredientType);
    // Liquids are held back here, so this call opens no layer for them; that is left to the LIQUID
    // case of OnAddIngredient. Powders pass but match no case there, so they are not listed.
    if (ingredient && ingredient->GetIngredientCategory() != eIngredientCategory::LIQUID)
        OnAddIngredient(ingredientType);
}

void FruitPopMold::OnAddIngredient(const std::string& ingredientType) {
    const Ingredient* ingredient = RecipeManager::Instance()->FindIngredient(ingredientType);
    if (!ingredient) return;
    switch (ingredient->GetIngredientCategory()) {
    case eIngredientCategory::SOLID: m_FruitIngredients.push_back(ingredientType); break;
    case eIngredientCategory::LIQUID:
        m_Liquids.push_back(ingredientType);
        if (m_Liquids.size() > 1 && m_BowlContentController) {
            // Each juice after the first pours as a new layer over the last one, whose surface it covers.
            m_BowlContentController->SetSubContainerIndex(m_BowlContentController->GetSubContainerIndex() + 1);
            // The second juice makes the size 2 and hides the top of container 0; the third hides
            // that of container 1.
            EnableMixtureTop(false, static_cast<int>(m_Liquids.size()) - 2);
        }
        break;
    default: break;
    }
}

void FruitPopMold::OnIngredientRemoved(const std::string& ingredientType) {
    if (const auto liquid = std::ranges::find(m_Liquids.rbegin(), m_Liquids.rend(), ingredientType);
        liquid != m_Liquids.rend()) {
        // The search runs from the end, so the latest pour goes first: from A, B, A, removing A
        // leaves A, B. A reverse iterator's base lies one past its element, hence the extra step.
        m_Liquids.erase(std::next(liquid).base());
        if (m_BowlContentController && m_BowlContentController->GetSubContainerIndex() - 1 >= 0)
            m_BowlContentController->SetSubContainerIndex(m_BowlContentController->GetSubContainerIndex() - 1);
        return;
    }
    if (const auto fruit = std::ranges::find(m_FruitIngredients.rbegin(), m_FruitIngredients.rend(), ingredientType);
        fruit != m_FruitIngredients.rend())
        m_FruitIngredients.erase(std::next(fruit).base());
}

void FruitPopMold::UpdateAverageTint() {
    if (m_Liquids.empty() || !m_BowlContentController) return;
    const Ingredient* last = RecipeManager::Instance()->FindIngredient(m_Liquids.back());
    if (!last) return;
    const float liquid = GetRatio(eIngredientCategory::LIQUID);
    // Powder counts within what is not liquid: with ratios of 0.6 liquid and 0.5 powder, the solid
    // share is 0.4 times 0.5, or 0.2. The tint is that of the last juice alone, not a blend.
    m_BowlContentController->UpdateContentAverageTint(liquid, (1 - liquid) * GetRatio(eIngredientCategory::POWDER),
                                                      last->GetTint());
}

std::vector<Color> FruitPopMold::GetLiquidColors() const {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const auto& inRecipe = manager->GetCurrentRecipeIngredients();
    std::vector<Color> colors;
    for (const std::string& key : m_Liquids) {
        const Ingredient* ingredient = manager->FindIngredient(key);
        // A skipped key leaves no gap: if the second of three juices is not found, the third's
        // colour becomes the second entry.
        if (!ingredient || !inRecipe.contains(key)) {
            Log::Error("Could not find ingredient {} in recipe!", key);
            continue;
        }
        colors.push_back(ingredient->GetTint());
    }
    return colors;
}

std::vector<Ref<Sprites::KeltoSprite>> FruitPopMold::GetStick() {
    SceneObject& mold = GetObject();
    const bool wasActive = mold.IsActiveSelf();
    if (!wasActive) mold.SetActive(true);
    std::vector<Ref<Sprites::KeltoSprite>> sprites;
    // Only the first anchor found is asked; if it is not the stick's, the list stays empty and the
    // pop keeps its own sticks.
    if (const Ref<RecipeItemAnchor> anchor = mold.GetComponentInChildren<RecipeItemAnchor>(eSearch::INCLUDE_INACTIVE);
        anchor && anchor->GetAnchorType() == STICK_ANCHOR_ID)
        sprites = anchor->GetObject().GetComponentsInChildren<Sprites::KeltoSprite>(eSearch::INCLUDE_INACTIVE);
    // The mould goes back to the state it was found in. A return added before this line would
    // leave a hidden mould switched on.
    if (!wasActive) mold.SetActive(false);
    return sprites;
}

void FruitPopMold::EnableMixtureTop(bool enable, int containerIndex) {
    if (!m_BowlContentController) return;
    const auto& contents = m_BowlContentController->GetBowlContents();
    // An index outside the contents is ignored, as is a content that is not a fruit-pop juice.
    if (containerIndex < 0 || containerIndex >= static_cast<int>(contents.size())) return;
    if (const Ref<FruitPopLiquidMixture> juice = contents[containerIndex].As<FruitPopLiquidMixture>())
        juice->EnableLiquidTop(enable);
}

}
