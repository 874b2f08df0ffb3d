/*
 * Adapts a scroll list to the game: it drops hidden items, sorts the rest on request and passes
 * highlighting on to the displayed objects. The draggable state stored when an item's visibility
 * is set is what highlighting and unhighlighting later apply to items that have highlight
 * components.
 */
#include "game/props/trays/BakingInGameScrollData.h"

#include "framework/ui/components/scrollers/draggable/DraggableScrollDataItem.h"
#include "game/presentation/feedback/BakingFlash.h"

namespace Kelto::Baking {

using UI::Scrollers::DraggableScrollDataItem;
using UI::Scrollers::ScrollDataItem;

REGISTER_TYPE(BakingInGameScrollData, ScrollData);

void BakingInGameScrollData::Describe(Fields<BakingInGameScrollData>& fields) {
    fields.Optional("highlightSelectedItem", &BakingInGameScrollData::HighlightSelectedItem);
    fields.Optional("hiddenItems", &BakingInGameScrollData::HiddenItems);
}

void BakingInGameScrollData::FeedComponentList() {
    ScrollData::FeedComponentList();
    // Walks from the back so that erasing does not skip an item. Null entries are passed over and
    // stay in the list.
    for (auto item = ComponentList.end(); item != ComponentList.begin();) {
        --item;
        if (!*item || std::ranges::find(HiddenItems, (*item)->GetItemID()) == HiddenItems.end()) continue;
        // The displayed object is reached through the item, so it has to go first.
        if ((*item)->ToBeDisplayed) (*item)->ToBeDisplayed->DestroyNow();
        (*item)->GetObject().DestroyNow();
        // Erasing gives the position after the removed item, and the step back at the top of the
        // loop then lands on the one before it: with B removed from A, B, C it points at C, then
        // at A.
        item = ComponentList.erase(item);
    }
    // Sorted after the removal, so hidden items are not compared. Items that compare equal keep
    // their order.
    if (ShouldSortComponentList)
        std::ranges::stable_sort(ComponentList, [](const Ref<ScrollDataItem>& a, const Ref<ScrollDataItem>& b) {
            return a->CompareTo(b.As<Component>()) < 0;
        });
}

void BakingInGameScrollData::SetComponentVisible(Ref<ScrollDataItem> dataItem, bool visible) {
    // Read before the base call, so the stored value is the one the item came with. Items of
    // another kind leave it untouched.
    if (const auto draggable = dataItem.As<DraggableScrollDataItem>()) m_IsItemDraggable = draggable->IsDraggable;
    ScrollData::SetComponentVisible(dataItem, visible);
}

void BakingInGameScrollData::HighlightData(Ref<ScrollDataItem> dataItem) {
    ScrollData::HighlightData(dataItem);
    if (!dataItem->ToBeDisplayed) return;
    const auto highlights =
        dataItem->ToBeDisplayed->GetComponentsInChildren<BakingHighlightComponent>(eSearch::INCLUDE_INACTIVE);
    for (const Ref<BakingHighlightComponent>& highlight : highlights)
        highlight->Highlight();
    const auto draggable = dataItem.As<DraggableScrollDataItem>();
    // An item stored as not draggable is held so while highlighted, whatever the base call has
    // set. One stored as draggable is left alone.
    if (!highlights.empty() && draggable && !m_IsItemDraggable) draggable->IsDraggable = false;
}

void BakingInGameScrollData::UnhighlightData(Ref<ScrollDataItem> dataItem) {
    ScrollData::UnhighlightData(dataItem);
    if (!dataItem->ToBeDisplayed) return;
    const auto highlights =
        dataItem->ToBeDisplayed->GetComponentsInChildren<BakingHighlightComponent>(eSearch::INCLUDE_INACTIVE);
    for (const Ref<BakingHighlightComponent>& highlight : highlights)
        highlight->Unhighlight();
    const auto draggable = dataItem.As<DraggableScrollDataItem>();
    // Puts the stored state back, under the same condition that the displayed object has highlight
    // components.
    if (!highlights.empty() && draggable) draggable->IsDraggable = m_IsItemDraggable;
}

}
