#include "game/steps/ingredients/AddStickCandyAppleStepView.h"

#include "game/props/sweets/CandyApple.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

REGISTER_STEP(AddStickCandyAppleRecipeStep);
REGISTER_TYPE(AddStickCandyAppleStepView, AddToAnchorsStepViewBase);

void AddStickCandyAppleStepView::LoadStep() {
    AddToAnchorsStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const std::string id = m_RecipeStep->RetrieveComponentIDByTag(ANCHOR_CONTAINER_TAG);
    const Ref<RecipeItem> apple = id.empty() ? nullptr : RecipeManager::Instance()->GetRecipeItem(id);
    m_CandyApple = apple.As<CandyApple>();
    // The anchor screen registers the apple again at the set-up's place, when it has one; that place wins.
    if (m_CandyApple) RegisterRecipeItem(apple, Vector3(0), Vector3(1), true, true);
}

void AddStickCandyAppleStepView::OnStepViewLoaded(const FlowParameters& parameters) {
    AddToAnchorsStepViewBase::OnStepViewLoaded(parameters);
    HideNextButton();
}

Ref<SceneObject> AddStickCandyAppleStepView::LoadItem(const std::string& itemName) {
    const Ref<SceneObject> stick = AddToAnchorsStepViewBase::LoadItem(itemName);
    // A bare stick template keeps its pointed end, which goes into the apple, out of sight.
    if (stick && GetStep() && !GetStep()->ItemType())
        for (const Ref<SceneObject>& child : stick->GetChildren())
            if (child->GetName() == SPRITE_DOWN) child->SetActive(false);
    return stick;
}

void AddStickCandyAppleStepView::LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) {
    AddToAnchorsStepViewBase::LoadAndPlaceItem(itemId, anchor);
    if (m_CandyApple) m_CandyApple->HideLeaf();
}

void AddStickCandyAppleStepView::Reset() {
    AddToAnchorsStepViewBase::Reset();
    if (m_CandyApple) m_CandyApple->RevealLeaf();
}

void AddStickCandyAppleStepView::OnPreviousStep() {
    AddToAnchorsStepViewBase::OnPreviousStep();
    if (m_CandyApple) m_CandyApple->RevealLeaf();
}

void AddStickCandyAppleStepView::WhenDestroyed() {
    AddToAnchorsStepViewBase::WhenDestroyed();
    m_CandyApple = nullptr;
}

}
