/*
 * Runs the step in which paper cups go from the counter into the places of a cupcake tray, held
 * here as the bowl. A cup gets there by being dragged, by a design being dropped from the item
 * tray, or by itself at the start. Each of these ways arms the cup's animation callback, which
 * leads to OnIngredientAnimationOver, where finished cups are counted and the last one ends the
 * step. Prompts, idle animations and the hint hand pause while a cup is handled and come back as
 * cups settle. Loading has to find the bowl first, since the hint and the parenting of the cups
 * depend on it.
 */
#include "game/steps/ingredients/AddPaperCupsStepView.h"

#include "engine/physics/Collider.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

REGISTER_STEP(AddPaperCupRecipeStep);
REGISTER_TYPE(AddPaperCupsStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(AddPaperCupsStepView, AddPaperCupsStepViewBase);

// All three are optional, so a scene may leave any of them out; the methods below check for null
// before using them.
void AddPaperCupsStepViewBase::Describe(Fields<AddPaperCupsStepViewBase>& fields) {
    fields.Optional("bowlAnchor", &AddPaperCupsStepViewBase::m_BowlAnchor);
    fields.Optional("paperCupsObjects", &AddPaperCupsStepViewBase::m_PaperCupsObjects);
    fields.Optional("cupHint", &AddPaperCupsStepViewBase::m_CupHint);
}

// Loading

void AddPaperCupsStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    // A bowl already held is kept; the recipe is asked only when there is none.
    if (!m_Bowl)
        m_Bowl =
            manager->GetRecipeItem<CupcakesBowl>(m_RecipeStep->RecipeStepBowl(""), BakingEnums::eComponentTypes::BOWL);
    // Without a bowl that belongs to this recipe, loading stops here, and the cups are neither
    // reparented nor observed by this method.
    if (!m_Bowl || !manager->GetBowlsInRecipe().contains(m_Bowl->GetItemID())) return;
    // Cups left in the tray by an earlier visit give way to the counter's.
    m_Bowl->RemovePaperCups();
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects) {
        if (!cup) continue;
        // The world pose is kept so that the change of parent doesn't shift the cup:
        // StartOpeningSequence later reads its position as the place to register.
        cup->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
        cup->SetIsActive(false);
        cup->RegisterObserver(this);
        if (const Ref<BakingTouchableObject> touchable = cup->GetTouchableObject()) touchable->SetIsDraggable(true);
    }
}

void AddPaperCupsStepViewBase::LoadTray() {
    RecipeStepViewBase::LoadTray();
    // Makes this view the receiver of the item tray's taps and drops, handled in OnItemTouchTap
    // and OnItemTouchDrop.
    if (m_TrayController) m_TrayController->SetTrayListener(this);
}

// Opening and starting

void AddPaperCupsStepViewBase::StartOpeningSequence() {
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects)
        if (cup)
            RegisterRecipeItem(cup, cup->GetObject().GetPosition(), cup->GetObject().GetLocalScale(), false, false);
    if (m_Bowl && m_BowlAnchor)
        RegisterRecipeItem(m_Bowl, m_BowlAnchor->GetPosition(), m_BowlAnchor->GetLocalScale(), true, false);
    RecipeStepViewBase::StartOpeningSequence();
}

// The list is cleared before it is filled, so repeated calls don't enter a cup twice. Cups taken
// out as they were placed are entered again.
void AddPaperCupsStepViewBase::RebuildIdlePrompts() {
    InactivityManager* idle = InactivityManager::Instance();
    idle->ClearList();
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects)
        if (cup) idle->AddInactivityObject(&cup->GetObject());
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(ADDING);
}

void AddPaperCupsStepViewBase::OnDisplayCompleted() {
    RebuildIdlePrompts();
    RecipeStepViewBase::OnDisplayCompleted();
}

void AddPaperCupsStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    // The cups are switched on here before ShowCupHint runs, because the hint passes over inactive
    // ones.
    InitPaperCups();
    if (m_TrayController) m_TrayController->OpenTray();
    ResumePrompt();
    ShowCupHint();
}

