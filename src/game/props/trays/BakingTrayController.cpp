/*
 * Runs a step's item tray: it opens and closes the panel, switches tabs, and passes item touches
 * on to the listener that was set. The lists belong to m_TrayDataController, which loads them and
 * pulses or highlights their items; this class decides when that happens. A tap on a tab arrives
 * in OnNotify and goes through OnTabSelected to SelectTab, which changes the list before it opens
 * the tray. The pulse timer starts once the panel has finished opening, and a tap, drag or drop
 * that reaches a listener stops it.
 */
#include "game/props/trays/BakingTrayController.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/touch/TouchBlocker.h"
#include "framework/ui/components/buttons/ToggleButtonGroup.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "framework/ui/components/scrollers/draggable/DraggableItemContainer.h"
#include "game/presentation/feedback/BakingPulseHint.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/trays/BakingInGameScrollData.h"
#include "game/props/trays/BakingTrayData.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/TabButtonGroup.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/telemetry/CompleteCakeTelemetryEvent.h"

namespace Kelto::Baking {

using namespace UI::Scrollers;
using UI::Components::ToggleButtonGroup;

REGISTER_TYPE(BakingTrayController, ItemManager);

// The entries are all optional, which is why the methods below test the panel, the blocker, the
// sounds and the data controller for null before using them.
void BakingTrayController::Describe(Fields<BakingTrayController>& fields) {
    fields.Optional("uiPanel", &BakingTrayController::m_UIPanel);
    fields.Optional("tabAnchor", &BakingTrayController::m_TabAnchor);
    fields.Optional("touchBlocker", &BakingTrayController::m_TouchBlocker);
    fields.Optional("dropSFX", &BakingTrayController::m_DropSFX);
    fields.Optional("liftSFX", &BakingTrayController::m_LiftSFX);
    fields.Optional("scrollSounds", &BakingTrayController::m_ScrollSounds);
    fields.Optional("trayDataController", &BakingTrayController::m_TrayDataController);
    fields.Optional("timeBetweenPulse", &BakingTrayController::m_TimeBetweenPulse);
    fields.Optional("trayPulse", &BakingTrayController::m_TrayPulse);
    fields.Optional("shouldRandomPulse", &BakingTrayController::m_ShouldRandomPulse);
    fields.Optional("shouldPulseTray", &BakingTrayController::m_ShouldPulseTray);
    fields.Optional("minScrollFactorOnStart", &BakingTrayController::m_MinScrollFactorOnStart);
    fields.Optional("maxScrollFactorOnStart", &BakingTrayController::m_MaxScrollFactorOnStart);
    fields.Optional("autoScrollOnStart", &BakingTrayController::m_AutoScrollOnStart);
    fields.Optional("minimumAutoScrollOnStart", &BakingTrayController::m_MinimumAutoScrollOnStart);
    fields.Optional("maximumAutoScrollOnStart", &BakingTrayController::m_MaximumAutoScrollOnStart);
    fields.Optional("defaultSelectedTab", &BakingTrayController::m_DefaultSelectedTab);
}

void BakingTrayController::WhenCreated() {
    ItemManager::WhenCreated();
    // The tab shown first is the one selected, so that a first tap on another tab counts.
    m_SelectedTabIndex = m_DefaultSelectedTab;
    if (m_UIPanel) {
        // The state is set from the panel's start setting because no animation has reported yet;
        // OpenTray and CloseTray compare against it.
        m_CurrentState = m_UIPanel->ShouldHideOnStart ? eState::CLOSED : eState::OPENED;
        m_UIPanel->PanelAnimationComplete = {this, &BakingTrayController::OnPanelAnimationCompleted};
    }
    InitTray();
    LoadTabButtonGroup();
}

void BakingTrayController::WhenDestroyed() {
    // The panel holds a callback bound to this object, so it is cleared while the panel can still
    // be reached; otherwise a later animation could call into a destroyed tray.
    if (m_UIPanel) m_UIPanel->PanelAnimationComplete = {};
    ItemManager::WhenDestroyed();
    m_UIPanel = nullptr;
    m_TrayDataController = nullptr;
    m_TrayButtonGroup = nullptr;
    m_TrayListener = nullptr;
}

void BakingTrayController::InitTray() {
    if (m_TrayDataController) m_TrayDataController->InitTrayData(m_DefaultSelectedTab);
    if (m_UIPanel && m_UIPanel->ShouldHideOnStart) m_UIPanel->Hide(true, true, false);
}

void BakingTrayController::LoadTabButtonGroup() {
    const auto step = RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetCurrentRecipeStep();
    // A tray without a tab strip is a normal case: an empty prefab name ends here quietly, and the
    // code elsewhere tests m_TrayButtonGroup for null.
    if (!step || !step->GetBakingTrayData() || step->GetBakingTrayData()->GetTabsPrefab().empty()) return;
    const Ref<TabButtonGroup> tabs =
        RecipeAssetsLoader::LoadAsset<TabButtonGroup>(step->GetBakingTrayData()->GetTabsPrefab(), BUTTON_GROUP_FOLDER);
    if (!tabs) return;
    m_TrayButtonGroup = tabs;
    // Without an anchor the strip hangs under the tray's own object. The local position is then
    // zeroed, so it sits exactly on its parent.
    tabs->GetObject().SetParent(m_TabAnchor ? m_TabAnchor : Ref<SceneObject>(&GetObject()), eKeep::LOCAL_POSE);
    tabs->GetObject().SetLocalPosition(Vector3(0));
    tabs->RegisterObserver(this);
    tabs->SetActiveButton(m_DefaultSelectedTab);
    tabs->Hide();
}

void BakingTrayController::UnloadTabs() {
    if (m_TrayButtonGroup) m_TrayButtonGroup->GetObject().Destroy();
    m_TrayButtonGroup = nullptr;
    m_SelectedTabIndex = 0;
}

void BakingTrayController::OpenTray() {
    // The state changes at once, without waiting for the animation, so a second call while the
    // panel still slides does not show it again.
    if (m_CurrentState != eState::OPENED) {
        StopGenericPulsing();
        if (m_UIPanel && m_UIPanel->IsHidden()) m_UIPanel->Show(true, true, false);
        if (m_TrayButtonGroup) m_TrayButtonGroup->Show();
        m_CurrentState = eState::OPENED;
        UnblockTouch();
    }
    // Outside the condition on purpose of use by SelectTab: a tray that is already open still
    // plays the start scroll for its new list.
    StartScrolling();
}

void BakingTrayController::CloseTray() {
    // A repeated close ends here, so pulses, panel and touch blocker are left as the first call
    // set them.
    if (m_CurrentState == eState::CLOSED) return;
    StopGenericPulsing();
    if (m_UIPanel && !m_UIPanel->IsHidden()) m_UIPanel->Hide(true, true, false);
    if (m_TrayButtonGroup) m_TrayButtonGroup->Hide();
    m_CurrentState = eState::CLOSED;
    BlockTouch();
}

void BakingTrayController::ToggleTray() {
    if (m_CurrentState == eState::CLOSED)
        OpenTray();
    else
        CloseTray();
}

void BakingTrayController::BlockTouch() {
    if (!m_TouchBlocker) return;
    // Only the collider is switched; the blocker's object itself stays as it is.
    if (const Ref<BoxCollider> collider = m_TouchBlocker->GetComponent<BoxCollider>()) collider->SetEnabled(true);
}

void BakingTrayController::UnblockTouch() {
    if (!m_TouchBlocker) return;
    if (const Ref<BoxCollider> collider = m_TouchBlocker->GetComponent<BoxCollider>()) collider->SetEnabled(false);
}

void BakingTrayController::OnPanelAnimationCompleted(bool isHidden) {
    // The finished animation has the last word on the state, also when the panel was shown or
    // hidden by something other than OpenTray and CloseTray.
    m_CurrentState = isHidden ? eState::CLOSED : eState::OPENED;
    if (isHidden)
        OnTrayClosed();
    else
        OnTrayOpened();
}

void BakingTrayController::OnTrayOpened() { StartRandomPulse(); }

// Arms the timer from zero and nothing more. Whether an item, the whole tray or nothing pulses is
// decided in EachFrame by m_ShouldRandomPulse and m_ShouldPulseTray.
void BakingTrayController::StartRandomPulse() {
    m_PulseTimer = 0;
    m_ShouldPulse = true;
}

void BakingTrayController::EachFrame() {
    // The timer stands still during a pause, so the wait goes on afterwards from where it was.
    if (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) return;
    if (!m_ShouldPulse) return;
    m_PulseTimer += Time::Delta();
    if (m_PulseTimer < m_TimeBetweenPulse) return;
    // Subtracting keeps the overshoot, so the rhythm does not drift: with 3 seconds between
    // pulses, a timer at 3.02 goes on from 0.02 instead of 0.
    m_PulseTimer -= m_TimeBetweenPulse;
    // Random item pulses come first; with both flags set, the tray as a whole does not pulse.
    if (m_ShouldRandomPulse)
        PulseRandomItem();
    else if (m_ShouldPulseTray)
        PulseTray();
}

void BakingTrayController::PulseTray() {
    if (m_TrayPulse) m_TrayPulse->StartPulsing(false, false);
}

// Turns random item pulses off until SetShouldRandomPulse allows them again. m_ShouldPulseTray
// keeps its value, so a timer that still runs can pulse the tray later.
void BakingTrayController::StopGenericPulsing() {
    m_ShouldRandomPulse = false;
    if (m_ShouldPulseTray && m_TrayPulse) m_TrayPulse->StopPulsing(true, false, nullptr);
}

void BakingTrayController::StopPulsingItems(bool forceStop, bool tapInput, Ref<ItemContainer> container) {
    if (m_TrayDataController)
        m_TrayDataController->StopPulsingItems(forceStop, tapInput, container ? container->Item : nullptr);
    // This also stops the timer, so no timed pulse follows until StartRandomPulse arms it again.
    m_ShouldPulse = false;
}

void BakingTrayController::SetTopItem(const std::string& itemId) {
    if (!m_TrayDataController) return;
    // Calls the data controller directly rather than StopPulsingItems of this class, so the items
    // stop pulsing but the timer keeps running.
    m_TrayDataController->StopPulsingItems(true, false, nullptr);
    m_TrayDataController->SetTopItem(itemId);
}

void BakingTrayController::HideItems(const std::vector<std::string>& itemIds) {
    // Ends up null without a data controller and also when the current list is of another type,
    // since only BakingInGameScrollData has HiddenItems.
    const Ref<BakingInGameScrollData> list =
        m_TrayDataController ? m_TrayDataController->GetCurrentScrollData().As<BakingInGameScrollData>() : nullptr;
    if (!list) {
        Log::Error("InGameScrollData is null.");
        return;
    }
    // Replaces the ids hidden before instead of adding to them, so a caller passes the whole set
    // each time.
    list->HiddenItems = itemIds;
    list->FeedComponentList();
    if (const Ref<UI::Scrollers::ScrollItemController> scroller = m_TrayDataController->GetScrollItemController())
        scroller->ResetScrollController();
}

void BakingTrayController::PulseRandomItem() {
    if (m_TrayDataController) m_TrayDataController->PulseRandomItem();
}

void BakingTrayController::PulseItem(const std::string& itemId, bool stopOthers) {
    if (m_TrayDataController) m_TrayDataController->PulseItem(itemId, stopOthers);
}

void BakingTrayController::HighlightItem(const std::string& itemId) {
    if (m_TrayDataController) m_TrayDataController->HighlightItem(itemId);
}

void BakingTrayController::PlayDropSFX() const {
    if (m_DropSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_DropSFX);
}

void BakingTrayController::OnItemTouchBegin(Ref<ItemContainer> container) {
    ItemManager::OnItemTouchBegin(container);
    // Taken where a hand draws it carried, its picture is home before the strip copies the item into its slot, and the
    // item comes under the finger as it leaves the strip.
    if (container)
        container->ShiftHold(
            HandCarriedPictures::TakeWhereDrawnUnder(container->GetObject(), container->CurrentTouchedPosition));
    // The item answers the finger at once, as one on the counter does, also while the finger stays still.
    m_Lifted = container;
    if (m_LiftSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_LiftSFX);
}

void BakingTrayController::OnItemTouchTap(Ref<ItemContainer> container) {
    ItemManager::OnItemTouchTap(container);
    // Has to run before StopGenericPulsing below, which clears m_ShouldRandomPulse and would
    // change the outcome of this test.
    if (m_ShouldRandomPulse || m_ShouldPulseTray) StopPulsingItems(false, false, nullptr);
    if (m_TrayListener) {
        PlayDropSFX();
        // Highlighted before the listener hears of the tap, so the listener already finds the tray
        // marked.
        HighlightItem(container->ItemID);
        m_TrayListener->OnItemTouchTap(container);
        StopPulsingItems(false, true, container);
    }
    StopGenericPulsing();
}

void BakingTrayController::OnItemTouchDrag(Ref<ItemContainer> container) {
    ItemManager::OnItemTouchDrag(container);
    // OnItemTouchBegin has played the sound for the container it stored, so a drag of that same
    // container stays silent.
    if (container != m_Lifted) {
        m_Lifted = container;
        if (m_LiftSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_LiftSFX);
    }
    // A dragged item is drawn outside the tray.
    if (m_TrayDataController) m_TrayDataController->RefreshAssetClipping(&container->GetObject(), false);
    // Runs on each drag call, but m_EmptiedSlot makes it act only once per carried item.
    EmptyCarriedSlot(container);
    if (m_TrayListener) {
        m_TrayListener->OnItemTouchDrag(container);
        StopPulsingItems(false, false, container);
    }
    StopGenericPulsing();
}

void BakingTrayController::OnItemTouchDrop(Ref<ItemContainer> container) {
    ItemManager::OnItemTouchDrop(container);
    m_Lifted = nullptr;
    if (m_TrayListener) {
        PlayDropSFX();
        HighlightItem(container->ItemID);
        // The listener handles the drop before RefillCarriedSlot asks it KeepsOutOfTray, so its
        // answer can take account of where the item has just landed.
        m_TrayListener->OnItemTouchDrop(container);
        StopPulsingItems(false, false, container);
    }
    RefillCarriedSlot();
    StopGenericPulsing();
}

// A lost touch is not a use of the item: no drop sound, no highlight, and the pulses go on. The
// slot is still refilled, or it would stay empty after the touch is gone.
void BakingTrayController::OnItemTouchCancel(Ref<ItemContainer> container) {
    ItemManager::OnItemTouchCancel(container);
    m_Lifted = nullptr;
    if (m_TrayListener) m_TrayListener->OnItemTouchCancel(container);
    RefillCarriedSlot();
}

void BakingTrayController::EmptyCarriedSlot(const Ref<ItemContainer>& carried) {
    if (m_EmptiedSlot || !m_TrayListener || !m_TrayListener->EmptiesSlotWhileCarried()) return;
    // Only the container that left the row carries the item; the copy in its place shows the item's own picture.
    const Ref<DraggableItemContainer> draggable = carried.As<DraggableItemContainer>();
    const Ref<ScrollDataItem> item = carried ? carried->GetScrollDataItem() : nullptr;
    // Before the container has been cloned there is no copy in the row to hide, so a later drag
    // call tries again.
    if (!draggable || !draggable->HasBeenCloned || !item || !item->ToBeDisplayed) return;
    // Walks up from the picture through its parents. If the carried container is among them, the
    // picture is the one under the finger, and hiding it would make the dragged item vanish.
    for (Ref<SceneObject> at = item->ToBeDisplayed; at; at = at->GetParent())
        if (at == Ref<SceneObject>(&carried->GetObject())) return;
    m_EmptiedSlot = item;
    item->ToBeDisplayed->SetActive(false);
}

void BakingTrayController::RefillCarriedSlot() {
    // The slot is forgotten before anything else is decided, so the next carried item can empty
    // its own slot whatever happens to this one.
    const Ref<ScrollDataItem> item = std::exchange(m_EmptiedSlot, nullptr);
    if (!item || !item->ToBeDisplayed) return;
    const bool kept = m_TrayListener && m_TrayListener->KeepsOutOfTray(item->GetItemID());
    // ShowInTray is respected as well: an item meant to be hidden does not come back just because
    // it was carried.
    if (!kept && item->ShowInTray) item->ToBeDisplayed->SetActive(true);
}

void BakingTrayController::OnScrollSelectItem(Ref<ScrollDataItem> item) {
    ItemManager::OnScrollSelectItem(item);
    // An empty sound list has no valid index to draw, so it must end here before the random pick.
    if (m_ScrollSounds.empty() || AudioManager::IsInstanceNull()) return;
    AudioManager::Instance()->PlaySFX(
        m_ScrollSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(m_ScrollSounds.size())))]);
}

