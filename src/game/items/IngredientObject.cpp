/*
 * Carries one ingredient of a step to the bowl and home again, as a state machine driven by
 * touches, tweens and animation callbacks. UpdateToNextState picks a state and OnStateChanged does
 * the work of entering it; the usual way is NONE, IDLE, DRAGGED, MOVE_TO_CONTAINER_ANCHOR,
 * ADD_INGREDIENTS and EXIT, after which the item is back at NONE. While it pours, each frame moves
 * a share of the quantity into both the bowl and the step, and what is left goes in when the add
 * animation ends. InitIngredient and SetIngredientParameters must have supplied the quantity, the
 * bowl and the step by then. The waiting place, the way over the rim and the depth on the way home
 * are worked out from the boxes that FindDrawnBox measures.
 */
#include "game/items/IngredientObject.h"

#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(IngredientObject, RecipeItem);

using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
using State = IngredientObject::eIngredientObjectState;

void IngredientObject::Describe(Fields<IngredientObject>& fields) {
    // May be left out of the data: WhenStarted then takes the first BakingTouchableObject among
    // the children, inactive ones included.
    fields.Optional("touchableObject", &IngredientObject::m_TouchableObject);
    fields.Optional("touchBeganSFX", &IngredientObject::m_TouchBeganSFX);
    fields.Optional("touchBeganSpring", &IngredientObject::m_TouchBeganSpring);
    fields.Optional("centerAssetInBowl", &IngredientObject::m_CenterAssetInBowl);
    fields.Optional("isMultiComponent", &IngredientObject::m_IsMultiComponent);
    fields.Optional("anchorRotation", &IngredientObject::m_AnchorRotation);
    fields.Optional("anchorPositionOffset", &IngredientObject::m_AnchorPositionOffset);
    fields.Optional("animationTime", &IngredientObject::m_AnimationTime);
    fields.Optional("hintAnimation", &IngredientObject::m_HintAnimation);
    fields.Optional("currentAddIngredientDuration", &IngredientObject::m_CurrentAddIngredientDuration);
}

void IngredientObject::WhenStarted() {
    RecipeItem::WhenStarted();
    m_IngredientAnimation = GetComponentInChildren<IngredientAnimation>(eSearch::INCLUDE_INACTIVE);
    // The bowl may come before or after the start. Whichever happens last, here or in
    // SetIngredientParameters, gives the animation its bowl.
    InitSpecialIngredient(m_Bowl);
    if (!m_TouchableObject)
        m_TouchableObject = GetComponentInChildren<BakingTouchableObject>(eSearch::INCLUDE_INACTIVE);
    if (m_TouchableObject) m_TouchableObject->RegisterObserver(this);
    // A touch target that is the item itself stands where the step puts the item, and has no rest of its own.
    if (m_TouchableObject && &m_TouchableObject->GetObject() != &GetObject()) {
        // Kept in local space, so that it still holds when the whole item is moved. An item
        // without it stays where it is when ComeBackDown is called.
        m_RestLocalPosition = m_TouchableObject->GetObject().GetLocalPosition();
        m_RestLocalAngles = m_TouchableObject->GetObject().GetLocalEulerAngles();
    }
}

void IngredientObject::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    m_Bowl = nullptr;
    m_CurrentAnimation = nullptr;
    m_RecipeStep.reset();
    m_BowlAnchor = nullptr;
    m_IngredientAnimation = nullptr;
    m_TouchableObject = nullptr;
    m_HintAnimation = nullptr;
}

void IngredientObject::InitIngredient(const RecipeIngredient& recipeIngredient) {
    m_RecipeIngredient = recipeIngredient;
    m_IngredientType = recipeIngredient.GetIngredientType();
}

// A null bowl also clears the anchor. Such an item finds no dragging zone, so a release sends it
// back, and its quantity is not used up.
void IngredientObject::SetIngredientParameters(Ref<Bowl> bowl, std::shared_ptr<IAddIngredientsStep> step,
                                               bool isDynamicIngredient) {
    m_Bowl = bowl;
    m_RecipeStep = std::move(step);
    m_IsDynamicIngredient = isDynamicIngredient;
    m_BowlAnchor = bowl ? bowl->GetAddIngredientAnchor() : nullptr;
    // Given after the object has started, the bowl still reaches the animation that pours into it.
    if (m_IngredientAnimation) InitSpecialIngredient(bowl);
}

bool IngredientObject::IsActive() const {
    // The touch target stays on while the item waits its turn, so its own flag alone would call a
    // waiting item active.
    return m_TouchableObject && m_TouchableObject->IsActive() && !m_WaitsItsTurn;
}

void IngredientObject::SetWaitsItsTurn(bool waits) {
    // A repeated call with the same value must not restart a hint that is already playing.
    if (waits == m_WaitsItsTurn) return;
    m_WaitsItsTurn = waits;
    if (waits && m_HintAnimation) m_HintAnimation->StopAnimation();
    // The hint comes back only for an item that can be dragged at this moment; one that is in the
    // hand or pouring has its touch target off.
    if (!waits && m_TouchableObject && m_TouchableObject->IsActive() && m_TouchableObject->IsDraggable() &&
        m_HintAnimation)
        m_HintAnimation->StartAnimation();
}

