#include "game/props/desserts/AssembleController.h"

#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/Shadow.h"

namespace Kelto::Baking {

REGISTER_TYPE(AssembleController, SubjectObserver);
REGISTER_TYPE(Assemblable, SubjectObserver);

void Assemblable::Describe(Fields<Assemblable>& fields) {
    fields.Optional("touchableObject", &Assemblable::m_touchableObject);
    fields.Optional("moveDirection", &Assemblable::m_MoveDirection);
}

void AssembleController::Describe(Fields<AssembleController>& fields) {
    fields.Required("topLayer", &AssembleController::m_TopLayer);
    fields.Required("topLayerSeparatedAnchor", &AssembleController::m_TopLayerSeparatedAnchor);
    fields.Required("topLayerAssembledAnchor", &AssembleController::m_TopLayerAssembledAnchor);
    fields.Optional("touchableObject", &AssembleController::m_TouchableObject);
    fields.Optional("moveDirection", &AssembleController::m_MoveDirection);
    fields.Optional("moveType", &AssembleController::m_MoveType);
    fields.Optional("hintAnimation", &AssembleController::m_HintAnimation);
    fields.Optional("assemblingCompleteSFX", &AssembleController::m_AssemblingCompleteSFX);
    fields.Optional("touchBeganSFX", &AssembleController::m_TouchBeganSFX);
    fields.Optional("waitingShadow", &AssembleController::m_WaitingShadow);
    fields.Optional("dragSnapThreshold", &AssembleController::m_DragSnapThreshold);
    fields.Optional("assemblingType", &AssembleController::m_AssemblingType);
    fields.Optional("startHintOnEnable", &AssembleController::m_StartHintOnEnable);
}

void AssembleController::WhenCreated() { StopHintAnimation(); }

void AssembleController::WhenStarted() {
    SubjectObserver::WhenStarted();
    if (const Ref<Collider> collider = GetComponent<Collider>()) {
        m_DessertPartExtents = collider->GetBounds().Size / 2.0f;
        m_MinDessertPartExtents = std::min({m_DessertPartExtents.x, m_DessertPartExtents.y, m_DessertPartExtents.z});
    }
    if (!m_TouchableObject) m_TouchableObject = GetObject().GetOrAddComponent<BakingTouchableObject>();
    m_TouchableObject->RegisterObserver(this);
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(!m_IsAssembling && !m_IsAssembled);
}

void AssembleController::WhenEnabled() {
    if (!m_IsAssembled && !m_IsAssembling && m_StartHintOnEnable) StartHintAnimation();
}

void AssembleController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    SubjectObserver::OnNotify(subject, args);
    if (!IsEnabled()) return;
    const Ref<BakingTouchableObject> touchable = subject.As<BakingTouchableObject>();
    const auto* state = std::any_cast<TouchableComponentState>(&args);
    if (!touchable || !state) return;
    const Vector3 position = touchable->GetLastTouchWorldPosition();
    switch (*state) {
    case TouchableComponentState::TouchBegan: OnTouchBegan(position); break;
    case TouchableComponentState::TouchMoved: OnTouchMoved(position); break;
    case TouchableComponentState::TouchEnded: OnTouchEnded(position); break;
    case TouchableComponentState::TouchCancel:
        // A drag cut short, as by the app going to the background, leaves no layer hanging half-way.
        if (m_MoveType == eMoveType::DRAG && m_IsAssembling && !m_IsAssembled) GlideIntoPlace();
        break;
    }
}

void AssembleController::OnTouchBegan(Vector3 position) {
    // The waiting layer answers a finger at once, also one that only taps it: it sounds, and dips toward its place.
    if (!m_IsAssembling && !m_IsAssembled) {
        if (m_TouchBeganSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_TouchBeganSFX);
        NudgeTowardPlace();
    }
    if (m_MoveType == eMoveType::SWIPE && !m_IsAssembling) m_LastTouchedPosition = position;
    // A dragged layer keeps the place where the finger took it, rather than jumping its middle under the finger.
    if (m_MoveType == eMoveType::DRAG && !m_IsAssembled) m_DragGrip = GetObject().GetPosition().y - position.y;
}

