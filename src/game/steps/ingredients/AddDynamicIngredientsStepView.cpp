/*
 * Runs the steps in which the child adds ingredients to a bowl, either picked one at a time from a
 * tray or already waiting on the counter. For a tray step, a tap or drop builds the ingredient
 * object and closes the tray; the object's DISPLAYED and HIDDEN notifications then drive the rest,
 * and hiding it either reopens the tray or finishes the step. m_ItemSelected and
 * m_SelectedIngredientObject hold the pick in progress, so a second one is refused until the first
 * is over. The fruit pop view also keeps the recipe totals ahead of the pours, and the counter
 * view aims a hand at an ingredient still waiting. A listener turns the events sent along the way
 * into voice lines.
 */
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"

#include "engine/physics/BoxCollider.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/views/StepItemPositionner.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Kelto::Baking {

REGISTER_TYPE(AddDynamicIngredientsStepViewBase, AddIngredientsStepViewBase);
REGISTER_TYPE(AddDynamicIngredientsStepView, AddDynamicIngredientsStepViewBase);
REGISTER_TYPE(FruitPopAddDynamicIngredientsStepView, AddDynamicIngredientsStepViewBase);
REGISTER_TYPE(DoughvaleAddIngredientStepView, AddIngredientsStepViewBase);
REGISTER_TYPE(AddDynamicIngredientsStepListener, RecipeStepListener);

// Loading and starting

void AddDynamicIngredientsStepViewBase::LoadTray() {
    // Being the tray's listener is what brings its taps, drags and drops to the OnItemTouch
    // methods below; without it no pick would start.
    AddIngredientsStepViewBase::LoadTray();
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

void AddDynamicIngredientsStepViewBase::OnStepStarted() {
    // The objects come from the tray, so an empty counter is where this step begins, not where it ends.
    RecipeStepViewBase::OnStepStarted();
    if (!m_RecipeStep) return;
    // Ingredients already in the list at the start are set up before the tray opens; with none,
    // the tray alone gets the step going.
    if (!m_IngredientObjects.empty()) {
        InitIngredients();
        ResumePrompt();
    }
    ShowTray();
}

void AddDynamicIngredientsStepViewBase::SetupIngredient(Ref<IngredientObject> ingredientObject) {
    ingredientObject->SetIngredientParameters(m_Bowl, std::dynamic_pointer_cast<IAddIngredientsStep>(m_RecipeStep),
                                              true);
    m_IngredientObjects.push_back(ingredientObject);
}

// The count rule

int AddDynamicIngredientsStepViewBase::CountAdded() const {
    // The count comes from the step's own list rather than from m_IngredientObjects, because a
    // used object is erased from that list and destroyed once it is hidden.
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    return step ? static_cast<int>(step->AddedIngredientsForInstruction().size()) : 0;
}

// True only when the count equals the limit, not when it is past it. With an exact number of -1,
// meaning no number is set, a count of 0 or more can never match, so the maximum is never reached.
bool AddDynamicIngredientsStepViewBase::MaxIngredientReached() const {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    if (!step) return false;
    return CountAdded() == (step->UseExactNumberOfIngredients() ? step->NumberToAdd() : step->MaxNumberOfIngredients());
}

bool AddDynamicIngredientsStepViewBase::MayGoOn() const {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    if (!step) return false;
    // A number to reach leaves the range at 0 to 0: the child may go on before the first pick, and otherwise the
    // step ends by itself on the last one.
    if (step->UseExactNumberOfIngredients() && step->NumberToAdd() == -1) return true;
    // Both ends are included: with a range of 2 to 4, one added ingredient keeps the next button
    // away, two to four show it, and a fifth would take it away again.
    const int added = CountAdded();
    return added >= step->MinNumberOfIngredients() && added <= step->MaxNumberOfIngredients();
}

// Decides in OnIngredientHidden whether the tray comes back. With a maximum of 4, three added give
// true and the tray reopens, while four give false and the step may finish. An exact number of -1
// has no end, so the child leaves that step by the next button.
bool AddDynamicIngredientsStepViewBase::WantsMore() const {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    if (!step) return false;
    if (step->UseExactNumberOfIngredients()) return step->NumberToAdd() == -1 || CountAdded() < step->NumberToAdd();
    return CountAdded() < step->MaxNumberOfIngredients();
}

// The tray

void AddDynamicIngredientsStepViewBase::ShowTray() {
    // Worked out again at each opening, since HideTray took the button away and the count may have
    // grown in between.
    if (MayGoOn())
        ShowNextButton();
    else
        HideNextButton();
    if (m_TrayController) m_TrayController->OpenTray();
    ResumePrompt();
}

void AddDynamicIngredientsStepViewBase::HideTray() {
    HideNextButton();
    if (m_TrayController) m_TrayController->CloseTray();
    PausePrompt();
}

// Hands over the whole list gathered so far, not just the latest pick, so slots emptied by earlier
// picks are named again each time.
void AddDynamicIngredientsStepViewBase::UpdateHiddenScrollDataItems() {
    if (m_TrayController)
        m_TrayController->HideItems(m_HiddenItems);
    else
        Log::Error("InGameScrollData is null.");
}

// The plain screen's hand

void AddDynamicIngredientsStepView::Describe(Fields<AddDynamicIngredientsStepView>& fields) {
    fields.Optional("trayHint", &AddDynamicIngredientsStepView::m_TrayHint);
}

void AddDynamicIngredientsStepView::ShowTray() {
    AddDynamicIngredientsStepViewBase::ShowTray();
    // The next button may already show before the first pick; the hand shows what the tray is for all the same.
    if (!m_TrayHint || !WantsMore()) return;
    // The hint gets the aiming method as its path source and is also aimed once directly, so that
    // it has a path before the animation starts.
    m_TrayHint->SetPathSource({this, &AddDynamicIngredientsStepView::AimTrayHint});
    AimTrayHint();
    m_TrayHint->StartAnimation();
}

void AddDynamicIngredientsStepView::HideTray() {
    AddDynamicIngredientsStepViewBase::HideTray();
    if (m_TrayHint) m_TrayHint->StopAnimation();
}

// Once the child drags an item the hand has made its point; the next ShowTray brings it back if
// more is wanted.
void AddDynamicIngredientsStepView::OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) {
    AddDynamicIngredientsStepViewBase::OnItemTouchDrag(container);
    if (m_TrayHint) m_TrayHint->StopAnimation();
}