void IngredientObject::SetIsActive(bool isActive) {
    if (m_TouchableObject) {
        m_TouchableObject->SetIsActive(isActive);
        if (m_HintAnimation) {
            if (isActive && m_TouchableObject->IsDraggable() && !m_WaitsItsTurn)
                m_HintAnimation->StartAnimation();
            else
                m_HintAnimation->StopAnimation();
        }
    }
    // The first activation brings NONE to IDLE. Entering IDLE calls this method again, but the
    // state is set by then, so the second call ends here.
    if (isActive && m_CurrentState == State::NONE) UpdateToNextState();
}

void IngredientObject::StopAnimation() {
    if (m_CurrentState != State::IDLE && m_IngredientAnimation) m_IngredientAnimation->StopAnimation();
}

// Touches

void IngredientObject::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    // A touch reported by anything other than this item's own target goes to RecipeItem, and so
    // cannot start a drag here.
    if (!phase || !m_TouchableObject || subject != Ref<ISubject>(m_TouchableObject.Get())) {
        RecipeItem::OnNotify(subject, args);
        return;
    }
    switch (*phase) {
    case TouchableComponentState::TouchBegan: OnValidTouchBegan(); break;
    case TouchableComponentState::TouchMoved: OnTouchMoved(); break;
    case TouchableComponentState::TouchEnded:
        // The lift of a refused finger ends here; it was not a drag, so it must not reach the
        // release logic.
        if (!EndRefusedTouch()) OnTouchEnd();
        break;
    case TouchableComponentState::TouchCancel: EndRefusedTouch(); break;
    }
}

// Decides whether the shadow is put away while the item is carried. An item with a Tool or a Plate
// part keeps its shadow as it is.
bool IngredientObject::HasOwnShadow() const {
    return !GetObject().FindDescendant("Tool") && !GetObject().FindDescendant("Plate") && m_Shadow;
}

void IngredientObject::OnValidTouchBegan() {
    if (m_WaitsItsTurn && !m_HoldsRefusedTouch) {
        // Its collider stays on so that the touch is answered, but this finger cannot take it away.
        m_HoldsRefusedTouch = true;
        // Remembered rather than assumed, as EndRefusedTouch puts back exactly this value on a
        // lift or a cancel.
        m_DraggableBeforeRefusal = m_TouchableObject->IsDraggable();
        m_TouchableObject->SetIsDraggable(false);
        WobbleUnderFinger();
        TurnRefused();
        return;
    }
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    SpringUnderFinger();
    TriggerDraggedFromContainer();
    InactivityManager::Instance()->StopAllInactivityObjects();

    SceneObject& target = m_TouchableObject->GetObject();
    // Taken before the lift below, since this is the place and depth to which a failed drag
    // returns.
    m_InitialIngredientPosition = target.GetPosition();
    m_InitialIngredientAngles = target.GetEulerAngles();
    // Stored relative to the pivot, so that it can be laid around any other place. A pivot at
    // (100, 50) with a picture from (60, 50) to (140, 170) gives (-40, 0) and (40, 120).
    if (const std::optional<Bounds> standing = FindDrawnBox(target))
        m_StandingBox = {standing->GetMin() - m_InitialIngredientPosition,
                         standing->GetMax() - m_InitialIngredientPosition};
    // A smaller z is nearer to the viewer, so the smaller of the two depths is the one in front.
    float liftedZ = m_InitialIngredientPosition.z + DRAG_Z_OFFSET;
    // In the hand it is nearer than what already pours over the bowl at the anchor's depth, so that it is not drawn
    // behind a carton that tips there while it passes.
    if (m_BowlAnchor) liftedZ = std::min(liftedZ, m_BowlAnchor->GetPosition().z + DRAG_Z_OFFSET);
    target.SetPosition({m_InitialIngredientPosition.x, m_InitialIngredientPosition.y, liftedZ});
    if (m_BowlAnchor) {
        const Vector3 anchor = m_BowlAnchor->GetPosition();
        // Keeps the lifted depth, so that the glide to the bowl stays in front; the anchor's own
        // depth is taken on arrival.
        m_TargetPosition = {FindWaitingX(anchor), anchor.y, liftedZ};
    }
    // Read after the lift and compared after the notification, so a difference in x or y means
    // that an observer of DRAG_BEGAN has moved the item.
    const Vector2 takenFrom(target.GetPosition());
    Notify(eIngredientObjectEvent::DRAG_BEGAN);
    // Taken where a hand drew it, it has come under the finger there.
    const bool takenWhereDrawn = Vector2(target.GetPosition()) != takenFrom;
    UpdateToNextState();
    if (HasOwnShadow()) {
        HoldShadow(true);
        DesactivateShadow();
    }
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
    // Taken where the hand held it over the bowl, it goes in at once, as one carried there does: a child who copies
    // the hand and keeps the finger down there sees it pour, rather than held still until the finger lifts.
    if (takenWhereDrawn) OnTouchMoved();
}

void IngredientObject::SpringUnderFinger() {
    if (!m_TouchBeganSpring) return;
    // A touch that lands during the last spring starts from the rest size, so that quick taps never grow the item.
    if (!m_TouchBeganSpringRest) m_TouchBeganSpringRest = m_TouchBeganSpring->GetLocalScale();
    Tween::StopAll(m_TouchBeganSpring);
    m_TouchBeganSpring->SetLocalScale(*m_TouchBeganSpringRest);
    // A share of the rest scale, so that large and small items spring in proportion. Depth is left
    // out.
    const Vector3 push = *m_TouchBeganSpringRest * TOUCH_SPRING;
    Tween::PunchScale(m_TouchBeganSpring, Vector3(push.x, push.y, 0), TOUCH_SPRING_SECONDS, 6, 0.5f);
}

