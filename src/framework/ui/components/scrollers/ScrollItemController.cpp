/*
 * Lays a list of items out over a limited number of containers and leaves the scrolling itself to
 * an exchangeable behaviour. ScrollItemReferenceIndex maps each container to the item it shows,
 * and ScrollItemContainersOffset holds where each container stands; both need one entry per
 * container. InitContainers is the full layout pass: it binds items, works out the spacing, places
 * and shifts the containers, then finds the selection. Touches and scroll requests go through this
 * class to the behaviour, and a changed selection goes out to the observers.
 */
#include "framework/ui/components/scrollers/ScrollItemController.h"

#include "engine/physics/BoxCollider.h"
#include "engine/platform/DeviceFacts.h"
#include "framework/ui/components/scrollers/ScrollTouchController.h"
#include "framework/ui/components/scrollers/behaviours/MomentumScrollBehaviour.h"
#include "framework/ui/components/scrollers/behaviours/OneSlideScrollBehaviour.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ScrollItemController, BaseItemController);

void ScrollItemController::Describe(Fields<ScrollItemController>& fields) {
    fields.Optional("maxScrollableAngleInDegrees", &ScrollItemController::MaxScrollableAngleInDegrees);
    fields.Optional("scrollBehaviourType", &ScrollItemController::ScrollBehaviourType);
    fields.Optional("isLoopable", &ScrollItemController::IsLoopable);
    fields.Optional("snapItems", &ScrollItemController::SnapItems);
    fields.Optional("restOnWholeItems", &ScrollItemController::RestOnWholeItems);
    fields.Optional("forceAlignToCenter", &ScrollItemController::ForceAlignToCenter);
    fields.Optional("scrollVelocity", &ScrollItemController::_scrollVelocity);
    fields.Optional("snapSpeed", &ScrollItemController::_snapSpeed);
    fields.Optional("decceleration", &ScrollItemController::_decceleration);
    fields.Optional("ignoreTapOnScrollingMomentum", &ScrollItemController::_ignoreTapOnScrollingMomentum);
    fields.Optional("areLimitItemsCentered", &ScrollItemController::AreLimitItemsCentered);
    fields.Optional("velocityThreshold", &ScrollItemController::_velocityThreshold);
    fields.Optional("scrollThreshold", &ScrollItemController::_scrollThreshold);
    fields.Optional("useFixedSpacing", &ScrollItemController::UseFixedSpacing);
    fields.Optional("evenlySpaceNonScrollable", &ScrollItemController::EvenlySpaceNonScrollable);
}

// The sign is dropped, as it is for the deceleration and the velocity threshold. A running
// behaviour gets the new value at once.
void ScrollItemController::SetScrollVelocity(float velocity) {
    _scrollVelocity = std::abs(velocity);
    if (_currentScrollBehaviour) _currentScrollBehaviour->ScrollVelocity = _scrollVelocity;
}

// Negative speeds become 0 here, rather than positive.
void ScrollItemController::SetSnapSpeed(float speed) {
    _snapSpeed = std::max(speed, 0.0f);
    if (_currentScrollBehaviour) _currentScrollBehaviour->SetSnapSpeed(_snapSpeed);
}

// Always stored, but passed on only while the running behaviour is a momentum one.
void ScrollItemController::SetDecceleration(float decceleration) {
    _decceleration = std::abs(decceleration);
    if (auto* momentum = GetBehaviourAs<MomentumScrollBehaviour>()) momentum->Decceleration = _decceleration;
}

void ScrollItemController::SetIgnoreTapOnScrollingMomentum(bool ignoresTap) {
    _ignoreTapOnScrollingMomentum = ignoresTap;
    if (auto* momentum = GetBehaviourAs<MomentumScrollBehaviour>()) momentum->IgnoreTapOnScrollingMomentum = ignoresTap;
}

void ScrollItemController::SetVelocityThreshold(float threshold) {
    _velocityThreshold = std::abs(threshold);
    if (auto* slide = GetBehaviourAs<OneSlideScrollBehaviour>()) slide->VelocityThreshold = _velocityThreshold;
}

void ScrollItemController::SetScrollThreshold(float threshold) {
    _scrollThreshold =
        std::clamp(threshold, OneSlideScrollBehaviour::MinScrollThreshold, OneSlideScrollBehaviour::MaxScrollThreshold);
    if (auto* slide = GetBehaviourAs<OneSlideScrollBehaviour>()) slide->SetScrollThreshold(_scrollThreshold);
}

