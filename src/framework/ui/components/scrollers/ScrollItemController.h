#pragma once

#include "framework/ui/components/scrollers/BaseItemController.h"

namespace Kelto::UI::Scrollers {

class ScrollBehaviour;

enum class ScrollItemBehaviour { Standard, Momentum, Oneslide, Custom };
ENUM_NAMES(ScrollItemBehaviour, Standard, Momentum, Oneslide, Custom)

/// A carousel: lays its containers out between the clipping points, and keeps the one nearest the centre selected.
/// Its `ScrollBehaviour` does the moving, and a `ScrollTouchController` feeds it fingers.
class ScrollItemController : public BaseItemController {
public:
    static void Describe(Fields<ScrollItemController>& fields);

    float MaxScrollableAngleInDegrees = 30;
    ScrollItemBehaviour ScrollBehaviourType = ScrollItemBehaviour::Standard;
    bool IsLoopable = false;
    bool SnapItems = false;
    /// When the strip comes to rest, it glides on the least way that shows no item cut in two by either end of the
    /// strip, each item taken as it is drawn.
    bool RestOnWholeItems = false;
    /// For the game's trays; it has no effect here.
    bool ForceAlignToCenter = false;
    bool AreLimitItemsCentered = false;
    bool UseFixedSpacing = true;
    bool EvenlySpaceNonScrollable = true;

    /// By container: the index of the item that it shows.
    std::vector<int> ScrollItemReferenceIndex;
    /// By container: where it is, relative to the behaviour's scroll position.
    std::vector<Vector3> ScrollItemContainersOffset;
    float PaddingPerItem = 0;
    float MaxScrollableAngleRatio = 0;
    int CurrentDataItemIndex = 0;
    int PreviousDataItemIndex = 0;

    float GetScrollVelocity() const { return _scrollVelocity; }
    void SetScrollVelocity(float velocity);
    float GetSnapSpeed() const { return _snapSpeed; }
    void SetSnapSpeed(float speed);
    float GetDecceleration() const { return _decceleration; }
    void SetDecceleration(float decceleration);
    bool GetIgnoreTapOnScrollingMomentum() const { return _ignoreTapOnScrollingMomentum; }
    void SetIgnoreTapOnScrollingMomentum(bool ignoresTap);
    float GetVelocityThreshold() const { return _velocityThreshold; }
    void SetVelocityThreshold(float threshold);
    float GetScrollThreshold() const { return _scrollThreshold; }
    void SetScrollThreshold(float threshold);
    const std::shared_ptr<ScrollBehaviour>& GetCurrentScrollBehaviour() const { return _currentScrollBehaviour; }
    /// Makes the type `Custom`.
    void SetCurrentScrollBehaviour(std::shared_ptr<ScrollBehaviour> behaviour);

    bool IsScrolling() const;
    bool IsScrollable() const;
    bool IsScrollingMomentum() const override;
    bool IsItemControllerMoved() const override;
    bool IsItemContainerDragged() const override;

    // Building the strip
    void Initialize(bool force = false) override;
    void InitContainers(int startItemIndex = 0, bool isSnapping = false) override;
    virtual void ResetScrollController();
    void ClearScrollController() override;
    void UpdateAllContainerImages(int startIndex = 0) override;
    void UpdateContainerImage(int index) override;
    virtual void UpdateItemContainersList(Ref<SceneObject> newContainerObj, Ref<SceneObject> oldContainerObj);
    /// The length of the whole list.
    virtual float CalculateScrollerDistance();
    virtual void DetectIsScrollable();
    virtual float GetTotalColliderSpace();
    /// Takes the containers' positions as their offsets, as is needed after the whole strip has been moved.
    virtual void ResetScrollItemContainerOffset();
    /// The shift across the axis that the alignment of the container's item asks for.
    float GetScrollItemContainerAdjustment(Ref<SceneObject> scrollItemContainer) const;
    Bounds GetContainerBounds(int index) const;
    /// Puts a container one padding past `edge`, on the side with that sign, and aligns it across the axis.
    void PlaceContainer(int index, float edge, float side);