// Tells the caller whether the touch that ends was a refused one, and settles it once: the flag is
// cleared, so a second call gives false.
bool IngredientObject::EndRefusedTouch() {
    if (!m_HoldsRefusedTouch) return false;
    m_HoldsRefusedTouch = false;
    if (m_TouchableObject) m_TouchableObject->SetIsDraggable(m_DraggableBeforeRefusal);
    return true;
}

namespace {

/// A touch during the last shake starts from its rest place, so that quick taps never walk the item away.
void Shake(SceneObject& target) {
    // Finished, not stopped: a shake cut off midway leaves the item off to one side, and the next
    // punch would take that as its rest.
    Tween::FinishAll(&target);
    Tween::PunchPosition(&target, {IngredientObject::WAIT_WOBBLE, 0, 0}, IngredientObject::WAIT_WOBBLE_SECONDS, 8,
                         0.4f);
}

}

// The spring's object is preferred, as it can shake without moving the touch target. Gives null
// when there is neither, and Wobble then does nothing.
Ref<SceneObject> IngredientObject::WobbleTarget() const {
    if (m_TouchBeganSpring) return m_TouchBeganSpring;
    return m_TouchableObject ? Ref<SceneObject>(&m_TouchableObject->GetObject()) : Ref<SceneObject>();
}

void IngredientObject::WobbleUnderFinger() {
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(WAIT_SFX);
    Wobble();
}

// Makes no sound, for callers that have played their own, as the egg does on its tap.
void IngredientObject::Wobble() {
    const Ref<SceneObject> target = WobbleTarget();
    if (!target) return;
    Shake(*target);
}

