#include "game/steps/finishing/DippingStepView.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"
#include "game/props/desserts/Dessert.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/recipe/model/RecipeXml.h"
#include "game/recipe/views/StepItemPositionner.h"

#include <cmath>

namespace Kelto::Baking {

REGISTER_STEP(DippingRecipeStep);
REGISTER_TYPE(DippingSceneSetup, SceneSetup);
REGISTER_TYPE(DippingTool, ApplianceTool);
REGISTER_TYPE(DippingController, SubjectObserver);
REGISTER_TYPE(DippingStepViewBase, RecipeStepViewBase);
REGISTER_TYPE(DippingStepView, DippingStepViewBase);
REGISTER_TYPE(DoughvaleDippingStepView, DippingStepViewBase);

using State = DippingController::eDippingState;
using DipEvent = DippingController::eDippingEvent;
using Kelto::Animations::Interpolation::InterpolationEaseInOutType;

namespace {

/// How far in front of what it carries the dragging hand is drawn.
constexpr float HAND_IN_FRONT = 10;

/// The lowest point that an object's pictures reach, leaving out its shadow on the counter, once turned by `turn`
/// degrees about `pivot`.
std::optional<float> LowestPicture(const SceneObject& object, float turn = 0, Vector2 pivot = Vector2(0)) {
    const Quaternion turning = Math::AngleAxis(turn, {0, 0, 1});
    std::optional<float> lowest;
    for (const Ref<Renderer>& picture : object.GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || !picture->GetObject().IsActiveInHierarchy()) continue;
        if (picture->GetObject().GetComponentInParent<Shadow>()) continue;
        const Bounds bounds = picture->GetBounds();
        for (const float x : {bounds.GetMin().x, bounds.GetMax().x})
            for (const float y : {bounds.GetMin().y, bounds.GetMax().y}) {
                const float low = pivot.y + (turning * Vector3(Vector2(x, y) - pivot, 0)).y;
                lowest = lowest ? std::min(*lowest, low) : low;
            }
    }
    return lowest;
}

/// How far a turn of `degrees` turns a thing over, in (-180, 180].
float NormalTurn(float degrees) {
    const float turn = std::remainder(degrees, 360.0f);
    return turn == -180 ? 180 : turn;
}

IDippable* AsDippable(const Ref<RecipeItem>& item) { return item ? dynamic_cast<IDippable*>(item.Get()) : nullptr; }

void StopIdlePrompts() {
    if (!InactivityManager::IsInstanceNull()) InactivityManager::Instance()->StopAllInactivityObjects();
}

void StartIdlePrompts() {
    if (!InactivityManager::IsInstanceNull()) InactivityManager::Instance()->StartInactivityObject();
}

void CancelTouches() {
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
}

void PlayClip(const std::shared_ptr<AudioClip>& clip) {
    if (clip && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(clip);
}

}

// The step

void DippingRecipeStep::LoadStep(const XmlNode& element) {
    RecipeStep::LoadStep(element);
    RecipeXml::Read(element, USE_APPLIANCE_ATTRIBUTE_KEY, m_UseApplianceForDipping);
}

void DippingSceneSetup::Describe(Fields<DippingSceneSetup>& fields) {
    fields.Optional("dessertAnchor", &DippingSceneSetup::m_DessertAnchor);
    fields.Optional("bowlAnchor", &DippingSceneSetup::m_BowlAnchor);
    fields.Optional("applianceAnchor", &DippingSceneSetup::m_ApplianceAnchor);
    fields.Optional("moveBowlIntoScene", &DippingSceneSetup::m_MoveBowlIntoScene);
}

// The tool

void DippingTool::Describe(Fields<DippingTool>& fields) {
    fields.Optional("chunkContainer", &DippingTool::m_ChunkContainer);
    fields.Optional("chunk", &DippingTool::m_Chunk);
}

void DippingTool::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    m_Chunk = nullptr;
}

void DippingTool::RevealDippingLayer(Color /*color*/) {
    if (m_Chunk) m_Chunk->GetObject().SetActive(true);
}

void DippingTool::HideDippingLayer() {
    if (m_Chunk) m_Chunk->GetObject().SetActive(false);
}

bool DippingTool::IsDipped() { return m_Chunk && m_Chunk->GetObject().IsActiveInHierarchy(); }

// The controller

