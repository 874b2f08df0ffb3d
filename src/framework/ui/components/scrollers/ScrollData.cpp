/*
 * Keeps the ordered list of a scroller's items and the one highlighted id. Initialization fills
 * the list from the children if asked to, sorts it, and hides what the items display. Lookups go
 * by item id, while showing or hiding an item also brings its highlight up to date.
 */
#include "framework/ui/components/scrollers/ScrollData.h"

namespace Kelto::UI::Scrollers {

REGISTER_TYPE(ScrollData, Component);

void ScrollData::Describe(Fields<ScrollData>& fields) {
    fields.Optional("componentList", &ScrollData::ComponentList);
    fields.Optional("autoFeedComponentList", &ScrollData::AutoFeedComponentList);
    fields.Optional("shouldSortComponentList", &ScrollData::ShouldSortComponentList);
    fields.Optional("highlightedItemId", &ScrollData::HighlightedItemId);
}

int ScrollData::GetIndex(const std::string& itemId) const {
    // Empty entries are skipped, and of two items with the same id the first is found.
    for (std::size_t i = 0; i < ComponentList.size(); ++i)
        if (ComponentList[i] && ComponentList[i]->GetItemID() == itemId) return static_cast<int>(i);
    return -1;
}

Ref<ScrollDataItem> ScrollData::GetScrollDataItemItemByItemID(const std::string& itemId) const {
    const int index = GetIndex(itemId);
    return index < 0 ? nullptr : ComponentList[index];
}

void ScrollData::InsertBefore(Ref<ScrollDataItem> toInsert, Ref<ScrollDataItem> nextItem) {
    if (!toInsert) return;
    if (std::ranges::count(ComponentList, toInsert) > 0) {
        std::erase(ComponentList, toInsert);
        return;
    }
    const int index = nextItem ? GetIndex(nextItem->GetItemID()) : -1;
    // With no next item, or one that is not in the list, the item goes to the end.
    if (!nextItem || index < 0)
        ComponentList.push_back(toInsert);
    else
        ComponentList.insert(ComponentList.begin() + index, toInsert);
}

void ScrollData::InsertAfter(Ref<ScrollDataItem> toInsert, Ref<ScrollDataItem> prevItem) {
    // Taken out before the lookup, so the index fits the shortened list: moving A behind C in A,
    // B, C finds C at 1 and inserts at 2, which gives B, C, A.
    std::erase(ComponentList, toInsert);
    if (!toInsert) return;
    // An unknown previous item gives -1 + 1 = 0, so the item goes to the front, as it does with
    // none.
    const int index = prevItem ? GetIndex(prevItem->GetItemID()) + 1 : 0;
    ComponentList.insert(ComponentList.begin() + index, toInsert);
}

void ScrollData::Initialization(bool forceInitialized) {
    if (IsInitialized && !forceInitialized) return;
    if (AutoFeedComponentList) {
        ComponentList.clear();
        FeedComponentList();
    }
    // Loops over a copy, so the list may change while SetComponentVisible runs.
    for (const Ref<ScrollDataItem>& item : std::vector(ComponentList))
        SetComponentVisible(item, false);
    IsInitialized = true;
}

void ScrollData::FeedComponentList() {
    RefreshComponentList();
    if (ShouldSortComponentList)
        std::ranges::sort(ComponentList, [](const Ref<ScrollDataItem>& a, const Ref<ScrollDataItem>& b) {
            // Equal names give false, as a sort needs from its comparison.
            return a->CompareTo(b.As<Component>()) < 0;
        });
}

void ScrollData::RefreshComponentList() {
    // Items on inactive objects have to be included, or they would drop out of the list.
    ComponentList = GetObject().GetComponentsInChildren<ScrollDataItem>(eSearch::INCLUDE_INACTIVE);
}

void ScrollData::HighlightItem(const std::string& itemId) {
    if (itemId.empty() || itemId == HighlightedItemId) return;
    HighlightedItemId = itemId;
    for (const Ref<ScrollDataItem>& item : ComponentList) {
        // Hidden items are passed over here; SetComponentVisible sets their highlight when they
        // are shown.
        if (!item || !item->ToBeDisplayed || !item->ToBeDisplayed->IsActiveInHierarchy()) continue;
        if (item->GetItemID() == itemId)
            HighlightData(item);
        else
            UnhighlightData(item);
    }
}

void ScrollData::UnHighlightItem() {
    if (HighlightedItemId.empty()) return;
    for (const Ref<ScrollDataItem>& item : ComponentList)
        if (item && item->GetItemID() == HighlightedItemId && item->ToBeDisplayed &&
            item->ToBeDisplayed->IsActiveInHierarchy())
            UnhighlightData(item);
    // Cleared last, because the loop above compares with it.
    HighlightedItemId.clear();
}

void ScrollData::SetComponentVisible(Ref<ScrollDataItem> dataItem, bool visible) {
    if (!dataItem || !dataItem->ToBeDisplayed) return;
    dataItem->ToBeDisplayed->SetActive(visible);
    RefreshHighlight(dataItem);
}

void ScrollData::RefreshHighlight(Ref<ScrollDataItem> dataItem) {
    if (dataItem->GetItemID() == HighlightedItemId)
        HighlightData(dataItem);
    else
        UnhighlightData(dataItem);
}

}
