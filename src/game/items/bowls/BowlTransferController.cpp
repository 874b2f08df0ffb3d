/*
 * Carries a bowl to the one it pours into and shares out its content as the mixture runs down.
 * Touches and finished glides call UpdateToNextState, and OnStateChanged does the work of the
 * state entered. While pouring, the mixture reports through OnNotify, and each fall in its ratio
 * moves a share of the content noted at set-up from one bowl to the other. InitBowlTransfer must
 * come first, since it sets the destination, that content and the starting ratio. The derived type
 * adds sounds and lets a tap count as a drop.
 */
#include "game/items/bowls/BowlTransferController.h"

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/IBowlTransferStep.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/pouring/PourLanding.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <algorithm>

namespace Kelto::Baking {

REGISTER_TYPE(BowlTransferController, SubjectObserver);
REGISTER_TYPE(DoughvaleBowlTransferController, BowlTransferController);

using State = BowlTransferController::eBowlTransferState;
using PouringEvent = DynamicMixture::ePouringEvent;

void BowlTransferController::Describe(Fields<BowlTransferController>& fields) {
    fields.Optional("touchableObject", &BowlTransferController::m_TouchableObject);
    fields.Optional("bowlMovementDuration", &BowlTransferController::m_BowlMovementDuration);
    fields.Optional("anchorRotation", &BowlTransferController::m_AnchorRotation);
    fields.Optional("pouringLoopSFXStart", &BowlTransferController::m_PouringLoopSFXStart);
    fields.Optional("pouringLoopSFXLoop", &BowlTransferController::m_PouringLoopSFXLoop);
    fields.Optional("pouringLoopSFXEnd", &BowlTransferController::m_PouringLoopSFXEnd);
    fields.Optional("pouringSFXDelay", &BowlTransferController::m_PouringSFXDelay);
    fields.Optional("hintAnimation", &BowlTransferController::m_HintAnimation);
    fields.Optional("disableHintAfterTransfer", &BowlTransferController::m_DisableHintAfterTransfer);
    fields.Optional("bowlTransferOffset", &BowlTransferController::m_BowlTransferOffset);
}

void BowlTransferController::WhenCreated() {
    // Inactive children are searched as well, so the nudge and the mixture are found even while
    // they are switched off.
    m_BowlInactivityObject = GetComponentInChildren<InactivityObject>(eSearch::INCLUDE_INACTIVE);
    m_MixtureController = GetComponentInChildren<DynamicMixture>(eSearch::INCLUDE_INACTIVE);
    // The mixture and the touchable object both report to the one OnNotify, which tells them apart
    // by the type of the argument.
    if (m_MixtureController) m_MixtureController->RegisterObserver(this);
    m_Bowl = GetComponent<Bowl>();
    if (m_TouchableObject) {
        m_TouchableObject->RegisterObserver(this);
        // The bowl waits untouchable until a transfer step sets it up: in the other steps it is not to be dragged
        // away from its place.
        m_TouchableObject->SetIsActive(false);
    }
}

void BowlTransferController::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    m_BowlContentCopy.clear();
    // The glides call back into this controller, so they are stopped before the references that
    // those callbacks use are dropped.
    StopInterpolationAnimation();
    m_Bowl = nullptr;
    m_DestinationBowl = nullptr;
    m_BowlAnchor = nullptr;
    m_RecipeStep.reset();
    m_BowlInactivityObject = nullptr;
    m_HintCarry.PutBack();
    m_ShowingHand = nullptr;
    m_HintAnimation = nullptr;
    m_PouringDelay.Stop();
    m_MixtureController = nullptr;
    // The cup floor is created without a parent, so it does not go away with the bowl and has to
    // be destroyed here.
    if (m_CupFloor) m_CupFloor->Destroy();
    m_CupFloor = nullptr;
    if (m_PouringLoopSFXLoop && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->RemoveLoopingSFX(POURING_TAG);
}

void BowlTransferController::AfterFrame() {
    SubjectObserver::AfterFrame();
    PourWhereHeldStill();
    // The cup's top rises as it fills.
    FitCupFloor();
    // After the hand's own move this frame, so that the pictures keep up with it.
    CarryWithHand();
}

void BowlTransferController::CarryWithHand() {
    // Taken by the child, or on its way, the bowl is drawn whole where it is.
    if (!m_TouchableObject || m_BowlTransferState != State::IDLE || !IsActive()) {
        m_HintCarry.PutBack();
        return;
    }
    // A hint of another kind gives null here, as only a DoughvaleDragHint has a hand to follow.
    const Ref<DoughvaleDragHint> hand = m_HintDisabled ? m_ShowingHand : m_HintAnimation.As<DoughvaleDragHint>();
    // The bowl is all there is to take on its screen: a child who watched the hand hold it over the tin and reaches
    // there a while later finds it there until the hand shows again.
    m_HintCarry.SetKeepsLastPlace(true);
    m_HintCarry.Follow(hand.Get(), &m_TouchableObject->GetObject(), BOWL_DEPTH_OFFSET);
}

void BowlTransferController::SetTransferPercentage(float percentage) {
    m_MinimumMixtureRatio = 1 - percentage;
    if (m_MixtureController) m_MixtureController->SetMinimumMixtureRatio(m_MinimumMixtureRatio);
}

// Without a mixture there is nothing to measure, and the transfer never counts as completed.
bool BowlTransferController::IsTransferCompleted() const {
    return m_MixtureController && m_MixtureController->GetCurrentMixtureRatio() <= m_MinimumMixtureRatio;
}

bool BowlTransferController::IsActive() const { return m_TouchableObject && m_TouchableObject->IsActive(); }

// Switching on from NONE moves to IDLE, whose entry calls this method again; by then the state is
// no longer NONE, so it goes no deeper. From other states only the hint and the touch change.
void BowlTransferController::SetIsActive(bool isActive) {
    SetHintAnimationState(isActive);
    if (m_TouchableObject) m_TouchableObject->SetIsActive(isActive);
    if (isActive && m_BowlTransferState == State::NONE) UpdateToNextState();
}

void BowlTransferController::SetHintAnimationState(bool state) {
    if (!m_HintAnimation) return;
    // Once the hint is disabled, even a request to show it stops it.
    if (!state || m_HintDisabled) {
        m_HintAnimation->StopAnimation();
        return;
    }
    // The path source is set before the start, so that the hand has its aim when it begins to
    // move.
    if (const Ref<DoughvaleDragHint> drag = m_HintAnimation.As<DoughvaleDragHint>())
        drag->SetPathSource({this, &BowlTransferController::AimHint});
    m_HintAnimation->StartAnimation();
}

// Follows the same preference as IsInDraggingZone, the zone first and the anchor only without one,
// so the hint points to where a drop is accepted.
std::optional<Vector3> BowlTransferController::GetDropTarget() const {
    if (!m_DestinationBowl) return std::nullopt;
    if (const Ref<BoxCollider> zone = m_DestinationBowl->GetDraggingZone()) return zone->GetBounds().Center;
    if (const Ref<SceneObject> anchor = m_DestinationBowl->GetTransferAnchor()) return anchor->GetPosition();
    return std::nullopt;
}

// Gives the move that sets the foot of the carried item on the top edge of the other's near wall:
// a foot at y = -2 and a rim at y = 1 give a lift of 3. None if either item lacks a "Front" with a
// renderer.
std::optional<Vector2> BowlTransferController::FindLiftOntoRim(SceneObject& carried, SceneObject& into) {
    const auto nearWall = [](SceneObject& item) -> Ref<Renderer> {
        const Ref<SceneObject> front = item.FindDescendant("Front");
        return front ? front->GetComponent<Renderer>() : nullptr;
    };
    const Ref<Renderer> from = nearWall(carried);
    const Ref<Renderer> rim = nearWall(into);
    if (!from || !rim) return std::nullopt;
    const Bounds foot = from->GetBounds();
    const Bounds top = rim->GetBounds();
    // While the hand carries the pictures, the wall is drawn away from its object. Adding that
    // offset gives the move for the object itself; without it the aim would shift as the pictures
    // travel.
    const Vector2 away = HandCarriedPictures::FindCarriedOffset(carried).value_or(Vector2(0));
    return Vector2(top.Center.x - foot.Center.x, top.GetMax().y - foot.GetMin().y) + away;
}

void BowlTransferController::AimHint() {
    const Ref<DoughvaleDragHint> drag = m_HintAnimation.As<DoughvaleDragHint>();
    std::optional<Vector3> target = GetDropTarget();
    const Ref<SceneObject> frame = drag ? drag->GetObject().GetParent() : nullptr;
    if (!target || !frame || !m_TouchableObject || !drag->HasLocalPositions()) return;
    // The hand takes the bowl where it shows its touch, and lets it go where the bowl then stands over the
    // destination, so that copying the hand drops the bowl in the middle of what it pours into. The hand's points
    // are in the frame of what holds it, which moves with the bowl.
    SceneObject& bowl = m_TouchableObject->GetObject();
    // Held up with its foot on the destination's near wall, not down over its face, and still where it pours.
    if (const auto lift = FindLiftOntoRim(bowl, m_DestinationBowl->GetObject())) {
        float height = bowl.GetPosition().y + lift->y;
        if (const Ref<BoxCollider> zone = m_DestinationBowl->GetDraggingZone()) {
            const Bounds pours = zone->GetBounds();
            // Kept inside the zone by a margin, so that a bowl dropped where the hand shows it is
            // accepted. The zone must be at least two margins high, since std::clamp needs its
            // lower bound not to exceed the upper.
            height = std::clamp(height, pours.GetMin().y + DROP_MARGIN, pours.GetMax().y - DROP_MARGIN);
        }
        target->y = height;
    }
    const Vector3 start = drag->GetStartPosition();
    const Vector3 grip = frame->InverseTransformPoint(bowl.GetPosition());
    const Vector3 over = frame->InverseTransformPoint({target->x, target->y, frame->GetPosition().z});
    // The hand keeps its distance from the bowl along the way. With a start at x = 1, the bowl at
    // 0.5 and the destination at 4, the hand ends at 4.5, which puts the bowl at 4. The depth
    // stays that of the start.
    drag->SetDraggingPositions(start, {{over.x + start.x - grip.x, over.y + start.y - grip.y, start.z}});
}

// Setting up

void BowlTransferController::InitBowlTransfer(Ref<SceneObject> bowlSceneAnchor, Ref<Bowl> destinationBowl) {
    // If the current step is not a transfer step the cast gives null, and the methods that move
    // ingredients then do nothing.
    m_RecipeStep = std::dynamic_pointer_cast<IBowlTransferStep>(RecipeManager::Instance()->GetCurrentRecipeStep());
    m_BowlAnchor = bowlSceneAnchor;
    if (m_TouchableObject) {
        // MoveBowlBackToStartAnchor returns the bowl to this scale, so set-up has to happen while
        // the bowl is at rest and not in a glide that changes its scale.
        m_RestingScale = m_TouchableObject->GetObject().GetLocalScale();
        m_TouchableObject->SetIsActive(static_cast<bool>(destinationBowl));
    }
    m_DestinationBowl = destinationBowl;
    // What left the bowl in an earlier pour must not be poured again.
    m_BowlContentCopy = m_Bowl->GetCurrentIngredientsInBowl();
    m_FirstTransferOnSubContainer = true;
    if (m_MixtureController) {
        // This ratio stands for the whole of the noted content, and later falls are measured
        // against it. It is capped at the liquid's full ratio.
        m_StartMixtureRatio =
            std::min(m_MixtureController->GetCurrentMixtureRatio(), m_MixtureController->GetLiquidFullRatio());
        m_LastMixtureRatio = m_StartMixtureRatio;
    }
    // From NONE this brings the bowl to IDLE, ready to be taken; without a destination it stays as
    // it was.
    if (m_DestinationBowl) SetIsActive(true);
}

// Switching on acts only in NONE and IDLE. Switching off stops the nudge, the pouring and the
// transferring mark but leaves the state alone, so whoever calls it has to settle the state too.
void BowlTransferController::EnableBowlTransfer(bool enable) {
    if (enable) {
        if (m_BowlTransferState == State::NONE)
            UpdateToNextState();
        else if (m_BowlTransferState == State::IDLE && m_BowlInactivityObject)
            // A bowl that stands ready from the start never passes into its waiting state, so its nudge starts here.
            m_BowlInactivityObject->StartInactivityAnimation();
        return;
    }
    if (m_BowlInactivityObject) m_BowlInactivityObject->StopAnimation();
    if (m_MixtureController) m_MixtureController->EnablePouring(false);
    if (m_Bowl) m_Bowl->SetIsTransfering(false);
}

void BowlTransferController::StartTransferSequence() {
    if (m_BowlTransferState == State::IDLE) UpdateToNextState();
}

void BowlTransferController::MoveToTransferAnchor(bool ignoreInternalTransfer) {
    // With this flag down, the finished pour leads to IDLE right where the bowl hangs, instead of
    // gliding it back to its place.
    if (!ignoreInternalTransfer) m_TransferStartedInternally = false;
    UpdateToNextState(State::MOVING_TO_TRANSFER_ANCHOR);
}

// States

void BowlTransferController::UpdateToNextState(std::optional<eBowlTransferState> nextState) {
    const std::optional<State> previous = m_BowlTransferState;
    bool isPouringDone = false;
    if (nextState) {
        // The comparison with EXIT below relies on the order of the enum's values.
        m_BowlTransferState = nextState;
    } else if (m_BowlTransferState && *m_BowlTransferState < State::EXIT) {
        switch (*m_BowlTransferState) {
        case State::IDLE:
            m_BowlTransferState = m_DraggableTransfer ? State::DRAGGED : State::MOVING_TO_TRANSFER_ANCHOR;
            break;
        case State::DRAGGED: m_BowlTransferState = State::MOVING_TO_TRANSFER_ANCHOR; break;
        case State::MOVING_TO_TRANSFER_ANCHOR: m_BowlTransferState = State::POURING; break;
        case State::POURING:
            if (IsTransferCompleted()) {
                m_BowlTransferState = m_TransferStartedInternally ? State::MOVING_BACK_TO_ANCHOR : State::IDLE;
                isPouringDone = true;
            } else {
                // A pour that has not reached its minimum returns to the anchor, and arriving
                // there starts the pouring again.
                m_BowlTransferState = State::MOVING_TO_TRANSFER_ANCHOR;
            }
            break;
        case State::NONE:
        case State::MOVING_BACK_TO_ANCHOR: m_BowlTransferState = State::IDLE; break;
        case State::EXIT: break;
        }
    }
    // Observers hear of the finished pour when the new state is already set but its work has not
    // begun.
    if (isPouringDone) Notify(eBowlObjectEvent::POURING_DONE);
    // Entering the state that already holds does nothing, so a repeated request to move to the
    // anchor does not start a second glide.
    if (m_BowlTransferState != previous) OnStateChanged(previous);
}

void BowlTransferController::OnStateChanged(std::optional<eBowlTransferState> /*previousState*/) {
    if (!m_BowlTransferState) return;
    switch (*m_BowlTransferState) {
    case State::NONE:
        SetIsActive(false);
        EnableBowlTransfer(false);
        break;
    case State::IDLE:
        SetIsActive(true);
        if (m_BowlInactivityObject) m_BowlInactivityObject->StartInactivityAnimation();
        break;
    case State::MOVING_TO_TRANSFER_ANCHOR: MoveBowlToPourAnchor(); break;
    case State::POURING:
        SetIsActive(false);
        if (m_MixtureController) {
            // Read again just before the mixture starts to run, so that the first fall is measured
            // from what is in the bowl now and not from an earlier pour.
            m_LastMixtureRatio = m_MixtureController->GetCurrentMixtureRatio();
            m_MixtureController->EnablePouring(true);
            LandStream();
            SetStreamBehindNearWall();
        }
        break;
    case State::MOVING_BACK_TO_ANCHOR: MoveBowlBackToStartAnchor(); break;
    // Dragging needs no work here, as OnValidTouchBegan has already prepared the bowl for it.
    case State::DRAGGED:
    case State::EXIT: break;
    }
}

void BowlTransferController::LandStream() {
    const Ref<BaseBowlTransferAnimation> stream = m_MixtureController->GetTransferAnimation();
    if (!stream) return;
    // Over a closed bowl the stream ends on its lid, rather than falling on through it. Over a tray of cups, which has
    // no near wall to fall behind, it ends on the cup that it fills, rather than running on down the cup's front;
    // over an open bowl it falls in behind the wall.
    Ref<SceneObject> floor = m_DestinationBowl ? m_DestinationBowl->GetLid() : nullptr;
    if (!floor && m_DestinationBowl && m_DestinationBowl->GetSubContainerCount() > 1) {
        // Not under the bowl, which tips as it pours and would tip the floor with it.
        if (!m_CupFloor) m_CupFloor = SceneObject::Create("CupFloor");
        // Remembering the turn ties the floor to this cup: once the destination moves on to the
        // next, FitCupFloor leaves the floor where it is until the next pour sets it again.
        m_CupFloorTurn = m_DestinationBowl->GetSubContainerIndex();
        FitCupFloor();
        floor = m_CupFloor;
    }
    // The floor may be null, for an open bowl with a single container, and is handed on even so,
    // in place of one given for an earlier pour.
    for (const Ref<ParticleSystem>& drops : stream->GetComponentsInChildren<ParticleSystem>(eSearch::INCLUDE_INACTIVE))
        drops->SetFloor(floor);
}

// Runs after each frame as well as from LandStream. Only the height matters here, and if no
// landing height is found the floor keeps its last one.
void BowlTransferController::FitCupFloor() {
    if (!m_CupFloor || !m_DestinationBowl || m_DestinationBowl->GetSubContainerIndex() != m_CupFloorTurn) return;
    if (const std::optional<float> landing = FindLandingHeight(*m_DestinationBowl))
        m_CupFloor->SetPosition({0, *landing, 0});
}

// Only the depth of the stream changes. A bowl with a lid is left out, because there the stream
// ends on top of the lid instead of falling in behind the wall.
void BowlTransferController::SetStreamBehindNearWall() {
    const Ref<BaseBowlTransferAnimation> stream = m_MixtureController->GetTransferAnimation();
    if (!stream || !m_DestinationBowl || m_DestinationBowl->GetLid()) return;
    const std::optional<float> behind = FindDepthBehindNearWall(*m_DestinationBowl, STREAM_BEHIND_WALL);
    if (!behind) return;
    SceneObject& falling = stream->GetObject();
    const Vector3 at = falling.GetPosition();
    falling.SetPosition({at.x, at.y, *behind});
}

bool BowlTransferController::IsReadyToExit() const {
    return m_BowlTransferState == State::NONE || m_BowlTransferState == State::IDLE;
}

// A glide is cut short and the state set to NONE directly, without the work of OnStateChanged. A
// pour is only switched off: its state is settled in OnTransferStopped, which looks at the mark
// set here when the mixture reports that it pours out.
void BowlTransferController::GetReadyToExit() {
    m_MarkedForExit = true;
    if (m_BowlTransferState == State::MOVING_TO_TRANSFER_ANCHOR ||
        m_BowlTransferState == State::MOVING_BACK_TO_ANCHOR) {
        StopInterpolationAnimation();
        StopGlides();
        m_BowlTransferState = State::NONE;
    } else if (m_BowlTransferState == State::POURING) {
        EnableBowlTransfer(false);
    }
}

void BowlTransferController::StopInterpolationAnimation() { StopGlides(); }

// The move, the scale and the turn all carry this controller as their tag, so one call stops them
// together.
void BowlTransferController::StopGlides() { Tween::StopAll(this); }

// Touches

void BowlTransferController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    if (const auto* event = std::any_cast<PouringEvent>(&args)) {
        switch (*event) {
        case PouringEvent::POURING_IN_STARTED:
            // Stopping an earlier wait first keeps two quick starts from setting off the sound
            // twice.
            m_PouringDelay.Stop();
            Notify(eBowlObjectEvent::POURING_STARTED);
            m_PouringDelay = StartRoutine(DelaySFXStart(m_PouringSFXDelay));
            break;
        case PouringEvent::POURING_OUT_STARTED:
            // A pour can end before its sound delay is over; the waiting routine has to stop here,
            // or the loop would begin after the pour had ended.
            m_PouringDelay.Stop();
            if (m_PouringLoopSFXLoop) AudioManager::Instance()->StopLoopingSFX(POURING_TAG, false);
            Notify(eBowlObjectEvent::POURING_STOPPED);
            OnTransferStopped();
            break;
        case PouringEvent::POURING_MIXTURE_RATIO_CHANGED: {
            // Shares are parts of the starting ratio: begun at 0.8, a fall from 0.7 to 0.5 moves
            // 0.2 / 0.8, a quarter of the noted content. A rise moves nothing, nor does a change
            // outside POURING, such as those made while the bowl turns.
            const float drop = m_LastMixtureRatio - m_MixtureController->GetCurrentMixtureRatio();
            // A pour that began empty has nothing to share out.
            if (drop > 0 && m_BowlTransferState == State::POURING && m_StartMixtureRatio > 0)
                Transfer(drop / m_StartMixtureRatio);
            break;
        }
        default: break;
        }
        return;
    }
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    // Touches are passed to the base class as long as there is no destination, so the bowl cannot
    // be taken before it is set up.
    if (!phase || !m_DestinationBowl || !m_TouchableObject) {
        SubjectObserver::OnNotify(subject, args);
        return;
    }
    // Read at each touch, because UpdateToNextState uses it to choose between dragging and gliding
    // straight to the anchor.
    m_DraggableTransfer = m_TouchableObject->IsDraggable();
    switch (*phase) {
    case TouchableComponentState::TouchBegan: OnValidTouchBegan(); break;
    case TouchableComponentState::TouchMoved: OnTouchMoved(); break;
    case TouchableComponentState::TouchEnded: OnTouchEnd(); break;
    // Nothing to do: OnTouchMoved and PourWhereHeldStill cancel the touches themselves after the
    // bowl has been let go for pouring.
    case TouchableComponentState::TouchCancel: break;
    }
}

