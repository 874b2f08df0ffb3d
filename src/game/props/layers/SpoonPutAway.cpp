/*
 * Switches off the spoons below this component each frame, except while a sauce-pouring step is
 * current or no RecipeManager exists, when they are left as they are.
 */
#include "game/props/layers/SpoonPutAway.h"

#include "game/recipe/RecipeManager.h"
#include "game/steps/layers/LayerStepViews.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpoonPutAway, Component);

void SpoonPutAway::PutAway() {
    if (RecipeManager::IsInstanceNull()) return;
    if (std::dynamic_pointer_cast<AddCoulisLayerRecipeStep>(RecipeManager::Instance()->GetCurrentRecipeStep())) return;
    for (const Ref<CoulisSpoon>& spoon : GetObject().GetComponentsInChildren<CoulisSpoon>())
        if (spoon) spoon->GetObject().SetActive(false);
}

}
