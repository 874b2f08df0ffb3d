/*
 * Adds the slush machine to the glass step and keeps the recipe's item count in line with the
 * glass in use. A starting glass is counted when the step starts and uncounted when another is
 * placed, with one flag deciding both.
 */
#include "game/steps/ingredients/SlushAddGlassStepView.h"

#include "engine/core/Strings.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/views/StepItemPositionner.h"

namespace Kelto::Baking {

REGISTER_STEP(SlushAddGlassRecipeStep);
REGISTER_TYPE(SlushAddGlassStepView, AddGlassStepViewBase);

void SlushAddGlassStepView::Describe(Fields<SlushAddGlassStepView>& fields) {
    fields.Optional("slushMachineAnchor", &SlushAddGlassStepView::m_SlushMachineAnchor);
}

void SlushAddGlassStepView::LoadStep() {
    AddGlassStepViewBase::LoadStep();
    m_SlushMachineBowl =
        RecipeManager::Instance()->GetRecipeItem<SlushMachineBowl>(MACHINE_BOWL_ID, BakingEnums::eComponentTypes::BOWL);
    // Without a machine or an anchor the step still runs, just with no machine on show.
    if (m_SlushMachineBowl && m_SlushMachineAnchor)
        RegisterRecipeItem(m_SlushMachineBowl, m_SlushMachineAnchor->GetPosition(),
                           m_SlushMachineAnchor->GetLocalScale(), true, true);
}

void SlushAddGlassStepView::OnItemDisplayStarted() {
    if (m_Glass) m_Glass->DesactivateShadow();
    AddGlassStepViewBase::OnItemDisplayStarted();
}

void SlushAddGlassStepView::OnStepStarted() {
    AddGlassStepViewBase::OnStepStarted();
    if (!m_IsDefaultGlass || !m_Glass) return;
    // The instance's name carries a suffix that the item id lacks: "Glass(Clone)" is counted as
    // "Glass". The result is stored because LoadAndPlaceItem must remove that same name.
    m_DefaultGlassName = Strings::Replace(m_Glass->GetObject().GetName(), "(Clone)", "");
    AddItem(m_DefaultGlassName, 1);
}

void SlushAddGlassStepView::LoadAndPlaceItem(const std::string& itemId, Ref<RecipeItemAnchor> anchor) {
    AddGlassStepViewBase::LoadAndPlaceItem(itemId, anchor);
    if (m_IsDefaultGlass) {
        // Takes back the one unit added in OnStepStarted. Clearing the flag keeps a second change
        // of glass from removing it again.
        RemoveItem(m_DefaultGlassName, 1);
        m_IsDefaultGlass = false;
    }
    if (!m_Glass) return;
    // Runs after the base class has placed the item, so m_Glass is read once that call is done.
    KeepWithRecipe(&m_Glass->GetObject());
    m_Glass->DesactivateShadow();
}

void SlushAddGlassStepView::OnStepFinish() {
    // The machine stays for the pour: it does not slide out with the step's items.
    if (m_SlushMachineBowl && m_ItemPositionner) m_ItemPositionner->UnregisterItem(m_SlushMachineBowl);
    AddGlassStepViewBase::OnStepFinish();
}

}