void BowlTransferController::OnValidTouchBegan() {
    m_Bowl->TriggerDraggedFromContainer();
    InactivityManager::Instance()->StopAllInactivityObjects();
    if (m_BowlInactivityObject) m_BowlInactivityObject->StopAnimation();
    SceneObject& target = m_TouchableObject->GetObject();
    // Position and angles are noted before the lines below shift the bowl, so they describe the
    // place it was taken from.
    m_InitialIngredientPosition = target.GetPosition();
    m_InitialIngredientAngles = target.GetEulerAngles();
    target.SetPosition({m_InitialIngredientPosition.x, m_InitialIngredientPosition.y,
                        m_InitialIngredientPosition.z - BOWL_DEPTH_OFFSET});
    // Taken where the hand carried its picture, the bowl comes under the finger there.
    m_TouchableObject->MoveTaken(m_HintCarry.TakeWhereDrawn(m_TouchableObject->GetLastTouchWorldPosition()));
    if (const Ref<SceneObject> anchor = m_DestinationBowl->GetTransferAnchor()) {
        const Vector3 position = anchor->GetPosition();
        // IsInDraggingZone measures against this point when the destination has no zone of its
        // own. It takes the bowl's depth, since only x and y are compared.
        m_TargetPosition = {position.x, position.y, target.GetPosition().z};
    }
    if (m_Bowl->GetShadow()) {
        m_Bowl->HoldShadow(true);
        m_Bowl->DesactivateShadow();
    }
    SetHintAnimationState(false);
    // From IDLE a draggable bowl becomes DRAGGED; one that cannot be dragged sets off for the
    // anchor at this first touch.
    UpdateToNextState();
    Notify(eBowlObjectEvent::DRAG_BEGAN);
}