// The type becomes Custom so that InitBehaviour keeps the given object instead of building its
// own. Before initialization it is only stored, and Initialize sets it up later.
void ScrollItemController::SetCurrentScrollBehaviour(std::shared_ptr<ScrollBehaviour> behaviour) {
    _currentScrollBehaviour = std::move(behaviour);
    ScrollBehaviourType = ScrollItemBehaviour::Custom;
    if (IsInitialized) InitBehaviour();
}

bool ScrollItemController::IsScrolling() const {
    return _currentScrollBehaviour && _currentScrollBehaviour->IsScrolling();
}

bool ScrollItemController::IsScrollable() const {
    return _currentScrollBehaviour && _currentScrollBehaviour->IsScrollable();
}

bool ScrollItemController::IsScrollingMomentum() const {
    const auto* momentum = GetBehaviourAs<MomentumScrollBehaviour>();
    return momentum && momentum->IsScrollingMomentum();
}

bool ScrollItemController::IsItemControllerMoved() const {
    return _currentScrollBehaviour && _currentScrollBehaviour->IsScrollControllerMoved();
}

bool ScrollItemController::IsItemContainerDragged() const {
    return _currentScrollBehaviour && _currentScrollBehaviour->IsItemContainerDragged();
}

// The entry points below call this with false, which returns at once when the controller is
// initialized. The tables are sized from the container count, so they come after the base class
// has had its turn.
void ScrollItemController::Initialize(bool force) {
    if (IsInitialized && !force) return;
    BaseItemController::Initialize(force);
    InitBehaviour();
    AllocateContainerTables();
    // The tangent turns the angle into a slope: 45 degrees gives 1, and 30 degrees about 0.58.
    MaxScrollableAngleRatio = std::tan(MaxScrollableAngleInDegrees * 3.1415927f / 180);
    if (DeviceFacts::IsEditor() && (!BeginClippingPoint || !EndClippingPoint))
        Log::Warning("Need to setup a BeginClippingPoint as well as a EndClippingPoint in the ScrollController!");
}

// Wipes both tables as well as resizing them. Until the containers are bound and placed again,
// each one refers to item 0 and has a zero offset.
void ScrollItemController::AllocateContainerTables() {
    ScrollItemContainersOffset.assign(GetContainerCount(), Vector3(0));
    ScrollItemReferenceIndex.assign(GetContainerCount(), 0);
}

// Each built-in type gets a new behaviour, so the state of the one before is lost; a custom one is
// kept and initialized again.
void ScrollItemController::InitBehaviour() {
    switch (ScrollBehaviourType) {
    case ScrollItemBehaviour::Standard: _currentScrollBehaviour = std::make_shared<ScrollBehaviour>(this); break;
    case ScrollItemBehaviour::Momentum:
        _currentScrollBehaviour = std::make_shared<MomentumScrollBehaviour>(this);
        break;
    case ScrollItemBehaviour::Oneslide:
        _currentScrollBehaviour = std::make_shared<OneSlideScrollBehaviour>(this);
        break;
    case ScrollItemBehaviour::Custom:
        if (_currentScrollBehaviour) _currentScrollBehaviour->Initialize(this);
        break;
    }
}

void ScrollItemController::WhenDestroyed() {
    BaseItemController::WhenDestroyed();
    InitialScrollData = nullptr;
    ScrollItemReferenceIndex.clear();
    ScrollItemContainersOffset.clear();
    _currentScrollBehaviour.reset();
}

// The local pointer keeps the behaviour alive until its Update returns, even if
// SetCurrentScrollBehaviour lets go of it meanwhile.
void ScrollItemController::EachFrame() {
    // The behaviour may be replaced from inside its step.
    if (const std::shared_ptr<ScrollBehaviour> behaviour = _currentScrollBehaviour) behaviour->Update();
}

// The tables must follow the container count, or the loops over containers would run past them or
// miss some.
void ScrollItemController::ReduceContainerSize(int newNbItemContainerAmount) {
    BaseItemController::ReduceContainerSize(newNbItemContainerAmount);
    AllocateContainerTables();
}

void ScrollItemController::IncreaseContainerSize(int newNbItemContainerAmount) {
    BaseItemController::IncreaseContainerSize(newNbItemContainerAmount);
    AllocateContainerTables();
}

// Starts again from item 0. The container count is adjusted before InitContainers, which binds and
// places whatever containers there are.
void ScrollItemController::ResetScrollController() {
    Initialize(false);
    if (!GetScrollData()) return;
    ClearScrollController();
    AdjustNbItemContainer(-1);
    InitContainers(0, false);
}

