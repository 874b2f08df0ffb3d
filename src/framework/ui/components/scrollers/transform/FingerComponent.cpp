/*
 * Keeps an object under the touch whose id it holds: each frame stores the old position before
 * following, so the delta spans one frame, and InitPosition starts with none.
 */
#include "framework/ui/components/scrollers/transform/FingerComponent.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(FingerComponent, Component);

void FingerComponent::SetFingerId(int fingerId) {
    if (fingerId >= 0) _fingerId = fingerId;
}

void FingerComponent::SetInactive() {
    _onFingerEnded = nullptr;
    _fingerId = -1;
}

void FingerComponent::InitPosition() {
    FollowTouch();
    _lastPosition = GetPosition();
}

bool FingerComponent::IsMoving(bool useThreshold) const {
    const Vector3 delta = GetDeltaPosition();
    // The second test compares squares: 1e-10 stands for a length of 0.00001, so a move of 0.0005
    // passes it but not the threshold.
    return useThreshold ? glm::length(delta) > 0.001f : glm::dot(delta, delta) >= 1e-10f;
}

bool FingerComponent::IsMovingInSameDirection(const FingerComponent& finger) const {
    const auto direction = [](Vector3 delta) {
        return glm::length(delta) > 0.00001f ? glm::normalize(delta) : Vector3(0);
    };
    // A still finger gives zero here, and so agrees with any direction.
    return glm::dot(direction(GetDeltaPosition()), direction(finger.GetDeltaPosition())) >= 0;
}

void FingerComponent::EachFrame() {
    _lastPosition = GetPosition();
    FollowTouch();
}

void FingerComponent::FollowTouch() {
    if (!_camera) _camera = CameraManager::FindMainCamera();
    if (_fingerId == -1 || !_camera) return;
    for (const Finger& touch : Input::GetTouches()) {
        if (touch.Id != _fingerId) continue;
        // Its own depth is kept, so it moves only across the view.
        const float depth = _camera->WorldToScreenPoint(GetPosition()).z;
        GetObject().SetPosition(_camera->ScreenToWorldPoint(Vector3(touch.Position, depth)));
        return;
    }
}

}