// A single bowl starts pouring as soon as it is carried into the zone, without waiting for the
// finger to lift.
void BowlTransferController::OnTouchMoved() {
    if (m_BowlTransferState != State::DRAGGED || !IsInDraggingZone()) return;
    // Over a tray of cups the bowl passes over the others on its way to the one that the child means.
    if (m_DestinationBowl->GetSubContainerCount() > 1) return;
    PourWhereDropped();
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void BowlTransferController::OnTouchEnd() {
    // If the bowl was already sent to pour during the drag, the lifted finger changes nothing.
    if (m_BowlTransferState != State::DRAGGED) return;
    if (IsInDraggingZone())
        PourWhereDropped();
    else
        OnDraggedOutsideZone();
}

// Uses the middle of the collider where there is one, since the object's own position need not lie
// in the middle of what the child sees.
Vector2 BowlTransferController::GetHeldMiddle() const {
    const SceneObject& body = m_TouchableObject->GetObject();
    const Ref<Collider> area = body.GetComponent<Collider>();
    return Vector2(area ? area->GetBounds().Center : body.GetPosition());
}

// The destination's fill order is settled before the drop is handled, so that what follows already
// finds the chosen cup as the current one.
void BowlTransferController::PourWhereDropped() {
    m_HeldStillAt.reset();
    if (const Ref<BowlContentController> content = m_DestinationBowl->GetBowlContentController())
        content->FillFromNearest(GetHeldMiddle());
    OnDraggedInsideZone();
}

// Lets the child choose a cup in a tray by holding the bowl still over it, as OnTouchMoved does
// not pour there. Leaving the zone or the DRAGGED state forgets the spot.
void BowlTransferController::PourWhereHeldStill() {
    if (m_BowlTransferState != State::DRAGGED || !m_TouchableObject || !m_DestinationBowl || !IsInDraggingZone()) {
        m_HeldStillAt.reset();
        return;
    }
    const Vector2 at = GetHeldMiddle();
    // The distance is taken from the remembered spot and not from the last frame, so a slow drift
    // adds up and starts the count again as well.
    if (!m_HeldStillAt || glm::distance(at, *m_HeldStillAt) > HOLD_STILL_DISTANCE) {
        m_HeldStillAt = at;
        m_HeldStillFor = 0;
        return;
    }
    m_HeldStillFor += Time::Delta();
    if (m_HeldStillFor < HOLD_STILL_TIME) return;
    PourWhereDropped();
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

bool BowlTransferController::IsInDraggingZone() const {
    if (!m_DestinationBowl) return false;
    const Vector3 position = m_TouchableObject->GetObject().GetPosition();
    const Ref<BoxCollider> zone = m_DestinationBowl->GetDraggingZone();
    if (!zone) return glm::distance(Vector2(position), Vector2(m_TargetPosition)) <= TARGET_RADIUS;
    const Bounds bounds = zone->GetBounds();
    // The zone's own depth stands in for the bowl's, which was brought forward when taken;
    // otherwise the bowl could be over the zone and still miss it in depth.
    return bounds.Contains({position.x, position.y, bounds.Center.z});
}

// Moving

void BowlTransferController::MoveBowlToPourAnchor() {
    SetIsActive(false);
    if (m_BowlInactivityObject) m_BowlInactivityObject->StopAnimation();
    const Ref<SceneObject> anchor = m_DestinationBowl ? m_DestinationBowl->GetTransferAnchor() : nullptr;
    if (anchor) {
        const Ref<SceneObject> target = &m_TouchableObject->GetObject();
        // Only the move reports its end. The three glides last equally long, and a callback on
        // each would push the state on three times.
        Tween::Move(target, anchor->GetPosition(), m_BowlMovementDuration)
            .Ease(eEase::IN_OUT_QUAD)
            .Tag(this)
            .Then({this, &BowlTransferController::OnTransitionFinished});
        Tween::Scale(target, anchor->GetLocalScale(), m_BowlMovementDuration).Ease(eEase::IN_OUT_QUAD).Tag(this);
        Tween::Turn(target, m_AnchorRotation, m_BowlMovementDuration)
            .Ease(eEase::IN_OUT_QUAD)
            .Tag(this)
            .EachStep({this, &BowlTransferController::OnUpdateTopMixture});
    }
    if (m_Bowl->GetShadow()) {
        m_Bowl->HoldShadow(true);
        m_Bowl->DesactivateShadow();
    }
}

// Redraws at the ratio already reached. The state is not yet POURING during this glide, so
// OnNotify shares nothing out on account of it.
void BowlTransferController::OnUpdateTopMixture() {
    // The liquid kinds redraw their surface as the bowl turns.
    if (m_MixtureController) m_MixtureController->SetMixtureRatio(m_LastMixtureRatio, false);
}

void BowlTransferController::OnUpdateTopLevel() {
    // As the bowl turns back upright, what is left in it is laid level again at each step: laid level only while the
    // bowl still leaned, its top turned up with it and showed under the bowl's bottom.
    if (m_MixtureController) m_MixtureController->SetMixtureRatio(m_MixtureController->GetCurrentMixtureRatio(), false);
}

void BowlTransferController::MoveBowlBackToStartAnchor() {
    m_Bowl->TriggerMoveToContainer();
    SetIsActive(false);
    if (m_MixtureController) m_MixtureController->EnablePouring(false);
    if (m_BowlAnchor) {
        const Ref<SceneObject> target = &m_TouchableObject->GetObject();
        Tween::Move(target, m_BowlAnchor->GetPosition(), BOWL_MOVEMENT_DURATION)
            .Ease(eEase::IN_OUT_QUAD)
            .Tag(this)
            .Then({this, &BowlTransferController::OnTransitionFinished});
        // The size comes from set-up and not from the anchor, so the bowl returns to exactly the
        // scale it had before it was carried off.
        Tween::Scale(target, m_RestingScale, m_BowlMovementDuration).Ease(eEase::IN_OUT_QUAD).Tag(this);
        Tween::Turn(target, m_BowlAnchor->GetEulerAngles(), BOWL_MOVEMENT_DURATION)
            .Ease(eEase::IN_OUT_QUAD)
            .Tag(this)
            .EachStep({this, &BowlTransferController::OnUpdateTopLevel});
    }
    // The shadow shows again during the glide but stays held; OnTransitionFinished lets it go once
    // the bowl stands.
    if (m_Bowl->GetShadow()) {
        m_Bowl->ActivateShadow();
        m_Bowl->HoldShadow(true);
    }
}

// Ends both glides. On the way back, a bowl marked as hiding goes to NONE without being made
// touchable again, and any other passes to IDLE. On the way out, the bowl enters POURING, and
// observers hear READY_TO_POUR after the mixture has been switched on.
void BowlTransferController::OnTransitionFinished() {
    if (m_BowlTransferState == State::MOVING_BACK_TO_ANCHOR) {
        if (m_Bowl->GetMarkedAsHiding()) {
            m_BowlTransferState = State::NONE;
        } else {
            m_TouchableObject->SetIsActive(true);
            InactivityManager::Instance()->StartInactivityObject();
            Notify(eBowlObjectEvent::BACK_TO_IDLE);
            UpdateToNextState();
        }
        NotifyObservers();
        if (m_Bowl->GetShadow()) {
            m_Bowl->ActivateShadow();
            m_Bowl->HoldShadow(false);
        }
        return;
    }
    UpdateToNextState();
    Notify(eBowlObjectEvent::READY_TO_POUR);
}

// Pouring

void BowlTransferController::Transfer(float transferedRatio) {
    OnTransferStarted();
    TransferIngredients(transferedRatio);
    m_LastMixtureRatio = m_MixtureController->GetCurrentMixtureRatio();
    NotifyObservers();
    if (m_MixtureController->GetCurrentMixtureRatio() <= m_MinimumMixtureRatio) OnTransferFinished();
}

// Runs for each share, not just once per pour, so observers can hear POURING_STARTED repeatedly.
void BowlTransferController::OnTransferStarted() {
    m_Bowl->SetIsTransfering(true);
    Notify(eBowlObjectEvent::POURING_STARTED);
    if (m_DisableHintAfterTransfer) m_HintDisabled = true;
    // Reading the flag also lowers it, so colourings and pieces go across with the first share
    // alone, until InitBowlTransfer or ResetBowl raises it again.
    if (std::exchange(m_FirstTransferOnSubContainer, false)) OnTransferToBowlStarted();
}

void BowlTransferController::OnTransferStopped() {
    // Unless the bowl is on its way out, a stopped stream is just a pause and the state stays as
    // it is.
    if (!m_MarkedForExit) return;
    if (m_MixtureController) m_MixtureController->EnablePouring(false);
    m_Bowl->SetIsTransfering(false);
    // Emptied as the step ends, it is set back down in its place first, so that it leaves along the counter and not
    // tipped at the height where it poured.
    if (m_BowlTransferState == State::POURING && m_BowlAnchor && IsTransferCompleted()) {
        UpdateToNextState(State::MOVING_BACK_TO_ANCHOR);
        return;
    }
    m_BowlTransferState = State::NONE;
}

void BowlTransferController::TransferIngredients(float transferedRatio) {
    for (const auto& [key, millilitres] : m_BowlContentCopy) {
        // The last drop never takes more than the bowl still holds.
        const auto& held = m_Bowl->GetCurrentIngredientsInBowl();
        const float left = held.contains(key) ? held.at(key) : 0;
        const float quantity = std::min(millilitres * transferedRatio, left);
        if (quantity <= 0) continue;
        AddIngredientToDestinationBowl(key, quantity);
        RemoveIngredientFromBowl(key, quantity);
    }
}

void BowlTransferController::AddIngredientToDestinationBowl(const std::string& ingredientType, float quantity) {
    if (!m_DestinationBowl || !m_RecipeStep) return;
    // The flag marks a transfer, so the quantity counts as millilitres and no new pieces are made.
    // The step records the same amount, which keeps its table in line with the bowl.
    m_DestinationBowl->AddIngredient(ingredientType, quantity, true);
    m_RecipeStep->AddIngredient(IBowlTransferStep::eTable::ADDED_TO_BOWL, ingredientType, quantity);
}

void BowlTransferController::RemoveIngredientFromBowl(const std::string& ingredientType, float quantity) {
    if (!m_Bowl || !m_RecipeStep) return;
    m_Bowl->AddIngredient(ingredientType, -quantity, true);
    // Both the bowl and the step take the amount as negative, so the step's table of removals
    // holds values below zero.
    m_RecipeStep->AddIngredient(IBowlTransferStep::eTable::REMOVED_FROM_BOWL, ingredientType, -quantity);
}

// Colourings and pieces cross whole with the first share, and nothing here takes them out of the
// pouring bowl.
void BowlTransferController::OnTransferToBowlStarted() {
    if (!m_DestinationBowl || !m_RecipeStep) return;
    for (const auto& [key, drops] : m_Bowl->GetFoodColoringIngredients()) {
        m_DestinationBowl->AddFoodColoring(key, drops);
        m_RecipeStep->AddIngredient(IBowlTransferStep::eTable::FOOD_COLORING_ADDED_TO_BOWL, key, drops);
    }
    for (const auto& [key, pieces] : m_Bowl->GetBowlContentController()->GetSpecialIngredients()) {
        // The first piece decides for all pieces of its type.
        if (pieces.empty() || !pieces.front() || !pieces.front()->CanTransferBowls()) continue;
        const int count = static_cast<int>(pieces.size());
        m_DestinationBowl->AddSpecialIngredient(key, count, false);
        // These counts are kept so that ResetBowl can take the same number of pieces out of the
        // destination again.
        m_CopiedSpecialIngredients[key] += count;
    }
}

void BowlTransferController::OnTransferFinished() {
    const int index = m_DestinationBowl->GetSubContainerIndex();
    m_Bowl->SetIsTransfering(false);
    m_DestinationBowl->SetSubContainerIndex(index + 1);
    // Compared through the number noted above, not by reading the index back, because the content
    // controller turns an index past the last into 0.
    if (index + 1 < m_DestinationBowl->GetSubContainerCount()) {
        // Each further cup lowers the ratio at which the pour stops. With a fraction of 0.25 and a
        // first stop at 0.75, the next cups stop at 0.5 and 0.25; the result never falls below 0.
        m_MinimumMixtureRatio = Math::Clamp01(m_MinimumMixtureRatio - m_TransferFraction);
        m_MixtureController->SetMinimumMixtureRatio(m_MinimumMixtureRatio);
        m_MixtureController->NextSubContainer({this, &BowlTransferController::MoveToNextSubContainer});
        return;
    }
    m_MixtureController->ResetSubContainerAction();
    // The last drop can end the step from within this pour, which already sets the bowl down for its way out: it is
    // not to be sent on from that glide, which would have it leave before it stands in its place.
    if (m_BowlTransferState == State::POURING) UpdateToNextState();
}

// OnNotify stops this routine when the pour ends within the delay, and such a short pour starts no
// loop.
Routine BowlTransferController::DelaySFXStart(float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    if (m_PouringLoopSFXLoop)
        AudioManager::Instance()->PlayLoopingSFX(POURING_TAG, m_PouringLoopSFXStart, m_PouringLoopSFXLoop,
                                                 m_PouringLoopSFXEnd, 1, false);
}

// Undoes a pour: the bowl goes back to its anchor, the content it gave returns, and the mixture
// takes up the ratio it had at set-up. Tables passed as null are left out.
void BowlTransferController::ResetBowl(Ref<SceneObject> bowlAnchor, IngredientQuantities* ingredients,
                                       IngredientQuantities* foodColoring) {
    m_Bowl->SetIsTransfering(false);
    if (bowlAnchor && m_TouchableObject) {
        SceneObject& target = m_TouchableObject->GetObject();
        target.SetPosition(bowlAnchor->GetPosition());
        target.SetEulerAngles(bowlAnchor->GetEulerAngles());
        target.SetLocalScale(bowlAnchor->GetLocalScale());
    }
    // Set directly, so none of the work in OnStateChanged runs.
    m_BowlTransferState = State::NONE;
    StopInterpolationAnimation();
    // With the noted content gone, a new pour has nothing to share out until InitBowlTransfer
    // notes it again.
    m_BowlContentCopy.clear();
    m_FirstTransferOnSubContainer = true;
    if (ingredients) {
        // Amounts go in with their sign turned: an entry of -50 puts 50 ml back into the bowl. The
        // table is then emptied, so a second reset cannot put them back twice.
        for (const auto& [key, quantity] : *ingredients)
            m_Bowl->AddIngredient(key, -quantity, true);
        ingredients->clear();
    }
    if (foodColoring) {
        for (const auto& [key, quantity] : *foodColoring)
            m_Bowl->AddFoodColoring(key, -quantity);
        foodColoring->clear();
    }
    // The pieces copied across go with the pour that brought them.
    if (m_DestinationBowl)
        for (const auto& [key, count] : m_CopiedSpecialIngredients)
            m_DestinationBowl->AddSpecialIngredient(key, -count, false);
    m_CopiedSpecialIngredients.clear();
    if (m_MixtureController) m_MixtureController->Reset(m_StartMixtureRatio);
}

void DoughvaleBowlTransferController::Describe(Fields<DoughvaleBowlTransferController>& fields) {
    fields.Optional("liquidSFX", &DoughvaleBowlTransferController::m_LiquidSFX);
    fields.Optional("touchBeganSFX", &DoughvaleBowlTransferController::m_TouchBeganSFX);
    fields.Optional("letGoSFX", &DoughvaleBowlTransferController::m_LetGoSFX);
}

void DoughvaleBowlTransferController::OnDraggedInsideZone() {
    PlayLetGoSFX();
    BowlTransferController::OnDraggedInsideZone();
}

void DoughvaleBowlTransferController::OnDraggedOutsideZone() {
    PlayLetGoSFX();
    // A tap, the finger lifted about where it took the bowl, takes it over what it pours into, as a drop there does.
    const Vector3 moved =
        m_TouchableObject ? m_TouchableObject->GetLastTouchWorldPosition() - m_TouchBeganAt : Vector3(0);
    // The base version is called directly, because this class's own would play the letting-go
    // sound a second time.
    if (m_TouchableObject && glm::length(Vector2(moved)) <= TAP_DISTANCE) {
        BowlTransferController::OnDraggedInsideZone();
        return;
    }
    BowlTransferController::OnDraggedOutsideZone();
}

void DoughvaleBowlTransferController::PlayLetGoSFX() const {
    if (m_LetGoSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_LetGoSFX);
}

void DoughvaleBowlTransferController::OnValidTouchBegan() {
    // Taken, the bowl answers at once, as an ingredient does, before it is carried anywhere.
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    // Noted before the base class brings the bowl under the finger, and compared in
    // OnDraggedOutsideZone to tell a tap from a drag.
    if (m_TouchableObject) m_TouchBeganAt = m_TouchableObject->GetLastTouchWorldPosition();
    BowlTransferController::OnValidTouchBegan();
}

void DoughvaleBowlTransferController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const auto* event = std::any_cast<PouringEvent>(&args);
    // Raised before the base call, which starts DelaySFXStart: that routine's loop ends as soon as
    // it finds the flag down.
    if (event && *event == PouringEvent::POURING_IN_STARTED) m_IsLiquidAnimPLaying = true;
    BowlTransferController::OnNotify(subject, args);
    if (event && *event == PouringEvent::POURING_OUT_STARTED) m_IsLiquidAnimPLaying = false;
}

Routine DoughvaleBowlTransferController::DelaySFXStart(float delay) {
    if (delay > 0) co_await WaitSeconds(delay);
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (m_PouringLoopSFXLoop)
        audio->PlayLoopingSFX(POURING_TAG, m_PouringLoopSFXStart, m_PouringLoopSFXLoop, m_PouringLoopSFXEnd, 1, false);
    // The clips play in turn, with a silent beat after the last.
    while (m_IsLiquidAnimPLaying) {
        if (!m_LiquidSFX.empty()) {
            // An index one past the last clip is the silent beat: two clips give first, second,
            // silence, then first again. The index is kept between pours, so a new one carries on
            // where the last stopped.
            if (m_LiquidAnimSFXIndex >= static_cast<int>(m_LiquidSFX.size())) {
                m_LiquidAnimSFXIndex = 0;
            } else {
                if (const auto& clip = m_LiquidSFX[m_LiquidAnimSFXIndex]) audio->PlaySFX(clip, LIQUID_SFX_DELAY, 1);
                ++m_LiquidAnimSFXIndex;
            }
        }
        // The wait stands outside the check for clips, so an empty list still pauses on each round
        // instead of looping without end in a single frame.
        co_await WaitSeconds(LIQUID_SFX_PERIOD);
    }
}

}
