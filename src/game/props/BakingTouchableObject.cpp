#include "game/props/BakingTouchableObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "game/props/touch/TouchBehaviour.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingTouchableObject, Subject);

void BakingTouchableObject::Describe(Fields<BakingTouchableObject>& fields) {
    fields.Optional("isActive", &BakingTouchableObject::m_IsActive);
    fields.Optional("handleMultiTouch", &BakingTouchableObject::m_HandleMultiTouch);
    fields.Optional("touchPriority", &BakingTouchableObject::m_TouchPriority);
    fields.Optional("swallowTouches", &BakingTouchableObject::m_SwallowTouches);
    fields.Optional("isUniqueSelectableObject", &BakingTouchableObject::m_IsUniqueSelectableObject);
    fields.Optional("isDraggable", &BakingTouchableObject::m_IsDraggable);
    fields.Optional("lockToAxis", &BakingTouchableObject::m_LockToAxis);
}

void BakingTouchableObject::WhenStarted() {
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, m_SwallowTouches);
    m_TouchableComponent->RegisterTouchComponent(m_TouchPriority);
    m_TouchableComponent->GetTouchHandler().SwallowsTouches = m_SwallowTouches;
    m_TouchableComponent->GetTouchHandler().HandleMultipleTouch = m_HandleMultiTouch;
}

void BakingTouchableObject::WhenDestroyed() {
    Subject::WhenDestroyed();
    m_TouchableComponent.reset();
}

void BakingTouchableObject::SetIsActive(bool isActive) {
    if (const Ref<Collider> collider = GetComponent<Collider>())
        collider->SetEnabled(isActive);
    else if (const Ref<Collider2D> collider2D = GetComponent<Collider2D>())
        collider2D->SetEnabled(isActive);
    m_IsActive = isActive;
}

bool BakingTouchableObject::OnTouchBegan(const TouchEvent& evt) {
    if (!m_IsActive) return false;
    const Vector3 touch = TouchBehaviour::GetWorldPosition(evt.Position);
    const Vector3 position = GetObject().GetPosition();
    m_DeltaTime = 0;
    m_LastTouchWorldPosition = touch;
    m_DraggingOffset = {position.x - touch.x, position.y - touch.y, 0};
    NotifyObservers(TouchableComponentState::TouchBegan);
    return true;
}

void BakingTouchableObject::OnTouchMoved(const TouchEvent& evt) {
    // No test of the active flag: switching an item off leaves a drag under way to its finger.
    const Vector3 touch = TouchBehaviour::GetWorldPosition(evt.Position);
    if (m_IsDraggable) {
        const Vector3 position = GetObject().GetPosition();
        GetObject().SetPosition({m_LockToAxis == eAxis::Y_ONLY ? position.x : touch.x + m_DraggingOffset.x,
                                 m_LockToAxis == eAxis::X_ONLY ? position.y : touch.y + m_DraggingOffset.y,
                                 position.z + m_DraggingOffset.z});
    }
    m_DeltaTime = evt.DeltaTime;
    m_LastTouchWorldPosition = touch;
    NotifyObservers(TouchableComponentState::TouchMoved);
}

void BakingTouchableObject::OnTouchEnded(const TouchEvent& evt) {
    m_DeltaTime = evt.DeltaTime;
    NotifyObservers(TouchableComponentState::TouchEnded);
}

void BakingTouchableObject::CancelAllTouches() {
    if (!m_TouchableComponent) return;
    if (m_TouchableComponent->TouchComponentState == TouchableComponentState::TouchCancel) return;
    m_TouchableComponent->GetTouchHandler().CancelAllTouches();
}

}