void DippingController::Describe(Fields<DippingController>& fields) {
    fields.Optional("touchableObject", &DippingController::m_TouchableObject);
    fields.Optional("centerAssetInBowl", &DippingController::m_CenterAssetInBowl);
    fields.Optional("isMultiComponent", &DippingController::m_IsMultiComponent);
    fields.Optional("dippingAngle", &DippingController::m_DippingAngle);
    fields.Optional("pickUpSFX", &DippingController::m_PickUpSFX);
    fields.Optional("dippedSFX", &DippingController::m_DippedSFX);
    fields.Optional("sequenceEndedSFX", &DippingController::m_SequenceEndedSFX);
    fields.Optional("hint", &DippingController::m_Hint);
    fields.Optional("animationTime", &DippingController::m_AnimationTime);
    fields.Optional("animationSpeed", &DippingController::m_AnimationSpeed);
}

void DippingController::WhenCreated() {
    SubjectObserver::WhenCreated();
    if (!m_TouchableObject)
        m_TouchableObject = GetComponentInChildren<BakingTouchableObject>(eSearch::INCLUDE_INACTIVE);
    m_ObjectTransform = m_TouchableObject ? Ref<SceneObject>(&m_TouchableObject->GetObject()) : &GetObject();
    if (m_TouchableObject) {
        m_TouchableObject->RegisterObserver(this);
        // Until a dipping screen wakes it, the dippable waits untouchable: a dessert that stands in other steps is
        // not to be dragged away from its place there.
        m_TouchableObject->SetIsActive(false);
    }
}

void DippingController::WhenDestroyed() {
    StopInterpolationAnimation();
    if (m_TouchableObject) m_TouchableObject->UnregisterObserver(this);
    m_TouchableObject = nullptr;
    m_Bowl = nullptr;
    m_BowlAnchor = nullptr;
    m_Hint = nullptr;
    SubjectObserver::WhenDestroyed();
}

bool DippingController::IsActive() const {
    return m_TouchableObject && m_TouchableObject->GetObject().IsActiveInHierarchy() && m_TouchableObject->IsActive();
}

void DippingController::SetIsActive(bool isActive) {
    if (m_Hint) {
        if (isActive)
            m_Hint->StartAnimation();
        else
            m_Hint->StopAnimation();
    }
    if (m_TouchableObject) m_TouchableObject->SetIsActive(isActive);
}

Vector3 DippingController::GetInitialPosition() const {
    return m_ObjectTransform ? Vector3(m_InitialPosition.x, m_InitialPosition.y, m_ObjectTransform->GetPosition().z)
                             : m_InitialPosition;
}

Ref<RecipeItem> DippingController::GetRecipeItem() const { return GetComponent<RecipeItem>(); }

std::optional<float> DippingController::FindDepthDownInBowl() const {
    if (!m_BowlAnchor || !m_ObjectTransform) return std::nullopt;
    return m_BowlAnchor->GetPosition().z - m_ObjectTransform->GetPosition().z;
}

void DippingController::SetDepth(float depth) {
    const Vector3 position = m_ObjectTransform->GetPosition();
    m_ObjectTransform->SetPosition({position.x, position.y, depth});
}

void DippingController::Init(Ref<Bowl> bowl) {
    m_Bowl = bowl;
    m_BowlAnchor = bowl ? bowl->GetAddIngredientAnchor() : nullptr;
    m_CurrentState = State::NONE;
    UpdateToNextState();
}

void DippingController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    if (!IsEnabled() || !m_TouchableObject || subject != Ref<ISubject>(m_TouchableObject.Get())) return;
    const auto* phase = std::any_cast<TouchableComponentState>(&args);
    if (!phase) return;
    switch (*phase) {
    case TouchableComponentState::TouchBegan: OnValidTouchBegan(); break;
    case TouchableComponentState::TouchMoved: OnMoved(); break;
    case TouchableComponentState::TouchEnded:
    case TouchableComponentState::TouchCancel: OnTouchEnd(); break;
    }
}

void DippingController::OnStepChange() {
    if (!m_CurrentState) return;
    switch (*m_CurrentState) {
    case State::MOVE_TO_CONTAINER_ANCHOR:
        m_CurrentState = State::NONE;
        StopInterpolationAnimation();
        break;
    case State::DRAGGED:
        if (m_TouchableObject) m_TouchableObject->CancelAllTouches();
        CancelTouches();
        UpdateToNextState(State::NONE);
        break;
    case State::NONE:
    case State::IDLE:
        if (m_TouchableObject) m_TouchableObject->SetIsActive(false);
        break;
    default: break;
    }
}