void AddPaperCupsStepViewBase::InitPaperCups() {
    InactivityManager* idle = InactivityManager::Instance();
    idle->StartInactivityObject();
    SetPaperCupsActive(true);
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects) {
        // Cups marked to move on start are switched off again and travel to the bowl by
        // themselves. Their arrival is counted like that of a dragged cup.
        if (!cup || !cup->GetMoveToAnchorOnStart() || !m_Bowl) continue;
        cup->SetIsActive(false);
        cup->MoveToAnchorPosition(m_Bowl->GetAddIngredientAnchor());
        cup->m_OnAnimationOver = {this, &AddPaperCupsStepViewBase::OnIngredientAnimationOver};
        // One travelling cup is enough to silence the idle animations started above;
        // OnIngredientAnimationOver starts them again if cups remain.
        idle->StopAllInactivityObjects();
    }
}

void AddPaperCupsStepViewBase::SetPaperCupsActive(bool isActive) {
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects)
        if (cup) cup->SetIsActive(isActive);
}

// Play

void AddPaperCupsStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    const Ref<PaperCupIngredientObject> cup = subject.As<PaperCupIngredientObject>();
    const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
    // The pointer form of any_cast gives null for another type instead of throwing, so notices
    // from other subjects or with other arguments end here, after the base has seen them.
    if (!cup || !event) return;
    using enum IngredientObject::eIngredientObjectEvent;
    switch (*event) {
    case DRAG_BEGAN:
        HideCupHint();
        PausePrompt();
        // The callback is armed while the cup is under way and cleared once it is back or
        // finished, so an animation ending on a waiting cup doesn't count it as placed.
        cup->m_OnAnimationOver = {this, &AddPaperCupsStepViewBase::OnIngredientAnimationOver};
        InactivityManager::Instance()->StopAllInactivityObjects();
        break;
    case BACK_TO_IDLE:
        cup->m_OnAnimationOver = nullptr;
        ResumePrompt();
        ShowCupHint();
        break;
    case SEQUENCE_FINISHED:
        cup->m_OnAnimationOver = nullptr;
        if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(ADDING);
        ResumePrompt();
        ShowCupHint();
        break;
    default: break;
    }
}

// Points from the first idle, active cup without an anchor to the first free place. With cups one
// and two placed in places one and two, the hand goes from cup three to place three. A place
// without a collider is skipped, as the collider's centre is the target. When no cup or no place
// is left, the hand is hidden.
void AddPaperCupsStepViewBase::ShowCupHint() {
    if (!m_CupHint || !m_Bowl) return;
    const auto cup = std::ranges::find_if(m_PaperCupsObjects, [](const Ref<PaperCupIngredientObject>& waiting) {
        return waiting && !waiting->HasAnchor() &&
               waiting->GetCurrentState() == IngredientObject::eIngredientObjectState::IDLE && waiting->IsActive();
    });
    const std::vector<Ref<FinalAnchor>>& places = m_Bowl->GetFinalAnchors();
    const auto place = std::ranges::find_if(
        places, [](const Ref<FinalAnchor>& free) { return free && !free->GetAnchorBusy() && free->GetCollider(); });
    if (cup == m_PaperCupsObjects.end() || place == places.end()) {
        HideCupHint();
        return;
    }
    // The hand is drawn in front of the cups and the tray.
    const float depth = Hint::HINT_Z_DEPTH;
    Vector3 from = (*cup)->GetDraggedPosition();
    Vector3 to = (*place)->GetCollider()->GetBounds().Center;
    from.z = to.z = depth;
    m_CupHint->SetDraggingPositions(from, {to});
    m_CupHint->StartAnimation();
}

void AddPaperCupsStepViewBase::HideCupHint() {
    if (m_CupHint) m_CupHint->StopAnimation();
}

void AddPaperCupsStepViewBase::OnIngredientAnimationOver(Ref<IngredientObject> paperCupObject) {
    const Ref<PaperCupIngredientObject> cup = paperCupObject.As<PaperCupIngredientObject>();
    if (!cup) return;
    // A cup is entered once however often its animation ends, since the size of this list decides
    // when the step is over.
    if (std::ranges::find(m_PaperCupsObjectsHidden, cup) == m_PaperCupsObjectsHidden.end())
        m_PaperCupsObjectsHidden.push_back(cup);
    InactivityManager* idle = InactivityManager::Instance();
    idle->RemoveInactivityObject(&cup->GetObject());
    // With six cups, the fifth arrival gives 5 >= 6 and play goes on; the sixth ends the step.
    if (m_PaperCupsObjectsHidden.size() >= m_PaperCupsObjects.size()) {
        ParentCupsToTray();
        OnStepFinish();
        return;
    }
    idle->StartInactivityObject();
    ResumePrompt();
}

