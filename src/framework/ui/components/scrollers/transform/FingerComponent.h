#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto::UI::Scrollers {

/// An object that follows one finger, wherever on the screen it is.
class FingerComponent : public Component {
public:
    using OnFingerEndedDelegate = Callback<>;

    int GetFingerId() const { return _fingerId; }
    void SetFingerId(int fingerId);
    void SetCamera(Ref<Camera> camera) { _camera = camera; }
    void SetOnFingerEnded(OnFingerEndedDelegate callback) { _onFingerEnded = std::move(callback); }
    bool IsActive() const { return _fingerId != -1; }
    void SetInactive();
    void OnFingerEnded() { _onFingerEnded(); }

    Vector3 GetPosition() const { return GetObject().GetPosition(); }
    Vector3 GetLastPosition() const { return _lastPosition; }
    /// In this frame.
    Vector3 GetDeltaPosition() const { return GetPosition() - _lastPosition; }
    void InitPosition();
    bool IsMoving(bool useThreshold) const;
    bool IsMovingInSameDirection(const FingerComponent& finger) const;

protected:
    void WhenStarted() override { _lastPosition = GetPosition(); }
    void EachFrame() override;
    /// Before the touch manager, so that what follows a finger is not a frame behind it.
    int GetFrameOrder() const override { return -1100; }

private:
    void FollowTouch();

    Ref<Camera> _camera;
    OnFingerEndedDelegate _onFingerEnded;
    int _fingerId = -1;
    Vector3 _lastPosition{0};
};

}
