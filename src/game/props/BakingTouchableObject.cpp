/*
 * Turns touches on a prop into drags and notices to its observers. WhenStarted makes and registers
 * the touch component; OnTouchBegan then accepts or refuses a finger and fixes the offset between
 * it and the object, which OnTouchMoved adds to each new finger position. State is updated before
 * NotifyObservers, so observers that read the getters see the current touch.
 */
#include "game/props/BakingTouchableObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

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

BakingTouchableObject::BakingTouchableObject() = default;
// Defined here, where TouchableComponent is a complete type, as the unique_ptr needs for deleting
// it.
BakingTouchableObject::~BakingTouchableObject() = default;

void BakingTouchableObject::WhenStarted() {
    m_TouchableComponent = std::make_unique<TouchableComponent>(*this, m_SwallowTouches);
    m_TouchableComponent->RegisterTouchComponent(m_TouchPriority);
    TouchHandler& handler = m_TouchableComponent->GetTouchHandler();
    handler.SwallowsTouches = m_SwallowTouches;
    handler.HandleMultipleTouch = m_HandleMultiTouch;
}

void BakingTouchableObject::WhenDestroyed() {
    m_TouchableComponent.reset();
    Subject::WhenDestroyed();
}

void BakingTouchableObject::SetIsActive(bool isActive) {
    // A 2D collider is switched only where there is no Collider; with neither, the flag alone
    // refuses touches.
    if (const Ref<Collider> collider = GetComponent<Collider>())
        collider->SetEnabled(isActive);
    else if (const Ref<Collider2D> collider2D = GetComponent<Collider2D>())
        collider2D->SetEnabled(isActive);
    m_IsActive = isActive;
}

Vector3 BakingTouchableObject::ToWorld(Vector2 screenPoint) {
    const Ref<Camera> camera =
        CameraManager::IsInstanceNull() ? CameraManager::FindMainCamera() : CameraManager::Instance()->GetMainCamera();
    // Without a camera the screen point itself passes as the world point.
    return camera ? camera->ScreenToWorldPoint(Vector3(screenPoint, 0)) : Vector3(screenPoint, 0);
}

bool BakingTouchableObject::OnTouchBegan(const TouchEvent& evt) {
    // Describe can set m_IsActive without switching the collider, so the flag is checked here too.
    // A refusal keeps the state of the earlier touch and tells no observer.
    if (!m_IsActive) return false;
    const Vector3 world = ToWorld(evt.Position);
    if (m_RefusesTouchAt(world)) return false;
    const Vector3 position = GetObject().GetPosition();
    m_DeltaTime = 0;
    m_LastTouchWorldPosition = world;
    m_LastTouch = evt;
    m_DraggingOffset = {position.x - world.x, position.y - world.y, 0};
    NotifyObservers(TouchableComponentState::TouchBegan);
    return true;
}

void BakingTouchableObject::MoveTaken(Vector2 by) {
    const Vector3 position = GetObject().GetPosition();
    GetObject().SetPosition({position.x + by.x, position.y + by.y, position.z});
    // Without this the next OnTouchMoved would undo the move: with the object at 5 and the finger
    // at 4 the offset is 1, and after a move by 2 it is 3, so a finger still at 4 gives 7.
    m_DraggingOffset += Vector3(by, 0);
}

void BakingTouchableObject::OnTouchMoved(const TouchEvent& evt) {
    const Vector3 world = ToWorld(evt.Position);
    if (m_IsDraggable) {
        const Vector3 position = GetObject().GetPosition();
        // A locked axis keeps the object's present coordinate. The offset's z is always 0, so a
        // depth set during the drag is kept.
        GetObject().SetPosition({m_LockToAxis == eAxis::Y_ONLY ? position.x : world.x + m_DraggingOffset.x,
                                 m_LockToAxis == eAxis::X_ONLY ? position.y : world.y + m_DraggingOffset.y,
                                 position.z + m_DraggingOffset.z});
    }
    m_DeltaTime = evt.DeltaTime;
    m_LastTouchWorldPosition = world;
    m_LastTouch = evt;
    NotifyObservers(TouchableComponentState::TouchMoved);
}

void BakingTouchableObject::OnTouchEnded(const TouchEvent& evt) {
    m_DeltaTime = evt.DeltaTime;
    NotifyObservers(TouchableComponentState::TouchEnded);
}

void BakingTouchableObject::CancelAllTouches() {
    // Does nothing before WhenStarted or after WhenDestroyed, nor when the component is already
    // cancelled.
    if (m_TouchableComponent && m_TouchableComponent->TouchComponentState != TouchableComponentState::TouchCancel)
        m_TouchableComponent->GetTouchHandler().CancelAllTouches();
}

}
