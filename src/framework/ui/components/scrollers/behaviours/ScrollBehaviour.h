#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/foundation/Kelto.h"

namespace Kelto::UI::Scrollers {

class ItemContainer;
class ScrollItemController;
class ScrollTouchController;

/// Moves a scroller's containers, under a finger or by itself, and recycles those that leave the strip.
///
/// Each container lies at the scroll position plus its offset. "Upwards" is towards the later items: up in a vertical
/// strip, left in a horizontal one.
class ScrollBehaviour : public Tracked, public std::enable_shared_from_this<ScrollBehaviour> {
public:
    explicit ScrollBehaviour(Ref<ScrollItemController> controller);

    float ScrollVelocity;
    /// Whether automatic scrolling waits while the game is paused.
    bool IsHandlingPauseManager = false;

    virtual bool IsScrollable() const { return _isScrollable; }
    virtual void SetIsScrollable(bool isScrollable) { _isScrollable = isScrollable; }
    float GetSnapSpeed() const { return _snapSpeed; }
    void SetSnapSpeed(float speed) { _snapSpeed = std::max(speed, 0.0f); }
    bool IsScrolling() const { return _isScrolling; }
    bool IsScrollLooping() const { return _isScrollLooping; }
    bool IsScrollControllerMoved() const { return _isScrollControllerMoved; }
    bool IsItemContainerTouched() const { return ItemContainerTouched; }
    bool IsItemContainerDragged() const { return _isItemContainerDragged; }
    bool IsWinthinDragAngle() const { return IsWithinDragAngle; }
    int GetScrollToIndex() const { return ScrollingToIndex; }
    int GetScrollDirection() const { return static_cast<int>(ScrollDirectionModifier); }
    float GetCurrentVelocity() const { return CurrentVelocity; }
    /// The containers that are first and last in layout order.
    int GetTopIndex() const { return TopIndex; }
    int GetBottomIndex() const { return BottomIndex; }
    virtual float GetDisplacement() const;

    virtual void Initialize(Ref<ScrollItemController> scrollItemController);
    virtual void Update();
    virtual void ResetScrollState();
    virtual void ResetScrollPreviousPosition(Vector3 position) { PreviousPosition = {position.x, position.y, 0}; }
    virtual void ResetBounds();

    virtual bool OnScrollTouchStart(Ref<ScrollTouchController> scrollTouchCtrl);
    virtual void OnScrollTouchMoved(Ref<ScrollTouchController> scrollTouchCtrl);
    virtual void OnScrollTouchEnd(Ref<ScrollTouchController> scrollTouchCtrl);
    virtual void OnItemContainerTouchStart(Ref<ItemContainer> itemContainer);
    virtual void OnItemContainerTouchMoved(Ref<ItemContainer> itemContainer);
    virtual void OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer);

    /// With `ignoreCurrentIndex` it passes over the target once if that is the selected item.
    virtual void ScrollTo(float velocity, int index, bool scrollToClosest = true, bool ignoreCurrentIndex = false);
    virtual void ScrollLoop(float velocity, bool upward);
    virtual void StopScroll() { OnScrollFinished(); }
    /// False at an end of the list.
    virtual bool MoveUpwards(Vector3 positionOffset) { return MoveWithinEnds(positionOffset, true); }
    virtual bool MoveDownwards(Vector3 positionOffset) { return MoveWithinEnds(positionOffset, false); }
    /// How far along the axis the containers have to move, the least way, for no item to be drawn across either end
    /// of the strip; none when no such move is needed or none would do.
    float FindMoveToWholeItems() const;
    /// Glides the containers that far, at the snapping pace.
    void SettleOnWholeItems();
    bool IsSettling() const { return _settleLeft != 0; }

    /// In world units a second, when the controller gives no snapping speed.
    static constexpr float SETTLE_SPEED = 600;

protected:
    virtual void MoveItemContainersByPositionOffset(Vector3 positionOffset);
    virtual void Scroll();
    virtual void OnScrollFinished();
    virtual void CheckScrollEnd();
    virtual void CheckScrollDirection(bool scrollToClosest);
    virtual void SnapToSelectedComponent();
    virtual void OnSnapped();
    /// Also pulls the containers back when they have passed an end.
    virtual bool CanMove(Vector3 positionOffset, bool upwards);
    virtual void OffsetContainers(float offset, Vector3 containerOffset);
    virtual void SwitchItemContainers(Vector3 positionOffset, bool upwards);
    /// Along the axis, from where the last or the first container has to stop to where it is.
    virtual float GetOffsetFromStop(int index, bool upwards);

    /// Starts the snapping scroll, if the controller wants one.
    bool TryScrollToSelected(bool scrollToClosest);
    /// Over the last sample of the drag, along the axis.
    float GetReleaseVelocity(const ScrollTouchController& scrollTouchCtrl) const;
    /// The sign of an upward move along the axis.
    float GetUpwardSign() const;

    Ref<ScrollItemController> _controller;
    bool IgnoreScrollOnIndex = false;
    bool IsWithinDragAngle = false;
    bool ItemContainerTouched = false;
    /// The scroll position and its time; those of the sample before.
    Vector3 PreviousPosition{0};
    float PreviousTime = 0;
    Vector3 ScrollStartPosition{0};
    float ScrollStartTime = 0;
    /// The sign of an automatic scroll along the axis.
    float ScrollDirectionModifier = -1;
    int ScrollingToIndex = 0;
    int TopIndex = 0;
    int BottomIndex = 0;
    float CurrentVelocity = 0;
    bool IsInitialized = false;
    bool _isScrolling = false;
    bool _isItemContainerDragged = false;

private:
    bool MoveWithinEnds(Vector3 positionOffset, bool upwards);
    void MoveAlong(float sign, Vector3 positionOffset);
    bool RecycleOne(Vector3 positionOffset, bool upwards);
    /// From the centre to the selected container, along the axis.
    float GetSelectedOffset() const;
    bool HasSelection() const;

    /// Along the axis, how far the containers still glide to rest on whole items.
    void Settle();

    float _snapSpeed = 0;
    float _settleLeft = 0;
    /// The containers moved since the strip last came to rest.
    bool _mayRestOnCutItems = false;
    bool _isScrollable = true;
    bool _isScrollLooping = false;
    bool _isScrollControllerMoved = false;
};

}