bool DippingController::IsReadyToExit() { return m_CurrentState == State::NONE || m_CurrentState == State::IDLE; }

void DippingController::UpdateToNextState(std::optional<eDippingState> nextState) {
    const std::optional<State> previous = m_CurrentState;
    if (nextState) {
        m_CurrentState = nextState;
    } else if (m_CurrentState) {
        switch (*m_CurrentState) {
        case State::NONE: m_CurrentState = State::IDLE; break;
        case State::IDLE: m_CurrentState = State::DRAGGED; break;
        case State::DRAGGED: m_CurrentState = State::MOVE_TO_CONTAINER_ANCHOR; break;
        case State::MOVE_TO_CONTAINER_ANCHOR: m_CurrentState = State::DIP_IN; break;
        case State::DIP_IN: m_CurrentState = State::DIP_OUT; break;
        case State::DIP_OUT: m_CurrentState = State::MOVE_TO_DROP_ANCHOR; break;
        case State::MOVE_TO_DROP_ANCHOR: m_CurrentState = State::IDLE; break;
        case State::EXIT: break;
        }
    }
    if (m_CurrentState != previous) OnStateChanged(previous);
}

void DippingController::OnStateChanged(std::optional<eDippingState> /*previousState*/) {
    if (!m_CurrentState) return;
    switch (*m_CurrentState) {
    case State::NONE:
    case State::DRAGGED: SetIsActive(false); break;
    case State::IDLE: SetIsActive(true); break;
    case State::MOVE_TO_CONTAINER_ANCHOR: MoveToContainerAnchor(); break;
    case State::DIP_IN: DipIn(); break;
    case State::DIP_OUT: DipOut(); break;
    case State::MOVE_TO_DROP_ANCHOR: MoveToDropAnchor(); break;
    case State::EXIT: OnAnimationSequenceCompleted(); break;
    }
}

// Dragging

void DippingController::OnValidTouchBegan() {
    if (m_CurrentState != State::IDLE || !m_ObjectTransform) return;
    StopIdlePrompts();
    m_InitialPosition = m_ObjectTransform->GetPosition();
    m_InitialAngles = m_ObjectTransform->GetEulerAngles();
    m_TurnedDrop = FindTurnedDrop();
    const float depth = m_InitialPosition.z + INGREDIENT_POSITIONER_DEPTH_OFFSET;
    SetDepth(depth);
    if (m_BowlAnchor) {
        const Vector3 anchor = m_BowlAnchor->GetPosition();
        float x = anchor.x;
        if (m_CenterAssetInBowl && m_Bowl && m_Bowl->GetBowlContentController())
            x = m_Bowl->GetBowlContentController()->CurrentBowlContent()->GetObject().GetPosition().x;
        m_TargetPosition = {x, anchor.y - m_TurnedDrop, depth};
    }
    if (m_Hint) m_Hint->StopAnimation();
    PlayClip(m_PickUpSFX);
    NotifyObservers(DipEvent::DRAG_BEGAN);
    UpdateToNextState();
}

bool DippingController::IsInDraggingZone() {
    if (!m_Bowl || !m_ObjectTransform) return false;
    const auto isIn = [&](Vector3 position) {
        if (const Ref<BoxCollider> zone = m_Bowl->GetDraggingZone()) {
            const Bounds bounds = zone->GetBounds();
            return bounds.Contains({position.x, position.y, bounds.Center.z});
        }
        return glm::distance(Vector2(position), Vector2(m_TargetPosition)) <= TARGET_RADIUS;
    };
    // A child who holds a long tool by its handle brings the part under the finger to the bowl: that counts as well
    // as the part that dips.
    return isIn(m_ObjectTransform->GetPosition()) || (m_TouchableObject && m_CurrentState == State::DRAGGED &&
                                                      isIn(m_TouchableObject->GetLastTouchWorldPosition()));
}

void DippingController::OnMoved() {
    if (m_CurrentState != State::DRAGGED || !IsInDraggingZone()) return;
    OnDraggedInsideZone();
    // The bowl takes it from the finger at once.
    if (m_TouchableObject) m_TouchableObject->CancelAllTouches();
    CancelTouches();
}