void BakingTrayController::OnNotify(Ref<ISubject> subject, const std::any& args) {
    ItemManager::OnNotify(subject, args);
    if (!subject.As<ToggleButtonGroup>()) return;
    // The pointer form of any_cast gives null for a notification that carries something other than
    // an int, which is then ignored instead of throwing.
    if (const auto* tab = std::any_cast<int>(&args)) OnTabSelected(*tab);
}

void BakingTrayController::OnTabSelected(int tabIndex) {
    // A tap on the tab already shown neither reloads its list nor counts in the telemetry. Calls
    // that go straight to SelectTab are not counted either.
    if (tabIndex == m_SelectedTabIndex) return;
    SelectTab(tabIndex);
    if (RecipeManager::IsInstanceNull()) return;
    ++RecipeManager::Instance()->GetBakeStepEvent().DecorationsTabsTapped;
    ++RecipeManager::Instance()->GetCompleteCakeTelemetryEvent().DecorationsTabsTapped;
}

void BakingTrayController::SelectTab(int tabIndex) {
    if (m_TrayButtonGroup) m_TrayButtonGroup->SetActiveButton(tabIndex);
    // The list is changed before OpenTray, because OpenTray ends in StartScrolling, which works
    // from the number of items in the current list.
    if (m_TrayDataController) m_TrayDataController->SetScrollData(tabIndex);
    OpenTray();
    m_SelectedTabIndex = tabIndex;
}