void ScrollItemController::ClearScrollController() {
    // The behaviour drops its scroll state first, so no movement carries on into the cleared
    // strip.
    if (_currentScrollBehaviour) _currentScrollBehaviour->ResetScrollState();
    BaseItemController::ClearScrollController();
}

// Jumps by laying the strip out anew from this item, with no scrolling in between. An index
// outside the list is ignored, even on a loopable strip.
void ScrollItemController::SnapToItem(int index) {
    Initialize(false);
    if (!GetScrollData() || index < 0 || index >= GetItemCount()) return;
    ClearScrollController();
    InitContainers(index, true);
}

void ScrollItemController::SnapToItem(const std::string& name) {
    const int index = GetScrollData() ? GetScrollData()->GetIndex(name) : -1;
    if (index == -1) {
        Log::Warning("SnapToItem: Invalid index to snap to, requested name was: {}", name);
        return;
    }
    SnapToItem(index);
}

// A request that cannot be met is dropped silently; the overload that takes a name warns if the
// name is unknown.
void ScrollItemController::ScrollTo(float velocity, int index, bool scrollToClosest, bool ignoreCurrentIndex) {
    if (_currentScrollBehaviour && CanScrollToIndex(index))
        _currentScrollBehaviour->ScrollTo(velocity, index, scrollToClosest, ignoreCurrentIndex);
}

void ScrollItemController::ScrollTo(float velocity, const std::string& name, bool scrollToClosest,
                                    bool ignoreCurrentIndex) {
    const int index = GetScrollData() ? GetScrollData()->GetIndex(name) : -1;
    if (index == -1) {
        Log::Warning("Invalid index to scroll to");
        return;
    }
    ScrollTo(velocity, index, scrollToClosest, ignoreCurrentIndex);
}

bool ScrollItemController::CanScrollToIndex(int index) const {
    // A loopable strip takes any index: with 5 items, one step on from item 4 asks for 5, which
    // passes here but is refused on a strip that does not loop. With fewer than two containers
    // nothing scrolls.
    return GetScrollData() && GetContainerCount() > 1 && ((index >= 0 && index < GetItemCount()) || IsLoopable);
}

void ScrollItemController::ScrollFromSelection(int step) {
    if (GetContainerCount() == 0 || GetItemCount() == 0) return;
    if (SelectedIndex < 0) FindSelectedComponent();
    if (SelectedIndex < 0 || SelectedIndex >= std::ssize(ScrollItemReferenceIndex)) return;
    // SelectedIndex counts containers, so it is turned into an item index before the step is
    // added.
    ScrollTo(_scrollVelocity, ScrollItemReferenceIndex[SelectedIndex] + step, true, false);
}

void ScrollItemController::ScrollLoop(float velocity, bool upward) {
    if (!_currentScrollBehaviour || !IsLoopable) return;
    // A velocity of 0 stands for the stored one. The sign is dropped because `upward` gives the
    // direction.
    _currentScrollBehaviour->ScrollLoop(velocity == 0 ? _scrollVelocity : std::abs(velocity), upward);
}

void ScrollItemController::StopScroll() {
    if (_currentScrollBehaviour) _currentScrollBehaviour->StopScroll();
}

void ScrollItemController::Scroll360Momentum() {
    if (auto* momentum = GetBehaviourAs<MomentumScrollBehaviour>()) momentum->Scroll360();
}

// The order matters. Padding is measured on the bound containers, scrollability depends on the
// padding, placing uses both, and centring moves what was placed. Only then are the positions
// recorded and the selection searched.
void ScrollItemController::InitContainers(int startItemIndex, bool /*isSnapping*/) {
    EnableItemContainers(true);
    if (!GetScrollData() || GetItemCount() == 0) {
        SelectedIndex = -1;
        if (_currentScrollBehaviour) _currentScrollBehaviour->SetIsScrollable(false);
        return;
    }
    // Forgets the selection, as the containers are about to show other items.
    SelectedIndex = -1;
    UpdateAllContainerImages(startItemIndex);
    AssignPadding();
    if (_currentScrollBehaviour) DetectIsScrollable();
    // Replaces the padding from AssignPadding with equal gaps between the items and at both ends:
    // a strip of 10 with three containers that take up 4 in all leaves 6 / 4 = 1.5 per gap.
    if ((!_currentScrollBehaviour || !_currentScrollBehaviour->IsScrollable()) && EvenlySpaceNonScrollable)
        PaddingPerItem = (GetStripLength() - GetTotalColliderSpace()) / static_cast<float>(GetContainerCount() + 1);
    AdjustItemContainerPosition();
    if (_currentScrollBehaviour) {
        _currentScrollBehaviour->Initialize(this);
        _currentScrollBehaviour->ResetBounds();
    }
    CenterItemContainers(startItemIndex);
    // Has to follow the centring, or the offsets would hold the places from before the shift.
    ResetScrollItemContainerOffset();
    FindSelectedComponent();
    if (RestOnWholeItems && !SnapItems && _currentScrollBehaviour) _currentScrollBehaviour->SettleOnWholeItems();
}

