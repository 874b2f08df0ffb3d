/*
 * Scrolls long content behind a box collider by dragging, lets it glide on after a quick release,
 * and clips what lies outside through shaders. Touches become changes along one axis that go
 * through MoveWithDelta, which moves the content, holds it at the ends and tells the observers.
 * Glide feeds the same method from the speed of the last drag step. Each frame also compares the
 * view's position and the content's measured bounds with the stored ones, and renews the clipping
 * when they differ.
 */
#include "framework/ui/components/panels/ScrollableView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/text/TextMesh.h"
#include "framework/flow/hardware/IDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Components {

namespace {

// Movement along the axis must exceed this before a touch becomes a drag.
constexpr float DRAG_START = 10;
constexpr float MAX_DRAG_SPEED = 300;
constexpr float GLIDE_START = 50;
// Speed lost per second, so a glide from the top speed of 300 lasts at most 0.75 seconds.
constexpr float GLIDE_SLOWDOWN = 400;
// Compared with a squared distance, so it stands for a difference of 0.00001.
constexpr float MOVED = 1e-10f;

bool Differs(Vector3 a, Vector3 b) { return glm::dot(a - b, a - b) >= MOVED; }

}

REGISTER_TYPE(ScrollableView, Subject);

void ScrollableView::Describe(Fields<ScrollableView>& fields) {
    fields.Optional("scrollingObject", &ScrollableView::ScrollingObject);
    fields.Optional("buttonsToCancelOnMove", &ScrollableView::ButtonsToCancelOnMove);
    fields.Optional("touchPriority", &ScrollableView::_touchPriority);
    fields.Optional("isVertical", &ScrollableView::IsVertical);
    fields.Optional("isClipBoxToScreen", &ScrollableView::IsClipBoxToScreen);
    fields.Optional("parentRoot", &ScrollableView::ParentRoot);
    fields.Optional("handleMultiTouches", &ScrollableView::HandleMultiTouches);
    fields.Optional("verticalClipShader", &ScrollableView::VerticalClipShader);
    fields.Optional("horizontalClipShader", &ScrollableView::HorizontalClipShader);
    fields.Optional("verticalTextClipShader", &ScrollableView::VerticalTextClipShader);
    fields.Optional("horiontalTextClipShader", &ScrollableView::HoriontalTextClipShader);
}

bool ScrollableView::IsRunning4XResolution() {
    const auto display = FindDevice<IDisplay>();
    return display && display->GetDensityScale() >= 3;
}

void ScrollableView::WhenStarted() {
    _touchableComponent = std::make_unique<TouchableComponent>(*this, false);
    _touchableComponent->RegisterTouchComponent(_touchPriority);
    _touchableComponent->GetTouchHandler().SwallowsTouches = false;
    _touchableComponent->GetTouchHandler().HandleMultipleTouch = HandleMultiTouches;
    // The collider comes first because clipping and snapping do nothing without it. Measuring
    // comes before snapping, which needs the content's size to find its edges.
    _boxCollider = GetComponent<BoxCollider>();
    UpdateBoundingBox();
    SnapTopOrLeft();
    Refresh();
}

void ScrollableView::WhenDestroyed() {
    Subject::WhenDestroyed();
    _touchableComponent.reset();
}

float ScrollableView::GetViewEdge(float side) const {
    if (!_boxCollider) return 0;
    const int axis = GetAxis();
    const float centre = GetObject().GetPosition()[axis] + _boxCollider->GetCenter()[axis];
    const Vector3 scale = glm::abs(GetObject().GetWorldScale());
    return centre + side * _boxCollider->GetSize()[axis] * scale[axis] / 2;
}

float ScrollableView::GetContentEdge(float side) const {
    if (!ScrollingObject) return 0;
    const int axis = GetAxis();
    return ScrollingObject->GetPosition()[axis] + _scrollingObjectBoundCenter[axis] +
           side * _scrollingObjectHalfSize[axis];
}

Bounds ScrollableView::MeasureContent() const {
    const Ref<Collider> collider = ScrollingObject ? ScrollingObject->GetComponent<Collider>() : nullptr;
    if (!collider) return {};
    const Bounds bounds = collider->GetBounds();
    // The extents, which are half sizes, go into the Size field, and callers store them as half
    // sizes. The centre is taken relative to the content, so scrolling alone doesn't change the
    // measurement.
    return {bounds.Center - ScrollingObject->GetPosition(), bounds.GetExtents()};
}

