/*
 * Moves a paper cup from the finger into a place of the tray. A drop, a tap and GoInto each claim
 * a place from the tray, store it as the target through AimAt and then enter the move state. That
 * state lifts the cup above the target with a tween, whose end starts the inherited drop. The
 * claim is made by the search itself, so the target must be set right after each successful one.
 */
#include "game/items/cupcakes/PaperCupIngredientObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

REGISTER_TYPE(PaperCupIngredientObject, IngredientObject);

using State = IngredientObject::eIngredientObjectState;

void PaperCupIngredientObject::Describe(Fields<PaperCupIngredientObject>& fields) {
    fields.Optional("placementSFX", &PaperCupIngredientObject::m_PlacementSFX);
}

void PaperCupIngredientObject::WhenDestroyed() {
    IngredientObject::WhenDestroyed();
    m_FinalAnchor = nullptr;
    m_CupcakesBowl = nullptr;
}

Vector3 PaperCupIngredientObject::GetDraggedPosition() const {
    return m_TouchableObject ? m_TouchableObject->GetObject().GetPosition() : GetObject().GetPosition();
}

// The bowl comes from the current recipe step, so there is none without a recipe manager or a
// running step.
Ref<CupcakesBowl> PaperCupIngredientObject::FindCupcakesBowl() const {
    if (RecipeManager::IsInstanceNull()) return nullptr;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const std::shared_ptr<RecipeStep> step = manager->GetCurrentRecipeStep();
    if (!step) return nullptr;
    return manager->GetRecipeItem<CupcakesBowl>(step->RecipeStepBowl(), BakingEnums::eComponentTypes::BOWL);
}

// More than a test: a true answer means the place is already claimed and aimed at. Asked again,
// the same cup gets false, because it now holds a place.
bool PaperCupIngredientObject::IsInDraggingZone() {
    // The bowl is looked up on first use and kept. A lookup that finds none leaves the field null,
    // so the next call tries again.
    if (!m_CupcakesBowl) m_CupcakesBowl = FindCupcakesBowl();
    if (!m_CupcakesBowl) return false;
    const Ref<SceneObject> place = m_CupcakesBowl->FindAnchorForPaperCup(this);
    if (!place) return false;
    AimAt(place);
    return true;
}

void PaperCupIngredientObject::AimAt(const Ref<SceneObject>& place) {
    m_BowlAnchor = place;
    const Vector3 slot = place->GetPosition();
    // The cup keeps its own depth: a place at (120, 40, 5) and a cup at z -3 give the target (120,
    // 40, -3).
    m_TargetPosition = {slot.x, slot.y, GetDraggedPosition().z};
}

bool PaperCupIngredientObject::GoInto(Vector2 point) {
    // Checked before the search, so a cup that is refused here does not claim a place.
    if (m_CurrentState != State::IDLE) return false;
    if (!m_CupcakesBowl) m_CupcakesBowl = FindCupcakesBowl();
    const Ref<SceneObject> place = m_CupcakesBowl ? m_CupcakesBowl->FindAnchorForPaperCup(this, point) : nullptr;
    if (!place) return false;
    AimAt(place);
    SetIsActive(false);
    UpdateToNextState(State::MOVE_TO_CONTAINER_ANCHOR);
    return true;
}

void PaperCupIngredientObject::OnTouchEnd() {
    // A tap, the finger lifted about where it went down, puts the cup into the first free place, as a drop there does.
    const Vector3 moved = GetDraggedPosition() - m_InitialIngredientPosition;
    // Depth is left out of the distance. A slide of (12, 16) measures 20 and is a tap; (18, 24)
    // measures 30 and is a drag.
    if (m_CurrentState == State::DRAGGED && glm::length(Vector2(moved)) <= TAP_DISTANCE) {
        if (!m_CupcakesBowl) m_CupcakesBowl = FindCupcakesBowl();
        if (const Ref<SceneObject> place =
                m_CupcakesBowl ? m_CupcakesBowl->FindFirstFreeAnchorForPaperCup(this) : nullptr) {
            AimAt(place);
            OnDraggedInsideZone();
            // The place is claimed by now, so the inherited handling of the lifted finger is
            // skipped. With no free place the tap falls through to it.
            return;
        }
    }
    IngredientObject::OnTouchEnd();
}

void PaperCupIngredientObject::UpdateToNextState(std::optional<eIngredientObjectState> nextState) {
    // A cup has nothing to pour: once in its place it is done.
    if (!nextState && m_CurrentState == State::MOVE_TO_CONTAINER_ANCHOR) nextState = State::EXIT;
    IngredientObject::UpdateToNextState(nextState);
}

void PaperCupIngredientObject::OnStateChanged(std::optional<eIngredientObjectState> previousState) {
    if (m_CurrentState == State::MOVE_TO_CONTAINER_ANCHOR) {
        // Replaces the inherited reaction to this state, so the drop starts only when the tween
        // calls MoveToContainerAnchor.
        AlignAboveTarget();
        return;
    }
    IngredientObject::OnStateChanged(previousState);
}

void PaperCupIngredientObject::AlignAboveTarget() {
    if (!m_TouchableObject) return;
    // A target at y 40 sends the cup up to y 140 first.
    m_PositionAboveTarget = m_TargetPosition + Vector3(0, HEIGHT_ABOVE_TARGET, 0);
    Tween::Move(&m_TouchableObject->GetObject(), m_PositionAboveTarget, ALIGN_DURATION)
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &PaperCupIngredientObject::MoveToContainerAnchor});
}

void PaperCupIngredientObject::MoveToContainerAnchor() {
    if (m_PlacementSFX) AudioManager::Instance()->PlaySFX(m_PlacementSFX, 0, 1);
    IngredientObject::MoveToContainerAnchor();
}

void PaperCupIngredientObject::OnAnimationSequenceCompleted(Ref<IngredientObject> ingredientObject) {
    m_OnAnimationOver(ingredientObject);
    Notify(eIngredientObjectEvent::SEQUENCE_FINISHED);
    // Cleared last, so whoever is told above still finds the cup in the state it finished in.
    m_CurrentState = State::NONE;
}

}