void IngredientObject::WobbleWithSound(SceneObject& target) {
    if (!AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(WAIT_SFX);
    Shake(target);
}

// The item goes in as soon as it is carried into the zone, without waiting for the finger to lift.
void IngredientObject::OnTouchMoved() {
    if (m_CurrentState != State::DRAGGED || !IsInDraggingZone()) return;
    OnDraggedInsideZone();
    // Comes after the state has left DRAGGED, so that a touch end that follows from it finds
    // nothing to do in OnTouchEnd.
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void IngredientObject::OnTouchEnd() {
    if (m_CurrentState != State::DRAGGED) return;
    if (IsInDraggingZone())
        OnDraggedInsideZone();
    else
        OnDraggedOutsideZone();
}

bool IngredientObject::IsInDraggingZone() {
    if (!m_Bowl || !m_TouchableObject) return false;
    const Vector3 position = m_TouchableObject->GetObject().GetPosition();
    const Ref<BoxCollider> zone = m_Bowl->GetDraggingZone();
    // A bowl without a zone accepts a circle around the place where the item would wait, as worked
    // out when it was picked up.
    if (!zone) return glm::distance(Vector2(position), Vector2(m_TargetPosition)) <= NO_ZONE_RADIUS;
    const Bounds bounds = zone->GetBounds();
    // The depth is replaced by the zone's own, so only x and y decide: an item lifted to z -30 is
    // still inside a zone centred on z 0.
    return bounds.Contains({position.x, position.y, bounds.Center.z});
}

// Does what a finger would do, from pick-up to drop, for an idle item whose turn it is.
void IngredientObject::PutIntoContainer() {
    if (m_CurrentState != State::IDLE || !m_TouchableObject || m_WaitsItsTurn) return;
    OnValidTouchBegan();
    // The pick-up may already have sent the item in, if it was taken where a hand drew it over the
    // bowl; a second push would then skip a state.
    if (m_CurrentState == State::DRAGGED) OnDraggedInsideZone();
}

void IngredientObject::OnDraggedInsideZone() {
    Notify(eIngredientObjectEvent::DRAG_SUCCESSFUL);
    UpdateToNextState();
}

void IngredientObject::OnDraggedOutsideZone() {
    Notify(eIngredientObjectEvent::DRAG_RELEASE_OUTSIDE_TARGET_ZONE);
    UpdateToNextState(State::MOVE_BACK_TO_START_ANCHOR);
}

// States

void IngredientObject::UpdateToNextState(std::optional<eIngredientObjectState> nextState) {
    // Compared at the end, so that asking for the current state again does not repeat the work of
    // entering it. A call without an argument from EXIT, or with no state set, changes nothing.
    const std::optional<State> previous = m_CurrentState;
    if (nextState) {
        m_CurrentState = nextState;
    } else if (m_CurrentState) {
        switch (*m_CurrentState) {
        case State::IDLE: m_CurrentState = State::DRAGGED; break;
        case State::DRAGGED: m_CurrentState = State::MOVE_TO_CONTAINER_ANCHOR; break;
        case State::MOVE_TO_CONTAINER_ANCHOR: m_CurrentState = State::ADD_INGREDIENTS; break;
        case State::ADD_INGREDIENTS: m_CurrentState = State::EXIT; break;
        case State::NONE:
        case State::MOVE_BACK_TO_START_ANCHOR: m_CurrentState = State::IDLE; break;
        case State::EXIT: break;
        }
    }
    if (m_CurrentState != previous) OnStateChanged(previous);
}

// Runs with m_CurrentState already set, and may itself move on. Entering EXIT runs
// OnAnimationSequenceCompleted, which leaves NONE, so the caller of UpdateToNextState must not
// expect to find the state it asked for.
void IngredientObject::OnStateChanged(std::optional<eIngredientObjectState> /*previousState*/) {
    if (!m_CurrentState) return;
    switch (*m_CurrentState) {
    case State::IDLE: SetIsActive(true); break;
    case State::MOVE_BACK_TO_START_ANCHOR: MoveBackToStartAnchor(); break;
    case State::MOVE_TO_CONTAINER_ANCHOR: MoveToContainerAnchor(); break;
    case State::ADD_INGREDIENTS: AddIngredients(); break;
    case State::EXIT: OnAnimationSequenceCompleted(this); break;
    case State::NONE:
    case State::DRAGGED: SetIsActive(false); break;
    }
}

// States are written directly here, so the work of entering NONE is not run. An item that pours or
// is on its way back is left to finish.
void IngredientObject::OnStepChange() {
    if (m_CurrentState == State::MOVE_TO_CONTAINER_ANCHOR) {
        m_CurrentState = State::NONE;
        StopInterpolationAnimation();
    } else if (m_CurrentState == State::DRAGGED) {
        if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
        m_CurrentState = State::NONE;
    } else if ((m_CurrentState == State::NONE || m_CurrentState == State::IDLE) && m_TouchableObject) {
        m_TouchableObject->SetIsActive(false);
    }
}

// The stored moment is absolute, and a past one counts as 0: for 12.5 the answer is 0.5 at 12 and
// 0 at 13.
float IngredientObject::GetSecondsUntilBackDown() const { return std::max(0.0f, m_BackDownAt - Time::Now()); }

float IngredientObject::GetSecondsUntilHome() const { return std::max(0.0f, m_HomeAt - Time::Now()); }

bool IngredientObject::IsReadyToExit() { return m_CurrentState == State::NONE || m_CurrentState == State::IDLE; }

void IngredientObject::StopInterpolationAnimation() {
    if (!m_CurrentAnimation) return;
    // Cleared before the stop, so that halting a glide cannot report an arrival and start a pour.
    m_CurrentAnimation->InterpolationCompleted.Clear();
    m_CurrentAnimation->StopAnimation(false);
    m_CurrentAnimation = nullptr;
}

// Moving

void IngredientObject::MoveToContainerAnchor() {
    m_TargetPosition += m_AnchorPositionOffset;
    const Ref<SceneObject> target = &m_TouchableObject->GetObject();
    // Needs the box measured at pick-up; an item sent here without having been touched goes to the
    // target as it is.
    if (m_StandingBox)
        m_TargetPosition = StandOverNearWall(m_TargetPosition, m_StandingBox->first, m_StandingBox->second);
    // The time follows the distance: an item twice ANIMATION_DISTANCE away takes twice
    // m_AnimationTime, so near and far items glide at the same average speed.
    const float duration =
        glm::distance(target->GetPosition(), m_TargetPosition) * m_AnimationTime / ANIMATION_DISTANCE;
    // The glide also turns it, so that only one motion writes the angles.
    m_CurrentAnimation = InterpolationAnimation::InterpolateObject(
        target, m_TargetPosition, m_AnchorRotation, target->GetLocalScale(), duration, InterpolationEaseInOutType::Quad,
        {this, &IngredientObject::OnMovedToContainerAnchor}, true);
    // The target is a world position, and must not be read as one relative to the parent.
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
    if (HasOwnShadow()) {
        HoldShadow(true);
        DesactivateShadow();
    }
}

// Works out the waiting place without moving the item or changing m_TargetPosition, so it may be
// asked at any time. Empty without an anchor or a touch target.
std::optional<Vector3> IngredientObject::FindWaitingPlaceOverBowl() const {
    if (!m_BowlAnchor || !m_TouchableObject) return std::nullopt;
    const SceneObject& touch = m_TouchableObject->GetObject();
    const Vector3 anchor = m_BowlAnchor->GetPosition();
    const Vector3 place = Vector3(FindWaitingX(anchor), anchor.y, touch.GetPosition().z) + m_AnchorPositionOffset;
    const std::optional<Bounds> picture = FindDrawnBox(touch);
    if (!picture) return place;
    // Measured where it lies, also while a hand draws its pictures elsewhere.
    const Vector3 carried(HandCarriedPictures::FindCarriedOffset(touch).value_or(Vector2(0)), 0);
    // Takes the hand's offset out again. With the pivot at x 100 and a picture drawn 200 to the
    // right, starting at x 260, the low side is 260 - 200 - 100 = -40, as when it lies at its
    // place.
    return StandOverNearWall(place, picture->GetMin() - carried - touch.GetPosition(),
                             picture->GetMax() - carried - touch.GetPosition());
}

// Gives a pivot at which the item's foot is not below the top of the bowl's front wall. low and
// high are the corners of its box relative to the pivot.
Vector3 IngredientObject::StandOverNearWall(Vector3 pivot, Vector3 low, Vector3 high) const {
    const Ref<SceneObject> front = m_Bowl ? m_Bowl->GetObject().FindDescendant("Front") : nullptr;
    const std::optional<Bounds> wall = front ? FindDrawnBox(*front) : std::nullopt;
    // What waits behind the wall dips into the bowl's mouth, and the wall hides its foot.
    if (!wall || !m_BowlAnchor || m_BowlAnchor->GetPosition().z >= front->GetPosition().z) return pivot;
    // An item that is wholly to the left or right of the wall, or just touches its edge, needs no
    // lift.
    if (pivot.x + high.x <= wall->GetMin().x || pivot.x + low.x >= wall->GetMax().x) return pivot;
    // With the wall's top at 300 and the foot 20 below the pivot, low.y is -20 and the pivot goes
    // to at least 320. One that is already higher stays there.
    pivot.y = std::max(pivot.y, wall->GetMax().y - low.y);
    return pivot;
}

float IngredientObject::FindWaitingX(Vector3 anchor) const {
    return m_CenterAssetInBowl && m_Bowl
               ? m_Bowl->GetBowlContentController()->CurrentBowlContent()->GetObject().GetPosition().x
               : anchor.x;
}

// Sends the item to an anchor without a drag. Touch goes off first, and entering the state starts
// the glide; an item already in that state does not start another.
void IngredientObject::MoveToAnchorPosition(Ref<SceneObject> anchor) {
    if (anchor && m_TouchableObject) {
        const Vector3 position = anchor->GetPosition();
        m_TargetPosition = Vector3(FindWaitingX(position), position.y, m_TouchableObject->GetObject().GetPosition().z) +
                           m_AnchorPositionOffset;
    }
    SetIsActive(false);
    UpdateToNextState(State::MOVE_TO_CONTAINER_ANCHOR);
}

void IngredientObject::OnMovedToContainerAnchor(Ref<SceneObject> /*object*/) {
    m_CurrentAnimation = nullptr;
    SceneObject& target = m_TouchableObject->GetObject();
    const Vector3 position = target.GetPosition();
    // The glide ran at the lifted depth. The item takes the anchor's depth only now, before the
    // pour starts.
    target.SetPosition({position.x, position.y, m_BowlAnchor ? m_BowlAnchor->GetPosition().z : position.z});
    UpdateToNextState();
}

// The tween runs at a set speed, so the way back takes longer from farther off. The shadow is
// shown again at once but held until the item has landed.
void IngredientObject::MoveBackToStartAnchor() {
    TriggerMoveToContainer();
    Tween::Move(&m_TouchableObject->GetObject(), m_InitialIngredientPosition, PerSecond(MOVE_BACK_VELOCITY))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &IngredientObject::OnMovedBackToStartAnchor});
    if (m_Shadow) {
        ActivateShadow();
        HoldShadow(true);
    }
}