void ScrollableView::UpdateBoundingBox() {
    if (IsClipBoxToScreen) ClipBoxToScreen();
    const Bounds content = MeasureContent();
    _scrollingObjectHalfSize = content.Size;
    _scrollingObjectBoundCenter = content.Center;
}

void ScrollableView::ClipBoxToScreen() {
    if (!_boxCollider || CameraManager::IsInstanceNull()) return;
    const Ref<Camera> camera = CameraManager::Instance()->GetGUICamera();
    if (!camera) return;
    Vector3 at = GetObject().GetPosition();
    if (ParentRoot) at -= ParentRoot->GetPosition();
    const Vector3 centre = _boxCollider->GetCenter();
    const Vector3 size = _boxCollider->GetSize();
    const float a = at.x + centre.x;
    const float b = at.y + centre.y;
    const float h = camera->GetOrthographicSize();
    const float w = h * camera->GetAspect();
    // Gives how far a box sticks out past the limit: negative on the low side, positive on the
    // high side, zero inside.
    const auto overflow = [](float middle, float extent, float limit) {
        if (middle - extent / 2 < -limit) return middle - extent / 2 + limit;
        if (middle + extent / 2 > limit) return middle + extent / 2 - limit;
        return 0.0f;
    };
    const float c = overflow(a, size.x, w);
    const float d = overflow(b, size.y, h);
    if (c == 0 && d == 0) return;
    // Moving the centre by half the overflow and shortening by all of it keeps the opposite edge
    // in place. With a centre of 100, a width of 1000 and a limit of 512, the overflow is 88: the
    // centre becomes 56 and the width 912, so the box runs from -400 to 512.
    _boxCollider->SetCenter({centre.x - c / 2, centre.y - d / 2, centre.z});
    _boxCollider->SetSize({size.x - std::abs(c), size.y - std::abs(d), size.z});
}

void ScrollableView::UpdateClipingShader(SceneObject& node, float clipPosTopOrLeft, float clipPosBottomOrRight,
                                         const std::shared_ptr<Shader>& clipShader,
                                         const std::shared_ptr<Shader>& clipTextShader) {
    if (const Ref<Renderer> renderer = node.GetComponent<Renderer>()) {
        if (const auto& material = renderer->GetMaterial()) {
            const bool isText = static_cast<bool>(node.GetComponent<TextMesh>());
            // Text falls back to the general shader when there is no text shader. With neither,
            // the material keeps its shader but still gets the clip positions.
            if (isText && clipTextShader)
                material->SetShader(clipTextShader);
            else if (clipShader)
                material->SetShader(clipShader);
            // The same two properties carry the left and right edges when the view scrolls
            // horizontally.
            material->SetFloat("_PositionTop", clipPosTopOrLeft);
            material->SetFloat("_PositionBottom", clipPosBottomOrRight);
        }
    }
    for (const Ref<SceneObject>& child : node.GetChildren())
        UpdateClipingShader(*child, clipPosTopOrLeft, clipPosBottomOrRight, clipShader, clipTextShader);
}

void ScrollableView::Refresh() {
    if (!_boxCollider) return;
    UpdateBoundingBox();
    if (ScrollingObject)
        UpdateClipingShader(*ScrollingObject, GetScrollViewTopOrLeft(), GetScrollViewBottomOrRight(),
                            Shader::Find(IsVertical ? VerticalClipShader : HorizontalClipShader),
                            Shader::Find(IsVertical ? VerticalTextClipShader : HoriontalTextClipShader));
    // EachFrame compares against this, so the clip edges are renewed only once the view has moved.
    _lastPosition = GetObject().GetPosition();
}

void ScrollableView::Snap(float side) {
    if (!_boxCollider || !ScrollingObject) return;
    // Snapping ends a glide, and this is how one stops on reaching either end of the content.
    _isAutoMoving = false;
    const int axis = GetAxis();
    const int across = 1 - axis;
    Vector3 position = ScrollingObject->GetPosition();
    position[across] = GetObject().GetPosition()[across];
    // If the view's edge is at 200 and the content's at 150, the content moves by 50 and the two
    // edges meet.
    position[axis] += GetViewEdge(side) - GetContentEdge(side);
    ScrollingObject->SetPosition(position);
}