void DippingController::OnTouchEnd() {
    if (m_CurrentState != State::DRAGGED) return;
    if (IsInDraggingZone())
        OnDraggedInsideZone();
    else
        OnDraggedOutsideZone();
}

void DippingController::OnDraggedInsideZone() {
    NotifyObservers(DipEvent::DRAG_SUCCESSFUL);
    UpdateToNextState(State::MOVE_TO_CONTAINER_ANCHOR);
}

void DippingController::OnDraggedOutsideZone() {
    NotifyObservers(DipEvent::DRAG_RELEASE_OUTSIDE_TARGET_ZONE);
    UpdateToNextState(State::MOVE_TO_DROP_ANCHOR);
}

// Motions

bool DippingController::IsTurnedOver() const {
    const auto turnedOver = [](float degrees) { return std::abs(NormalTurn(degrees)) >= 90; };
    return turnedOver(m_DippingAngle.x) || turnedOver(m_DippingAngle.z);
}

float DippingController::FindTurnedDrop() const {
    // A tool tipped to scoop keeps its pose over the bowl's anchor; only a dippable turned over is brought down.
    if (!m_ObjectTransform || !IsTurnedOver()) return 0;
    const Vector3 origin = m_ObjectTransform->GetPosition();
    const Quaternion turn = Math::FromEuler(m_DippingAngle) * glm::inverse(m_ObjectTransform->GetRotation());
    std::optional<float> lowest;
    std::optional<float> lowestTurned;
    for (const Ref<Renderer>& picture : m_ObjectTransform->GetComponentsInChildren<Renderer>()) {
        if (!picture->IsEnabled() || !picture->GetObject().IsActiveInHierarchy()) continue;
        const Bounds bounds = picture->GetBounds();
        const Vector3 low = bounds.GetMin() - origin;
        const Vector3 high = bounds.GetMax() - origin;
        for (const float x : {low.x, high.x})
            for (const float y : {low.y, high.y}) {
                const Vector3 corner{x, y, 0};
                lowest = std::min(lowest.value_or(corner.y), corner.y);
                const float turned = (turn * corner).y;
                lowestTurned = std::min(lowestTurned.value_or(turned), turned);
            }
    }
    if (!lowest || !lowestTurned) return 0;
    return std::max(0.0f, *lowestTurned - *lowest);
}

float DippingController::DurationTo(Vector3 position) const {
    return glm::distance(m_ObjectTransform->GetPosition(), position) * m_AnimationTime / m_AnimationSpeed;
}

void DippingController::StopInterpolationAnimation() {
    if (!m_CurrentAnimation) return;
    m_CurrentAnimation->InterpolationCompleted.Clear();
    m_CurrentAnimation->StopAnimation(false);
    m_CurrentAnimation = nullptr;
}

void DippingController::MoveTo(Vector3 position, Vector3 angles, float duration,
                               Callback<void(Ref<SceneObject>)> arrived) {
    StopInterpolationAnimation();
    m_CurrentAnimation = InterpolationAnimation::InterpolateObject(m_ObjectTransform, position, angles,
                                                                   m_ObjectTransform->GetLocalScale(), duration,
                                                                   InterpolationEaseInOutType::Quad, arrived, true);
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
}

void DippingController::MoveToContainerAnchor() {
    MoveTo(m_TargetPosition, m_DippingAngle, DurationTo(m_TargetPosition),
           {this, &DippingController::OnMovedToContainerAnchor});
}

void DippingController::OnMovedToContainerAnchor(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    UpdateToNextState();
}

void DippingController::DipIn() {
    if (m_BowlAnchor) SetDepth(m_BowlAnchor->GetPosition().z);
    if (m_Bowl && m_Bowl->GetBowlContentController())
        m_TargetPosition = m_Bowl->GetBowlContentController()->GetBottomPosition();
    MoveTo(m_TargetPosition, m_DippingAngle, DurationTo(m_TargetPosition),
           {this, &DippingController::OnDipInCompleted});
}

void DippingController::OnDipInCompleted(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    NotifyObservers(DipEvent::DIP_COMPLETED);
    UpdateToNextState();
    PlayClip(m_DippedSFX);
}

