/*
 * Shows the items of a scroll list by lending each item's display object to one container of a
 * pool. SetScrollData drives it: Initialize builds the pool once, AdjustNbItemContainer fits its
 * size to the list, and InitContainers binds container by container. A display has its home under
 * its ScrollDataItem, so it must go back there before the list is replaced or its container is
 * destroyed. Touches and button changes from the containers are sorted in
 * HandleItemContainerTouchEvents and handed to virtual hooks; positioning is a hook as well.
 */
#include "framework/ui/components/scrollers/BaseItemController.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layers.h"
#include "framework/audio/AudioManager.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(BaseItemController, SubjectObserver);

void BaseItemController::Describe(Fields<BaseItemController>& fields) {
    fields.Optional("initialScrollData", &BaseItemController::InitialScrollData);
    fields.Optional("sFXSelectionItems", &BaseItemController::SFXSelectionItems);
    fields.Optional("nbItemContainer", &BaseItemController::NbItemContainer);
    fields.Optional("handleMultipleTouch", &BaseItemController::HandleMultipleTouch);
    fields.Optional("moveThreshold", &BaseItemController::MoveThreshold);
    fields.Optional("logButtonEvents", &BaseItemController::LogButtonEvents);
    fields.Optional("firstItemAtBegin", &BaseItemController::FirstItemAtBegin);
    fields.Optional("fixedColliderSize", &BaseItemController::FixedColliderSize);
    fields.Optional("touchPriority", &BaseItemController::_touchPriority);
    fields.Optional("allowInputOnControllerMove", &BaseItemController::_allowInputOnControllerMove);
    fields.Optional("beginClippingPoint", &BaseItemController::BeginClippingPoint);
    fields.Optional("endClippingPoint", &BaseItemController::EndClippingPoint);
    fields.Optional("centerPoint", &BaseItemController::_centerPoint);
    fields.Optional("isVertical", &BaseItemController::IsVertical);
    fields.Optional("layerMask", &BaseItemController::_layerMask);
    fields.Optional("detectButtonsInItemContainer", &BaseItemController::DetectButtonsInItemContainer);
    fields.Optional("fixedPadding", &BaseItemController::_fixedPadding);
}

void BaseItemController::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    ItemContainers.clear();
    SFXSelectionItems.clear();
    BeginClippingPoint = EndClippingPoint = _centerPoint = nullptr;
    _scrollData = nullptr;
    _itemContainersParent = nullptr;
}

int BaseItemController::GetItemCount() const { return _scrollData ? std::ssize(_scrollData->ComponentList) : 0; }

Ref<ItemContainer> BaseItemController::GetItemContainer(int index) const {
    if (index < 0 || index >= GetContainerCount() || !ItemContainers[index]) return nullptr;
    return ItemContainers[index]->GetComponent<ItemContainer>();
}

// A negative index is raised to 0, so the result cannot tell a miss from the first item.
int BaseItemController::GetItemIndexByItemId(const std::string& itemId) const {
    const int index = _scrollData ? _scrollData->GetIndex(itemId) : -1;
    return std::max(index, 0);
}

int BaseItemController::GetItemIndexByScrollDataItem(Ref<ScrollDataItem> scrollDataItem) const {
    if (!_scrollData) return 0;
    const auto found = std::ranges::find(_scrollData->ComponentList, scrollDataItem);
    return found == _scrollData->ComponentList.end() ? 0 : static_cast<int>(found - _scrollData->ComponentList.begin());
}

void BaseItemController::AssignLayerMask(const std::string& layerName) {
    if (layerName == _layerMask) return;
    _layerMask = layerName;
    SetLayerMask();
}