void IngredientObject::OnMovedBackToStartAnchor() {
    m_TouchableObject->GetObject().SetPosition(m_InitialIngredientPosition);
    // An item that is being hidden gets neither its touch back nor a BACK_TO_IDLE notification,
    // and its state is written directly so that nothing is switched on again.
    if (m_IsMarkedAsHiding) {
        m_CurrentState = State::NONE;
    } else {
        m_TouchableObject->SetIsActive(true);
        InactivityManager::Instance()->StartInactivityObject();
        Notify(eIngredientObjectEvent::BACK_TO_IDLE);
        UpdateToNextState();
    }
    if (m_Shadow) {
        ActivateShadow();
        HoldShadow(false);
    }
}

// Pouring

void IngredientObject::AddIngredients() {
    Notify(eIngredientObjectEvent::ADD_INGREDIENTS_START);
    if (!m_IngredientAnimation) return;
    DisableInactivityAnimation();
    // Registered before the start, so that an add phase that begins at once is not missed.
    RegisterAnimationCallbacks();
    m_IngredientAnimation->StartAnimation();
}

void IngredientObject::RegisterAnimationCallbacks() {
    m_IngredientAnimation->m_OnAnimationSequenceEnded.AddOnce(this, &IngredientObject::OnAnimationSequenceFinished);
    m_IngredientAnimation->m_OnAddAnimationStarted.AddOnce(this, &IngredientObject::OnAddIngredientsAnimationStarted);
    m_IngredientAnimation->m_OnAddAnimationEnded.AddOnce(this, &IngredientObject::OnAddIngredientsAnimationEnded);
}

// Takes off the handlers that have not fired, so that a later pour does not run them twice.
void IngredientObject::UnregisterAnimationCallbacks() {
    if (!m_IngredientAnimation) return;
    m_IngredientAnimation->m_OnAnimationSequenceEnded.Remove(this, &IngredientObject::OnAnimationSequenceFinished);
    m_IngredientAnimation->m_OnAddAnimationStarted.Remove(this, &IngredientObject::OnAddIngredientsAnimationStarted);
    m_IngredientAnimation->m_OnAddAnimationEnded.Remove(this, &IngredientObject::OnAddIngredientsAnimationEnded);
}

void IngredientObject::AddToRecipeTotalsOnce() {
    // The exchange sets the flag and gives its old value: the first call reads false and goes on,
    // later ones read true and stop. An item that is not dynamic leaves the flag alone.
    if (!m_IsDynamicIngredient || std::exchange(m_IsAddedToRecipe, true)) return;
    RecipeManager::Instance()->AddIngredientToRecipe(m_IngredientType, m_RecipeIngredient.GetQuantity(),
                                                     m_RecipeIngredient.GetQuantityUnit());
}

void IngredientObject::OnAddIngredientsAnimationStarted() {
    // Opens the flow: from here on UpdateState adds a share each frame.
    m_IsAddingIngredients = true;
    AddToRecipeTotalsOnce();
}

void IngredientObject::OnAddIngredientsAnimationEnded() {
    m_IsAddingIngredients = false;
    // An add phase that ends by itself, sooner than the quantity flows in, still adds it all; a paused pour keeps
    // what is left for when it resumes.
    if (IsPourPaused()) return;
    // A quantity of 0 means that the last frame added the rest and has already moved the animation
    // on.
    if (m_RecipeIngredient.GetQuantity() > 0 && m_IngredientAnimation && !m_IngredientAnimation->IsAddingCompleted()) {
        AddRemainingToContainer();
        OnIngredientsAdded();
    }
    LiftOverRim();
}

