#pragma once

#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/panels/UIPanel.h"

namespace Kelto::UI::Scrollers {
class ScrollData;
class ScrollItemController;
}

namespace Kelto::Gameplay::Stickers {

/// One tab of the sticker tray, with the stickers that it shows.
class StickerTab : public UIButton {
public:
    static void Describe(Fields<StickerTab>& fields);

    Ref<Kelto::UI::Scrollers::ScrollData> ScrollData;
};

/// The tray of tabs: tapping a tab shows its stickers and brings it to the front; tapping the shown one again hides
/// or shows the tray. Its subjects are its tabs, which it takes in as its children.
class StickerTabController : public UIPanel {
public:
    static void Describe(Fields<StickerTabController>& fields);

    Ref<Kelto::UI::Scrollers::ScrollItemController> ScrollItemController;
    float DepthBetweenStickerTabs = 1;

    Ref<StickerTab> GetSelectedTab() const { return _selectedStickerTab; }
    /// Front first.
    const std::vector<Ref<StickerTab>>& GetTabs() const { return _stickerTabs; }

    void SelectTab(Ref<StickerTab> stickerTab);
    void SetScrollData(Ref<StickerTab> latestStickerTab);
    void ReorderStickerTabs(Ref<StickerTab> latestStickerTab);
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    void WhenStarted() override;

private:
    std::vector<Ref<StickerTab>> _stickerTabs;
    Ref<StickerTab> _selectedStickerTab;
};

}
