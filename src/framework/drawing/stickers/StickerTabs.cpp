/*
 * Keeps the tabs in a list whose order is their stacking order, with index 0 at the front, and
 * turns each index into a local depth. Creation fills the list from the subjects and preselects
 * the first tab, and the start step hands that tab's data to the scroll controller. After that a
 * tap comes in through OnNotify, which either goes to SelectTab to reorder, swap the data and show
 * the tray, or toggles the tray.
 */
#include "framework/drawing/stickers/StickerTabs.h"

#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"

namespace Kelto::Gameplay::Stickers {

REGISTER_TYPE(StickerTab, UIButton);
REGISTER_TYPE(StickerTabController, UIPanel);

void StickerTab::Describe(Fields<StickerTab>& fields) { fields.Optional("scrollData", &StickerTab::ScrollData); }

void StickerTabController::Describe(Fields<StickerTabController>& fields) {
    fields.Optional("scrollItemController", &StickerTabController::ScrollItemController);
    fields.Optional("depthBetweenStickerTabs", &StickerTabController::DepthBetweenStickerTabs);
}

void StickerTabController::SelectTab(Ref<StickerTab> stickerTab) {
    _selectedStickerTab = stickerTab;
    ReorderStickerTabs(stickerTab);
    SetScrollData(stickerTab);
    Show(true, true, false);
}

// Without a controller or a tab nothing happens, so a tray that has no tabs can pass null.
void StickerTabController::SetScrollData(Ref<StickerTab> latestStickerTab) {
    if (ScrollItemController && latestStickerTab) ScrollItemController->SetScrollData(latestStickerTab->ScrollData);
}

void StickerTabController::ReorderStickerTabs(Ref<StickerTab> latestStickerTab) {
    // A null or unlisted tab leaves the order alone, but the depths are still written.
    if (const auto found = std::ranges::find(_stickerTabs, latestStickerTab);
        latestStickerTab && found != _stickerTabs.end()) {
        _stickerTabs.erase(found);
        // The others keep their relative order: picking C from A, B, C gives C, A, B.
        _stickerTabs.insert(_stickerTabs.begin(), latestStickerTab);
    }
    for (size_t i = 0; i < _stickerTabs.size(); ++i) {
        if (!_stickerTabs[i]) continue;
        SceneObject& tab = _stickerTabs[i]->GetObject();
        const Vector3 place = tab.GetLocalPosition();
        tab.SetLocalPosition({place.x, place.y, DepthBetweenStickerTabs * static_cast<float>(i)});
    }
}

void StickerTabController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const Ref<StickerTab> tab = subject.As<StickerTab>();
    if (!tab || !tab->IsFired(subject, args)) return;
    // As the first tab is preselected, a first tap on it toggles the tray.
    if (tab != _selectedStickerTab) return SelectTab(tab);
    if (IsHidden())
        Show(true, true, false);
    else
        Hide(true, true, false);
}

void StickerTabController::WhenCreated() {
    UIPanel::WhenCreated();
    // Keeps a repeated call from listing tabs twice.
    _stickerTabs.clear();
    for (const Ref<Subject>& subject : SubjectsList)
        if (const Ref<StickerTab> tab = subject.As<StickerTab>()) {
            tab->GetObject().SetParent(GetObject());
            _stickerTabs.push_back(tab);
        }
    _selectedStickerTab = _stickerTabs.empty() ? nullptr : _stickerTabs.front();
    ReorderStickerTabs(_selectedStickerTab);
}

void StickerTabController::WhenStarted() {
    UIPanel::WhenStarted();
    SetScrollData(_selectedStickerTab);
}

}
