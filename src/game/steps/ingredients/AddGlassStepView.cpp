/*
 * Keeps one glass in the recipe under a single fixed name while the child swaps it for others from
 * the tray. The view looks the glass up when it loads, puts it on the first anchor when the step
 * starts, and files each newly registered glass under that same name. Glasses are parented to the
 * recipe manager's object and the anchor merely positions them, so they do not depend on the
 * step's scene.
 */
#include "game/steps/ingredients/AddGlassStepView.h"

#include "game/items/bowls/Bowl.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

REGISTER_STEP(AddGlassRecipeStep);
REGISTER_TYPE(SlushItemAnchor, RecipeItemAnchor);
REGISTER_TYPE(SlushGlassScrollDataItem, DoughvaleScrollDataItem);
REGISTER_TYPE(AddGlassStepViewBase, AddToAnchorsStepViewBase);
REGISTER_TYPE(AddGlassStepView, AddGlassStepViewBase);

void AddGlassRecipeStep::LoadStep(const XmlNode& element) {
    AddToAnchorsRecipeStep::LoadStep(element);
    // Set after the base load, so that it replaces any selection made there.
    m_SelectedItem = STARTING_GLASS_ID;
}

// Copies the anchor's local values and leaves the item's parent alone, so the values are read in
// the frame of the item's own parent.
void SlushItemAnchor::PlaceItem(Ref<SceneObject> item) {
    if (!item) return;
    const SceneObject& anchor = GetObject();
    item->SetLocalPosition(anchor.GetLocalPosition());
    item->SetLocalEulerAngles(anchor.GetLocalEulerAngles());
    item->SetLocalScale(anchor.GetLocalScale());
}

void AddGlassStepViewBase::Describe(Fields<AddGlassStepViewBase>& /*fields*/) {}

Ref<AddGlassSceneSetup> AddGlassStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<AddGlassSceneSetup>();
}

void AddGlassStepViewBase::KeepWithRecipe(const Ref<SceneObject>& object) {
    // Without a manager the object simply keeps the parent it has.
    if (object && !RecipeManager::IsInstanceNull()) object->SetParent(&RecipeManager::Instance()->GetObject());
}

void AddGlassStepViewBase::RegisterGlass() {
    const Ref<AddGlassSceneSetup> setup = CustomSceneSetup();
    if (!m_Glass || !setup || !setup->GetBowlAnchor()) return;
    const Ref<SceneObject> anchor = setup->GetBowlAnchor();
    // The place is given in world space, the scale in the anchor's local one.
    RegisterRecipeItem(m_Glass, anchor->GetPosition(), anchor->GetLocalScale(), true, true);
}

void AddGlassStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    AddToAnchorsStepViewBase::OnStepViewLoaded(parameters);
    FindAnchors();
    const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
    const auto glass = bowls.find(GLASS_RECIPE_MANAGER_ID);
    // Without an entry the glass stays null, which the methods below test for before they use it.
    m_Glass = glass == bowls.end() ? nullptr : glass->second.As<Bowl>();
    if (!m_Glass) Log::Error("The recipe has no glass {} to serve in", GLASS_RECIPE_MANAGER_ID);
    RegisterGlass();
}

void AddGlassStepViewBase::LoadTray() {
    AddToAnchorsStepViewBase::LoadTray();
    if (m_TrayController && GetStep()) m_TrayController->HighlightItem(GetStep()->SelectedItem());
}

void AddGlassStepViewBase::OnStepStarted() {
    AddToAnchorsStepViewBase::OnStepStarted();
    ShowNextButton();
    // The anchor takes the glass under its recipe name first; only then is the selected tray id
    // reported as set.
    if (m_Glass && !m_Anchors.empty() && m_Anchors.front())
        m_Anchors.front()->SetItem(GLASS_RECIPE_MANAGER_ID, &m_Glass->GetObject());
    if (const Ref<AddToAnchorsRecipeStep> step = GetStep()) OnItemSetToAnchor(step->SelectedItem());
}

// Ignores the tray's id. The glass member has to be set before RegisterGlass, which reads it; an
// item without a Bowl changes nothing.
void AddGlassStepViewBase::RegisterToRecipeManager(const std::string& /*id*/, Ref<SceneObject> item) {
    const Ref<Bowl> glass = item ? item->GetComponent<Bowl>() : nullptr;
    if (!glass) return;
    RecipeManager::Instance()->RegisterRecipeItem(GLASS_RECIPE_MANAGER_ID, glass);
    m_Glass = glass;
    m_Glass->SetItemID(GLASS_RECIPE_MANAGER_ID);
    KeepWithRecipe(item);
    RegisterGlass();
}

void AddGlassStepViewBase::UnregisterToRecipeManager(const std::string& /*id*/, Ref<SceneObject> item) {
    const Ref<Bowl> glass = item ? item->GetComponent<Bowl>() : nullptr;
    // The recipe's entry goes even when the item carries no Bowl.
    RecipeManager::Instance()->GetBowlsInRecipe().erase(GLASS_RECIPE_MANAGER_ID);
    if (glass) UnregisterRecipeItem(glass);
}

void AddGlassStepViewBase::Reset() {
    AddToAnchorsStepViewBase::Reset();
    if (m_Glass) KeepWithRecipe(&m_Glass->GetObject());
}

void AddGlassStepViewBase::OnStepChanged() {
    AddToAnchorsStepViewBase::OnStepChanged();
    for (const Ref<RecipeItemAnchor>& anchor : m_Anchors)
        if (anchor && anchor->GetItem()) KeepWithRecipe(anchor->GetItem());
}

}