Ref<SceneObject> BaseItemController::GetCenterPoint() {
    if (!_centerPoint) {
        const Ref<SceneObject> parent = BeginClippingPoint ? BeginClippingPoint->GetParent() : nullptr;
        _centerPoint = SceneObject::Create("CenterPoint", parent ? parent : Ref<SceneObject>(&GetObject()));
        // World positions are averaged, so ends at y 300 and -100 put the centre at y 100. With
        // either end missing, the point stays where it was created.
        if (BeginClippingPoint && EndClippingPoint)
            _centerPoint->SetPosition((BeginClippingPoint->GetPosition() + EndClippingPoint->GetPosition()) * 0.5f);
        _centerPoint->SetLocalScale(Vector3(1));
        _centerPoint->SetEulerAngles(Vector3(0));
    }
    return _centerPoint;
}

Ref<SceneObject> BaseItemController::GetItemContainersParent() {
    if (!_itemContainersParent) {
        _itemContainersParent = SceneObject::Create("ItemContainer", &GetObject());
        _itemContainersParent->SetLocalPosition(Vector3(0));
        _itemContainersParent->SetLocalEulerAngles(Vector3(0));
        _itemContainersParent->SetLocalScale(Vector3(1));
    }
    return _itemContainersParent;
}

// Initialize comes before the null check, so a controller created without a list still gets its
// pool. The old list is cleared while _scrollData still points to it; after the assignment its
// displays could no longer be found and would stay in the containers.
void BaseItemController::SetScrollData(Ref<ScrollData> scrollData) {
    Initialize(false);
    if (!scrollData) return;
    ClearScrollController();
    _scrollData = scrollData;
    _scrollData->Initialization(true);
    // Passing -1 asks just for a fit to the list: with NbItemContainer at 10, a list of 4 leaves 4
    // containers, and a later list of 25 brings them back to 10.
    AdjustNbItemContainer(-1);
    InitContainers(0, false);
}

// Runs once unless forced. A forced run keeps the list but rebuilds the pool, so the displays are
// taken out of the old containers first. Nothing is bound again here; that is left to
// InitContainers.
void BaseItemController::Initialize(bool force) {
    if (IsInitialized && !force) return;
    IsInitialized = true;
    ClearScrollController();
    CreateItemContainers();
    if (_scrollData) _scrollData->Initialization(true);
}

// Returns the displays by walking the list and not the pool, so an item that no container holds is
// put away too. The list and the containers themselves stay.
void BaseItemController::ClearScrollController() {
    if (_scrollData)
        for (const Ref<ScrollDataItem>& item : _scrollData->ComponentList)
            if (item && item->ToBeDisplayed) {
                item->ToBeDisplayed->SetParent(&item->GetObject(), eKeep::WORLD_POSE);
                item->ToBeDisplayed->SetActive(false);
            }
    for (int i = 0; i < GetContainerCount(); ++i)
        if (const Ref<ItemContainer> container = GetItemContainer(i)) {
            container->SetScrollDataItem(nullptr);
            container->Item = nullptr;
        }
}

// The displays have to be out of the old containers before this runs, as Initialize sees to,
// because those containers are destroyed at once.
void BaseItemController::CreateItemContainers() {
    for (const Ref<SceneObject>& container : ItemContainers)
        if (container) container->DestroyNow();
    ItemContainers.clear();
    NbItemContainer = std::max(NbItemContainer, 0);
    for (int i = 0; i < NbItemContainer; ++i)
        CreateItemContainer(fmt::format("ItemContainer{}", i));
    SetLayerMask();
}

void BaseItemController::CreateItemContainer(const std::string& itemContainerName) {
    const Ref<SceneObject> object = SceneObject::Create(itemContainerName);
    const Ref<ItemContainer> container = object->AddComponent<ItemContainer>();
    container->MoveThreshold = MoveThreshold;
    AddToPool(*container, GetItemContainersParent());
}

// The parent is set first and the local pose reset after it, so a new container sits at the
// parent's origin with unit scale. The BoxCollider added here is the one that
// AdjustItemObjectsColliderSize later resizes.
void BaseItemController::AddToPool(ItemContainer& container, Ref<SceneObject> parent) {
    container.IsVertical = IsVertical;
    container.SetScrollController(this);
    container.SetTouchPriority(_touchPriority);
    container.HandleMultipleTouch = HandleMultipleTouch;
    SceneObject& object = container.GetObject();
    object.SetParent(parent, eKeep::LOCAL_POSE);
    object.SetLocalPosition(Vector3(0));
    object.SetLocalEulerAngles(Vector3(0));
    object.SetLocalScale(Vector3(1));
    object.AddComponent<BoxCollider>();
    ItemContainers.emplace_back(&object);
}

