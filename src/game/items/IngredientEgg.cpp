/*
 * Takes an egg through the states of an ordinary ingredient, with a crack and a tap between the
 * drag and the fall. A move into the bowl's zone, or a release there, slides the egg to the rim;
 * the end of that tween starts the crack, and the end of the crack sets MOVE_TO_CONTAINER_ANCHOR.
 * The egg then stays in that state until a touch sends it on to ADD_INGREDIENTS. When the add
 * animation ends, the whole quantity goes in and the content object passes to the special
 * ingredient lying in the bowl. The state is still DRAGGED during the slide and the crack, so
 * m_IsCracking tells the release handler that the egg is already on its way.
 */
#include "game/items/IngredientEgg.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/flow/FlowManager.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/animations/EggAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/EggSpecialIngredient.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/views/StepItemPositionner.h"

namespace Kelto::Baking {

REGISTER_TYPE(IngredientEgg, IngredientObject);
REGISTER_TYPE(DoughvaleIngredientEgg, IngredientEgg);

using State = IngredientObject::eIngredientObjectState;

// Units per second, so the time of the slide grows with the distance: 350 units take half a
// second.
static constexpr float EDGE_SPEED = 700;

// Each of these may be absent from the data, so the content, the shell's animation, the hint and
// the sound are checked for null before use.
void IngredientEgg::Describe(Fields<IngredientEgg>& fields) {
    fields.Optional("eggContent", &IngredientEgg::m_EggContent);
    fields.Optional("eggShellCrackingAnimation", &IngredientEgg::m_EggShellCrackingAnimation);
    fields.Optional("crackingAnimationName", &IngredientEgg::m_CrackingAnimationName);
    fields.Optional("hint", &IngredientEgg::m_Hint);
    fields.Optional("crackingSFX", &IngredientEgg::m_CrackingSFX);
}

// The positionner is the one on the view that is current when the egg starts. Without a flow
// manager or a view m_Positionner stays null, and the egg works without hearing that the items
// were hidden.
void IngredientEgg::WhenStarted() {
    IngredientObject::WhenStarted();
    if (FlowManager::IsInstanceNull()) return;
    if (const Ref<View> view = FlowManager::Instance()->GetCurrentView())
        m_Positionner = view->GetObject().GetComponent<StepItemPositionner>();
    if (m_Positionner) m_Positionner->RegisterObserver(this);
}

void IngredientEgg::WhenDestroyed() {
    // Stopped before the references go, as the routine would otherwise wake up and move on the
    // state of an egg that is being torn down.
    m_Cracking.Stop();
    if (m_Positionner) m_Positionner->UnregisterObserver(this);
    m_Positionner = nullptr;
    IngredientObject::WhenDestroyed();
    m_EggContent = nullptr;
    m_EggShellCrackingAnimation = nullptr;
    m_Hint = nullptr;
}

void IngredientEgg::OnNotify(Ref<ISubject> subject, const std::any& args) {
    // A pointer any_cast gives null on another type instead of throwing, so touches and
    // positionner events are told apart by the type of their payload.
    if (const auto* phase = std::any_cast<TouchableComponentState>(&args)) {
        switch (*phase) {
        case TouchableComponentState::TouchBegan: OnValidTouchBegan(); break;
        case TouchableComponentState::TouchMoved: OnTouchMoved(); break;
        case TouchableComponentState::TouchEnded:
            if (!EndRefusedTouch()) OnTouchEnd();
            break;
        case TouchableComponentState::TouchCancel: EndRefusedTouch(); break;
        }
    } else if (const auto* event = std::any_cast<StepItemPositionner::eEvents>(&args);
               event && *event == StepItemPositionner::eEvents::ItemsHidden) {
        EggHidden();
    } else {
        // Everything else is for the egg alone: the base handling would take touches a second time.
        (void)subject;
    }
}

void IngredientEgg::OnTouchMoved() {
    if (m_CurrentState != State::DRAGGED || !IsInDraggingZone()) return;
    GoToBowlEdge();
    // Takes the egg out of the finger, so that the tween alone moves it. A TouchCancel only
    // settles a refused touch here, so it does not send the egg home.
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void IngredientEgg::OnTouchEnd() {
    // Once in the zone the egg is already on its way to the rim.
    if (m_CurrentState != State::DRAGGED || m_IsCracking) return;
    // Taken over the bowl, as where a hand held its picture, and let go without a move, it goes to the rim too.
    if (IsInDraggingZone())
        GoToBowlEdge();
    else
        OnDraggedOutsideZone();
}

void IngredientEgg::GoToBowlEdge() {
    DisableInactivityAnimation();
    // Set before the slide starts: a finger lifted from now on still finds the state DRAGGED, and
    // without the flag OnTouchEnd would start a second slide or send the egg back.
    m_IsCracking = true;
    MoveEggToBowlEdge();
    Notify(eIngredientObjectEvent::DRAG_SUCCESSFUL);
}

// With a zone that spans x 100 to 300 and y 50 to 90, an egg at (340, 70) gets (300, 70). Without
// a bowl or a zone the egg's own position comes back, so it does not travel before it cracks.
Vector3 IngredientEgg::GetBowlEdgeTarget(Vector3 from) const {
    if (!m_Bowl) return from;
    const Ref<BoxCollider> zone =
        m_Bowl->GetTopEdgeDraggingZone() ? m_Bowl->GetTopEdgeDraggingZone() : m_Bowl->GetDraggingZone();
    if (!zone) return from;
    const Bounds bounds = zone->GetBounds();
    return bounds.ClosestPoint(from);
}

void IngredientEgg::MoveEggToBowlEdge() {
    const Vector3 target = GetBowlEdgeTarget(GetObject().GetPosition());
    Tween::Move(&GetObject(), target, PerSecond(EDGE_SPEED))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &IngredientEgg::OnReadyToCrack});
}