void BakingTrayController::SetTabOption(int index) {
    if (m_TrayButtonGroup) m_TrayButtonGroup->SetActiveButton(index);
    // Kept in step with the strip so that OnTabSelected ignores a tap on this tab.
    m_SelectedTabIndex = index;
}

Ref<ScrollItemController> BakingTrayController::GetScroller() const {
    return m_TrayDataController ? m_TrayDataController->GetScrollItemController() : nullptr;
}

// Gives 0 also when there is no scroller or no list, so callers need only one test for having
// nothing to scroll.
int BakingTrayController::CountListItems() const {
    const Ref<ScrollItemController> scroller = GetScroller();
    return scroller && scroller->GetScrollData() ? static_cast<int>(scroller->GetScrollData()->ComponentList.size())
                                                 : 0;
}

void BakingTrayController::StartScrolling() {
    if (!m_AutoScrollOnStart) return;
    // A maximum of 0 means no fixed limit: the last index of the list is used. With the default
    // minimum of 10, a list of 12 items gives min(10, 11) = 10 and so an offset of -10; a list of
    // 6 gives -5.
    const int maximum = m_MaximumAutoScrollOnStart != 0 ? m_MaximumAutoScrollOnStart : CountListItems() - 1;
    ScrollToIndexFromOffset(0, 0 - std::min(m_MinimumAutoScrollOnStart, maximum));
}