void AssembleController::OnTouchEnded(Vector3 position) {
    if (m_MoveType == eMoveType::DRAG) {
        // Let go on its way down, the layer goes on into its place by itself.
        if (m_IsAssembling && !m_IsAssembled) GlideIntoPlace();
        return;
    }
    if (m_IsAssembling) return;
    const Vector2 stroke(position.x - m_LastTouchedPosition.x, position.y - m_LastTouchedPosition.y);
    if (glm::length(stroke) <= m_MinDessertPartExtents + MOVE_DISTANCE_THRESHOLD) return;
    const Vector2 direction = Math::Normalized(stroke);
    const bool isUpright = std::abs(direction.y) > std::abs(direction.x);
    const bool isTheWay = m_MoveDirection == eMoveDirection::UP ? direction.y > 0 : direction.y < 0;
    if (!isUpright || !isTheWay) return;
    m_IsAssembling = true;
    StartAssembling();
}

void AssembleController::OnTouchMoved(Vector3 position) {
    if (m_MoveType != eMoveType::DRAG || m_IsAssembled) return;
    if (!m_IsAssembling) {
        // The dip ends where it began, so that the layer is under the finger as it was taken.
        if (m_TopLayer) Tween::FinishAll(m_TopLayer);
        m_IsAssembling = true;
        StartAssembling();
    }
    const float y = position.y + m_DragGrip;
    const float assembled = m_TopLayerAssembledAnchor->GetPosition().y;
    const bool isUp = m_MoveDirection == eMoveDirection::UP;
    if (isUp ? y >= assembled - m_DragSnapThreshold : y <= assembled + m_DragSnapThreshold) {
        SetPositionY(assembled);
        OnAssemblingCompleted();
        return;
    }
    const float separated = m_TopLayerSeparatedAnchor->GetPosition().y;
    SetPositionY(isUp ? std::max(y, separated) : std::min(y, separated));
    OnAssemblingUpdate();
}

void AssembleController::StartAssembling() {
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(false);
    NotifyObservers(eAssemblingEvent::ASSEMBLING);
    // A dragged layer follows the finger; it glides only when let go short of its place.
    if (m_MoveType == eMoveType::SWIPE) GlideIntoPlace();
}

void AssembleController::GlideIntoPlace() {
    Tween::StopAll(m_TopLayer);
    Tween::Move(m_TopLayer, m_TopLayerAssembledAnchor->GetPosition(), PerSecond(MOVEMENT_SPEED))
        .Ease(eEase::IN_OUT_QUAD)
        .EachStep({this, &AssembleController::OnAssemblingUpdate})
        .Then({this, &AssembleController::OnAssemblingCompleted});
}

void AssembleController::NudgeTowardPlace() {
    if (!m_TopLayer) return;
    // A touch during the last dip starts from the rest place, so that quick taps never walk the layer away.
    Tween::FinishAll(m_TopLayer);
    const float toward = m_MoveDirection == eMoveDirection::UP ? TOUCH_NUDGE : -TOUCH_NUDGE;
    Tween::PunchPosition(m_TopLayer, {0, toward, 0}, TOUCH_NUDGE_SECONDS, 5, 0.3f);
}

void AssembleController::OnAssemblingCompleted() {
    if (m_IsAssembled) return;
    m_IsAssembled = true;
    SetTopLayerActive(false);
    NotifyObservers(eAssemblingEvent::ASSEMBLED);
    StopHintAnimation();
    if (m_AssemblingCompleteSFX && !AudioManager::IsInstanceNull())
        AudioManager::Instance()->PlaySFX(m_AssemblingCompleteSFX);
}

void AssembleController::SetPositionY(float y) {
    const Vector3 position = GetObject().GetPosition();
    GetObject().SetPosition({position.x, y, position.z});
}

void AssembleController::SetTopLayerActive(bool active) {
    if (!m_TopLayer) return;
    if (const auto touchable = m_TopLayer->GetComponent<BakingTouchableObject>()) touchable->SetEnabled(active);
    if (const auto collider = m_TopLayer->GetComponent<BoxCollider>()) collider->SetEnabled(active);
}

void AssembleController::Reset() {
    Tween::StopAll(m_TopLayer);
    m_TopLayer->SetPosition(m_TopLayerSeparatedAnchor->GetPosition());
    m_IsAssembled = false;
    m_IsAssembling = false;
    if (m_WaitingShadow) m_WaitingShadow->SetExpandShadow(true);
    SetTopLayerActive(true);
    StartHintAnimation();
}

void AssembleController::StartHintAnimation() {
    if (m_HintAnimation) m_HintAnimation->StartAnimation();
}

void AssembleController::StopHintAnimation() {
    if (m_HintAnimation) m_HintAnimation->StopAnimation();
}

}
