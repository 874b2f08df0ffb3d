/*
 * Drags the owner by keeping the offset between it and the finger's world position. FingerBegin()
 * must succeed first, since it fixes the depth and offset that SetPosition() uses for later moves.
 * The owner moves before SliderComponent passes the move on, so the ITouchable sees the new
 * position.
 */
#include "framework/presentation/touch/components/DraggableComponent.h"

#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto {

DraggableComponent::DraggableComponent(Component& owner) : DraggableComponent(owner, CameraManager::FindMainCamera()) {}

DraggableComponent::DraggableComponent(Component& owner, Ref<Camera> ownerCamera)
    : SliderComponent(owner, "DraggableComponent"), AssignedCamera(ownerCamera) {}

bool DraggableComponent::FingerBegin(const TouchEvent& evt) {
    const Ref<DraggableComponent> self = this;
    if (!GetOwner() || !AssignedCamera || !SliderComponent::FingerBegin(evt)) return false;
    // The OnTouchBegan() call just made may have destroyed this component or its owner.
    if (self && GetOwner()) {
        const Vector3 position = GetOwner()->GetPosition();
        _screenPoint = AssignedCamera->WorldToScreenPoint(position);
        _offSet = position - GetFingerOnAxes(evt.Position);
    }
    return true;
}

void DraggableComponent::FingerMove(const TouchEvent& evt) {
    SetPosition(evt.Position);
    SliderComponent::FingerMove(evt);
}

void DraggableComponent::SetPosition(Vector2 screenPoint) {
    if (GetOwner() && AssignedCamera) GetOwner()->SetPosition(_offSet + GetFingerOnAxes(screenPoint));
}

Vector3 DraggableComponent::GetFingerOnAxes(Vector2 screenPoint) const {
    // Indexed by DragAxis, so both orders must match. A locked axis becomes 0 here and its
    // coordinate stays in the offset: on XAxis, an owner at (3, 5, 0) taken at (2, 4, 0) has
    // offset (1, 5, 0), and a finger at (6, 9, 0) puts it at (7, 5, 0).
    static const Vector3 AXES[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    return AssignedCamera->ScreenToWorldPoint(Vector3(screenPoint, _screenPoint.z)) * AXES[static_cast<int>(_axis)];
}

}