void AddDynamicIngredientsStepView::AimTrayHint() {
    // Aimed again at each showing, as the tray slides in after the step has started.
    const Ref<BakingTrayDataController> data = m_TrayController ? m_TrayController->GetTrayDataController() : nullptr;
    const Ref<UI::Scrollers::ScrollItemController> scroller = data ? data->GetScrollItemController() : nullptr;
    // A scroller can only have been found through a tray controller and its data, so passing this
    // check also means that both can be dereferenced below.
    if (!m_TrayHint || !scroller || !m_Bowl) return;
    const std::optional<Vector3> item = GetPictureNearestTrayMiddle(*data, m_TrayController->GetObject());
    if (!item) return;
    Vector3 start = *item;
    Vector3 end = GetHintDropPoint();
    // Both ends take the hint's own depth, so the hand moves in its plane whatever the depths of
    // the tray and the bowl. The point between them is copied from start after this, and so shares
    // that depth.
    start.z = end.z = m_TrayHint->GetObject().GetPosition().z;
    Vector3 out = start;
    out.y += PULL_OUT_OF_TRAY;
    // The path has two legs: straight up out of the tray by PULL_OUT_OF_TRAY, then across to the
    // drop point.
    m_TrayHint->SetDraggingPositions(start, {out, end});
}

void AddDynamicIngredientsStepView::WhenDestroyed() {
    AddDynamicIngredientsStepViewBase::WhenDestroyed();
    m_TrayHint = nullptr;
}

// Picking

void AddDynamicIngredientsStepViewBase::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) { Pick(container); }