void ScrollItemController::UpdateAllContainerImages(int startIndex) {
    const int items = GetItemCount();
    const int containers = GetContainerCount();
    int start = startIndex;
    // Without looping, the start moves back so that the last containers are filled too: with 10
    // items, 4 containers and a start of 8, it becomes 6 and items 6 to 9 are shown.
    if (!IsLoopable && items - start < containers) start = items - containers;
    // With fewer items than containers the line above can go below zero: 2 items in 4 containers
    // give -2, which becomes 0.
    start = std::max(start, 0);
    for (int i = 0; i < containers; ++i) {
        int data = start + i;
        // Wraps past the end of the list: a loopable strip of 10 items starting at 8 shows 8, 9,
        // 0, 1. Where there are fewer items than containers, items repeat.
        if (data >= items) data %= items;
        if (i < std::ssize(ScrollItemReferenceIndex)) ScrollItemReferenceIndex[i] = data;
        UpdateContainerImage(i);
    }
}

// Binds the container to the item its table entry names, so that entry must be written first. An
// index outside either table or the container list is ignored.
void ScrollItemController::UpdateContainerImage(int index) {
    const Ref<ScrollData> data = GetScrollData();
    if (!data || data->ComponentList.empty() || index < 0 || index >= std::ssize(ScrollItemReferenceIndex) ||
        index >= std::ssize(ScrollItemContainersOffset) || index >= GetContainerCount())
        return;
    const int item = ScrollItemReferenceIndex[index];
    if (item < 0 || item >= GetItemCount()) return;
    BindContainer(index, data->ComponentList[item], UseFixedSpacing);
}

void ScrollItemController::UpdateItemContainersList(Ref<SceneObject> newContainerObj,
                                                    Ref<SceneObject> oldContainerObj) {
    Initialize(false);
    if (!oldContainerObj) return;
    const Ref<ItemContainer> old = oldContainerObj->GetComponent<ItemContainer>();
    // Entries are matched by their ItemContainer component, so an old object without one replaces
    // nothing.
    for (Ref<SceneObject>& entry : ItemContainers)
        if (entry && old && entry->GetComponent<ItemContainer>() == old) entry = newContainerObj;
}

// Without both clipping points the length is 0.
float ScrollItemController::GetStripLength() const {
    if (!BeginClippingPoint || !EndClippingPoint) return 0;
    return glm::distance(BeginClippingPoint->GetPosition(), EndClippingPoint->GetPosition());
}

// Counts items of the list, not containers, and leaves out those that are not shown in the tray.
int ScrollItemController::CountShownItems() const {
    const Ref<ScrollData> data = GetScrollData();
    return data ? static_cast<int>(std::ranges::count_if(
                      data->ComponentList, [](const Ref<ScrollDataItem>& item) { return item && item->ShowInTray; }))
                : 0;
}

// Shares out what the colliders leave free: a strip of 10 with four shown items taking 8 gives (10
// - 8) / 4 = 0.5. If they take 12, the padding is -0.5.
void ScrollItemController::AssignPadding() {
    if (UseFixedSpacing) {
        PaddingPerItem = GetFixedPadding();
        return;
    }
    const int shown = CountShownItems();
    // With nothing shown there is nothing to space.
    PaddingPerItem = shown > 0 ? (GetStripLength() - GetTotalColliderSpace()) / static_cast<float>(shown) : 0;
}