void IngredientObject::LiftOverRim() {
    if (!m_TouchableObject) return;
    const Ref<SceneObject> target = &m_TouchableObject->GetObject();
    const Vector3 at = target->GetPosition();
    // Works in world space, so the conversion changes nothing. An item beside the bowl, or already
    // high enough, comes back unchanged and gets no tween.
    const Vector3 cleared = FindWayOverRim([](Vector3 world) { return world; }).Clear(at);
    if (cleared != at) Tween::Move(target, cleared, LIFT_SECONDS).Ease(eEase::OUT_QUAD);
}

void IngredientObject::EachFrame() {
    if (!PauseManager::Instance()->IsPaused()) UpdateState();
}

void IngredientObject::UpdateState() {
    if (m_CurrentState == State::ADD_INGREDIENTS && m_IsAddingIngredients) AddIngredientToContainer(false);
}

// Moves one frame's share. With 200 to begin with, a duration of 2 seconds and a frame of 0.05,
// that is 0.05 / 2 * 200 = 5; when only 3 are left, 3 go in.
void IngredientObject::AddIngredientToContainer(bool isTransfer) {
    const float remaining = m_RecipeIngredient.GetQuantity();
    float amount = remaining;
    // A measured ingredient flows in over the add duration; a counted one goes in whole. No frame, however long,
    // adds more than is left.
    if (remaining != 0 && m_RecipeIngredient.GetQuantityUnit() != eIngredientUnit::UNIT)
        amount = std::min(remaining,
                          Time::Delta() / m_CurrentAddIngredientDuration * m_RecipeIngredient.GetInitialQuantity());
    // The bowl, the step and the remaining quantity change together by the same amount. Without a
    // bowl or a step nothing is taken off, so nothing is lost.
    if (m_Bowl && m_RecipeStep) {
        m_Bowl->AddIngredient(m_IngredientType, amount, isTransfer);
        m_RecipeStep->AddIngredientsForStep(m_IngredientType, amount, m_RecipeIngredient.GetQuantityUnit());
        m_RecipeIngredient.RemoveQuantity(amount);
    }
    if (m_RecipeIngredient.GetQuantity() <= 0) OnIngredientsAdded();
}

void IngredientObject::AddRemainingToContainer() {
    const float remaining = m_RecipeIngredient.GetQuantity();
    // With nothing left this returns at once, so a call after the flow has finished does not count
    // anything twice.
    if (remaining <= 0 || !m_Bowl || !m_RecipeStep) return;
    m_Bowl->AddIngredient(m_IngredientType, remaining, false);
    m_RecipeStep->AddIngredientsForStep(m_IngredientType, remaining, m_RecipeIngredient.GetQuantityUnit());
    m_RecipeIngredient.RemoveQuantity(remaining);
}

void IngredientObject::OnIngredientsAdded() {
    if (!m_IngredientAnimation) return;
    // Set before the animation moves on, because the handler for the end of the add phase reads it
    // to tell whether it still has to add the rest.
    m_IngredientAnimation->SetIsAddingCompleted(true);
    m_IngredientAnimation->StartNextAnimation();
}

void IngredientObject::OnAnimationSequenceFinished() {
    UnregisterAnimationCallbacks();
    // Such an item glides back to where it was picked up before it leaves the state;
    // OnIngredientTransitionEnded then makes the same choice as the last line here.
    if (m_IsMultiComponent) {
        const Ref<SceneObject> target = &m_TouchableObject->GetObject();
        const Vector3 position = target->GetPosition();
        // Takes its old depth in one step, so that the glide runs in x and y only.
        target->SetPosition({position.x, position.y, m_InitialIngredientPosition.z});
        m_CurrentAnimation = InterpolationAnimation::InterpolateObject(
            target, m_InitialIngredientPosition, m_InitialIngredientAngles, target->GetLocalScale(), m_AnimationTime,
            InterpolationEaseInOutType::Quad, {this, &IngredientObject::OnIngredientTransitionEnded}, true);
        m_CurrentAnimation->IsLocal = false;
        m_CurrentAnimation->StartAnimation();
        return;
    }
    // A hiding item goes to NONE and so skips the work of EXIT: no way home, no m_OnAnimationOver
    // and no SEQUENCE_FINISHED. Others step from ADD_INGREDIENTS to EXIT.
    UpdateToNextState(m_IsMarkedAsHiding ? std::optional(State::NONE) : std::nullopt);
}

void IngredientObject::OnIngredientTransitionEnded(Ref<SceneObject> /*object*/) {
    m_CurrentAnimation = nullptr;
    UpdateToNextState(m_IsMarkedAsHiding ? std::optional(State::NONE) : std::nullopt);
}

void IngredientObject::OnAnimationSequenceCompleted(Ref<IngredientObject> ingredientObject) {
    // It sets off for its place before the step hears that it is used, so that the step knows how long it takes.
    if (m_TouchableObject) {
        m_TouchableObject->SetIsActive(false);
        SceneObject& target = m_TouchableObject->GetObject();
        const Vector3 position = target.GetPosition();
        target.SetPosition({position.x, position.y, m_InitialIngredientPosition.z + DRAG_Z_OFFSET});
        if (ComesBackWhenUsed()) ComeBackDown();
    }
    // Both this and the notification run while the state is still EXIT; it becomes NONE only after
    // they return.
    m_OnAnimationOver(ingredientObject);
    Notify(eIngredientObjectEvent::SEQUENCE_FINISHED);
    m_CurrentState = State::NONE;
    HoldShadow(false);
}