void BaseItemController::EnableItemContainers(bool isEnabled) {
    for (const Ref<SceneObject>& container : ItemContainers)
        if (container) container->SetActive(isEnabled);
}

// The first two cases size the pool by the list and leave NbItemContainer alone, so the pool can
// grow back for a longer list. An amount that reaches the third case becomes the new maximum: with
// 20 items and 10 containers, 6 shrinks the pool to 6, and later fits grow it no further than
// that.
void BaseItemController::AdjustNbItemContainer(int newNbItemContainerAmount) {
    if (!_scrollData) return;
    const int items = GetItemCount();
    const int containers = GetContainerCount();
    if (items < containers) {
        ReduceContainerSize(items);
    } else if (containers < std::min(items, NbItemContainer)) {
        IncreaseContainerSize(std::min(items, NbItemContainer));
    } else if (newNbItemContainerAmount >= 0) {
        AdjustContainerSize(newNbItemContainerAmount);
        NbItemContainer = newNbItemContainerAmount;
    }
}

void BaseItemController::AdjustContainerSize(int newNbItemContainerAmount) {
    if (newNbItemContainerAmount < GetContainerCount())
        ReduceContainerSize(newNbItemContainerAmount);
    else if (newNbItemContainerAmount > GetContainerCount())
        IncreaseContainerSize(newNbItemContainerAmount);
}

// Works from the back, so an erase does not shift a slot that is still to be visited and the
// remaining containers keep their index. Each display goes back to its item before its container
// is destroyed. A negative amount empties the pool.
void BaseItemController::ReduceContainerSize(int newNbItemContainerAmount) {
    for (int i = GetContainerCount() - 1; i >= std::max(newNbItemContainerAmount, 0); --i) {
        if (const Ref<ItemContainer> container = GetItemContainer(i)) RemoveScrollDataItem(container);
        if (ItemContainers[i]) ItemContainers[i]->DestroyNow();
        ItemContainers.erase(ItemContainers.begin() + i);
    }
}

void BaseItemController::IncreaseContainerSize(int newNbItemContainerAmount) {
    for (int i = GetContainerCount(); i < newNbItemContainerAmount; ++i)
        CreateItemContainer(fmt::format("ItemContainer{}", i));
    SetLayerMask();
}

// The display finds its way home through the container's data item, so the container's two
// references are cleared last. If either one is missing, nothing is changed.
void BaseItemController::RemoveScrollDataItem(Ref<ItemContainer> itemContainer) {
    if (!itemContainer || !itemContainer->Item || !itemContainer->GetScrollDataItem()) return;
    itemContainer->Item->SetParent(&itemContainer->GetScrollDataItem()->GetObject(), eKeep::WORLD_POSE);
    itemContainer->Item->SetLocalPosition(Vector3(0));
    itemContainer->Item->SetActive(false);
    itemContainer->Item = nullptr;
    itemContainer->SetScrollDataItem(nullptr);
}

Ref<ScrollDataItem> BaseItemController::GetSelectedComponent() {
    Initialize(false);
    if (SelectedIndex == -1) FindSelectedComponent();
    if (!_scrollData || _scrollData->ComponentList.empty() || SelectedIndex < 0 || SelectedIndex >= GetItemCount())
        return nullptr;
    return _scrollData->ComponentList[SelectedIndex];
}

void BaseItemController::UpdateAllContainerImages(int /*startIndex*/) {
    for (int i = 0; i < GetContainerCount(); ++i)
        UpdateContainerImage(i);
}

void BaseItemController::UpdateContainerImage(int index) {
    if (!_scrollData || _scrollData->ComponentList.empty() || index >= GetItemCount()) return;
    BindContainer(index, _scrollData->ComponentList[index], FixedColliderSize != Vector2(0));
}