void DippingController::DipOut() {
    if (m_BowlAnchor) m_TargetPosition = m_BowlAnchor->GetPosition() - Vector3(0, m_TurnedDrop, 0);
    MoveTo(m_TargetPosition, m_DippingAngle, DurationTo(m_TargetPosition),
           {this, &DippingController::OnDipOutCompleted});
}

void DippingController::OnDipOutCompleted(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    SetDepth(m_InitialPosition.z);
    UpdateToNextState();
}

void DippingController::MoveToDropAnchor() {
    MoveTo(m_InitialPosition, m_InitialAngles, DurationTo(m_InitialPosition),
           {this, &DippingController::OnMovedToDropAnchor});
}

void DippingController::OnMovedToDropAnchor(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    m_ObjectTransform->SetPosition(m_InitialPosition);
    const Ref<RecipeItem> item = GetRecipeItem();
    if (item && item->GetMarkedAsHiding()) {
        m_CurrentState = State::NONE;
        return;
    }
    if (IDippable* dippable = AsDippable(item); dippable && dippable->IsDipped()) {
        OnDippingSequenceCompleted();
        return;
    }
    if (m_TouchableObject) m_TouchableObject->SetIsActive(true);
    NotifyObservers(DipEvent::BACK_TO_IDLE);
    UpdateToNextState();
    StartIdlePrompts();
}

void DippingController::OnDippingSequenceCompleted() {
    UpdateToNextState(State::NONE);
    NotifyObservers(DipEvent::DIP_SEQUENCE_COMPLETED);
    PlayClip(m_SequenceEndedSFX);
}

void DippingController::OnAnimationSequenceFinished() {
    const Ref<RecipeItem> item = GetRecipeItem();
    const bool hiding = item && item->GetMarkedAsHiding();
    if (!m_IsMultiComponent) {
        UpdateToNextState(hiding ? State::NONE : State::EXIT);
        return;
    }
    SetDepth(m_InitialPosition.z);
    MoveTo(m_InitialPosition, m_InitialAngles, m_AnimationTime, {this, &DippingController::OnTransitionEnded});
}

void DippingController::OnTransitionEnded(Ref<SceneObject> /*movedObject*/) {
    m_CurrentAnimation = nullptr;
    const Ref<RecipeItem> item = GetRecipeItem();
    if (item && item->GetMarkedAsHiding())
        UpdateToNextState(State::NONE);
    else
        UpdateToNextState();
}

void DippingController::OnAnimationSequenceCompleted() { m_CurrentState = State::NONE; }

// The screen

void DippingStepViewBase::Describe(Fields<DippingStepViewBase>& fields) {
    fields.Optional("sceneSetups", &DippingStepViewBase::m_SceneSetups);
}

void DippingStepViewBase::WhenDestroyed() {
    if (const Ref<DippingController> controller = GetController()) controller->UnregisterObserver(this);
    m_Bowl = nullptr;
    m_Dessert = nullptr;
    m_DippableObject = nullptr;
    RecipeStepView::WhenDestroyed();
}

Ref<DippingController> DippingStepViewBase::GetController() const {
    return m_DippableObject
               ? m_DippableObject->GetObject().GetComponentInChildren<DippingController>(eSearch::INCLUDE_INACTIVE)
               : nullptr;
}

void DippingStepViewBase::HideCoat() const {
    if (IDippable* dippable = AsDippable(m_DippableObject)) dippable->HideDippingLayer();
}

void DippingStepViewBase::OnStepViewLoaded(const FlowParameters& parameters) {
    RecipeStepView::OnStepViewLoaded(parameters);
    if (!m_RecipeStep) return;
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    m_Bowl = manager->GetRecipeItem<Bowl>(m_RecipeStep->RecipeStepBowl(), BakingEnums::eComponentTypes::BOWL);
    m_Dessert =
        manager->GetRecipeItem<Dessert>(m_RecipeStep->RecipeStepDessert(), BakingEnums::eComponentTypes::DESSERT);
    if (AsDippable(m_Dessert) && !GetStep()->UseApplianceForDipping()) {
        m_DippableObject = m_Dessert;
        HideCoat();
    }
    const Ref<DippingSceneSetup> setup = CustomSceneSetup();
    if (!setup) return;
    if (m_Dessert && setup->GetDessertAnchor())
        RegisterRecipeItem(m_Dessert, setup->GetDessertAnchor()->GetPosition(),
                           setup->GetDessertAnchor()->GetLocalScale(), false, true);
    if (m_Bowl && setup->GetBowlAnchor())
        RegisterRecipeItem(m_Bowl, setup->GetBowlAnchor()->GetPosition(), setup->GetBowlAnchor()->GetLocalScale(), true,
                           setup->GetMoveBowlIntoScene());
}