void AddDynamicIngredientsStepViewBase::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) {
    // Read before Pick, because a successful Pick sets m_ItemSelected and the test would then come
    // out false.
    const bool overBowl = container && !m_ItemSelected && IsOverBowl(container->GetObject().GetPosition());
    Pick(container);
    // Kept only when the pick produced an object. OnNotify uses the flag at DISPLAYED, so an item
    // dropped over the bowl goes in without a second gesture.
    if (m_ItemSelected && m_SelectedIngredientObject) m_PutInOnceShown = overBowl;
}

bool AddDynamicIngredientsStepViewBase::IsOverBowl(const Vector3& point) const {
    const Ref<BoxCollider> zone = m_Bowl ? m_Bowl->GetDraggingZone() : nullptr;
    if (!zone) return false;
    const Bounds bounds = zone->GetBounds();
    // The point borrows the zone's own depth, so only x and y decide. An item at depth -5 over a
    // zone centred at depth 10 is tested at depth 10 and counts as over the bowl.
    return bounds.Contains({point.x, point.y, bounds.Center.z});
}

bool AddDynamicIngredientsStepViewBase::EmptiesSlotWhileCarried() const {
    return GetStep() && GetStep()->GetRemoveUsedFromScrollData();
}

// Pick adds an id to the list before the tray is told to hide it, so this can already be true
// while the tray still has the item.
bool AddDynamicIngredientsStepViewBase::KeepsOutOfTray(const std::string& itemId) const {
    return EmptiesSlotWhileCarried() && std::ranges::find(m_HiddenItems, itemId) != m_HiddenItems.end();
}

void AddDynamicIngredientsStepViewBase::Pick(Ref<UI::Scrollers::ItemContainer> container) {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    // One pick at a time: m_ItemSelected stays set from here until the object is hidden and more
    // is wanted. After the last ingredient it is not cleared, so late touches on the tray do
    // nothing.
    if (!container || !step || m_ItemSelected || container->ItemID.empty()) return;
    // A refused item only sends the event. No state has changed yet, so the child can pick again
    // at once.
    if (!SatisfiesFirstTimeUserExperienceSpecialOrderRequest(container->ItemID)) {
        SendEvent(ADD_ITEM_DENIED_EVENT_NAME);
        return;
    }
    // Set before GenerateIngredient, which clears it again when no object could be loaded. Set
    // afterwards, it would undo that and block further picks.
    m_ItemSelected = true;
    GenerateIngredient(
        RecipeIngredient(container->ItemID, fmt::format("{}", step->IngredientQuantity()), step->IngredientType()));
    // Has to follow GenerateIngredient, which closes the tray and thereby pauses the prompt; the
    // other way round, the prompt would stay paused while the picked ingredient waits.
    ResumePrompt();
    // An id is listed once, however often the same ingredient is picked.
    if (step->GetRemoveUsedFromScrollData() &&
        std::ranges::find(m_HiddenItems, container->ItemID) == m_HiddenItems.end())
        m_HiddenItems.push_back(container->ItemID);
}

void AddDynamicIngredientsStepViewBase::GenerateIngredient(RecipeIngredient recipeIngredient) {
    const Ref<IngredientObject> ingredient = LoadIngredients(recipeIngredient);
    if (!ingredient) {
        // Nothing came of the pick: the tray stays for another.
        m_ItemSelected = false;
        return;
    }
    // Stored before OnItemGeneration, which reads the member, and before observing starts, as
    // OnNotify compares each state change against it.
    m_SelectedIngredientObject = ingredient;
    // Inactive while it is being brought on; OnIngredientDisplayed makes it active.
    ingredient->SetIsActive(false);
    ingredient->RegisterObserver(this);
    OnItemGeneration();
}

