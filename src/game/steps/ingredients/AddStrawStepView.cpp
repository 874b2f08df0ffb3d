/*
 * Readies the screen of the straw step: the bowl that the step names is looked up among the
 * recipe's bowls and shown at the scene set-up's container anchor. Finding anchors and placing
 * straws is left to the anchor screen below it.
 */
#include "game/steps/ingredients/AddStrawStepView.h"

#include "game/items/bowls/Bowl.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

REGISTER_STEP(AddStrawRecipeStep);
REGISTER_TYPE(AddStrawStepViewBase, AddToAnchorsStepViewBase);
REGISTER_TYPE(AddStrawStepView, AddStrawStepViewBase);

void AddStrawStepViewBase::LoadStep() {
    AddToAnchorsStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto bowl = bowls.find(m_RecipeStep->RecipeStepBowl());
    // A bowl that is not in the table leaves this null, and the load then ends with a logged error
    // after the base's part is done, so users of GetBowl must allow for null.
    m_Bowl = bowl == bowls.end() ? nullptr : bowl->second.As<Bowl>();
    const Ref<AddToAnchorsSceneSetup> setup = CustomSceneSetup();
    if (!setup || !m_Bowl) {
        Log::Error("CustomSceneSetup or m_Bowl is null.");
        return;
    }
    const Ref<SceneObject> anchor = setup->GetAnchorContainerAnchor();
    if (!anchor) {
        Log::Error("m_DessertAnchor is null.");
        return;
    }
    RegisterRecipeItem(m_Bowl, anchor->GetPosition(), anchor->GetLocalScale(), true, true);
}

void AddStrawStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    AddToAnchorsStepViewBase::OnStepViewLoaded(parameters);
    HideNextButton();
}

void AddStrawStepViewBase::WhenDestroyed() {
    AddToAnchorsStepViewBase::WhenDestroyed();
    m_Bowl = nullptr;
}

}
