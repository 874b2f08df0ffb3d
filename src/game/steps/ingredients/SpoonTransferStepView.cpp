#include "game/steps/ingredients/SpoonTransferStepView.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/MixedFruits.h"
#include "game/items/animations/SpoonAnimation.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"

#include <algorithm>
#include <cfloat>
#include <optional>

namespace Kelto::Baking {

REGISTER_STEP(SpoonTransferRecipeStep);
REGISTER_TYPE(SpoonTransferSceneSetup, SceneSetup);
REGISTER_TYPE(SpoonBowl, Component);
REGISTER_TYPE(SpoonBowlBlender, SpoonBowl);
REGISTER_TYPE(SpoonBowlFruits, SpoonBowl);
REGISTER_TYPE(SpoonTransferAnchorAnimation, SpoonTransferAnchor);
REGISTER_TYPE(SpoonTransferAnchorSprite, SpoonTransferAnchor);
REGISTER_TYPE(BowlAndSpoon, RecipeItem);
REGISTER_TYPE(SpoonTransferStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(SpoonTransferStepView, SpoonTransferStepViewBase);

using Kelto::Animations::Interpolation::InterpolationAnimation;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

namespace {

/// Where a child takes a spoon that stands in its bowl: by its handle, a quarter of the way down its picture, which
/// stays well clear of the rim where the spoon goes down into what it holds; always inside what the finger takes.
Vector3 GetHandlePoint(const SceneObject& spoon) {
    const Vector3 touch = GetTouchPoint(spoon);
    const Ref<Renderer> picture = spoon.GetComponentInChildren<Renderer>();
    const Ref<BoxCollider> area = spoon.GetComponent<BoxCollider>();
    if (!picture || !area) return touch;
    constexpr float MARGIN = 15;
    const Bounds drawn = picture->GetBounds();
    const Bounds taken = area->GetBounds();
    const float y = drawn.GetMax().y - drawn.Size.y / 4;
    return {std::clamp(drawn.Center.x, taken.GetMin().x + MARGIN, taken.GetMax().x - MARGIN),
            std::clamp(y, taken.GetMin().y + MARGIN, taken.GetMax().y - MARGIN), touch.z};
}

/// What the spoon draws now, all its pictures together; none when nothing of it shows.
std::optional<Bounds> GetDrawnSpoon(const SceneObject& spoon) {
    std::optional<Bounds> drawn;
    for (const Ref<Renderer>& picture : spoon.GetComponentsInChildren<Renderer>())
        if (picture->IsEnabled() && picture->GetObject().IsActiveInHierarchy()) {
            if (drawn)
                drawn->Encapsulate(picture->GetBounds());
            else
                drawn = picture->GetBounds();
        }
    return drawn;
}

/// The near wall of the giver's bowl, which the spoon's head stands behind while it waits in the bowl.
Ref<Renderer> GetBowlFront(const BowlAndSpoon& giver) {
    const Ref<SceneObject> front = giver.GetObject().FindDescendant("Front");
    return front ? front->GetComponent<Renderer>() : nullptr;
}

}
using State = BowlAndSpoon::eObjectState;
using Event = BowlAndSpoon::eObjectEvent;

void SpoonTransferSceneSetup::Describe(Fields<SpoonTransferSceneSetup>& fields) {
    fields.Optional("receiverAnchor", &SpoonTransferSceneSetup::m_ReceiverAnchor);
    fields.Optional("giverAnchor", &SpoonTransferSceneSetup::m_GiverAnchor);
    fields.Optional("hintStartAnchor", &SpoonTransferSceneSetup::m_HintStartAnchor);
}

// The bowl's contents

void SpoonBowlBlender::Describe(Fields<SpoonBowlBlender>& fields) {
    fields.Optional("animation", &SpoonBowlBlender::m_Animation);
    fields.Optional("endAnimationName", &SpoonBowlBlender::m_EndAnimationName);
}

void SpoonBowlBlender::Reset() {
    if (!m_Animation || !m_Animation->HasClip(m_EndAnimationName)) return;
    m_Animation->Play(m_EndAnimationName);
    if (const Ref<ClipState> state = m_Animation->GetState(m_EndAnimationName)) state->SetNormalizedTime(1);
    m_Animation->Sample();
}

void SpoonBowlFruits::Describe(Fields<SpoonBowlFruits>& fields) {
    fields.Optional("mixedFruitsPacks", &SpoonBowlFruits::m_MixedFruitsPacks);
}

void SpoonBowlFruits::Copy() { Log::Info("Copy the ingredient's layers"); }

void SpoonBowlFruits::Reset() {
    for (const Ref<MixedFruits>& pack : m_MixedFruitsPacks)
        if (pack) pack->GetObject().SetActive(true);
    m_ScoopCount = 0;
}

void SpoonBowlFruits::OnScoopAnimation() {
    if (m_ScoopCount < static_cast<int>(m_MixedFruitsPacks.size()) && m_MixedFruitsPacks[m_ScoopCount])
        m_MixedFruitsPacks[m_ScoopCount]->GetObject().SetActive(false);
    ++m_ScoopCount;
}

// The places

void SpoonTransferAnchorAnimation::Describe(Fields<SpoonTransferAnchorAnimation>& fields) {
    fields.Optional("animationName", &SpoonTransferAnchorAnimation::m_AnimationName);
    fields.Optional("animation", &SpoonTransferAnchorAnimation::m_Animation);
}

void SpoonTransferAnchorAnimation::WhenCreated() {
    SpoonTransferAnchor::WhenCreated();
    if (m_Animation) m_Animation->Stop();
}

void SpoonTransferAnchorAnimation::OnTransferStarted() {
    if (!m_Animation || m_AnimationPlayed || m_Animation->IsPlaying() || !m_Animation->HasClip(m_AnimationName)) return;
    m_Animation->Play(m_AnimationName);
    m_AnimationPlayed = true;
}

void SpoonTransferAnchorSprite::Describe(Fields<SpoonTransferAnchorSprite>& fields) {
    fields.Optional("sprite", &SpoonTransferAnchorSprite::m_Sprite);
}

void SpoonTransferAnchorAnimation::Empty() {
    SpoonTransferAnchor::Empty();
    m_AnimationPlayed = false;
    if (m_Animation) m_Animation->Stop();
}

void SpoonTransferAnchorSprite::WhenStarted() {
    SpoonTransferAnchor::WhenStarted();
    HideSprite();
}

void SpoonTransferAnchorSprite::HideSprite() {
    if (!m_Sprite) return;
    m_Sprite->SetEnabled(false);
    m_Sprite->GetObject().SetActive(false);
}

void SpoonTransferAnchorSprite::Empty() {
    SpoonTransferAnchor::Empty();
    HideSprite();
}

void SpoonTransferAnchorSprite::OnTransferStarted() {
    if (!m_Sprite) return;
    m_Sprite->GetObject().SetActive(true);
    m_Sprite->SetEnabled(true);
}

// The bowl and its spoon

void BowlAndSpoon::Describe(Fields<BowlAndSpoon>& fields) {
    fields.Optional("spoonBowl", &BowlAndSpoon::m_SpoonBowl);
    fields.Optional("spoon", &BowlAndSpoon::m_Spoon);
    fields.Optional("spoonTransferAnimation", &BowlAndSpoon::m_SpoonTransferAnimation);
    fields.Optional("anchorRotation", &BowlAndSpoon::m_AnchorRotation);
    fields.Optional("animationTime", &BowlAndSpoon::m_AnimationTime);
    fields.Optional("hintAnimation", &BowlAndSpoon::m_HintAnimation);
    fields.Optional("touchBeganSFX", &BowlAndSpoon::m_TouchBeganSFX);
    fields.Optional("letGoSFX", &BowlAndSpoon::m_LetGoSFX);
    fields.Optional("busyTouch", &BowlAndSpoon::m_BusyTouch);
    fields.Optional("busySFX", &BowlAndSpoon::m_BusySFX);
}

void BowlAndSpoon::WhenCreated() {
    RecipeItem::WhenCreated();
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
}

bool BowlAndSpoon::IsActive() const {
    return m_Spoon && m_Spoon->GetObject().IsActiveInHierarchy() && m_Spoon->IsActive();
}

void BowlAndSpoon::SetIsActive(bool isActive) {
    if (m_Spoon) m_Spoon->SetIsActive(isActive);
    if (!m_HintAnimation) return;
    if (isActive)
        m_HintAnimation->StartAnimation();
    else
        m_HintAnimation->StopAnimation();
}

void BowlAndSpoon::Reset() {
    if (m_SpoonBowl) m_SpoonBowl->Reset();
}

void BowlAndSpoon::Init(ISpoonTransferReceiver* receiver) {
    m_Receiver = receiver;
    if (m_Spoon) m_Spoon->RegisterObserver(this);
    if (m_BusyTouch) {
        m_BusyTouch->SetIsDraggable(false);
        m_BusyTouch->SetIsActive(IsBusy());
        m_BusyTouch->RegisterObserver(this);
    }
    if (m_SpoonTransferAnimation) m_SpoonTransferAnimation->RegisterObserver(this);
}

void BowlAndSpoon::Begin() {
    if (m_Spoon) {
        m_InitialSpoonPosition = m_Spoon->GetObject().GetPosition();
        m_InitialSpoonAngles = m_Spoon->GetObject().GetEulerAngles();
    }
    UpdateToNextState();
}

void BowlAndSpoon::UpdateToNextState(std::optional<eObjectState> nextState) {
    const std::optional<State> previous = m_CurrentState;
    if (nextState) {
        m_CurrentState = nextState;
    } else if (m_CurrentState) {
        switch (*m_CurrentState) {
        case State::NONE: m_CurrentState = State::SCOOP_INGREDIENTS; break;
        case State::SCOOP_INGREDIENTS: m_CurrentState = State::IDLE; break;
        case State::IDLE: m_CurrentState = State::DRAGGED; break;
        case State::DRAGGED: m_CurrentState = State::MOVE_TO_CONTAINER_ANCHOR; break;
        case State::MOVE_TO_CONTAINER_ANCHOR: m_CurrentState = State::ADD_INGREDIENTS; break;
        case State::ADD_INGREDIENTS: m_CurrentState = State::MOVE_BACK_TO_START_ANCHOR; break;
        case State::MOVE_BACK_TO_START_ANCHOR: m_CurrentState = State::SCOOP_INGREDIENTS; break;
        case State::EXIT: break;
        }
    }
    if (m_CurrentState != previous) OnStateChanged(previous);
}

void BowlAndSpoon::OnStateChanged(std::optional<eObjectState> /*previousState*/) {
    if (!m_CurrentState) return;
    switch (*m_CurrentState) {
    case State::NONE: SetIsActive(false); break;
    case State::SCOOP_INGREDIENTS:
        SetIsActive(false);
        ScoopIngredients();
        break;
    case State::IDLE:
        SetIsActive(true);
        InactivityManager::Instance()->StartInactivityObject();
        Notify(Event::BACK_TO_IDLE);
        break;
    // The finger that took the spoon keeps it; no other is taken.
    case State::DRAGGED: SetIsActive(false); break;
    case State::MOVE_BACK_TO_START_ANCHOR: MoveBackToStartAnchor(); break;
    case State::MOVE_TO_CONTAINER_ANCHOR: MoveToContainerAnchor(); break;
    case State::ADD_INGREDIENTS: AddIngredients(); break;
    case State::EXIT: OnAnimationSequenceCompleted(); break;
    }
    if (m_BusyTouch) m_BusyTouch->SetIsActive(IsBusy());
}

bool BowlAndSpoon::IsBusy() const {
    return m_CurrentState == State::SCOOP_INGREDIENTS || m_CurrentState == State::MOVE_TO_CONTAINER_ANCHOR ||
           m_CurrentState == State::ADD_INGREDIENTS || m_CurrentState == State::MOVE_BACK_TO_START_ANCHOR;
}

void BowlAndSpoon::AnswerBusyTouch() {
    // Taken only once it is back and idle, the spoon still answers a finger at once: a little wobble and a boing,
    // and it goes on with what it was doing.
    if (m_BusySFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_BusySFX);
    const Ref<SceneObject> tool = m_Spoon ? m_Spoon->GetObject().FindDescendant("Tool") : nullptr;
    if (!tool) return;
    // A touch during the last wobble starts from the rest size, so that quick taps never grow the spoon.
    Tween::FinishAll(tool);
    Tween::PunchScale(tool, {BUSY_WOBBLE, BUSY_WOBBLE, 0}, BUSY_WOBBLE_SECONDS, 6, 0.5f);
}

void BowlAndSpoon::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeItem::OnNotify(subject, args);
    if (m_BusyTouch && subject == Ref<ISubject>(m_BusyTouch.Get())) {
        const auto* phase = std::any_cast<TouchableComponentState>(&args);
        if (phase && *phase == TouchableComponentState::TouchBegan && IsBusy()) AnswerBusyTouch();
        return;
    }
    if (m_Spoon && subject == Ref<ISubject>(m_Spoon.Get())) {
        if (const auto* phase = std::any_cast<TouchableComponentState>(&args)) switch (*phase) {
            case TouchableComponentState::TouchBegan: OnValidTouchBegan(); break;
            case TouchableComponentState::TouchMoved: OnTouchMoved(); break;
            case TouchableComponentState::TouchEnded: OnTouchEnd(); break;
            case TouchableComponentState::TouchCancel: break;
            }
        return;
    }
    if (m_SpoonTransferAnimation && subject == Ref<ISubject>(m_SpoonTransferAnimation.Get())) {
        const auto* event = std::any_cast<SpoonTransferAnimation::SpoonTransferAnimationEvents>(&args);
        if (event && *event == SpoonTransferAnimation::SpoonTransferAnimationEvents::SCOOP && m_SpoonBowl)
            m_SpoonBowl->OnScoopAnimation();
    }
}

// Scooping

void BowlAndSpoon::ScoopIngredients() {
    Notify(Event::SCOOP_INGREDIENTS_START);
    if (!m_SpoonTransferAnimation) return;
    DisableInactivityAnimation();
    m_WasPouring = false;
    m_SpoonTransferAnimation->m_OnAnimationSequenceEnded.AddOnce(this, &BowlAndSpoon::OnAnimationSequenceFinished);
    m_SpoonTransferAnimation->StartScoopAnimation();
}

// Dragging

void BowlAndSpoon::OnValidTouchBegan() {
    if (m_CurrentState != State::IDLE || !m_Spoon) return;
    // Taken, the spoon answers at once, as an ingredient or a bowl does, before it is carried anywhere.
    if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
    InactivityManager::Instance()->StopAllInactivityObjects();
    SceneObject& spoon = m_Spoon->GetObject();
    const Vector3 position = spoon.GetPosition();
    spoon.SetPosition({position.x, position.y, position.z + INGREDIENT_POSITIONER_DEPTH_OFFSET});
    m_RestPoint = m_Spoon->GetLastTouchWorldPosition();
    m_RestTime = 0;
    Notify(Event::DRAG_BEGAN);
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
    UpdateToNextState();
}

bool BowlAndSpoon::IsInDraggingZone() {
    if (!m_Receiver || !m_Spoon) return false;
    // A child carries the spoon by its handle, well above its head, and brings the head, which pours, over the place
    // it means, or puts the finger on it: the place under the head counts as reached first, then the one under the
    // finger.
    return m_Receiver->IsToolInDraggingZone(m_Spoon->GetObject().GetPosition()) != nullptr ||
           m_Receiver->IsToolInDraggingZone(m_Spoon->GetLastTouchWorldPosition()) != nullptr;
}

void BowlAndSpoon::ReachCurrentPlace() {
    if (const Ref<SpoonTransferAnchor> place = m_Receiver ? m_Receiver->GetCurrentAnchor() : nullptr)
        place->OnDraggingZoneReached();
    DisableInactivityAnimation();
    UpdateToNextState();
}

void BowlAndSpoon::OnTouchMoved() {
    // On its way to the place it means, the spoon passes over others, nearer the bowl: it pours only where the finger
    // comes to rest or lets go (`EachFrame`, `OnTouchEnd`), so that the place a child carries it to takes the
    // spoonful, in any order.
    if (m_CurrentState != State::DRAGGED || !m_Spoon) return;
    const Vector3 finger = m_Spoon->GetLastTouchWorldPosition();
    if (glm::distance(Vector2(finger), Vector2(m_RestPoint)) <= REST_SPAN) return;
    m_RestPoint = finger;
    m_RestTime = 0;
}

void BowlAndSpoon::EachFrame() {
    RecipeItem::EachFrame();
    if (m_CurrentState != State::DRAGGED || !m_Spoon) return;
    m_RestTime += Time::Delta();
    if (m_RestTime < REST_TIME || !IsInDraggingZone()) return;
    ReachCurrentPlace();
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void BowlAndSpoon::OnTouchEnd() {
    if (m_CurrentState != State::DRAGGED) return;
    if (IsInDraggingZone()) {
        ReachCurrentPlace();
        return;
    }
    // Let go over the receiver, on a place already filled or between two, the spoon takes the nearest place still
    // bare.
    if (m_Receiver && m_Spoon &&
        (m_Receiver->TakeFreePlaceNear(m_Spoon->GetObject().GetPosition()) ||
         m_Receiver->TakeFreePlaceNear(m_Spoon->GetLastTouchWorldPosition()))) {
        ReachCurrentPlace();
        return;
    }
    OnDraggedOutsideZone();
}

void BowlAndSpoon::OnDraggedOutsideZone() {
    // Let go where nothing takes the spoonful, the spoon is heard as it leaves the finger, before it glides back.
    if (m_LetGoSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_LetGoSFX);
    Notify(Event::DRAG_RELEASE_OUTSIDE_TARGET_ZONE);
    UpdateToNextState(State::MOVE_BACK_TO_START_ANCHOR);
}

// Gliding and pouring

void BowlAndSpoon::StopGlide() {
    if (!m_CurrentAnimation) return;
    m_CurrentAnimation->InterpolationCompleted.Clear();
    m_CurrentAnimation->StopAnimation(false);
    m_CurrentAnimation = nullptr;
}

void BowlAndSpoon::MoveToContainerAnchor() {
    const Ref<SpoonTransferAnchor> place = m_Receiver ? m_Receiver->GetCurrentAnchor() : nullptr;
    if (!place || !place->GetTransferAnchor() || !m_Spoon) return;
    const Ref<SceneObject> spoon = &m_Spoon->GetObject();
    const Vector3 target = place->GetTransferAnchor()->GetPosition();
    StopGlide();
    m_CurrentAnimation = InterpolationAnimation::InterpolateObject(
        spoon, target, m_AnchorRotation, spoon->GetLocalScale(),
        GlideDuration(glm::distance(spoon->GetPosition(), target)), InterpolationEaseInOutType::Quad,
        {this, &BowlAndSpoon::OnMovedToContainerAnchor}, true);
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
}

void BowlAndSpoon::OnMovedToContainerAnchor(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    const Ref<SpoonTransferAnchor> place = m_Receiver ? m_Receiver->GetCurrentAnchor() : nullptr;
    if (place && place->GetTransferAnchor() && m_Spoon) {
        SceneObject& spoon = m_Spoon->GetObject();
        const Vector3 position = spoon.GetPosition();
        spoon.SetPosition({position.x, position.y, place->GetTransferAnchor()->GetPosition().z});
    }
    UpdateToNextState();
}

void BowlAndSpoon::AddIngredients() {
    Notify(Event::ADD_INGREDIENTS_START);
    if (!m_SpoonTransferAnimation) return;
    DisableInactivityAnimation();
    if (const Ref<SpoonTransferAnchor> place = m_Receiver ? m_Receiver->GetCurrentAnchor() : nullptr;
        place && place->GetBottomAnchor())
        m_SpoonTransferAnimation->SetTargetPosition(place->GetBottomAnchor()->GetPosition());
    m_WasPouring = true;
    m_TransferStarted = false;
    m_SpoonTransferAnimation->m_OnAnimationSequenceEnded.AddOnce(this, &BowlAndSpoon::OnAnimationSequenceFinished);
    m_SpoonTransferAnimation->m_OnAddAnimationStarted.AddOnce(this, &BowlAndSpoon::OnAddIngredientsAnimationStarted);
    m_SpoonTransferAnimation->m_OnAddAnimationEnded.AddOnce(this, &BowlAndSpoon::OnAddIngredientsAnimationEnded);
    m_SpoonTransferAnimation->StartAnimation();
}

void BowlAndSpoon::OnAddIngredientsAnimationStarted() {
    if (std::exchange(m_TransferStarted, true)) return;
    if (m_Receiver) m_Receiver->OnTransferStarted();
}

void BowlAndSpoon::OnAddIngredientsAnimationEnded() {
    // A spoonful that vanishes as it lands ends its pour before the start is told: the place hears both, in order.
    OnAddIngredientsAnimationStarted();
    if (m_Receiver) m_Receiver->OnTransferCompleted();
    OnIngredientsAdded();
}

void BowlAndSpoon::OnIngredientsAdded() {
    if (!m_SpoonTransferAnimation) return;
    m_SpoonTransferAnimation->SetIsAddingCompleted(true);
    m_SpoonTransferAnimation->StartNextAnimation();
}

void BowlAndSpoon::UnsubscribeAnimation() {
    if (!m_SpoonTransferAnimation) return;
    m_SpoonTransferAnimation->m_OnAnimationSequenceEnded.Remove(this, &BowlAndSpoon::OnAnimationSequenceFinished);
    m_SpoonTransferAnimation->m_OnAddAnimationStarted.Remove(this, &BowlAndSpoon::OnAddIngredientsAnimationStarted);
    m_SpoonTransferAnimation->m_OnAddAnimationEnded.Remove(this, &BowlAndSpoon::OnAddIngredientsAnimationEnded);
}

void BowlAndSpoon::OnAnimationSequenceFinished() {
    UnsubscribeAnimation();
    // A pour whose ends came out of order still fills its place.
    if (std::exchange(m_WasPouring, false) && !m_TransferStarted && m_Receiver) {
        m_TransferStarted = true;
        m_Receiver->OnTransferStarted();
        m_Receiver->OnTransferCompleted();
    }
    if (!m_Spoon) return;
    const Ref<SceneObject> spoon = &m_Spoon->GetObject();
    const Vector3 position = spoon->GetPosition();
    spoon->SetPosition({position.x, position.y, m_InitialSpoonPosition.z});
    StopGlide();
    m_CurrentAnimation = InterpolationAnimation::InterpolateObject(
        spoon, m_InitialSpoonPosition, m_InitialSpoonAngles, spoon->GetLocalScale(), m_AnimationTime,
        InterpolationEaseInOutType::Quad, {this, &BowlAndSpoon::OnSpoonBackToStartAnchor}, true);
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
}

void BowlAndSpoon::OnSpoonBackToStartAnchor(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    if (m_Receiver && m_Receiver->GetNumberOfRecipientsUnfilled() > 0)
        UpdateToNextState();
    else
        UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
}

void BowlAndSpoon::MoveBackToStartAnchor() {
    if (!m_Spoon) return;
    Tween::Move(&m_Spoon->GetObject(), m_InitialSpoonPosition, PerSecond(MOVE_TO_START_VELOCITY))
        .Ease(eEase::IN_OUT_QUAD)
        .Then({this, &BowlAndSpoon::OnMovedBackToStartAnchor});
}

void BowlAndSpoon::OnMovedBackToStartAnchor() {
    if (m_IsMarkedAsHiding) {
        m_CurrentState = State::NONE;
        return;
    }
    UpdateToNextState();
}

void BowlAndSpoon::OnAnimationSequenceCompleted() {
    if (m_OnAnimationOver) m_OnAnimationOver();
    Notify(Event::SEQUENCE_FINISHED);
    m_CurrentState = State::NONE;
    SetIsActive(false);
}

void BowlAndSpoon::WhenDestroyed() {
    RecipeItem::WhenDestroyed();
    StopGlide();
    UnsubscribeAnimation();
    m_Receiver = nullptr;
    m_SpoonBowl = nullptr;
    m_Spoon = nullptr;
    m_BusyTouch = nullptr;
    m_SpoonTransferAnimation = nullptr;
    m_HintAnimation = nullptr;
}

// The screen

void SpoonTransferStepViewBase::Describe(Fields<SpoonTransferStepViewBase>& fields) {
    fields.Optional("sceneSetups", &SpoonTransferStepViewBase::m_SceneSetups);
    fields.Optional("dragHint", &SpoonTransferStepViewBase::m_DragHint);
}

Ref<SpoonTransferSceneSetup> SpoonTransferStepViewBase::CustomSceneSetup() const {
    return GetSceneSetup().As<SpoonTransferSceneSetup>();
}

ISpoonTransferReceiver* SpoonTransferStepViewBase::GetSpoonReceiver() const {
    return m_Receiver ? dynamic_cast<ISpoonTransferReceiver*>(m_Receiver.Get()) : nullptr;
}

void SpoonTransferStepViewBase::LoadStep() {
    RecipeStepViewBase::LoadStep();
    if (!m_RecipeStep) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    const Ref<SpoonTransferSceneSetup> setup = CustomSceneSetup();
    auto place = [&](const Ref<RecipeItem>& item, const Ref<SceneObject>& anchor, bool fromLeft) {
        if (!item || !anchor) return;
        RegisterRecipeItem(item, anchor->GetPosition(), item->GetObject().GetLocalScale() * anchor->GetLocalScale(),
                           fromLeft, true);
    };
    const std::string receiverId = m_RecipeStep->RetrieveComponentIDByTag(RECEIVER_TAG);
    m_Receiver = receiverId.empty() ? nullptr : manager->GetRecipeItem(receiverId);
    if (m_Receiver && !GetSpoonReceiver()) {
        Log::Error("The spoon's receiver {} has no places to fill", receiverId);
        m_Receiver = nullptr;
    }
    const std::string giverId = m_RecipeStep->RetrieveComponentIDByTag(GIVER_TAG);
    m_Giver = giverId.empty() ? nullptr : manager->GetRecipeItem(giverId).As<BowlAndSpoon>();
    if (!m_Receiver || !m_Giver) {
        // Without both there is nothing to play: the step lets the child go on.
        Log::Error("The spoon step needs a bowl with its spoon and a receiver; it can only be passed");
        return;
    }
    if (!setup) Log::Error("The spoon step's scene has no spoon arrangement; the items stay where they are");
    if (setup) {
        place(m_Receiver, setup->GetReceiverAnchor(), true);
        place(m_Giver, setup->GetGiverAnchor(), false);
    }
    m_Giver->RegisterObserver(this);
    m_Giver->Init(GetSpoonReceiver());
}

void SpoonTransferStepViewBase::OnViewOpened() {
    RecipeStepViewBase::OnViewOpened();
    if (!m_Giver || !m_Receiver) {
        ShowNextButton();
        return;
    }
    m_Giver->Begin();
    GetSpoonReceiver()->Init();
    if (m_RecipeStep) m_RecipeStep->SetCurrentPromptKey(DRAG);
    ResumePrompt();
}

void SpoonTransferStepViewBase::OnStepStarted() {
    RecipeStepViewBase::OnStepStarted();
    StartHandHint();
}

void SpoonTransferStepViewBase::OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) {
    RecipeStepViewBase::OnSpecialOrderHintHidden(specialOrderItemObj);
    StartHandHint();
}

void SpoonTransferStepViewBase::StartHandHint() {
    const Ref<SpoonTransferSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetHintStartAnchor() || !setup->GetReceiverAnchor()) return;
    m_DragHint->SetPathSource({this, &SpoonTransferStepViewBase::AimHandHint});
    // The spoon is all there is to take on this screen: a finger that comes down where the hand left it, over the
    // place it showed, takes it however long the child watched first.
    m_SpoonCarry.SetKeepsLastPlace(true);
    AimHandHint();
    m_DragHint->StartAnimation();
}