float ScrollItemController::CalculateScrollerDistance() {
    const Ref<ScrollData> data = GetScrollData();
    if (!data) return 0;
    // Counts gaps between items only. With a strip of 10 and four items, colliders of 8 and a
    // padding of 0.5 give 9.5, which fits; colliders of 12 and a padding of -0.5 give 10.5, which
    // has to scroll.
    if (!UseFixedSpacing)
        return GetTotalColliderSpace() + PaddingPerItem * static_cast<float>(std::max(CountShownItems() - 1, 0));
    float distance = 0;
    const int axis = GetAxis();
    // Measures every item of the list, bound to a container or not, and adds a padding after the
    // last one too: three items of 2 with a padding of 0.5 come to 7.5.
    for (const Ref<ScrollDataItem>& item : data->ComponentList) {
        Vector3 size{0};
        Vector3 centre{0};
        GetScrollDataItemColliderInfo(item, item ? item->ToBeDisplayed : nullptr, size, centre);
        // The collider size is scaled by the world scale of the collider's own object; without an
        // ItemCollider it counts as it is.
        const float scale = item && item->ItemCollider ? item->ItemCollider->GetObject().GetWorldScale()[axis] : 1.0f;
        distance += size[axis] * scale + PaddingPerItem;
    }
    return distance;
}

// Reads PaddingPerItem, so AssignPadding has to run before. A strip that is filled exactly does
// not scroll.
void ScrollItemController::DetectIsScrollable() {
    if (!_currentScrollBehaviour) return;
    // A strip with nothing to show cannot scroll.
    _currentScrollBehaviour->SetIsScrollable(CountShownItems() > 0 && CalculateScrollerDistance() > GetStripLength());
}

// Adds up the containers, not the list, so an item that repeats in two containers counts twice.
// Containers whose item is unknown or not shown in the tray add nothing.
float ScrollItemController::GetTotalColliderSpace() {
    const Ref<ScrollData> data = GetScrollData();
    if (!data) return 0;
    float total = 0;
    for (int i = 0; i < GetContainerCount(); ++i) {
        const Ref<ItemContainer> container = GetItemContainer(i);
        if (!container) continue;
        const Ref<ScrollDataItem> item = data->GetScrollDataItemItemByItemID(container->ItemID);
        if (item && item->ShowInTray) total += GetContainerBounds(i).Size[GetAxis()];
    }
    return total;
}

Bounds ScrollItemController::GetContainerBounds(int index) const {
    if (index < 0 || index >= GetContainerCount() || !ItemContainers[index]) return {};
    const Ref<BoxCollider> box = ItemContainers[index]->GetComponent<BoxCollider>();
    if (box && box->IsActiveAndEnabled()) return box->GetBounds();
    // A collider that is switched off still has its shape.
    const SceneObject& object = *ItemContainers[index];
    // Without a box the container is a point at its own position, so it takes up no room in the
    // layout.
    if (!box) return {object.GetPosition(), Vector3(0)};
    // The absolute value keeps the size positive when the object is mirrored by a negative scale.
    return {object.TransformPoint(box->GetCenter()), glm::abs(object.GetWorldScale() * box->GetSize())};
}

// Gives the shift across the scrolling direction. With a padding of 1 and a container 4 wide,
// LeftOrBottom gives 1 + 2 = 3 and RightOrTop gives -3; Center gives 0.
float ScrollItemController::GetScrollItemContainerAdjustment(Ref<SceneObject> scrollItemContainer) const {
    if (!scrollItemContainer) return 0;
    const Ref<ItemContainer> container = scrollItemContainer->GetComponent<ItemContainer>();
    const Ref<ScrollDataItem> item = container ? container->GetScrollDataItem() : nullptr;
    if (!item) return 0;
    // Axes are 0 and 1, so this picks the one that does not scroll.
    const int across = 1 - GetAxis();
    const auto found = std::ranges::find(ItemContainers, scrollItemContainer);
    const int index = static_cast<int>(found - ItemContainers.begin());
    // An object that is not in the container list has an index past the end, which gives empty
    // bounds and a half size of 0.
    const float half = GetContainerBounds(index).GetExtents()[across];
    switch (item->Alignment) {
    case ScrollDataItemAlignment::LeftOrBottom: return item->AlignmentPadding + half;
    case ScrollDataItemAlignment::RightOrTop: return -(item->AlignmentPadding + half);
    default: return 0;
    }
}

// `edge` is where the neighbour ends, and `side` is 1 or -1 for the direction of the layout.
void ScrollItemController::PlaceContainer(int index, float edge, float side) {
    const Ref<SceneObject> object = ItemContainers[index];
    if (!object) return;
    const int axis = GetAxis();
    const int across = 1 - axis;
    const Bounds bounds = GetContainerBounds(index);
    Vector3 position = object->GetPosition();
    // The object's position need not be the middle of its collider. Spacing goes by the collider,
    // so the difference is added back: from edge 0, with padding 0.5 and half size 1, the centre
    // lands on 1.5, and an object 0.2 off it on 1.7.
    const float fromCentre = position[axis] - bounds.Center[axis];
    const float centre = edge + side * (PaddingPerItem + bounds.GetExtents()[axis]);
    position[axis] = centre + fromCentre;
    object->SetPosition(position);
    // Read after the world position is set, so that the place along the strip is kept and only the
    // other axis is overwritten.
    Vector3 local = object->GetLocalPosition();
    local[across] = GetScrollItemContainerAdjustment(object) + (position[across] - bounds.Center[across]);
    object->SetLocalPosition(local);
}

