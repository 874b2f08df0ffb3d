#pragma once

#include "framework/ui/components/scrollers/ScrollDataItem.h"

namespace Kelto::UI::Scrollers {

/// The ordered items of one scroller: by default those below this object, sorted by name.
class ScrollData : public Component {
public:
    static void Describe(Fields<ScrollData>& fields);

    std::vector<Ref<ScrollDataItem>> ComponentList;
    bool AutoFeedComponentList = true;
    bool ShouldSortComponentList = true;
    std::string HighlightedItemId;

    /// -1 for an unknown id.
    virtual int GetIndex(const std::string& itemId) const;
    Ref<ScrollDataItem> GetScrollDataItemItemByItemID(const std::string& itemId) const;
    /// An item that is in the list already is taken out, and stays out.
    virtual void InsertBefore(Ref<ScrollDataItem> toInsert, Ref<ScrollDataItem> nextItem);
    virtual void InsertAfter(Ref<ScrollDataItem> toInsert, Ref<ScrollDataItem> prevItem);
    virtual void Initialization(bool forceInitialized = false);
    virtual void FeedComponentList();
    virtual void RefreshComponentList();
    virtual void HighlightItem(const std::string& itemId);
    virtual void UnHighlightItem();
    virtual void SetComponentVisible(Ref<ScrollDataItem> dataItem, bool visible);

protected:
    void WhenCreated() override { Initialization(false); }
    void WhenDestroyed() override { ComponentList.clear(); }
    virtual void HighlightData(Ref<ScrollDataItem> dataItem) { dataItem->HighlightItem(true); }
    virtual void UnhighlightData(Ref<ScrollDataItem> dataItem) { dataItem->HighlightItem(false); }

    bool IsInitialized = false;

private:
    void RefreshHighlight(Ref<ScrollDataItem> dataItem);
};

}