// Puts the new object in its place and closes the tray behind it. Only the first ingredient anchor
// is used, as there is one object at a time. An object that moves to the bowl by itself is kept
// inactive and reports back through OnIngredientAnimationOver.
void AddDynamicIngredientsStepViewBase::OnItemGeneration() {
    const Ref<IngredientObject> selected = m_SelectedIngredientObject;
    if (const Ref<AddIngredientsSceneSetup> setup = CustomSceneSetup();
        setup && !setup->GetIngredientAnchors().empty() && setup->GetIngredientAnchors().front()) {
        const Ref<SceneObject> anchor = setup->GetIngredientAnchors().front();
        RegisterRecipeItem(selected, anchor->GetPosition(), anchor->GetLocalScale(), !m_DisplayIngredientOnRight, true);
    }
    if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(selected);
    if (selected->GetMoveToAnchorOnStart() && m_Bowl) {
        selected->SetIsActive(false);
        selected->MoveToAnchorPosition(m_Bowl->GetAddIngredientAnchor());
        selected->m_OnAnimationOver = {this, &AddDynamicIngredientsStepViewBase::OnIngredientAnimationOver};
        InactivityManager::Instance()->StopAllInactivityObjects();
    }
    HideTray();
    AddItem(selected->GetItemID(), 1);
    SendEvent(EVENT_INGREDIENT_SELECTED, selected->GetIngredientType());
}

// The picked object

void AddDynamicIngredientsStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    AddIngredientsStepViewBase::OnNotify(subject, args);
    const Ref<IngredientObject> ingredient = subject.As<IngredientObject>();
    if (!ingredient) return;
    // State changes count only for the current pick; those of other ingredients are passed over.
    if (const auto* state = std::any_cast<RecipeItem::eItemState>(&args);
        state && ingredient == m_SelectedIngredientObject) {
        if (*state == RecipeItem::eItemState::DISPLAYED) {
            // The drop flag is read and cleared in one go, so a later DISPLAYED does not put the
            // object in twice. The selection is compared again because the handling just called
            // may have changed it.
            OnIngredientDisplayed();
            // After the screen's own handling, which may start a hand that the carry then stops.
            if (std::exchange(m_PutInOnceShown, false) && ingredient == m_SelectedIngredientObject)
                ingredient->PutIntoContainer();
        }
        if (*state == RecipeItem::eItemState::HIDDEN) OnIngredientHidden();
        return;
    }
    if (const auto* action = std::any_cast<TappableIngredientObject::eTappableIngredientAction>(&args);
        action && *action == TappableIngredientObject::eTappableIngredientAction::Tapped) {
        SendEvent(EVENT_INGREDIENT_TAPPED, ingredient);
        PausePrompt();
    }
}

void AddDynamicIngredientsStepViewBase::OnIngredientDisplayed() {
    SendEvent(EVENT_ON_ITEM_CHOSEN, m_SelectedIngredientObject);
    InactivityManager* idle = InactivityManager::Instance();
    idle->AddInactivityObject(&m_SelectedIngredientObject->GetObject());
    idle->StartInactivityObject();
    m_SelectedIngredientObject->SetIsActive(true);
    // Pick filled the list, but the tray learns of it only now, after it was told to close and
    // with the object already on the screen.
    UpdateHiddenScrollDataItems();
}

// Ends the object's own trip to the bowl. It only hides the object; the step moves on when HIDDEN
// comes back through OnNotify.
void AddDynamicIngredientsStepViewBase::OnIngredientAnimationOver(Ref<IngredientObject> ingredientObject) {
    InactivityManager::Instance()->RemoveInactivityObject(&ingredientObject->GetObject());
    if (m_ItemPositionner) m_ItemPositionner->HideSingleItem(ingredientObject);
}

void AddDynamicIngredientsStepViewBase::UnloadSelectedItem() {
    // The local reference keeps the object alive through the teardown, while the member is cleared
    // first so that a notification sent meanwhile no longer passes for the current pick. Observer,
    // positioner and list let go of it before it is destroyed, so none of them is left holding a
    // dead object.
    const Ref<IngredientObject> selected = m_SelectedIngredientObject;
    m_SelectedIngredientObject = nullptr;
    m_PutInOnceShown = false;
    if (!selected) return;
    selected->UnregisterObserver(this);
    if (m_ItemPositionner) m_ItemPositionner->UnregisterItem(selected);
    std::erase(m_IngredientObjects, selected);
    selected->GetObject().Destroy();
}

