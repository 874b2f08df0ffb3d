/*
 * Turns touches into strokes on the canvas, with one Stroke per finger id kept in Fingers. Each
 * touch that begins or moves goes through Follow, which updates the finger's positions, and the
 * handlers then draw from the old canvas position to the new one. Fingers gets its size in
 * WhenCreated, and touches are registered for in WhenStarted. Observers are told of each step
 * after the painting is done.
 */
#include "framework/drawing/canvas/TouchableCanvas.h"

#include "engine/render/Camera.h"
#include "framework/drawing/canvas/CanvasCamera.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto::Gameplay::Drawing {

REGISTER_TYPE(TouchableCanvas, Canvas);

void TouchableCanvas::Describe(Fields<TouchableCanvas>& fields) {
    fields.Optional("touchPriority", &TouchableCanvas::TouchPriority);
    fields.Optional("swallowsTouches", &TouchableCanvas::SwallowsTouches);
    fields.Optional("handleMultipleTouch", &TouchableCanvas::HandleMultipleTouch);
    fields.Optional("cancelPreviousTouches", &TouchableCanvas::CancelPreviousTouches);
    fields.Optional("cameraKey", &TouchableCanvas::CameraKey);
    fields.Optional("touchOffset", &TouchableCanvas::TouchOffset);
    // Bound to the field itself rather than to SetIsEnabled, so setting it this way cancels no
    // touches.
    fields.Optional("isEnabled", &TouchableCanvas::_isEnabled);
}

void TouchableCanvas::SetIsEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    // Until WhenStarted has run there is no component, and only the flag changes.
    if (!isEnabled && _touchableComponent) _touchableComponent->GetTouchHandler().CancelAllTouches();
}

Vector2 TouchableCanvas::ToTexturePosition(Vector2 screenPosition, Ref<Camera> camera, bool& isInsideTexture) const {
    const Vector3 world = camera ? camera->ScreenToWorldPoint(screenPosition) : Vector3(0);
    // The offset is added after the conversion to world units, so its length on the screen depends
    // on the camera.
    return WorldPositionToTexturePosition(world + Vector3(TouchOffset, 0), camera, isInsideTexture);
}

std::vector<Vector3> TouchableCanvas::GetLastTouchPositions() const {
    std::vector<Vector3> positions;
    for (const Stroke& finger : Fingers)
        positions.push_back(finger.LastTouchPosition);
    return positions;
}

void TouchableCanvas::SetLastTouchPositions(const std::vector<Vector3>& positions) {
    for (size_t finger = 0; finger < Fingers.size() && finger < positions.size(); ++finger)
        Fingers[finger].LastTouchPosition = positions[finger];
}

// False only while switched off. A finger that lands outside the texture, or whose id has no
// stroke, is still accepted and reported, but paints nothing.
bool TouchableCanvas::OnTouchBegan(const TouchEvent& touch) {
    if (!_isEnabled) return false;
    if (Stroke* const stroke = FindStroke(touch)) {
        stroke->IsDown = true;
        Follow(*stroke, touch);
        if (stroke->WasInsideTexture) {
            // Comes before the first stamp, so that a subclass can set up the brush for this
            // stroke. The line then starts and ends at one point.
            OnTouchBeganAt(stroke->LastCanvasPosition);
            RenderLine(stroke->LastCanvasPosition, stroke->LastCanvasPosition);
        }
    }
    NotifyObservers(TouchableComponentState::TouchBegan);
    return true;
}

void TouchableCanvas::OnTouchMoved(const TouchEvent& touch) {
    Stroke* const stroke = FindStroke(touch);
    if (!stroke) return;

    // A copy, because Follow overwrites the positions that the line has to start from.
    const Stroke before = *stroke;
    Follow(*stroke, touch);
    // One end inside is enough: a stroke that leaves or enters is drawn to or from the position
    // that was clamped to the edge. With both ends outside only the positions are updated.
    if (before.WasInsideTexture || stroke->WasInsideTexture) {
        // The stretches of one move go onto the canvas together.
        if (CanvasCamera) CanvasCamera->HoldStamps();
        if (UseSmoothLine) {
            RenderSmoothLine(before.LastCanvasPosition, stroke->LastCanvasPosition, stroke->BezierLastDirection,
                             stroke->LastDirection);
            // Outside the texture the curve's directions are reset, so that they don't carry over
            // to where the finger comes back in.
            if (!stroke->WasInsideTexture) ResetRenderSmoothLine(stroke->BezierLastDirection, stroke->LastDirection);
        } else {
            RenderLine(before.LastCanvasPosition, stroke->LastCanvasPosition);
        }
        if (CanvasCamera) CanvasCamera->DrawHeldStamps();
    }
    NotifyObservers(TouchableComponentState::TouchMoved);
}

void TouchableCanvas::OnTouchEnded(const TouchEvent& touch) {
    // The last positions stay in the stroke, and the getters go on returning them after the finger
    // is lifted.
    if (Stroke* const stroke = FindStroke(touch)) stroke->IsDown = false;
    NotifyObservers(TouchableComponentState::TouchEnded);
}

bool TouchableCanvas::IsFollowing(int fingerId) const {
    return fingerId >= 0 && fingerId < std::ssize(Fingers) && Fingers[fingerId].IsDown;
}

void TouchableCanvas::WhenCreated() {
    Canvas::WhenCreated();
    // The pointers that FindStroke hands out point into this vector, so it must not be resized
    // while a handler uses one.
    Fingers.resize(TouchManager::Instance()->GetMaxTouchesCount());
}

void TouchableCanvas::WhenStarted() {
    Canvas::WhenStarted();
    // Priority and the other touch settings are read here once; changing those fields later
    // doesn't reach the component.
    _touchableComponent = std::make_unique<TouchableComponent>(*this, SwallowsTouches);
    _touchableComponent->RegisterTouchComponent(TouchPriority);
    _touchableComponent->GetTouchHandler().HandleMultipleTouch = HandleMultipleTouch;
    _touchableComponent->GetTouchHandler().ShouldCancelPreviousTouches = CancelPreviousTouches;
}

void TouchableCanvas::WhenDestroyed() {
    Canvas::WhenDestroyed();
    _touchableComponent.reset();
}

// A camera once found is kept, so a later change of CameraKey has no effect on it. While none is
// found, each call looks again.
Ref<Camera> TouchableCanvas::GetCamera() {
    if (!_camera) {
        const auto cameras = CameraManager::Instance();
        _camera = CameraKey.empty() ? cameras->GetMainCamera() : cameras->GetCamera(CameraKey);
    }
    return _camera;
}

// Null for an id outside the vector; the touch handlers then skip the stroke but still notify.
TouchableCanvas::Stroke* TouchableCanvas::FindStroke(const TouchEvent& touch) {
    return touch.FingerId >= 0 && touch.FingerId < std::ssize(Fingers) ? &Fingers[touch.FingerId] : nullptr;
}

void TouchableCanvas::Follow(Stroke& stroke, const TouchEvent& touch) {
    const Ref<Camera> camera = GetCamera();
    stroke.LastTouchPosition = CameraManager::Instance()->GetGUICamera()->ScreenToWorldPoint(touch.Position);
    // Without a selected camera this position keeps its previous value.
    if (camera) stroke.LastTouchPositionOfSelectedCamera = camera->ScreenToWorldPoint(touch.Position);
    stroke.LastCanvasPosition = ToTexturePosition(touch.Position, camera, stroke.WasInsideTexture);
}

}
