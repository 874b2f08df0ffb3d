#pragma once

#include "framework/presentation/touch/components/SliderComponent.h"

namespace Engine {
class Camera;
}

namespace Kelto {

enum class DragAxis { XAxis, YAxis, ZAxis, XyAxis, XzAxis, YzAxis, AllAxis };
ENUM_NAMES(DragAxis, XAxis, YAxis, ZAxis, XyAxis, XzAxis, YzAxis, AllAxis)

/// Moves its owner with the finger, keeping the offset between the two.
class DraggableComponent : public SliderComponent {
public:
    /// Seen through the main camera.
    explicit DraggableComponent(Component& owner);
    DraggableComponent(Component& owner, Ref<Camera> ownerCamera);

    Ref<Camera> AssignedCamera;

    DragAxis GetAxis() const { return _axis; }
    void SetAxis(DragAxis axis) { _axis = axis; }
    /// Moves the owner as if the finger were at this point.
    void SetPosition(Vector2 screenPoint);
    /// The owner, moved by this much after the finger took it, stays where it now is under the finger.
    void ShiftGrip(Vector3 by) { _offSet += by; }

    bool FingerBegin(const TouchEvent& evt) override;
    void FingerMove(const TouchEvent& evt) override;

private:
    /// The finger in the world, on the axes that it may move.
    Vector3 GetFingerOnAxes(Vector2 screenPoint) const;

    DragAxis _axis = DragAxis::AllAxis;
    Vector3 _offSet{0};
    Vector3 _screenPoint{0};
};

}