void AddDynamicIngredientsStepViewBase::OnIngredientHidden() {
    UnloadSelectedItem();
    // Asked after the object is gone. Clearing m_ItemSelected before the tray opens is what lets
    // the next pick through.
    if (WantsMore()) {
        m_ItemSelected = false;
        ShowTray();
        return;
    }
    // A child going back with the count not at its limit must not have the step reported as
    // finished.
    if (m_StepState == eStepState::GOING_TO_PREVIOUS && !MaxIngredientReached()) return;
    OnStepFinish();
}

void AddDynamicIngredientsStepViewBase::WhenDestroyed() {
    AddIngredientsStepViewBase::WhenDestroyed();
    m_SelectedIngredientObject = nullptr;
    m_HiddenItems.clear();
}

// The fruit pops' layered juices

int FruitPopAddDynamicIngredientsStepView::JuicesToPour() const {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    if (!step) return 0;
    // An open number of -1 becomes 0, which OnPourStarted takes as nothing to reserve.
    return std::max(0, step->UseExactNumberOfIngredients() ? step->NumberToAdd() : step->MaxNumberOfIngredients());
}

void FruitPopAddDynamicIngredientsStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // The room is made before the pour reaches the mould, so that the first drops are measured against it.
    if (const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
        event && *event == IngredientObject::eIngredientObjectEvent::POUR_INGREDIENT_START)
        if (const Ref<IngredientObject> ingredient = subject.As<IngredientObject>()) OnPourStarted(ingredient);
    AddDynamicIngredientsStepViewBase::OnNotify(subject, args);
}

// Holds room in the recipe totals for juices still to come, so the layers are measured against the
// full mould from the first drop. With 3 juices of quantity 2, the first pour reserves (3 - 1) * 2
// = 4, the second lowers that to 2 and the third to 0. Each pour adds its own 2, so the total
// stays at 6 throughout.
void FruitPopAddDynamicIngredientsStepView::OnPourStarted(Ref<IngredientObject> ingredient) {
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    // A pour that pauses and resumes starts again: each pick counts once.
    if (!step || ingredient != m_SelectedIngredientObject || m_SelectionPoured) return;
    m_SelectionPoured = true;
    // Recorded even when nothing is reserved, because Reset needs the list to take each poured
    // quantity off again.
    m_PouredKeys.push_back(ingredient->GetIngredientType());
    const int toPour = JuicesToPour();
    if (toPour == 0) return;
    const float wanted =
        static_cast<float>(std::max(0, toPour - static_cast<int>(m_PouredKeys.size()))) * step->IngredientQuantity();
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    // The reserve stays under the first juice's key for the whole step. Later pours take their
    // difference off that same key; with a changing key they would take from a juice that never
    // received it.
    if (m_ReserveKey.empty()) m_ReserveKey = ingredient->GetIngredientType();
    if (wanted > m_Reserved)
        manager->AddIngredientToRecipe(m_ReserveKey, wanted - m_Reserved, step->IngredientType());
    else if (wanted < m_Reserved)
        manager->RemoveIngredientFromRecipe(m_ReserveKey, m_Reserved - wanted);
    m_Reserved = wanted;
}

void FruitPopAddDynamicIngredientsStepView::OnItemGeneration() {
    // Each new pick may count one pour of its own, however often that pour pauses.
    m_SelectionPoured = false;
    AddDynamicIngredientsStepViewBase::OnItemGeneration();
}

void FruitPopAddDynamicIngredientsStepView::OnIngredientDisplayed() {
    AddDynamicIngredientsStepViewBase::OnIngredientDisplayed();
    ShowIngredientHint();
}

void FruitPopAddDynamicIngredientsStepView::ReleaseReserve() {
    // The manager may already be gone when the view is destroyed, hence the check. As the amount
    // is zeroed afterwards, a second call, such as Reset followed by WhenDestroyed, takes nothing
    // off twice.
    if (m_Reserved > 0 && !m_ReserveKey.empty() && !RecipeManager::IsInstanceNull())
        RecipeManager::Instance()->RemoveIngredientFromRecipe(m_ReserveKey, m_Reserved);
    m_Reserved = 0;
    m_ReserveKey.clear();
    m_PouredKeys.clear();
    m_SelectionPoured = false;
}