void ScrollableView::MoveWithDelta(float delta) {
    if (!ScrollingObject) return;
    Vector3 position = ScrollingObject->GetPosition();
    position[GetAxis()] += delta;
    ScrollingObject->SetPosition(position);
    // The sign lets one pair of tests serve both directions. In a vertical view with its top at
    // 200, content whose top goes from 230 to 180 gives -20 and is snapped back to 200.
    const float leading = GetLeadingSide();
    // The leading edge of the content may not come inside the view, nor, after it, the trailing one.
    if ((GetScrollingObjectTopOrLeft() - GetScrollViewTopOrLeft()) * leading < 0)
        SnapTopOrLeft();
    else if ((GetScrollingObjectBottomOrRight() - GetScrollViewBottomOrRight()) * leading > 0)
        SnapBottomOrRight();
    NotifyObservers(eFingerPhase::MOVED);
}

bool ScrollableView::OnTouchBegan(const TouchEvent& evt) {
    _isDragging = false;
    _isAutoMoving = false;
    _dragSpeed = 0;
    _lastTouchPosition = evt.Position;
    NotifyObservers(eFingerPhase::BEGAN);
    if (!_boxCollider) return false;
    const int axis = GetAxis();
    const float boxHalf = _boxCollider->GetSize()[axis] * std::abs(GetObject().GetWorldScale()[axis]) / 2;
    // The touch is accepted only if the content is longer than the view. Observers have had BEGAN
    // by then in either case.
    return _scrollingObjectHalfSize[axis] > boxHalf;
}

void ScrollableView::OnTouchMoved(const TouchEvent& evt) {
    const int axis = GetAxis();
    float delta = evt.Position[axis] - _lastTouchPosition[axis];
    if (IsRunning4XResolution()) delta /= 2;
    const float now = Time::Now();
    if (_isDragging) {
        const float elapsed = now - _lastTouchTime;
        // Two events at the same time would divide by zero, so the earlier speed is kept.
        _dragSpeed = elapsed > 0 ? std::clamp(delta / elapsed, -MAX_DRAG_SPEED, MAX_DRAG_SPEED) : _dragSpeed;
        _lastTouchPosition = evt.Position;
        _lastTouchTime = now;
        MoveWithDelta(delta);
        return;
    }
    // The last touch position isn't updated here, so small steps add up: moves to 4, 8 and 12
    // start the drag on the third.
    if (std::abs(delta) <= DRAG_START) return;
    _isDragging = true;
    // The distance used up by the threshold is dropped, so the content doesn't jump when the drag
    // starts.
    _lastTouchPosition = evt.Position;
    _lastTouchTime = now;
    _dragSpeed = 0;
    // The loop walks a copy, so the list can change while a button is being cancelled.
    for (const Ref<UIButton>& button : std::vector(ButtonsToCancelOnMove))
        if (button && button->IsEnabled) button->CancelButton();
}

void ScrollableView::OnTouchEnded(const TouchEvent&) {
    // A touch that never became a drag still has the speed of zero set when it began, so it can't
    // start a glide.
    if (std::abs(_dragSpeed) > GLIDE_START) _isAutoMoving = true;
    _isDragging = false;
    NotifyObservers(eFingerPhase::ENDED);
}

void ScrollableView::Glide() {
    const float dt = Time::Delta();
    const float speed = _dragSpeed;
    const float slowed = speed < 0 ? speed + dt * GLIDE_SLOWDOWN : speed - dt * GLIDE_SLOWDOWN;
    // A change of sign means the slowdown has used up the speed. With a step of 0.1 seconds, 100
    // drops to 60 and moves the content by 6, while 30 would become -10 and ends the glide.
    if (speed * slowed < 0) {
        _isAutoMoving = false;
        _dragSpeed = 0;
        return;
    }
    _dragSpeed = slowed;
    MoveWithDelta(dt * slowed);
}

void ScrollableView::EachFrame() {
    if (_isAutoMoving) Glide();
    if (Differs(GetObject().GetPosition(), _lastPosition)) Refresh();
    const Bounds content = MeasureContent();
    if (Differs(content.Size, _scrollingObjectHalfSize) || Differs(content.Center, _scrollingObjectBoundCenter)) {
        _scrollingObjectHalfSize = content.Size;
        _scrollingObjectBoundCenter = content.Center;
        Refresh();
        // A zero delta still runs the edge tests, which pulls the content back to an end if its
        // new size left a gap there. Observers get MOVED as well.
        MoveWithDelta(0);
    }
}

}