void SpoonTransferStepViewBase::AimHandHint() {
    const Ref<SpoonTransferSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetHintStartAnchor() || !setup->GetReceiverAnchor()) return;
    // The hand takes the spoon by its handle and carries it over the nearest place that still waits for
    // its spoonful, so that its way crosses no other and doing as it shows fills that one; the set-up's points stand
    // in for a missing spoon or place.
    Vector3 start = setup->GetHintStartAnchor()->GetPosition();
    Vector3 end = setup->GetReceiverAnchor()->GetPosition();
    // Held by its handle, the spoon hangs below the finger: the hand carries it so that its head, which pours,
    // comes over the place, not the finger, which would leave the head hanging in front of the receiver's near side.
    Vector2 grip{0, 0};
    if (m_Giver && m_Giver->GetSpoon()) {
        const SceneObject& spoon = m_Giver->GetSpoon()->GetObject();
        start = GetHandlePoint(spoon);
        grip = Vector2(start) - Vector2(spoon.GetPosition());
    }
    if (const auto* places = dynamic_cast<const SpoonPlaces*>(GetSpoonReceiver())) {
        std::optional<float> nearest;
        for (const Ref<SpoonTransferAnchor>& place : places->GetAnchors()) {
            if (!place || !place->IsUnfilled()) continue;
            const Vector3 middle = place->GetDraggingZone()->GetBounds().Center;
            const float distance = glm::distance(Vector2(middle), Vector2(start) - grip);
            if (nearest && distance >= *nearest) continue;
            nearest = distance;
            end = middle + Vector3(grip, 0);
        }
    }
    start.z = end.z = m_DragHint->GetObject().GetPosition().z;
    std::vector<Vector3> way{end};
    // The hand lifts the spoon out of its bowl first, its head clear of the bowl's near wall, and carries it on at
    // that height until it is clear of the bowl's side too, and only then down to its place, so that it is never
    // drawn going through the wall: going down across the side, it went behind the wall from outside the bowl.
    const Ref<Renderer> wall = m_Giver ? GetBowlFront(*m_Giver) : nullptr;
    if (wall && m_Giver->GetSpoon()) {
        const std::optional<Bounds> spoon = GetDrawnSpoon(m_Giver->GetSpoon()->GetObject());
        constexpr float CLEARANCE = 10;
        const Bounds side = wall->GetBounds();
        if (const float rise = spoon ? side.GetMax().y + CLEARANCE - spoon->GetMin().y : 0; rise > 0) {
            const Vector3 lifted{start.x, start.y + rise, start.z};
            // Where the hand holds it when the spoon's near edge is just past the wall's side.
            const float left = side.GetMin().x - CLEARANCE - (spoon->GetMax().x - start.x);
            const float right = side.GetMax().x + CLEARANCE + (start.x - spoon->GetMin().x);
            if (end.y < lifted.y && (end.x < left || end.x > right))
                way.insert(way.begin(), {end.x < left ? left : right, lifted.y, start.z});
            way.insert(way.begin(), lifted);
        }
    }
    m_DragHint->SetDraggingPositions(start, way);
}

void SpoonTransferStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepViewBase::OnNotify(subject, args);
    if (!m_Giver || subject != Ref<ISubject>(m_Giver.Get())) return;
    const auto* event = std::any_cast<BowlAndSpoon::eObjectEvent>(&args);
    if (!event) return;
    switch (*event) {
    case Event::DRAG_BEGAN:
        // Taken where the hand carried its picture, the spoon comes under the finger there.
        if (const Ref<BakingTouchableObject> spoon = m_Giver->GetSpoon())
            spoon->MoveTaken(m_SpoonCarry.TakeWhereDrawn(spoon->GetLastTouchWorldPosition()));
        [[fallthrough]];
    case Event::DRAG_SUCCESSFUL:
        if (m_DragHint && CustomSceneSetup()) m_DragHint->StopAnimation();
        PausePrompt();
        break;
    case Event::BACK_TO_IDLE:
        ResumePrompt();
        // The spoon is back for the next place: the hand shows the way again.
        if (GetSpoonReceiver() && GetSpoonReceiver()->GetNumberOfRecipientsUnfilled() > 0) StartHandHint();
        break;
    case Event::SEQUENCE_FINISHED: OnStepFinish(); break;
    default: break;
    }
}

void SpoonTransferStepViewBase::AfterFrame() {
    RecipeStepView<SpoonTransferRecipeStep>::AfterFrame();
    // After the hand's own move this frame, the spoon's pictures go with it to the place it shows, so that the hand
    // reads as carrying the spoon there; scooping, carried by the child or pouring, the spoon is drawn where it is.
    const Ref<BakingTouchableObject> spoon = m_Giver ? m_Giver->GetSpoon() : nullptr;
    if (!spoon || m_StepState != eStepState::PLAYING ||
        m_Giver->GetCurrentState() != BowlAndSpoon::eObjectState::IDLE) {
        m_SpoonCarry.PutBack();
        m_IsSpoonCarriedOut = false;
        return;
    }
    // Out of its bowl, the spoon the hand carries is drawn as near as one a finger carries, in front of what it goes
    // over, as the tart it dips into, where it went behind it; in its bowl it stays behind the bowl's near wall.
    if (!m_SpoonCarry.IsCarrying()) {
        m_IsSpoonCarriedOut = false;
    } else if (!m_IsSpoonCarriedOut) {
        const Ref<Renderer> wall = GetBowlFront(*m_Giver);
        const std::optional<Bounds> drawn = GetDrawnSpoon(spoon->GetObject());
        m_IsSpoonCarriedOut = !wall || (drawn && (drawn->GetMin().y > wall->GetBounds().GetMax().y ||
                                                  drawn->GetMax().x < wall->GetBounds().GetMin().x ||
                                                  drawn->GetMin().x > wall->GetBounds().GetMax().x));
    }
    const HandCarriedPictures::eCarry carry =
        m_SpoonCarry.Follow(m_DragHint.Get(), &spoon->GetObject(),
                            m_IsSpoonCarriedOut ? -BowlAndSpoon::INGREDIENT_POSITIONER_DEPTH_OFFSET : 0);
    // Flying home once the hand has gone, at its depth in its bowl, the spoon passed behind the tart or the mould it
    // came from: it is back in its bowl at once instead, and where the hand left it still takes a finger.
    if (carry == HandCarriedPictures::eCarry::RETURNING) m_SpoonCarry.PutPicturesBack();
}

void SpoonTransferStepViewBase::WhenDestroyed() {
    RecipeStepViewBase::WhenDestroyed();
    m_SpoonCarry.PutBack();
    if (m_Giver) m_Giver->UnregisterObserver(this);
    m_Giver = nullptr;
    m_Receiver = nullptr;
    m_DragHint = nullptr;
}

}