void FruitPopAddDynamicIngredientsStepView::Reset() {
    // Each juice put its quantity in the totals as its pour began; undoing the step takes it off again, or a step
    // played twice would measure its layers against both plays.
    const Ref<AddDynamicIngredientsRecipeStep> step = GetStep();
    // Must run before ReleaseReserve, which empties the list of keys. A juice poured twice is in
    // the list twice and is taken off twice.
    if (step && !RecipeManager::IsInstanceNull())
        for (const std::string& key : m_PouredKeys)
            RecipeManager::Instance()->RemoveIngredientFromRecipe(key, step->IngredientQuantity());
    AddDynamicIngredientsStepViewBase::Reset();
    ReleaseReserve();
}

void FruitPopAddDynamicIngredientsStepView::WhenDestroyed() {
    AddDynamicIngredientsStepViewBase::WhenDestroyed();
    // What was poured keeps its own totals; room for juices never poured goes.
    ReleaseReserve();
}

// The game's own add step

void DoughvaleAddIngredientStepView::Describe(Fields<DoughvaleAddIngredientStepView>& fields) {
    fields.Optional("dragHint", &DoughvaleAddIngredientStepView::m_DragHint);
}

Ref<DoughvaleAddIngredientSceneSetup> DoughvaleAddIngredientStepView::CustomDoughvaleSceneSetup() const {
    return GetSceneSetup().As<DoughvaleAddIngredientSceneSetup>();
}

void DoughvaleAddIngredientStepView::OnViewLoaded(const FlowParameters& parameters) {
    AddIngredientsStepViewBase::OnViewLoaded(parameters);
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    // Compares the step objects themselves, not their contents, so a later add step with the same
    // ingredients does not initialize the heat again.
    const bool isFirstStep =
        recipe && !recipe->GetRecipeSteps().empty() && recipe->GetRecipeSteps().front().get() == m_RecipeStep.get();
    if (const Ref<DoughvaleAddIngredientSceneSetup> setup = CustomDoughvaleSceneSetup(); setup && isFirstStep)
        setup->InitializeHeat();
}

void DoughvaleAddIngredientStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    AddIngredientsStepViewBase::OnNotify(subject, args);
    const Ref<DoughvaleAddIngredientSceneSetup> setup = CustomDoughvaleSceneSetup();
    if (!setup) return;
    // The argument holds one type at a time and any_cast gives null for the others, so at most one
    // kind of check here applies to a notification.
    if (const auto* positioned = std::any_cast<StepItemPositionner::eEvents>(&args);
        positioned && *positioned == StepItemPositionner::eEvents::ItemsDisplayed)
        setup->UpdateHeatState();
    if (const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
        event && m_DragHint && subject.As<IngredientObject>() &&
        (*event == IngredientObject::eIngredientObjectEvent::DRAG_BEGAN ||
         *event == IngredientObject::eIngredientObjectEvent::DRAG_SUCCESSFUL))
        m_DragHint->StopAnimation();
    // Back on the counter, or one added while others still wait: the hand shows the next one, unless one waits over
    // the bowl to be tipped, whose own hand shows what to do.
    if (const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
        event && m_DragHint && subject.As<IngredientObject>() && !AllIngredientsAdded() && !IsOneOverTheBowl() &&
        (*event == IngredientObject::eIngredientObjectEvent::BACK_TO_IDLE ||
         *event == IngredientObject::eIngredientObjectEvent::SEQUENCE_FINISHED))
        StartHandHint();
}

bool DoughvaleAddIngredientStepView::IsOneOverTheBowl() const {
    using enum IngredientObject::eIngredientObjectState;
    // Both the way to the bowl and the adding itself count as being over it. Empty entries are
    // skipped.
    return std::ranges::any_of(m_IngredientObjects, [](const Ref<IngredientObject>& ingredient) {
        if (!ingredient) return false;
        const auto& state = ingredient->GetCurrentState();
        return state == MOVE_TO_CONTAINER_ANCHOR || state == ADD_INGREDIENTS;
    });
}

void DoughvaleAddIngredientStepView::OnStepStarted() {
    AddIngredientsStepViewBase::OnStepStarted();
    StartHandHint();
}