void IngredientEgg::CrackEgg() {
    // An egg without a shell animation skips the crack and glides straight to the anchor.
    if (!m_EggShellCrackingAnimation) {
        UpdateToNextState(State::MOVE_TO_CONTAINER_ANCHOR);
        return;
    }
    if (m_CrackingSFX) AudioManager::Instance()->PlaySFX(m_CrackingSFX);
    const std::shared_ptr<AnimationClip> clip = m_EggShellCrackingAnimation->GetClip(m_CrackingAnimationName);
    // The clip's length times the state change, not an event of the player. A missing clip gives
    // 0, and the routine then moves on without waiting.
    m_Cracking = StartRoutine(OnCrackingAnimationEnded(clip ? clip->GetLength() : 0),
                              [] { return PauseManager::Instance()->IsPaused(); });
    if (clip) m_EggShellCrackingAnimation->Play(m_CrackingAnimationName);
}

Routine IngredientEgg::OnCrackingAnimationEnded(float time) {
    if (time > 0) co_await WaitSeconds(time);
    UpdateToNextState(State::MOVE_TO_CONTAINER_ANCHOR);
}

// Unlike the base, this does not go on to the next state: the egg stays in
// MOVE_TO_CONTAINER_ANCHOR until it is tapped. It is touchable but not draggable, so that the next
// touch cannot carry it away from the bowl.
void IngredientEgg::OnMovedToContainerAnchor(Ref<SceneObject> /*object*/) {
    m_CurrentAnimation = nullptr;
    if (!m_TouchableObject) return;
    SceneObject& target = m_TouchableObject->GetObject();
    const Vector3 position = target.GetPosition();
    target.SetPosition({position.x, position.y, m_BowlAnchor ? m_BowlAnchor->GetPosition().z : position.z});
    m_TouchableObject->SetIsActive(true);
    m_TouchableObject->SetIsDraggable(false);
    m_TapEnabled = true;
    if (m_Hint) m_Hint->StartAnimation();
}

void IngredientEgg::ShowWhatItWaitsFor() {
    // Answers only between the arrival over the bowl and the tap; at other times the hint would
    // ask for something that the egg does not accept.
    if (!m_TapEnabled || m_CurrentState != State::MOVE_TO_CONTAINER_ANCHOR || !m_Hint) return;
    m_Hint->StartAnimation();
    m_Hint->ShowNow();
}

// One handler serves two touches: the first picks the egg up through the base, and the one that
// comes while it waits over the bowl lets it fall.
void IngredientEgg::OnValidTouchBegan() {
    if (!m_TapEnabled || m_CurrentState != State::MOVE_TO_CONTAINER_ANCHOR) {
        IngredientObject::OnValidTouchBegan();
        return;
    }
    m_TapEnabled = false;
    // The tap that lets it fall is heard and seen at once, before the shell tips over.
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    Wobble();
    if (m_TouchableObject) m_TouchableObject->SetIsActive(false);
    // Observers hear of the tap before the state changes, and so before ADD_INGREDIENTS_START.
    NotifyObservers(eEggState::CRACKED);
    if (m_Hint) m_Hint->StopAnimation();
    UpdateToNextState();
}