// Chains the containers from the begin point, each one starting where the last ended. Empty slots
// take no room.
void ScrollItemController::AdjustItemContainerPosition() {
    if (!BeginClippingPoint) return;
    const int axis = GetAxis();
    const float side = GetLayoutSign();
    float edge = BeginClippingPoint->GetPosition()[axis];
    for (int i = 0; i < GetContainerCount(); ++i) {
        if (!ItemContainers[i]) continue;
        PlaceContainer(i, edge, side);
        // Measured again, as the container has just moved. With size 2 and padding 0.5 from edge
        // 0, the first centre is 1.5 and its far edge 2.5, so the next centre is 4.
        const Bounds bounds = GetContainerBounds(i);
        edge = bounds.Center[axis] + side * bounds.GetExtents()[axis];
        if (i < std::ssize(ScrollItemContainersOffset))
            ScrollItemContainersOffset[i] = ItemContainers[i]->GetPosition();
    }
}

void ScrollItemController::CenterItemContainers(int startingIndex) {
    if (!_currentScrollBehaviour || GetContainerCount() == 0) return;
    const int axis = GetAxis();
    // The item need not be in the first container: when the start was moved back from 8 to 6, item
    // 8 is in container 2.
    const int chosen = GetItemContainerIndex(startingIndex);
    if (FirstItemAtBegin) {
        // Only near the end of the list can the item have landed in a later container, so only
        // then is there something to shift.
        if (GetItemCount() - startingIndex < GetContainerCount() && BeginClippingPoint && ItemContainers[chosen]) {
            const float half = GetContainerBounds(chosen).GetExtents()[axis];
            const float begin = BeginClippingPoint->GetPosition()[axis];
            const float at = ItemContainers[chosen]->GetPosition()[axis];
            Vector3 move{0};
            // Brings the container to where the first one is placed. With begin 0, padding 0.5,
            // half size 1 and the container at 6.5, a horizontal strip moves by 1.5 - 6.5 = -5. A
            // vertical strip runs the other way from the begin point, so padding and half size are
            // subtracted.
            move[axis] = IsVertical ? begin - at - (PaddingPerItem + half) : PaddingPerItem + half + begin - at;
            _currentScrollBehaviour->MoveUpwards(move);
        }
    } else if (chosen < std::ssize(ScrollItemContainersOffset)) {
        // Relies on the offsets that AdjustItemContainerPosition has just written.
        const float d = GetCenterPoint()->GetPosition()[axis] - ScrollItemContainersOffset[chosen][axis];
        Vector3 move{0};
        move[axis] = d;
        // Up is towards larger values on a vertical strip, but towards smaller ones on a
        // horizontal strip.
        const bool isUp = IsVertical ? d >= 0 : d < 0;
        if (isUp)
            _currentScrollBehaviour->MoveUpwards(move);
        else
            _currentScrollBehaviour->MoveDownwards(move);
    }
    // The shift is part of the layout, so it must not leave a scroll state behind.
    _currentScrollBehaviour->ResetScrollState();
}

// Records where the containers stand now, along the scrolling axis only; the other axis keeps its
// value.
void ScrollItemController::ResetScrollItemContainerOffset() {
    const int axis = GetAxis();
    for (int i = 0; i < GetContainerCount() && i < std::ssize(ScrollItemContainersOffset); ++i)
        if (ItemContainers[i]) ScrollItemContainersOffset[i][axis] = ItemContainers[i]->GetPosition()[axis];
    // The offsets are now from the origin: so must the scroll position be, or the next scroll would jump.
    if (_currentScrollBehaviour) _currentScrollBehaviour->ResetScrollPreviousPosition(Vector3(0));
}

