#pragma once

#include "framework/foundation/patterns/SubjectObserver.h"
#include "framework/presentation/touch/components/TouchableComponent.h"

namespace Engine {
class AudioClip;
class Camera;
}

namespace Kelto::UI::Scrollers {

class BaseItemController;
class ScrollDataItem;

enum class ItemContainerTouchStates { TouchStart, TouchMove, TouchEnd, TouchFail };
enum class ItemContainerTouchSubStates { TouchFail, TouchTap, TouchDrag };

/// One recycled slot of a scroller. It shows one item at a time, and reports the touches on it to its controller.
class ItemContainer : public SubjectObserver, public ITouchable {
public:
    static void Describe(Fields<ItemContainer>& fields);

    std::shared_ptr<AudioClip> SfxTouchBegin;
    std::shared_ptr<AudioClip> SfxTouchEnded;
    std::shared_ptr<AudioClip> SfxTap;
    bool IsVertical = false;
    std::string ItemID;
    Ref<Camera> AssignedCamera;
    bool HandleMultipleTouch = true;
    /// The displayed object.
    Ref<SceneObject> Item;
    /// The share of the screen that a finger must travel for a move; at 0 a touch never becomes one.
    float MoveThreshold = 0;
    Vector3 CurrentTouchedPosition{0};
    ItemContainerTouchStates TouchState = ItemContainerTouchStates::TouchEnd;
    ItemContainerTouchSubStates TouchSubState = ItemContainerTouchSubStates::TouchFail;
    /// While set, it refuses touches.
    bool IsAnimating = false;
    Vector3 FeedbackPositionOffset{0};
    Vector3 FeedbackScaleOffset{0};

    Ref<BaseItemController> GetScrollController() const { return _scrollController; }
    void SetScrollController(Ref<BaseItemController> controller);
    Ref<ScrollDataItem> GetScrollDataItem() const { return _scrollDataItem; }
    void SetScrollDataItem(Ref<ScrollDataItem> item);
    TouchPriority GetTouchPriority() const { return _touchPriority; }
    void SetTouchPriority(TouchPriority priority);
    /// Whether touches pass on to the buttons inside the item, whose events it then forwards.
    bool GetDetectButtons() const { return _detectButtons; }
    void SetDetectButtons(bool detectButtons);
    /// Empty until it has started.
    Ref<TouchableComponent> GetTouchableComponent() const { return _touchableComponent.get(); }

    /// Parks the displayed object under its item.
    void AssignItemAsScrollDataItemChild();
    bool IsTapping() const;
    /// Taken where a picture of it was drawn away from its place, the item is held `by` further along than where the
    /// finger took it, so that it comes under the finger once it follows it.
    void ShiftHold(Vector2 by) { OffSet += Vector3(by, 0); }
    /// Where the item is held from the finger that carries it.
    Vector2 GetHold() const { return Vector2(OffSet); }
    bool CanTouchStart() const;
    bool CanTouchMove() const;
    bool CanTouchEnd() const;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool OnTouchBegan(const TouchEvent& evt) override;
    void OnTouchMoved(const TouchEvent& evt) override;
    void OnTouchEnded(const TouchEvent& evt) override;
    virtual void PlayTapSFX();
    virtual void ResetTouchStates();

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;
    virtual void CheckEndTapAction(const TouchEvent& evt);
    virtual void OnItemChanged(Ref<ScrollDataItem> /*oldItem*/, Ref<ScrollDataItem> /*newItem*/) {}
    virtual void OnScrollDataItemChanged(Ref<ScrollDataItem> /*dataItem*/) {}
    void ApplyTapFeedback();
    void RemoveTapFeedback();
    /// Tells the observers that the touch is over, and forgets it.
    void ReportTouchEnd(const TouchEvent& evt);

    // As at the start of the touch.
    Vector3 OffSet{0};
    Vector3 ScreenPoint{0};
    Vector3 LastTouchedPosition{0};

private:
    std::unique_ptr<TouchableComponent> _touchableComponent;
    bool _detectButtons = false;
    Ref<BaseItemController> _scrollController;
    Ref<ScrollDataItem> _scrollDataItem;
    TouchPriority _touchPriority = TouchPriority::Interface6;
    Vector2 _touchBeginPosition{0};
    bool _isFeedbackApplied = false;
};

}