void BakingTrayController::ScrollToIndexFromOffset(int itemIndex, int offset) {
    const Ref<ScrollItemController> scroller = GetScroller();
    const int count = CountListItems();
    // An empty list has nowhere to scroll.
    if (!scroller || count == 0) return;
    // A negative offset counts back from the end of the list: 12 items and -10 give (12 - 10) % 12
    // = 2, so the list snaps to item 2 and scrolls from there to item 0. The remainder and abs
    // keep the start between 0 and count - 1 for larger offsets too.
    const int start = std::abs((count + offset) % count);
    scroller->SnapToItem(start);
    scroller->ScrollTo(CalculateScrollVelocity(start, itemIndex), itemIndex, false, false);
}

float BakingTrayController::CalculateScrollVelocity(int current, int target) {
    const Ref<ScrollItemController> scroller = GetScroller();
    const int count = CountListItems();
    if (!scroller || count == 0) return 0;
    // The share of the list to be crossed sets the speed between the two factors. From item 2 to
    // item 0 of 12 it is 2 / 12, about 0.17, and with the default factors 0.75 and 1.5 the
    // scroller's velocity is multiplied by 0.875.
    const float share =
        std::clamp(static_cast<float>(std::abs(target - current)) / static_cast<float>(count), 0.0f, 1.0f);
    return scroller->GetScrollVelocity() *
           (m_MinScrollFactorOnStart + share * (m_MaxScrollFactorOnStart - m_MinScrollFactorOnStart));
}

}