// Selects the container nearest to the centre point. SelectedIndex is a container index, while
// CurrentDataItemIndex and PreviousDataItemIndex are places in the list.
void ScrollItemController::FindSelectedComponent() {
    if (GetContainerCount() == 0 || GetItemCount() == 0) {
        SelectedIndex = -1;
        return;
    }
    const int previous = SelectedIndex;
    if (SelectedIndex < 0 || SelectedIndex >= GetContainerCount()) SelectedIndex = 0;
    const int axis = GetAxis();
    const float centre = GetCenterPoint()->GetPosition()[axis];
    const auto distance = [&](int i) {
        // An empty slot is infinitely far away, so any container that exists beats it.
        return ItemContainers[i] ? std::abs(ItemContainers[i]->GetPosition()[axis] - centre)
                                 : std::numeric_limits<float>::infinity();
    };
    // The comparison is strict, so on a tie the current selection stays and does not flip between
    // two containers.
    for (int i = 0; i < GetContainerCount(); ++i)
        if (ItemContainers[i] && distance(i) < distance(SelectedIndex)) SelectedIndex = i;
    if (SelectedIndex == previous) return;
    // Having had no selection counts as container 0. After a new layout, observers hear of the
    // selection only if another container is nearest.
    const int before = previous < 0 || previous >= GetContainerCount() ? 0 : previous;
    const Ref<ScrollData> data = GetScrollData();
    const auto indexOf = [&](int i) {
        const Ref<ItemContainer> container = GetItemContainer(i);
        return container && data ? data->GetIndex(container->ItemID) : -1;
    };
    // Both indices are set before the notification, so observers that read them get the new
    // values.
    CurrentDataItemIndex = indexOf(SelectedIndex);
    PreviousDataItemIndex = indexOf(before);
    if (SelectedIndex != before && SelectedIndex >= 0) {
        NotifyObservers(ScrollItemNotifyState::ItemSelected);
        if (!SFXSelectionItems.empty()) PlayRandomSelectionSFX();
    }
}

Ref<ScrollDataItem> ScrollItemController::GetSelectedComponent() {
    Initialize(false);
    if (SelectedIndex == -1) FindSelectedComponent();
    const Ref<ScrollData> data = GetScrollData();
    // Null is a normal answer here, for an empty list or when no container is selected.
    if (!data || data->ComponentList.empty() || SelectedIndex < 0 ||
        SelectedIndex >= std::ssize(ScrollItemReferenceIndex))
        return nullptr;
    const int item = ScrollItemReferenceIndex[SelectedIndex];
    return item >= 0 && item < GetItemCount() ? data->ComponentList[item] : nullptr;
}

// Gives the place in the list, not the container, or -1 when nothing is selected.
int ScrollItemController::GetSelectedComponentIndex() {
    Initialize(false);
    if (SelectedIndex == -1) FindSelectedComponent();
    if (SelectedIndex < 0 || SelectedIndex >= std::ssize(ScrollItemReferenceIndex)) return -1;
    return ScrollItemReferenceIndex[SelectedIndex];
}

float ScrollItemController::GetSelectedItemSpace() {
    if (SelectedIndex < 0 || SelectedIndex >= GetContainerCount() || !ItemContainers[SelectedIndex]) return 0;
    const int axis = GetAxis();
    const Bounds bounds = GetContainerBounds(SelectedIndex);
    const float position = ItemContainers[SelectedIndex]->GetPosition()[axis];
    // Twice the size plus half a padding, corrected by how far the object lies from its collider's
    // centre: size 2, padding 0.5 and no difference give 2 * 2.25 = 4.5.
    return 2 * (bounds.Size[axis] + (position - bounds.Center[axis]) + PaddingPerItem / 2);
}

// Multiplying by `side` turns the comparison round: 1 finds the largest position, -1 the smallest.
// Positions are compared as they are, without the layout sign. The result is 0 when there are no
// containers, so callers have to check before using it.
int ScrollItemController::FindFurthest(float side) const {
    int best = 0;
    const int axis = GetAxis();
    for (int i = 1; i < GetContainerCount(); ++i) {
        if (!ItemContainers[i]) continue;
        // Slot 0 is only a first guess; if it is empty, the first container found takes over.
        if (!ItemContainers[best] ||
            ItemContainers[i]->GetPosition()[axis] * side > ItemContainers[best]->GetPosition()[axis] * side)
            best = i;
    }
    return best;
}

int ScrollItemController::GetItemContainerIndex(int dataIndex) const {
    const auto found = std::ranges::find(ScrollItemReferenceIndex, dataIndex);
    // Also 0 when no container shows the item, so a 0 alone does not tell that it was found.
    return found == ScrollItemReferenceIndex.end() ? 0 : static_cast<int>(found - ScrollItemReferenceIndex.begin());
}

