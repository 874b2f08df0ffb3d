#pragma once

#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollData.h"

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::UI::Scrollers {

class ScrollTouchController;

enum class ScrollItemNotifyState { ItemSelected, ItemSnapped, ScrollFinished, ScrollStarted };

/// Owns a scroller's pool of containers and binds the items of its list to them; it knows nothing of scrolling.
/// Observers get a `ScrollItemNotifyState`, or a `Ref` to an `ItemContainer`, a `ScrollTouchController` or a
/// `UIButton`.
class BaseItemController : public SubjectObserver {
public:
    static constexpr const char* TelemetryItemSelected = "ItemSelected";

    static void Describe(Fields<BaseItemController>& fields);

    Ref<ScrollData> InitialScrollData;
    std::vector<std::shared_ptr<AudioClip>> SFXSelectionItems;
    /// The most containers that it makes. They must be enough to fill the strip, and one more.
    int NbItemContainer = 10;
    bool HandleMultipleTouch = true;
    float MoveThreshold = 0;
    bool LogButtonEvents = false;
    bool FirstItemAtBegin = true;
    /// A component of 0 is taken from the item.
    Vector2 FixedColliderSize{0};
    /// The ends of the visible strip: top and bottom, or left and right.
    Ref<SceneObject> BeginClippingPoint;
    Ref<SceneObject> EndClippingPoint;
    bool IsVertical = false;
    bool DetectButtonsInItemContainer = false;
    /// The pool, in cyclic layout order.
    std::vector<Ref<SceneObject>> ItemContainers;
    /// Into `ItemContainers`; -1 for none.
    int SelectedIndex = -1;

    virtual Ref<ScrollData> GetScrollData() const { return _scrollData; }
    /// Binds a list and lays it out; none is ignored.
    virtual void SetScrollData(Ref<ScrollData> scrollData);
    virtual float GetFixedPadding() const { return _fixedPadding; }
    virtual void SetFixedPadding(float padding) { _fixedPadding = padding; }
    virtual bool IsScrollingMomentum() const { return false; }
    virtual bool IsItemControllerMoved() const { return false; }
    virtual bool IsItemContainerDragged() const { return false; }
    virtual bool GetAllowInputOnControllerMove() const { return _allowInputOnControllerMove; }
    void SetAllowInputOnControllerMove(bool isAllowed) { _allowInputOnControllerMove = isAllowed; }
    TouchPriority GetTouchPriority() const { return _touchPriority; }
    void SetTouchPriority(TouchPriority priority) { _touchPriority = priority; }
    const std::string& GetLayerMask() const { return _layerMask; }
    void AssignLayerMask(const std::string& layerName);
    /// These two are created on first use.
    Ref<SceneObject> GetCenterPoint();
    Ref<SceneObject> GetItemContainersParent();
    void SetCenterPoint(Ref<SceneObject> point) { _centerPoint = point; }

    /// The vector component that it scrolls along: 0 for x, 1 for y.
    int GetAxis() const { return IsVertical ? 1 : 0; }
    /// The sign, along the axis, of the way from the begin point to the end point.
    float GetLayoutSign() const { return IsVertical ? -1 : 1; }
    int GetItemCount() const;
    int GetContainerCount() const { return static_cast<int>(ItemContainers.size()); }
    Ref<ItemContainer> GetItemContainer(int index) const;
    /// Both give 0 for an item that is not in the list.
    int GetItemIndexByItemId(const std::string& itemId) const;
    int GetItemIndexByScrollDataItem(Ref<ScrollDataItem> scrollDataItem) const;

    virtual void Initialize(bool force = false);
    virtual void ClearScrollController();
    virtual Ref<ScrollDataItem> GetSelectedComponent();
    virtual void UpdateAllContainerImages(int startIndex = 0);
    virtual void UpdateContainerImage(int index);
    virtual void InitContainers(int startItemIndex = 0, bool isSnapping = false);
    virtual void FindSelectedComponent() { SelectedIndex = 0; }
    virtual void Scroll360Momentum() {}
    virtual void SnapToItem(int /*index*/) {}
    virtual void SnapToItem(const std::string& /*name*/) {}
    virtual void EnableItemContainers(bool isEnabled);
    /// Fits the pool to the list; only when it fits already does an amount of 0 or more count.
    virtual void AdjustNbItemContainer(int newNbItemContainerAmount = -1);

    virtual bool OnTouchStart(Ref<ScrollTouchController> /*touchCtrl*/) { return false; }
    virtual void OnTouchMoved(Ref<ScrollTouchController> /*touchCtrl*/) {}
    virtual void OnTouchEnd(Ref<ScrollTouchController> /*touchCtrl*/) {}

protected:
    void WhenCreated() override { SetScrollData(InitialScrollData); }
    void WhenDestroyed() override;

    virtual void CreateItemContainers();
    virtual void CreateItemContainer(const std::string& itemContainerName);
    /// Gives a new container the settings that all kinds share and its collider, and appends it to the pool.
    void AddToPool(ItemContainer& container, Ref<SceneObject> parent);
    virtual void AdjustContainerSize(int newNbItemContainerAmount);
    virtual void ReduceContainerSize(int newNbItemContainerAmount);
    virtual void IncreaseContainerSize(int newNbItemContainerAmount);
    virtual void RemoveScrollDataItem(Ref<ItemContainer> itemContainer);
    virtual void UpdateItemContainerData(Ref<ItemContainer> itemContainer, Ref<ScrollDataItem> dataItem);
    virtual void SetLayerMask();
    virtual void PlayRandomSelectionSFX();
    virtual void GetScrollDataItemColliderInfo(Ref<ScrollDataItem> dataItem, Ref<SceneObject> toBeDisplayed,
                                               Vector3& colliderSize, Vector3& colliderCenter);
    virtual void AdjustItemObjectsColliderSize(Ref<SceneObject> itemObj, Ref<ScrollDataItem> dataItem);
    virtual void SwapItemContainerData(Ref<SceneObject> itemObj, Ref<ItemContainer> currentItemContainer,
                                       Ref<ScrollDataItem> dataItem);
    void BindContainer(int index, Ref<ScrollDataItem> dataItem, bool resizesCollider);
    virtual void AdjustItemContainerPosition() {}
    virtual void HandleItemContainerTouchEvents(Ref<ItemContainer> itemContainer, const std::any& aArgs);
    virtual void OnItemContainerTouchStart(Ref<ItemContainer> /*itemContainer*/) {}
    virtual void OnItemContainerTouchMoved(Ref<ItemContainer> /*itemContainer*/) {}
    virtual void OnItemContainerTouchEnd(Ref<ItemContainer> /*itemContainer*/) {}
    virtual void OnItemContainerButtonClick(Ref<UIButton> btnClicked) { NotifyObservers(btnClicked); }

    bool IsInitialized = false;

private:
    Ref<SceneObject> _itemContainersParent;
    TouchPriority _touchPriority = TouchPriority::Interface6;
    bool _allowInputOnControllerMove = false;
    Ref<SceneObject> _centerPoint;
    std::string _layerMask = "GUI";
    float _fixedPadding = 50;
    Ref<ScrollData> _scrollData;
};

}