void DippingStepViewBase::InitAppliance(Ref<ApplianceTool> appliance) {
    if (AsDippable(appliance) && m_RecipeStep && GetStep()->UseApplianceForDipping()) {
        m_DippableObject = appliance;
        HideCoat();
        const Ref<DippingSceneSetup> setup = CustomSceneSetup();
        if (setup && setup->GetApplianceAnchor()) {
            RegisterRecipeItem(appliance, setup->GetApplianceAnchor()->GetPosition(),
                               setup->GetApplianceAnchor()->GetLocalScale(), false, true);
            if (m_ItemPositionner) m_ItemPositionner->DisplaySingleItem(appliance);
        }
    }
    RecipeStepView::InitAppliance(appliance);
}

void DippingStepViewBase::OnItemDisplayStarted() {
    RecipeStepView::OnItemDisplayStarted();
    // Only the dipped thing can be taken: a dessert carried on a tool stays put.
    if (m_Dessert)
        if (const Ref<BakingTouchableObject> touchable =
                m_Dessert->GetObject().GetComponentInChildren<BakingTouchableObject>(eSearch::INCLUDE_INACTIVE))
            touchable->SetIsActive(false);
}

void DippingStepViewBase::OnViewOpened() {
    RecipeStepView::OnViewOpened();
    const Ref<DippingController> controller = GetController();
    if (!controller) {
        Log::Error("The dipping screen {} has nothing that can be dipped", GetObject().GetName());
        return;
    }
    controller->Init(m_Bowl);
    controller->RegisterObserver(this);
    if (!InactivityManager::IsInstanceNull())
        InactivityManager::Instance()->AddInactivityObject(&m_DippableObject->GetObject());
}

void DippingStepViewBase::OnStepStarted() {
    RecipeStepView::OnStepStarted();
    StartIdlePrompts();
}

void DippingStepViewBase::Reset() {
    RecipeStepView::Reset();
    HideCoat();
}

void DippingStepViewBase::OnStepChanged() {
    RecipeStepView::OnStepChanged();
    if (const Ref<DippingController> controller = GetController()) controller->UnregisterObserver(this);
}

void DippingStepViewBase::OnNotify(Ref<ISubject> subject, const std::any& args) {
    RecipeStepView::OnNotify(subject, args);
    const auto* event = std::any_cast<DipEvent>(&args);
    if (!event) return;
    switch (*event) {
    case DipEvent::DRAG_BEGAN: StopIdlePrompts(); break;
    case DipEvent::DRAG_RELEASE_OUTSIDE_TARGET_ZONE: StartIdlePrompts(); break;
    case DipEvent::DIP_COMPLETED:
        OnDipping();
        SendEvent(EVENT_DIP_COMPLETED);
        break;
    case DipEvent::DIP_SEQUENCE_COMPLETED: OnDippingSequenceCompleted(); break;
    default: break;
    }
}

void DippingStepViewBase::OnDipping() {
    if (IDippable* dippable = AsDippable(m_DippableObject); dippable && m_Bowl)
        dippable->RevealDippingLayer(m_Bowl->GetAverageTint());
    if (auto* container = m_Bowl ? dynamic_cast<IDippingContainer*>(m_Bowl.Get()) : nullptr)
        container->OnObjectDipped();
}

void DippingStepViewBase::OnDippingSequenceCompleted() { OnStepFinish(); }

// The game's screen

void DoughvaleDippingStepView::Describe(Fields<DoughvaleDippingStepView>& fields) {
    fields.Optional("dragHint", &DoughvaleDippingStepView::m_DragHint);
}

void DoughvaleDippingStepView::WhenStarted() {
    DippingStepViewBase::WhenStarted();
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Add(this, &DoughvaleDippingStepView::OnFingerLanding);
}

