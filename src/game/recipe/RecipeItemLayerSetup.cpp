/*
 * Finds a recipe item by its ID and, if it is a layered dessert, has it prepare the chosen piece,
 * either on being enabled or on request.
 */
#include "game/recipe/RecipeItemLayerSetup.h"

#include "game/props/desserts/Dessert.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeItemLayerSetup, Component);

void RecipeItemLayerSetup::Describe(Fields<RecipeItemLayerSetup>& fields) {
    fields.Optional("itemID", &RecipeItemLayerSetup::m_ItemID);
    fields.Optional("layerIDToShow", &RecipeItemLayerSetup::m_LayerIDToShow);
    fields.Optional("setupAutomatically", &RecipeItemLayerSetup::m_SetupAutomatically);
}

void RecipeItemLayerSetup::PrepareDessert(Callback<> onPrepareComplete) {
    // Asked first because Instance() would create a manager where there is none.
    if (RecipeManager::IsInstanceNull()) return;
    if (const Ref<LayeredDessert> dessert = RecipeManager::Instance()->GetRecipeItem(m_ItemID).As<LayeredDessert>())
        dessert->PreparePiece(m_LayerIDToShow, std::move(onPrepareComplete));
}

void RecipeItemLayerSetup::WhenEnabled() {
    if (m_SetupAutomatically) PrepareDessert();
}

}