void AddPaperCupsStepViewBase::OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) {
    if (!container || container->ItemID.empty()) return;
    SetDesign(container->ItemID);
    // Clearing first leaves a single design added: tapping one and then another keeps the second.
    ClearAddedItems();
    AddItem(container->ItemID, 1);
    PlayCustomVO(DESIGN_CUSTOM_VO_KEY);
}

void AddPaperCupsStepViewBase::OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) {
    // The design is set before a cup is sent off, because SetDesign passes over cups that already
    // have an anchor.
    OnItemTouchTap(container);
    if (!container) return;
    const auto cup = std::ranges::find_if(m_PaperCupsObjects, [](const Ref<PaperCupIngredientObject>& waiting) {
        return waiting && !waiting->HasAnchor() && waiting->IsActive();
    });
    if (cup == m_PaperCupsObjects.end()) return;
    (*cup)->m_OnAnimationOver = {this, &AddPaperCupsStepViewBase::OnIngredientAnimationOver};
    // The callback is armed before the cup is sent and withdrawn if GoInto refuses; the hint and
    // idle animations then carry on untouched.
    if (!(*cup)->GoInto(Vector2(container->GetObject().GetPosition()))) {
        (*cup)->m_OnAnimationOver = nullptr;
        return;
    }
    HideCupHint();
    InactivityManager::Instance()->StopAllInactivityObjects();
}

// Dresses the waiting cups and the hint's cup. A picture is changed only if its sprite name starts
// with the design prefix, and the new name starts with it too, so the next choice can replace it
// again. The hint is searched with its inactive children, as it may be hidden when a design is
// chosen.
void AddPaperCupsStepViewBase::SetDesign(const std::string& design) {
    const std::string sprite = DESIGN_SPRITE_PREFIX + design;
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects) {
        // Placed cups keep their design, so a tray can mix them: after two cups in one design, a
        // new choice changes only the rest.
        if (!cup || cup->HasAnchor()) continue;
        for (const Ref<KeltoSprite>& picture : cup->GetObject().GetComponentsInChildren<KeltoSprite>())
            if (picture->GetCurrentSprite().starts_with(DESIGN_SPRITE_PREFIX)) picture->SetCurrentSprite(sprite);
    }
    // The cup that the hand carries to the tray is dressed as those it shows the way for.
    if (m_CupHint)
        for (const Ref<KeltoSprite>& picture :
             m_CupHint->GetObject().GetComponentsInChildren<KeltoSprite>(eSearch::INCLUDE_INACTIVE))
            if (picture->GetCurrentSprite().starts_with(DESIGN_SPRITE_PREFIX)) picture->SetCurrentSprite(sprite);
}

// Finishing and closing

void AddPaperCupsStepViewBase::ParentCupsToTray() {
    if (!m_Bowl) return;
    for (const Ref<PaperCupIngredientObject>& cup : m_PaperCupsObjects)
        if (cup) cup->GetObject().SetParent(&m_Bowl->GetObject(), eKeep::WORLD_POSE);
}

void AddPaperCupsStepViewBase::OnStepFinish() {
    // Repeated for a finish that doesn't come through OnIngredientAnimationOver; for cups already
    // on the tray it changes nothing.
    ParentCupsToTray();
    RecipeStepViewBase::OnStepFinish();
}

void AddPaperCupsStepViewBase::StartClosingSequence() {
    HideCupHint();
    SetPaperCupsActive(false);
    RecipeStepViewBase::StartClosingSequence();
}

void AddPaperCupsStepViewBase::OnHideCompleted() {
    RebuildIdlePrompts();
    RecipeStepViewBase::OnHideCompleted();
}

void AddPaperCupsStepViewBase::WhenAppFocused(bool isFocused) {
    // Losing focus ends touches in progress, so a cup isn't left held by a finger whose release
    // may never be reported. Regaining focus needs nothing.
    if (!isFocused && !TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void AddPaperCupsStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    m_Bowl = nullptr;
    m_BowlAnchor = nullptr;
    m_PaperCupsObjects.clear();
    m_PaperCupsObjectsHidden.clear();
    m_CupHint = nullptr;
}

}