void DoughvaleDippingStepView::OnFingerLanding(const TouchEvent& touch) {
    const Ref<DippingController> controller = GetController();
    if (!m_Bowl || !controller || !controller->GetTouchableObject() || GetStepState() != eStepState::PLAYING ||
        controller->GetCurrentState() != DippingController::eDippingState::IDLE)
        return;
    const std::optional<Vector3> point = BakingUtils::FindWorldPoint(touch.Position);
    // What is dipped takes its own touch; one on the pot or jar alone would otherwise go unanswered.
    if (!point || !BakingUtils::IsDrawnAt(m_Bowl->GetObject(), *point) ||
        BakingUtils::IsDrawnAt(controller->GetTouchableObject()->GetObject(), *point))
        return;
    IngredientObject::WobbleWithSound(m_Bowl->GetObject());
    StartHandHint();
}

void DoughvaleDippingStepView::WhenDestroyed() {
    if (!TouchManager::IsInstanceNull())
        TouchManager::Instance()->OnTouchBegan.Remove(this, &DoughvaleDippingStepView::OnFingerLanding);
    m_HintCarry.PutBack();
    m_DragHint = nullptr;
    DippingStepViewBase::WhenDestroyed();
}

void DoughvaleDippingStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    DippingStepViewBase::OnNotify(subject, args);
    const auto* event = std::any_cast<DipEvent>(&args);
    if (!event) return;
    // Let go beside the bowl, the dessert or tool is back in its place: the hand shows the way again.
    if (*event == DipEvent::BACK_TO_IDLE) StartHandHint();
    if (*event != DipEvent::DRAG_BEGAN && *event != DipEvent::DRAG_SUCCESSFUL) return;
    // Taken where the hand carried its picture, it comes under the finger there.
    if (const Ref<DippingController> controller = GetController();
        *event == DipEvent::DRAG_BEGAN && controller && controller->GetTouchableObject()) {
        const Ref<BakingTouchableObject> touch = controller->GetTouchableObject();
        touch->MoveTaken(m_HintCarry.TakeWhereDrawn(touch->GetLastTouchWorldPosition()));
    }
    StopIdlePrompts();
    if (m_DragHint && CustomSceneSetup()) m_DragHint->StopAnimation();
}

void DoughvaleDippingStepView::OnStepStarted() {
    DippingStepViewBase::OnStepStarted();
    StartHandHint();
}

void DoughvaleDippingStepView::StartHandHint() {
    const Ref<DippingSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetApplianceAnchor() || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    m_DragHint->SetPathSource({this, &DoughvaleDippingStepView::AimHandHint});
    // A child who watched the hand hold the treat over the pot and comes to do the same a while later finds it there
    // until the hand shows again. A finger on the pot itself is the pot's: it brings the hand back, which forgets
    // that place, so the pot still wobbles under it.
    m_HintCarry.SetKeepsLastPlace(true);
    AimHandHint();
    m_DragHint->StartAnimation();
    // The waiting dessert's own hint starts again with the hand, so that the two keep taking turns, each showing
    // while the other rests, rather than showing together and leaving the child nothing to look at in between. It is
    // stopped first: an arrow cut off while it showed would otherwise still count as the one arrow shown, and keep its
    // next showing out of sight.
    if (const Ref<DippingController> controller = GetController();
        controller && controller->GetHint() && controller->GetCurrentState() == State::IDLE) {
        controller->GetHint()->StopAnimation();
        controller->GetHint()->StartAnimation();
    }
}

