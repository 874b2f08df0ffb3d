#pragma once

#include "framework/ui/components/scrollers/ScrollData.h"

namespace Kelto::Baking {

/// The item list of the game's trays: the steps can hide items by id, and a highlighted item may lose its drag.
class BakingInGameScrollData : public UI::Scrollers::ScrollData {
public:
    static void Describe(Fields<BakingInGameScrollData>& fields);

    bool HighlightSelectedItem = false;
    /// Ids left out whenever the list is refilled.
    std::vector<std::string> HiddenItems;

    void FeedComponentList() override;
    void SetComponentVisible(Ref<UI::Scrollers::ScrollDataItem> dataItem, bool visible) override;

protected:
    void HighlightData(Ref<UI::Scrollers::ScrollDataItem> dataItem) override;
    void UnhighlightData(Ref<UI::Scrollers::ScrollDataItem> dataItem) override;

private:
    bool m_IsItemDraggable = true;
};

}