// The egg's UpdateState is empty, so nothing has flowed in frame by frame and the full quantity is
// still there to add.
void IngredientEgg::OnAddIngredientsAnimationEnded() {
    m_IsAddingIngredients = false;
    AttachEggContentToSpecialIngredient();
}

void IngredientEgg::AttachEggContentToSpecialIngredient() {
    // The whole egg goes in as it lands, measured or counted.
    AddRemainingToContainer();
    // Skipped when adding is already marked as completed, so that the animation is not pushed on
    // twice.
    if (m_IngredientAnimation && !m_IngredientAnimation->IsAddingCompleted()) OnIngredientsAdded();
    if (!m_EggContent) return;
    // Looked up after the quantity has gone in, so that the bowl already counts this egg.
    const Ref<SpecialIngredient> lying =
        m_Bowl ? m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient(m_IngredientType) : nullptr;
    // Without an egg lying in the bowl to take it, the content has nowhere to stay.
    if (!lying) {
        m_EggContent->SetActive(false);
        return;
    }
    lying->AddIngredientVisual(m_EggContent);
}

void IngredientEgg::EggHidden() {
    const Ref<SpecialIngredient> lying =
        m_Bowl ? m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient(m_IngredientType) : nullptr;
    if (lying.As<EggSpecialIngredient>())
        if (const Ref<EggSlideAnimation> slide =
                lying->GetComponentInChildren<EggSlideAnimation>(eSearch::INCLUDE_INACTIVE))
            slide->StopSlideAnimation();
    // One hiding is enough: the egg stops listening, and the cleared pointer keeps WhenDestroyed
    // from unregistering again.
    if (m_Positionner) m_Positionner->UnregisterObserver(this);
    m_Positionner = nullptr;
}

// The game's egg

void DoughvaleIngredientEgg::AddIngredients() {
    Notify(eIngredientObjectEvent::ADD_INGREDIENTS_START);
    if (!m_IngredientAnimation) return;
    DisableInactivityAnimation();
    m_IngredientAnimation->m_OnAddAnimationStarted.AddOnce(this,
                                                           &DoughvaleIngredientEgg::OnAddIngredientsAnimationStarted);
    // Two handlers hang on the end of the add phase. The one that puts the content into the bowl
    // is registered ahead of the one that ends the sequence, since the egg must not reach EXIT
    // with its quantity still to add.
    m_IngredientAnimation->m_OnAddAnimationEnded.AddOnce(this, &DoughvaleIngredientEgg::OnAddIngredientsAnimationEnded);
    m_IngredientAnimation->m_OnAddAnimationEnded.AddOnce(this, &DoughvaleIngredientEgg::OnAnimationSequenceFinished);
    m_IngredientAnimation->StartAnimation();
}

void DoughvaleIngredientEgg::OnAnimationSequenceFinished() {
    if (m_IngredientAnimation) {
        // Removed by hand, because the base unregisters the IngredientObject handlers and not
        // these overrides.
        m_IngredientAnimation->m_OnAddAnimationEnded.Remove(this, &DoughvaleIngredientEgg::OnAnimationSequenceFinished);
        m_IngredientAnimation->m_OnAddAnimationEnded.Remove(this,
                                                            &DoughvaleIngredientEgg::OnAddIngredientsAnimationEnded);
    }
    IngredientEgg::OnAnimationSequenceFinished();
}

// Slides the touch target rather than the whole item, because the touch target is what the finger
// dragged and what later glides to the anchor.
void DoughvaleIngredientEgg::MoveEggToBowlEdge() {
    if (!m_TouchableObject) {
        IngredientEgg::MoveEggToBowlEdge();
        return;
    }
    const Ref<SceneObject> touch = &m_TouchableObject->GetObject();
    const Vector3 position = touch->GetPosition();
    Vector3 target = GetBowlEdgeTarget(position);
    // The closest point is clamped in z too; the egg keeps its own depth so that it does not sink
    // to that of the zone.
    target.z = position.z;
    Tween::Move(touch, target, PerSecond(EDGE_SPEED))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &DoughvaleIngredientEgg::OnReadyToCrack});
}

}