std::vector<Ref<ItemContainer>> ScrollItemController::GetContainersBeside(Vector3 position, float side) const {
    std::vector<Ref<ItemContainer>> found;
    const int axis = GetAxis();
    for (int i = 0; i < GetContainerCount(); ++i) {
        const Ref<ItemContainer> container = GetItemContainer(i);
        if (!container) continue;
        // The layout sign makes this a distance in list order: where the sign is -1, a container
        // at 2 lies 3 after a position of 5. One exactly at the position is on neither side.
        const float along = (ItemContainers[i]->GetPosition()[axis] - position[axis]) * GetLayoutSign();
        if (along * side > 0) found.push_back(container);
    }
    return found;
}

std::vector<Ref<ItemContainer>> ScrollItemController::GetItemContainersBefore(Vector3 position) const {
    return GetContainersBeside(position, -1);
}

std::vector<Ref<ItemContainer>> ScrollItemController::GetItemContainersAfter(Vector3 position) const {
    return GetContainersBeside(position, 1);
}

Ref<ItemContainer> ScrollItemController::FindNearestBeside(Vector3 position, float side,
                                                           const std::string& excludedId) const {
    Ref<ItemContainer> nearest;
    float best = std::numeric_limits<float>::infinity();
    const int axis = GetAxis();
    for (const Ref<ItemContainer>& container : GetContainersBeside(position, side)) {
        // Passes over the container with the excluded id, but only while it has an item; an empty
        // id excludes none.
        if (!container || (container->GetScrollDataItem() && container->ItemID == excludedId && !excludedId.empty()))
            continue;
        const float distance = std::abs(container->GetObject().GetPosition()[axis] - position[axis]);
        // Of two equally near containers, the one earlier in the container list is kept. If that
        // side has none, the result is null.
        if (distance < best) {
            best = distance;
            nearest = container;
        }
    }
    return nearest;
}

Ref<ItemContainer> ScrollItemController::GetItemContainerBefore(Vector3 position, const std::string& excludedId) const {
    return FindNearestBeside(position, -1, excludedId);
}

Ref<ItemContainer> ScrollItemController::GetItemContainerAfter(Vector3 position, const std::string& excludedId) const {
    return FindNearestBeside(position, 1, excludedId);
}

void ScrollItemController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    BaseItemController::OnNotify(subject, args);
    // Only touches from containers go further; notifications of other subjects end with the base
    // class.
    if (const Ref<ItemContainer> container = subject.As<ItemContainer>())
        HandleItemContainerTouchEvents(container, args);
}

bool ScrollItemController::OnTouchStart(Ref<ScrollTouchController> touchCtrl) {
    // Without a behaviour the touch is refused.
    return _currentScrollBehaviour && _currentScrollBehaviour->OnScrollTouchStart(touchCtrl);
}

void ScrollItemController::OnTouchMoved(Ref<ScrollTouchController> touchCtrl) {
    if (_currentScrollBehaviour) _currentScrollBehaviour->OnScrollTouchMoved(touchCtrl);
}

void ScrollItemController::OnTouchEnd(Ref<ScrollTouchController> touchCtrl) {
    // After a scroll the end belongs to the behaviour, and this method notifies nobody itself. Any
    // other end is passed to the observers below, where an ItemManager may take it as a cancel.
    if (_currentScrollBehaviour && touchCtrl && touchCtrl->TouchSubState == ScrollTouchSubStates::TouchScroll) {
        _currentScrollBehaviour->OnScrollTouchEnd(touchCtrl);
        return;
    }
    // The strip went along with the finger before it took an item out: it comes to rest now, as after a scroll, and
    // its items take touches again.
    if (_currentScrollBehaviour && _currentScrollBehaviour->IsScrollControllerMoved() &&
        !_currentScrollBehaviour->IsScrolling())
        _currentScrollBehaviour->StopScroll();
    NotifyObservers(touchCtrl);
}

// Like the move and the end below, this is left wholly to the behaviour; without one, touches on
// containers have no effect here.
void ScrollItemController::OnItemContainerTouchStart(Ref<ItemContainer> itemContainer) {
    if (_currentScrollBehaviour) _currentScrollBehaviour->OnItemContainerTouchStart(itemContainer);
}

void ScrollItemController::OnItemContainerTouchMoved(Ref<ItemContainer> itemContainer) {
    if (_currentScrollBehaviour) _currentScrollBehaviour->OnItemContainerTouchMoved(itemContainer);
}

void ScrollItemController::OnItemContainerTouchEnd(Ref<ItemContainer> itemContainer) {
    if (_currentScrollBehaviour) _currentScrollBehaviour->OnItemContainerTouchEnd(itemContainer);
}

}