// The order matters. The old display goes home first; then SwapItemContainerData hides the old
// item, which it still reads from the container; only then may UpdateItemContainerData overwrite
// that reference. The collider is measured last, when the new display is in place.
void BaseItemController::BindContainer(int index, Ref<ScrollDataItem> dataItem, bool resizesCollider) {
    const Ref<ItemContainer> container = GetItemContainer(index);
    if (!container) return;
    container->AssignItemAsScrollDataItemChild();
    SwapItemContainerData(ItemContainers[index], container, dataItem);
    UpdateItemContainerData(container, dataItem);
    if (resizesCollider && dataItem) AdjustItemObjectsColliderSize(ItemContainers[index], dataItem);
}

// The containers are switched on even for an empty list. The selection is looked up after
// AdjustItemContainerPosition, so an override that picks by position sees the new layout. The
// start index is passed on, but UpdateAllContainerImages in this class ignores it.
void BaseItemController::InitContainers(int startItemIndex, bool /*isSnapping*/) {
    EnableItemContainers(true);
    if (!_scrollData || _scrollData->ComponentList.empty()) return;
    SelectedIndex = -1;
    UpdateAllContainerImages(startItemIndex);
    AdjustItemContainerPosition();
    FindSelectedComponent();
}

// Hiding comes before showing, so when the old and the new item are the same it ends up as
// ShowInTray says. A new item without a display still gets the old one hidden.
void BaseItemController::SwapItemContainerData(Ref<SceneObject> itemObj, Ref<ItemContainer> currentItemContainer,
                                               Ref<ScrollDataItem> dataItem) {
    if (!dataItem) return;
    if (currentItemContainer && currentItemContainer->GetScrollDataItem() && _scrollData)
        _scrollData->SetComponentVisible(currentItemContainer->GetScrollDataItem(), false);
    if (dataItem->ToBeDisplayed) {
        dataItem->ToBeDisplayed->SetParent(itemObj, eKeep::LOCAL_POSE);
        dataItem->ToBeDisplayed->SetLocalPosition(Vector3(0));
        if (_scrollData) _scrollData->SetComponentVisible(dataItem, dataItem->ShowInTray);
    }
}

void BaseItemController::UpdateItemContainerData(Ref<ItemContainer> itemContainer, Ref<ScrollDataItem> dataItem) {
    if (!itemContainer) return;
    if (!dataItem) {
        itemContainer->SetScrollDataItem(nullptr);
        itemContainer->Item = nullptr;
        return;
    }
    itemContainer->SetScrollDataItem(dataItem);
    itemContainer->Item = dataItem->ToBeDisplayed;
    itemContainer->ItemID = dataItem->GetItemID();
    itemContainer->SetDetectButtons(DetectButtonsInItemContainer);
    itemContainer->SfxTouchBegin = dataItem->SfxTouchBegin;
    itemContainer->SfxTouchEnded = dataItem->SfxTouchEnded;
    itemContainer->SfxTap = dataItem->SfxTap;
    // A recycled container must not press like the item that it showed before.
    itemContainer->FeedbackPositionOffset =
        dataItem->ItemTappedFeedbackEnabled ? dataItem->FeedbackPositionOffset : Vector3(0);
    itemContainer->FeedbackScaleOffset =
        dataItem->ItemTappedFeedbackEnabled ? dataItem->FeedbackScaleOffset : Vector3(0);
}

// An empty or unknown layer name leaves the containers on the layer they have.
void BaseItemController::SetLayerMask() {
    if (_layerMask.empty() || ItemContainers.empty()) return;
    const int layer = Layers::Find(_layerMask);
    if (layer == Layers::NONE) return;
    for (const Ref<SceneObject>& container : ItemContainers)
        if (container) container->SetLayer(layer);
}