    // Moving
    void SnapToItem(int index) override;
    void SnapToItem(const std::string& name) override;
    virtual void ScrollTo(float velocity, int index, bool scrollToClosest = true, bool ignoreCurrentIndex = false);
    virtual void ScrollTo(float velocity, const std::string& name, bool scrollToClosest = true,
                          bool ignoreCurrentIndex = false);
    virtual void ScrollToNext() { ScrollFromSelection(1); }
    virtual void ScrollToPrevious() { ScrollFromSelection(-1); }
    virtual void ScrollToNearest() { ScrollFromSelection(0); }
    virtual bool CanScrollToIndex(int index) const;
    /// A velocity of 0 stands for the scroll velocity.
    virtual void ScrollLoop(float velocity = 0, bool upward = true);
    virtual void StopScroll();
    void Scroll360Momentum() override;

    // Selection and order
    void FindSelectedComponent() override;
    Ref<ScrollDataItem> GetSelectedComponent() override;
    /// The item's index; -1 for an empty list.
    virtual int GetSelectedComponentIndex();
    virtual float GetSelectedItemSpace();
    virtual int GetPreviousIndex(int index) const { return index > 0 ? index - 1 : GetContainerCount() - 1; }
    virtual int GetNextIndex(int index) const { return index + 1 < GetContainerCount() ? index + 1 : 0; }
    virtual int GetPreviousDataIndex(int index) const { return index > 0 ? index - 1 : GetItemCount() - 1; }
    virtual int GetNextDataIndex(int index) const { return index + 1 < GetItemCount() ? index + 1 : 0; }
    virtual int GetTopIndex() const { return FindFurthest(-GetLayoutSign()); }
    virtual int GetBottomIndex() const { return FindFurthest(GetLayoutSign()); }
    /// 0 when no container shows that item.
    virtual int GetItemContainerIndex(int dataIndex) const;
    std::vector<Ref<ItemContainer>> GetItemContainersBefore(Vector3 position) const;
    std::vector<Ref<ItemContainer>> GetItemContainersAfter(Vector3 position) const;
    Ref<ItemContainer> GetItemContainerBefore(Vector3 position, const std::string& excludedId = {}) const;
    Ref<ItemContainer> GetItemContainerAfter(Vector3 position, const std::string& excludedId = {}) const;

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    bool OnTouchStart(Ref<ScrollTouchController> touchCtrl) override;
    void OnTouchMoved(Ref<ScrollTouchController> touchCtrl) override;
    void OnTouchEnd(Ref<ScrollTouchController> touchCtrl) override;

protected:
    void EachFrame() override;
    void WhenDestroyed() override;
    void ReduceContainerSize(int newNbItemContainerAmount) override;
    void IncreaseContainerSize(int newNbItemContainerAmount) override;
    void AdjustItemContainerPosition() override;
    void OnItemContainerTouchStart(Ref<ItemContainer> itemContainer) override;
    void OnItemContainerTouchMoved(Ref<ItemContainer> itemContainer) override;
    void OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer) override;
    virtual void InitBehaviour();
    virtual void CenterItemContainers(int startingIndex);
    virtual void AssignPadding();

private:
    template <class T>
    T* GetBehaviourAs() const {
        return dynamic_cast<T*>(_currentScrollBehaviour.get());
    }

    void AllocateContainerTables();
    float GetStripLength() const;
    int CountShownItems() const;
    void ScrollFromSelection(int step);
    int FindFurthest(float side) const;
    std::vector<Ref<ItemContainer>> GetContainersBeside(Vector3 position, float side) const;
    Ref<ItemContainer> FindNearestBeside(Vector3 position, float side, const std::string& excludedId) const;

    float _scrollVelocity = 1136;
    float _snapSpeed = 0;
    float _decceleration = 5000;
    bool _ignoreTapOnScrollingMomentum = false;
    float _velocityThreshold = 1136;
    float _scrollThreshold = 0.25f;
    std::shared_ptr<ScrollBehaviour> _currentScrollBehaviour;
};

}