void DoughvaleAddIngredientStepView::OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) {
    AddIngredientsStepViewBase::OnSpecialOrderHintHidden(specialOrderItemObj);
    // Tries the hand again once the special order's hint has gone, with the start worked out
    // afresh.
    StartHandHint();
}

void DoughvaleAddIngredientStepView::StartHandHint() {
    if (!m_DragHint || !CustomDoughvaleSceneSetup() || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    m_DragHint->SetPathSource({this, &DoughvaleAddIngredientStepView::AimHandHint});
    AimHandHint();
    m_DragHint->StartAnimation();
}

void DoughvaleAddIngredientStepView::AimHandHint() {
    const Ref<DoughvaleAddIngredientSceneSetup> setup = CustomDoughvaleSceneSetup();
    if (!m_DragHint || !setup || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    // The hand takes an ingredient that still waits on the counter, where a finger takes it, rather than the bare
    // counter between them, so that doing as it shows adds one.
    Vector3 start = setup->GetIngredientHintPosition();
    // Takes the first in list order that is idle and has something to touch; the second condition
    // is what allows its touchable to be dereferenced below. With none waiting, the scene's hint
    // position remains the start.
    const auto waiting = std::ranges::find_if(m_IngredientObjects, [](const Ref<IngredientObject>& ingredient) {
        return ingredient->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE &&
               ingredient->GetTouchableObject();
    });
    if (waiting != m_IngredientObjects.end()) start = GetTouchPoint((*waiting)->GetTouchableObject()->GetObject());
    // The hand carries the picture of the one it starts from.
    m_HintedIngredient = waiting != m_IngredientObjects.end() ? *waiting : nullptr;
    // The general drop point serves unless the hinted ingredient has a waiting place of its own.
    // Then the grip offset is added: with the touchable at (2, 1), the finger at (2, 1.5) and the
    // place at (5, 3), the hand ends at (5, 3.5), which leaves the ingredient itself at (5, 3).
    Vector3 end = GetHintDropPoint();
    // Held where a finger takes it, it is set down where it waits once let go.
    if (m_HintedIngredient)
        if (const std::optional<Vector3> waits = FindHintWaitingPlace(*m_HintedIngredient))
            end = *waits + start - m_HintedIngredient->GetTouchableObject()->GetObject().GetPosition();
    start.z = end.z = m_DragHint->GetObject().GetPosition().z;
    m_DragHint->SetDraggingPositions(start, {end});
}

void DoughvaleAddIngredientStepView::WhenDestroyed() {
    AddIngredientsStepViewBase::WhenDestroyed();
    m_DragHint = nullptr;
}

// The listener

namespace {

// One ingredient's spoken name. IsPlural chooses which group of follow-up lines fits it
// grammatically.
struct NamedCue {
    const char* Name;
    const char* Path;
    bool IsPlural;
};

constexpr NamedCue NAMED_CUES[] = {
    {"Chia", "Ingredients/QDVKS_Ingredients_Chiaseeds", true},
    {"Flax", "Ingredients/QDVKS_Ingredients_Flaxseeds", true},
    {"PeanutButter", "Ingredients/QDVKS_Ingredients_Peanutbutter", false},
    {"DarkChocolate", "Ingredients/QDVKS_Ingredients_Darkchocolate", true},
    {"WhiteChocolate", "Ingredients/QDVKS_Ingredients_Whitechocolat", true},
    {"Spinach", "Ingredients/QDVKS_Ingredients_Babyspinach", true},
    {"Hazelnut", "Ingredients/QDVKS_Ingredients_Hazelnuts", true},
    {"Honey", "Ingredients/QDVKS_Ingredients_Honey", false},
    {"MilkChocolate", "Ingredients/QDVKS_Ingredients_Milkchocolate", true},
};

BakingVOController::sVOInfo PickedCue(std::string path) {
    return {std::move(path), "", false, false, 0, AddDynamicIngredientsStepListener::DELAY_TO_NEXT_VO};
}

std::vector<BakingVOController::sVOInfo> NumberedCues(const char* stem, int count) {
    std::vector<BakingVOController::sVOInfo> cues;
    // Cue numbers start at 1 and include the count: the stem "plural" with a count of 3 gives
    // names ending in plural_1, plural_2 and plural_3.
    for (int index = 1; index <= count; ++index)
        cues.push_back(PickedCue(fmt::format("Ingredients/QDVKS_Ingredients_info_{}_{}", stem, index)));
    return cues;
}

}

void AddDynamicIngredientsStepListener::WhenCreated() {
    RecipeStepListener::WhenCreated();
    m_GenericVOs = NumberedCues("generic", GENERIC_VO_COUNT);
    m_SingularVOs = NumberedCues("singular", SINGULAR_VO_COUNT);
    m_PluralVOs = NumberedCues("plural", PLURAL_VO_COUNT);
}

void AddDynamicIngredientsStepListener::WhenDestroyed() {
    m_GenericVOs.clear();
    m_SingularVOs.clear();
    m_PluralVOs.clear();
    RecipeStepListener::WhenDestroyed();
}

std::pair<std::string, bool> AddDynamicIngredientsStepListener::NameCueOf(const std::string& ingredientName) {
    // Names must match exactly, case included. One that is not in the table is treated as
    // singular.
    for (const NamedCue& cue : NAMED_CUES)
        if (ingredientName == cue.Name) return {cue.Path, cue.IsPlural};
    return {"", false};
}

std::vector<BakingVOController::sVOInfo>
AddDynamicIngredientsStepListener::CuesFor(const std::string& ingredientName) const {
    const auto [path, isPlural] = NameCueOf(ingredientName);
    // The name cue goes in whatever the language, so the list has at least one entry and the
    // random pick always has something to choose from. English adds the ingredient's info line,
    // the generic lines and one of the two grammatical groups.
    std::vector<BakingVOController::sVOInfo> cues{PickedCue(path)};
    const auto localization = CoreServices::Get<ILocalizationService>();
    if (localization && localization->GetLocale() && localization->GetLocale()->GetID() == "en") {
        cues.push_back(PickedCue(path + INFO_SUFFIX));
        cues.insert(cues.end(), m_GenericVOs.begin(), m_GenericVOs.end());
        const auto& group = isPlural ? m_PluralVOs : m_SingularVOs;
        cues.insert(cues.end(), group.begin(), group.end());
    }
    return cues;
}

void AddDynamicIngredientsStepListener::OnRecipeStepEvent(Ref<RecipeStepViewBase> stepView, Ref<RecipeStep> recipeStep,
                                                          const std::string& eventName, const std::any& parameter) {
    RecipeStepListener::OnRecipeStepEvent(stepView, recipeStep, eventName, parameter);
    if (!stepView) return;
    if (eventName == AddDynamicIngredientsStepViewBase::EVENT_ON_ITEM_CHOSEN) {
        // Said for the first chosen ingredient only; the flag is not cleared here, so later picks
        // pass in silence. The tilt line below works the same way.
        if (!m_OnItemChosen) stepView->PlayCustomVO(MOVE_TO_BLENDER);
        m_OnItemChosen = true;
    } else if (eventName == AddIngredientsStepViewBase::EVENT_ON_INGREDIENT_READY_TO_POUR) {
        const auto* ingredient = std::any_cast<Ref<IngredientObject>>(&parameter);
        if (ingredient && ingredient->As<TiltableIngredientObject>() && !m_OnItemTilted) {
            stepView->PlayCustomVO(TILT);
            m_OnItemTilted = true;
        }
    } else if (eventName == AddDynamicIngredientsStepViewBase::EVENT_INGREDIENT_SELECTED) {
        // The view sends the ingredient type with this event. any_cast needs the exact type, so a
        // payload other than std::string would give null here and be handled as an empty name.
        const auto* name = std::any_cast<std::string>(&parameter);
        const std::vector<BakingVOController::sVOInfo> cues = CuesFor(name ? *name : std::string());
        if (!BakingVOController::IsInstanceNull())
            BakingVOController::Instance()->PlayVO(cues[Random::Range(0, static_cast<int>(cues.size()))]);
    }
}

}