void DoughvaleDippingStepView::AimHandHint() {
    const Ref<DippingSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !setup->GetApplianceAnchor() || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    // The hand takes the dessert, or the tool that carries it, where a finger takes it, rather than the empty place
    // where a tool would wait.
    Vector3 start = setup->GetApplianceAnchor()->GetPosition();
    Vector3 end = m_Bowl->GetAddIngredientAnchor()->GetPosition();
    float nearest = m_DragHint->GetObject().GetPosition().z;
    float dip = 0;
    m_HintTurn = 0;
    if (const Ref<DippingController> controller = GetController(); controller && controller->GetTouchableObject()) {
        // Measured where it lies, not where the last showing left its pictures.
        m_HintCarry.PutBack();
        const SceneObject& held = controller->GetTouchableObject()->GetObject();
        start = GetTouchPoint(held);
        for (const Ref<Renderer>& part : controller->GetObject().GetComponentsInChildren<Renderer>())
            nearest = std::min(nearest, part->GetBounds().GetMin().z);
        // What goes into the pot turned over is shown so: the hand turns it over on its way, towards the pot.
        if (controller->IsTurnedOver()) {
            m_HintTurn = NormalTurn(controller->GetDippingAngle().z);
            if (m_HintTurn == 180 && m_Bowl->GetObject().GetPosition().x > start.x) m_HintTurn = -180;
        }
        const Quaternion turn = Math::AngleAxis(m_HintTurn, {0, 0, 1});
        // It lets go where the dessert's picture then stands over the middle of the bowl, as a child drops it,
        // rather than at the point high above the bowl to which the dessert rises by itself.
        if (const Ref<BoxCollider> zone = m_Bowl->GetDraggingZone()) {
            const Bounds area = zone->GetBounds();
            const Vector3 grip = turn * (held.GetPosition() - start);
            end = area.Center - Vector3(grip.x, grip.y, 0);
            dip = area.Size.y * HINT_DIP_SHARE;
            // Never so low that the bottom of what it carries shows below the bowl, as a tall pop on its stick
            // would over the middle of a low pot: it is let go higher up, still over the bowl, and goes down only as
            // far as the bowl hides it.
            if (const std::optional<float> bowl = LowestPicture(m_Bowl->GetObject()),
                carried = LowestPicture(held, m_HintTurn, Vector2(start));
                bowl && carried) {
                float bottom = *carried + (end.y - start.y);
                // Its place stays inside the bowl's dropping zone, where letting go dips it.
                const float room = area.GetMax().y - HINT_DIP_CLEARANCE - area.Center.y;
                const float lift = std::clamp(*bowl + HINT_DIP_CLEARANCE + dip - bottom, 0.0f, std::max(room, 0.0f));
                end.y += lift;
                bottom += lift;
                dip = std::clamp(bottom - *bowl - HINT_DIP_CLEARANCE, 0.0f, dip);
            }
        }
    }
    // In front of the dessert or tool that it carries, whose parts stand nearer than the screen's own hint.
    start.z = end.z = std::min(m_DragHint->GetObject().GetPosition().z, nearest - HAND_IN_FRONT);
    // Over the bowl it goes down into what the bowl holds and comes up out of it, as the dip then does by itself.
    m_DragHint->SetDraggingPositions(start, {end, end - Vector3(0, dip, 0), end});
}

void DoughvaleDippingStepView::AfterFrame() {
    DippingStepViewBase::AfterFrame();
    // After the hand's own move this frame, so that the pictures keep up with it.
    CarryWithHand();
}

void DoughvaleDippingStepView::CarryWithHand() {
    const Ref<DippingController> controller = m_DragHint ? GetController() : nullptr;
    const Ref<BakingTouchableObject> touch = controller ? controller->GetTouchableObject() : nullptr;
    // Taken by the child, or on its way into the bowl, it is drawn whole where it is.
    if (!touch || m_StepState != eStepState::PLAYING || controller->GetCurrentState() != State::IDLE) {
        m_HintCarry.PutBack();
        return;
    }
    m_HintCarry.SetTurn(FindHintTurn());
    // Once over the pot it is down in it, drawn behind the pot's near rim as the dip draws it, not in front of the pot.
    m_HintCarry.SetDeeperBy(m_HintTurnShare >= 1 ? controller->FindDepthDownInBowl() : std::nullopt);
    // A part with a touch area of its own, as the stick in the apple, goes with it whole.
    m_HintCarry.Follow(m_DragHint.Get(), &touch->GetObject(), 0, nullptr, true);
}

float DoughvaleDippingStepView::FindHintTurn() {
    if (!m_DragHint->IsAnimating() || m_DragHint->GetPositions().empty()) {
        m_HintTurnShare = 0;
        return 0;
    }
    // It turns over as the hand takes it to the pot, and stays turned over down in the pot and out of it.
    const Vector2 start(m_DragHint->GetStartPosition()), over(m_DragHint->GetPositions().front());
    const Vector2 way = over - start;
    const float length = glm::dot(way, way);
    const float share =
        length > 0 ? Math::Clamp01(glm::dot(Vector2(m_DragHint->GetObject().GetPosition()) - start, way) / length) : 1;
    m_HintTurnShare = std::max(m_HintTurnShare, share);
    const float eased = m_HintTurnShare * m_HintTurnShare * (3 - 2 * m_HintTurnShare);
    return m_HintTurn * eased;
}

}