// Sends the used item home along one of two ways: straight at its present depth if it passes no
// other item, or in front of those that it passes. Positions are local, as the rest place is, and
// world places are converted through the parent.
void IngredientObject::ComeBackDown() {
    if (!m_RestLocalPosition || !m_TouchableObject) return;
    const Ref<SceneObject> target = &m_TouchableObject->GetObject();
    const Vector3 from = target->GetLocalPosition();
    const Vector3 to(m_RestLocalPosition->x, m_RestLocalPosition->y, from.z);
    const Ref<SceneObject> parent = target->GetParent();
    const auto toWorld = [&](Vector3 local) { return parent ? parent->TransformPoint(local) : local; };
    const auto toLocal = [&](Vector3 world) { return parent ? parent->InverseTransformPoint(world) : world; };
    // Cleared in case an earlier way home left its times. On the straight way only m_HomeAt is set
    // again, so GetSecondsUntilBackDown gives 0.
    m_BackDownAt = 0;
    m_HomeAt = 0;
    // Over the rim it stays over it; one that sets off from down in the bowl's mouth, as an egg's shell, leaves low.
    OverRim overRim = FindWayOverRim(toLocal);
    // One unit of slack: with Lowest at 320, an item at 319.5 still counts as over the rim, while
    // one at 318 leaves low.
    if (from.y < overRim.Lowest - 1) overRim = {};
    const std::optional<float> inFront = FindDepthInFrontOfOthers(toWorld(to));
    if (!inFront) {
        const float seconds = std::max(MIN_COME_BACK_SECONDS, glm::distance(from, to) / COME_BACK_VELOCITY);
        // The height is corrected at each step, as the straight line from over the bowl down to
        // the counter would cut through the wall. The lambda holds copies, because it runs long
        // after this method has returned.
        Tween::Value(target, 0, 1, seconds, [target, from, to, overRim](float ratio) {
            target->SetLocalPosition(overRim.Clear(from + (to - from) * ratio));
        }).Ease(eEase::IN_OUT_QUAD);
        Tween::TurnLocal(target, m_RestLocalAngles, seconds).Ease(eEase::IN_OUT_QUAD);
        m_HomeAt = Time::Now() + seconds;
        return;
    }
    // Down beside the bowl and home low over the counter, in front of the others that it passes, as a hand puts it
    // back: it comes down sooner than it crosses. At its place it stands again at the depth where it stood, behind
    // what stands in front of it there.
    const Vector3 world = toWorld(from);
    // The depth is found in world space, and goes through the parent at the item's present place
    // to become a local one.
    const float carriedZ = toLocal({world.x, world.y, *inFront}).z;
    const Vector3 standing = toWorld(to);
    // The depth it had when it was picked up, converted at the rest place and used only at the
    // very end.
    const float homeZ = toLocal({standing.x, standing.y, m_InitialIngredientPosition.z}).z;
    const Vector2 start(from);
    const Vector2 home(to);
    const float seconds = std::max(MIN_COME_BACK_SECONDS, glm::distance(start, home) / COME_BACK_VELOCITY);
    // The depth changes before the first step, so that no frame shows the item behind one that it
    // passes.
    target->SetLocalPosition({start, carriedZ});
    Tween::Value(target, 0, 1, seconds, [target, start, home, carriedZ, homeZ, overRim](float ratio) {
        // The tween itself is linear and the easing is done here, separately for each axis. After
        // a quarter of the time way is 0.44; the item has then come 68 percent of the way down but
        // only 38 percent of the way across.
        const float way = Eased(eEase::OUT_QUAD, ratio);
        const Vector2 at(start.x + (home.x - start.x) * Eased(eEase::IN_OUT_QUAD, way),
                         start.y + (home.y - start.y) * Eased(eEase::OUT_QUAD, way));
        target->SetLocalPosition(overRim.Clear({at, ratio < 1 ? carriedZ : homeZ}));
    }).Ease(eEase::LINEAR);
    Tween::TurnLocal(target, m_RestLocalAngles, seconds).Ease(eEase::IN_OUT_QUAD);
    m_BackDownAt = Time::Now() + seconds;
    m_HomeAt = m_BackDownAt;
}

// Raises the pivot only while the item overlaps the bowl in x. With the bowl from 0 to 200 and a
// left side 40 from the pivot, an item at x 220 is held at Lowest or above, and one at x 240 is
// free.
Vector3 IngredientObject::OverRim::Clear(Vector3 pivot) const {
    if (pivot.x + Right > BowlLeft && pivot.x + Left < BowlRight) pivot.y = std::max(pivot.y, Lowest);
    return pivot;
}

