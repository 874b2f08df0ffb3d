/*
 * Gives recipe items their shared state: where and from which side they show, whether they leave
 * between steps, and what follows the end of a slide. No movement runs here: whoever moves the
 * item reads these settings and reports back through OnItemDisplayed or OnItemHidden. Those two
 * set the state, call the waiting callback and then tell the observers. The shadow and the idle
 * prompt are optional, and calls about them do nothing where the item has none.
 */
#include "game/recipe/RecipeItem.h"

#include "framework/audio/AudioManager.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/Shadow.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeItem, SubjectObserver);

// The item's state and its hiding mark are not among the fields, so they start as INACTIVE and
// false.
void RecipeItem::Describe(Fields<RecipeItem>& fields) {
    fields.Optional("moveToAnchorOnStart", &RecipeItem::m_MoveToAnchorOnStart);
    fields.Optional("displayPosition", &RecipeItem::m_DisplayPosition);
    fields.Optional("displayedFromLeftSide", &RecipeItem::m_DisplayedFromLeftSide);
    fields.Optional("displaySFX", &RecipeItem::m_DisplaySFX);
    fields.Optional("shouldHideOnPreviousStep", &RecipeItem::m_ShouldHideOnPreviousStep);
    fields.Optional("shouldHideOnNextStep", &RecipeItem::m_ShouldHideOnNextStep);
    fields.Optional("shouldMove", &RecipeItem::m_ShouldMove);
    fields.Optional("itemID", &RecipeItem::m_ItemID);
    fields.Optional("copyFromID", &RecipeItem::m_CopyFromID);
    fields.Optional("decoratingAnchor", &RecipeItem::m_DecoratingAnchor);
    fields.Optional("displayScale", &RecipeItem::m_DisplayScale);
    fields.Optional("shadow", &RecipeItem::m_Shadow);
}

// Only stores the values; nothing moves yet, and the ID, sound and shadow stay as they were.
void RecipeItem::SetupRecipeItem(Vector3 displayPosition, Vector3 displayScale, bool displayFromLeftSide,
                                 bool shouldHideOnPrevious, bool shouldHideOnNext, bool shouldMove) {
    m_DisplayPosition = displayPosition;
    m_DisplayScale = displayScale;
    m_DisplayedFromLeftSide = displayFromLeftSide;
    m_ShouldHideOnPreviousStep = shouldHideOnPrevious;
    m_ShouldHideOnNextStep = shouldHideOnNext;
    m_ShouldMove = shouldMove;
}

void RecipeItem::OnItemDisplayed() {
    if (!m_DisplaySFX.empty() && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_DisplaySFX);
    m_ItemState = eItemState::DISPLAYED;
    // The callback is taken out before it is called, so one that sets another for the next slide
    // does not have it wiped afterwards.
    const StateEventDelegate callback = std::exchange(m_DisplayStateDelegate, {});
    if (callback) callback();
    NotifyObservers(m_ItemState);
}

void RecipeItem::OnItemHidden() {
    m_ItemState = eItemState::HIDDEN;
    m_IsMarkedAsHiding = false;
    const StateEventDelegate callback = std::exchange(m_HiddenStateDelegate, {});
    if (callback) callback();
    NotifyObservers(m_ItemState);
}

void RecipeItem::ActivateShadow() {
    // A shown item's shadow rests and expands; a leaving one moves along and fades.
    if (!m_Shadow) return;
    m_Shadow->IsMoving = false;
    m_Shadow->SetExpandShadow(true);
}

void RecipeItem::HoldShadow(bool isHeld) {
    if (m_Shadow) m_Shadow->IsDragged = isHeld;
}

void RecipeItem::DesactivateShadow() {
    if (!m_Shadow) return;
    m_Shadow->IsMoving = true;
    m_Shadow->SetExpandShadow(false);
}

void RecipeItem::EnableInactivityAnimation(InactivityAnimation inactivityAnimation) {
    if (const Ref<InactivityObject> idle = GetObject().GetComponent<InactivityObject>())
        idle->InitInactivityObject(inactivityAnimation);
}

void RecipeItem::DisableInactivityAnimation() {
    if (const Ref<InactivityObject> idle = GetObject().GetComponent<InactivityObject>()) {
        idle->InitInactivityObject(InactivityAnimation::NONE);
        idle->StopAnimation();
    }
}

void RecipeItem::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    // Callbacks still waiting are dropped uncalled: a slide cut short by the item's destruction
    // reports no end.
    m_DisplayStateDelegate = {};
    m_HiddenStateDelegate = {};
}

}
