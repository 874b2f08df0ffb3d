#pragma once

#include "framework/foundation/patterns/Subject.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class BoxCollider;
class Shader;
}

namespace Kelto::UI::Components {

class UIButton;

/// A window, the size of its box collider, over longer content that is dragged along one axis. Observers get an
/// `eFingerPhase`: `BEGAN`, `MOVED` whenever the content has been placed, and `ENDED`.
class ScrollableView : public Subject, public ITouchable {
public:
    static void Describe(Fields<ScrollableView>& fields);
    static bool IsRunning4XResolution();

    /// The content. Its collider gives its size.
    Ref<SceneObject> ScrollingObject;
    std::vector<Ref<UIButton>> ButtonsToCancelOnMove;
    bool IsVertical = true;
    bool IsClipBoxToScreen = false;
    Ref<SceneObject> ParentRoot;
    bool HandleMultiTouches = true;
    std::string VerticalClipShader = "Kelto Studios/Clip Height Alpha";
    std::string HorizontalClipShader = "Kelto Studios/Clip Width Alpha";
    std::string VerticalTextClipShader = "Kelto Studios/Clipped Height 3D Text Shader";
    std::string HoriontalTextClipShader = "Kelto Studios/Clipped Width 3D Text Shader";

    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;

    virtual void Refresh();
    virtual void UpdateBoundingBox();
    virtual void ClipBoxToScreen();
    virtual void UpdateClipingShader(SceneObject& node, float clipPosTopOrLeft, float clipPosBottomOrRight,
                                     const std::shared_ptr<Shader>& clipShader,
                                     const std::shared_ptr<Shader>& clipTextShader);
    void SnapTopOrLeft() { Snap(GetLeadingSide()); }
    void SnapBottomOrRight() { Snap(-GetLeadingSide()); }
    void MoveWithDelta(float delta);

    float GetScrollViewTopOrLeft() const { return GetViewEdge(GetLeadingSide()); }
    float GetScrollViewBottomOrRight() const { return GetViewEdge(-GetLeadingSide()); }
    float GetScrollingObjectTopOrLeft() const { return GetContentEdge(GetLeadingSide()); }
    float GetScrollingObjectBottomOrRight() const { return GetContentEdge(-GetLeadingSide()); }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    int GetAxis() const { return IsVertical ? 1 : 0; }
    /// The sign, along the axis, of the top or the left.
    float GetLeadingSide() const { return IsVertical ? 1 : -1; }
    float GetViewEdge(float side) const;
    float GetContentEdge(float side) const;
    /// Its centre is relative to the content's position.
    Bounds MeasureContent() const;
    void Snap(float side);
    void Glide();

    TouchPriority _touchPriority = TouchPriority::Interface6;
    std::unique_ptr<TouchableComponent> _touchableComponent;
    Ref<BoxCollider> _boxCollider;
    Vector3 _scrollingObjectHalfSize{0};
    Vector3 _scrollingObjectBoundCenter{0};
    Vector2 _lastTouchPosition{0};
    float _lastTouchTime = 0;
    bool _isDragging = false;
    float _dragSpeed = 0;
    bool _isAutoMoving = false;
    Vector3 _lastPosition{0};
};

}
