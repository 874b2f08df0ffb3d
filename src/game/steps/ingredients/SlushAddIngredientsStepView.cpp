/*
 * Lets the add-ingredients step work on a glass held inside the slush machine. Loading swaps the
 * machine's current slush bowl in as the step's bowl, opening registers the machine in its place,
 * and finishing moves the machine on to its next bowl.
 */
#include "game/steps/ingredients/SlushAddIngredientsStepView.h"

#include "game/items/slush/SlushMachineBowl.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(SlushAddIngredientsStepView, AddIngredientsStepViewBase);

void SlushAddIngredientsStepView::LoadStep() {
    m_MovedToNextGlass = false;
    if (m_RecipeStep) {
        m_SlushMachineBowl = RecipeManager::Instance()->GetRecipeItem<SlushMachineBowl>(
            m_RecipeStep->RecipeStepBowl(""), BakingEnums::eComponentTypes::BOWL);
        if (m_SlushMachineBowl)
            m_Bowl = m_SlushMachineBowl->GetSlushBowl();
        else
            Log::Error("The slush add step {} has no slush machine to add to.", m_RecipeStep->GetStepNickName());
    }
    // The base loads last so that it finds m_Bowl already set to the machine's bowl.
    AddIngredientsStepViewBase::LoadStep();
}

void SlushAddIngredientsStepView::StartOpeningSequence() {
    const Ref<AddIngredientsSceneSetup> setup = CustomSceneSetup();
    if (m_SlushMachineBowl && setup && setup->GetBowlAnchor()) {
        const Ref<SceneObject> anchor = setup->GetBowlAnchor();
        const Vector3 offset = m_SlushMachineBowl->GetContainerOffset();
        // Horizontally the machine takes the anchor's x. With the anchor at y 100 and an offset of
        // 30, it stands at 130 less MACHINE_DROP.
        RegisterRecipeItem(m_SlushMachineBowl, anchor->GetPosition() + Vector3(0, offset.y - MACHINE_DROP, offset.z),
                           anchor->GetLocalScale(), true, setup->GetSlideBowlInOut());
        // The glass rides on the machine.
        m_RegisterBowlAsRecipeItem = false;
    }
    AddIngredientsStepViewBase::StartOpeningSequence();
}

void SlushAddIngredientsStepView::OnStepFinish() {
    AddIngredientsStepViewBase::OnStepFinish();
    // The exchange returns the old flag, so the first finish after a load advances the index and a
    // repeated one does nothing. LoadStep clears the flag again.
    if (m_SlushMachineBowl && !std::exchange(m_MovedToNextGlass, true)) m_SlushMachineBowl->IncrementBowlIndex();
}

void SlushAddIngredientsStepView::WhenDestroyed() {
    AddIngredientsStepViewBase::WhenDestroyed();
    m_SlushMachineBowl = nullptr;
}

}