// toLocal decides the space of the bowl's sides and top, and must match that of the pivots later
// given to Clear. Without a bowl, a box from the pick-up or a drawn wall, the default OverRim is
// returned.
IngredientObject::OverRim IngredientObject::FindWayOverRim(const std::function<Vector3(Vector3)>& toLocal) const {
    OverRim way;
    if (!m_Bowl || !m_StandingBox) return way;
    // Both walls count as one box, so that the item clears the higher of them over the full width
    // of the two.
    std::optional<Bounds> walls;
    for (const char* wall : {"Back", "Front"})
        if (const Ref<SceneObject> part = m_Bowl->GetObject().FindDescendant(wall))
            if (const std::optional<Bounds> box = FindDrawnBox(*part)) {
                if (walls)
                    walls->Encapsulate(*box);
                else
                    walls = box;
            }
    if (!walls) return way;
    const Vector3 low = toLocal(walls->GetMin()), high = toLocal(walls->GetMax());
    way.BowlLeft = low.x;
    way.BowlRight = high.x;
    way.Left = m_StandingBox->first.x;
    way.Right = m_StandingBox->second.x;
    // The pivot height at which the foot is RIM_CLEARANCE above the walls. A foot below the pivot
    // has a negative offset, so subtracting it raises the pivot by that much.
    way.Lowest = high.y + RIM_CLEARANCE - m_StandingBox->first.y;
    return way;
}

// Gives the world depth at which the item is drawn over the others on its way to restPivot. Empty
// when the item shows nothing or passes nobody, and ComeBackDown then goes straight.
std::optional<float> IngredientObject::FindDepthInFrontOfOthers(Vector3 restPivot) const {
    if (!m_TouchableObject) return std::nullopt;
    const SceneObject& target = m_TouchableObject->GetObject();
    const std::optional<Bounds> now = FindDrawnBox(target);
    if (!now) return std::nullopt;
    const Vector3 pivot = target.GetPosition();
    // It turns upright on its way, and shows what it showed standing, around its pivot.
    const Vector3 low = m_StandingBox ? m_StandingBox->first : now->GetMin() - pivot;
    const Vector3 high = m_StandingBox ? m_StandingBox->second : now->GetMax() - pivot;
    // The way swept by the item from where it is to where it stood.
    const float left = std::min({now->GetMin().x, pivot.x + low.x, restPivot.x + low.x});
    const float right = std::max({now->GetMax().x, pivot.x + high.x, restPivot.x + high.x});
    const float bottom = std::min(now->GetMin().y, restPivot.y + low.y);
    const float top = std::max(now->GetMax().y, restPivot.y + high.y);
    // Its furthest part nearer by a little than the nearest part of those it passes, so that all of it is drawn over
    // them.
    constexpr float NEARER = 2;
    // How far the item's back reaches behind its pivot. The depth is given for the pivot, so this
    // has to come off as well.
    const float backBehindPivot = std::max(0.0f, now->GetMax().z - pivot.z);
    std::optional<float> depth;
    for (const Ref<RecipeItem>& other : FindComponents<RecipeItem>()) {
        // Leaves out the item itself, those that are not displayed, and the bowl, whose rim is
        // cleared by height and not by depth.
        if (&other->GetObject() == &GetObject() || other->GetItemState() != eItemState::DISPLAYED ||
            (m_Bowl && &other->GetObject() == &m_Bowl->GetObject()))
            continue;
        const std::optional<Bounds> box = FindDrawnBox(other->GetObject());
        // Boxes that only touch the swept area do not count as passed.
        if (!box || box->GetMax().x <= left || box->GetMin().x >= right || box->GetMax().y <= bottom ||
            box->GetMin().y >= top)
            continue;
        // Keeps the nearest depth found so far, and does not push the item back. With the pivot at
        // 10 and a back 4 behind it, another item that starts at 5 gives 5 - 2 - 4 = -1; one that
        // starts at 30 would give 24, so 10 stays.
        depth = std::min({depth.value_or(pivot.z), pivot.z, box->GetMin().z - NEARER - backBehindPivot});
    }
    return depth;
}

// Joins the world boxes of what is really seen of an object. Empty when nothing is drawn, so
// callers must be ready for no box at all.
std::optional<Bounds> FindDrawnBox(const SceneObject& object) {
    std::optional<Bounds> box;
    for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
        const SceneObject& part = renderer->GetObject();
        // Hints, shadows and particles reach beyond the item, and would make it seem larger than
        // it is when it is lifted or passed by.
        if (!renderer->IsEnabled() || !part.IsActiveInHierarchy() || part.GetComponentInParent<HintAnimation>() ||
            part.GetComponentInParent<Shadow>() || part.GetComponent<ParticleSystem>())
            continue;
        // A part faded to an alpha of 0.05 or less counts as unseen, though its renderer is still
        // on.
        if (const std::shared_ptr<Material>& material = renderer->GetSharedMaterial();
            material && material->HasProperty(Material::MAIN_COLOR) && material->GetColor().a <= 0.05f)
            continue;
        const Bounds bounds = renderer->GetBounds();
        if (bounds.Size.x <= 0 || bounds.Size.y <= 0) continue;
        if (box)
            box->Encapsulate(bounds);
        else
            box = bounds;
    }
    return box;
}

// The top of the higher wall, or empty when neither is drawn.
std::optional<float> FindWallsTop(SceneObject& bowl) {
    std::optional<float> top;
    for (const char* wall : {"Back", "Front"})
        if (const Ref<SceneObject> part = bowl.FindDescendant(wall))
            if (const std::optional<Bounds> box = FindDrawnBox(*part))
                top = std::max(top.value_or(box->GetMax().y), box->GetMax().y);
    return top;
}

// Does nothing for an item without an animation, so it may be called before one is known to exist.
void IngredientObject::InitSpecialIngredient(Ref<Bowl> bowl) {
    if (m_IngredientAnimation) m_IngredientAnimation->InitAnimatedIngredient(bowl);
}

}