void BaseItemController::PlayRandomSelectionSFX() {
    if (SFXSelectionItems.empty() || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlaySFX(SFXSelectionItems[Random::Index(SFXSelectionItems.size())]);
}

// Measures from the first source there is: the item's own collider, a BoxCollider on the display,
// or the display's renderers. Both vectors must come in filled, because the depth is not written,
// the renderer case keeps the centre, and without a source nothing is measured.
void BaseItemController::GetScrollDataItemColliderInfo(Ref<ScrollDataItem> dataItem, Ref<SceneObject> toBeDisplayed,
                                                       Vector3& colliderSize, Vector3& colliderCenter) {
    // Each axis is overridden by itself: a fixed size of (120, 0) turns a measured 80 by 60 into
    // 120 by 60.
    const auto fixed = [this](int axis, float measured) {
        return FixedColliderSize[axis] > 0 ? FixedColliderSize[axis] : measured;
    };
    const Ref<BoxCollider> box = toBeDisplayed ? toBeDisplayed->GetComponent<BoxCollider>() : nullptr;
    if (dataItem && dataItem->ItemCollider) {
        const Bounds bounds = dataItem->ItemCollider->GetBounds();
        colliderSize.x = fixed(0, bounds.Size.x);
        colliderSize.y = fixed(1, bounds.Size.y);
        const Ref<BoxCollider> itemBox = dataItem->ItemCollider.As<BoxCollider>();
        colliderCenter = itemBox ? itemBox->GetCenter() : bounds.Center;
    } else if (box) {
        const Vector3 scale = toBeDisplayed->GetLocalScale();
        colliderSize.x = fixed(0, box->GetSize().x * scale.x);
        colliderSize.y = fixed(1, box->GetSize().y * scale.y);
        colliderCenter = box->GetCenter();
    } else if (toBeDisplayed) {
        // Width and height are maximised separately, not joined into one box: renderers of 40 by
        // 10 and 20 by 30 give 40 by 30, wherever they lie.
        Vector2 largest{0};
        for (const Ref<Renderer>& renderer : toBeDisplayed->GetComponentsInChildren<Renderer>())
            largest = glm::max(largest, Vector2(renderer->GetBounds().Size));
        colliderSize.x = fixed(0, largest.x);
        colliderSize.y = fixed(1, largest.y);
    }
    // Comes last so that it beats a fixed size too: an item that is not shown gets a collider with
    // no area.
    if (dataItem && !dataItem->ShowInTray) colliderSize.x = colliderSize.y = 0;
}

void BaseItemController::AdjustItemObjectsColliderSize(Ref<SceneObject> itemObj, Ref<ScrollDataItem> dataItem) {
    const Ref<BoxCollider> box = itemObj ? itemObj->GetComponent<BoxCollider>() : nullptr;
    if (!box || !dataItem) return;
    Vector3 size = box->GetSize();
    Vector3 center = box->GetCenter();
    GetScrollDataItemColliderInfo(dataItem, dataItem->ToBeDisplayed, size, center);
    box->SetSize(size);
    box->SetCenter(center);
}

// The type of the argument picks the path: a UIButton reference is a button change, and anything
// else is a touch whose stage is read from the container. Telemetry logs fired buttons alone,
// under the ID of the item shown, while the click hook runs for each button state that gets here.
void BaseItemController::HandleItemContainerTouchEvents(Ref<ItemContainer> itemContainer, const std::any& aArgs) {
    if (const auto button = ValueAs<Ref<UIButton>>(aArgs)) {
        if (*button && (*button)->GetButtonComponentState() == ButtonComponentState::ButtonFire && LogButtonEvents &&
            itemContainer)
            KeltoTelemetry::LogEvent(itemContainer->ItemID);
        OnItemContainerButtonClick(*button);
        return;
    }
    if (!itemContainer) return;
    switch (itemContainer->TouchState) {
    case ItemContainerTouchStates::TouchStart: OnItemContainerTouchStart(itemContainer); break;
    case ItemContainerTouchStates::TouchMove: OnItemContainerTouchMoved(itemContainer); break;
    case ItemContainerTouchStates::TouchEnd: OnItemContainerTouchEnd(itemContainer); break;
    case ItemContainerTouchStates::TouchFail: break;
    }
}

}
