#pragma once

#include "framework/ui/components/scrollers/ItemManager.h"

namespace Kelto::UI::Scrollers {
class ScrollItemController;
}

namespace Engine {
class AudioClip;
}

namespace Kelto {
class TouchBlocker;
}

namespace Kelto::UI::Components {
class UIPanel;
}

namespace Kelto::Baking {

class BakingPulseHint;
class BakingTrayDataController;
class TabButtonGroup;

/// What a step screen hears of the items of its tray.
class IBakingTrayListener {
public:
    virtual ~IBakingTrayListener() = default;

    virtual void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) = 0;
    virtual void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) = 0;
    virtual void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) = 0;
    /// A touch on an item that was lost before it ended, as when the game goes to the background.
    virtual void OnItemTouchCancel(Ref<UI::Scrollers::ItemContainer> /*container*/) {}
    /// Whether each item of the tray is the only one of its kind, as a stick is: carried out, it leaves its slot
    /// empty, rather than the tray showing a copy in its place.
    virtual bool EmptiesSlotWhileCarried() const { return false; }
    /// Whether the item of that id, let go of, stays out of the tray, as a stick put into its dessert does: its
    /// slot stays empty.
    virtual bool KeepsOutOfTray(const std::string& /*itemId*/) const { return false; }
};

/// The slide-out item tray of a step: a panel, an optional strip of tabs, the scrolling list of the selected tab, and
/// pulses that invite the child to use it. Item taps, drags and drops go to the step screen that listens.
class BakingTrayController : public UI::Scrollers::ItemManager {
public:
    enum class eState { OPENED, CLOSED };

    static constexpr const char* TRAY_FOLDER = "Tray";
    static constexpr const char* BUTTON_GROUP_FOLDER = "Tray/ButtonGroup/";
    static constexpr float DEFAULT_TIME_BETWEEN_PULSE = 3;
    static constexpr float DEFAULT_MIN_START_SCROLL_SPEED_FACTOR = 0.75f;
    static constexpr float DEFAULT_MAX_START_SCROLL_SPEED_FACTOR = 1.5f;

    static void Describe(Fields<BakingTrayController>& fields);

    Ref<TabButtonGroup> GetTabButtons() const { return m_TrayButtonGroup; }
    Ref<BakingTrayDataController> GetTrayDataController() const { return m_TrayDataController; }
    eState GetTrayState() const { return m_CurrentState; }
    int GetSelectedTabIndex() const { return m_SelectedTabIndex; }
    Ref<IBakingTrayListener> GetTrayListener() const { return m_TrayListener; }
    void SetTrayListener(Ref<IBakingTrayListener> listener) { m_TrayListener = listener; }
    bool GetShouldRandomPulse() const { return m_ShouldRandomPulse; }
    void SetShouldRandomPulse(bool shouldPulse) { m_ShouldRandomPulse = shouldPulse; }
    bool GetShouldPulseTray() const { return m_ShouldPulseTray; }
    void SetShouldPulseTray(bool shouldPulse) { m_ShouldPulseTray = shouldPulse; }
    bool GetAutoScrollOnStart() const { return m_AutoScrollOnStart; }
    void SetAutoScrollOnStart(bool autoScroll) { m_AutoScrollOnStart = autoScroll; }
    bool IsPulseTimerRunning() const { return m_ShouldPulse; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    virtual void InitTray();
    virtual void ToggleTray();
    virtual void CloseTray();
    virtual void OpenTray();
    virtual void BlockTouch();
    virtual void UnblockTouch();
    virtual void SetTopItem(const std::string& itemId);
    /// Fills the current list again without the items named, and scrolls it back to its start. Logs an error and
    /// changes nothing when the list is not a game list.
    void HideItems(const std::vector<std::string>& itemIds);
    virtual void PulseRandomItem();
    virtual void PulseItem(const std::string& itemId, bool stopOthers);
    virtual void StopPulsingItems(bool forceStop, bool tapInput, Ref<UI::Scrollers::ItemContainer> container);
    virtual void StopGenericPulsing();
    virtual void PulseTray();
    virtual void HighlightItem(const std::string& itemId);
    virtual void StartScrolling();
    virtual void ScrollToIndexFromOffset(int itemIndex, int offset);
    virtual float CalculateScrollVelocity(int current, int target);
    virtual void StartRandomPulse();
    virtual void OnPanelAnimationCompleted(bool isHidden);
    virtual void OnTrayOpened();
    virtual void OnTrayClosed() { m_ShouldPulse = false; }
    virtual void UnloadTabs();
    virtual void LoadTabButtonGroup();
    virtual void OnTabSelected(int tabIndex);
    /// Shows the tab's list and opens the tray.
    void SelectTab(int tabIndex);
    /// Marks the tab as selected and leaves the list alone, for steps that fill it themselves.
    void SetTabOption(int index);

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    void OnItemTouchBegin(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchTap(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrop(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchDrag(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnItemTouchCancel(Ref<UI::Scrollers::ItemContainer> container) override;
    void OnScrollSelectItem(Ref<UI::Scrollers::ScrollDataItem> item) override;

    void PlayDropSFX() const;
    /// Leaves the slot of an item just carried out of the tray empty, when the step asks for it.
    void EmptyCarriedSlot(const Ref<UI::Scrollers::ItemContainer>& carried);
    /// Shows the slot emptied for the item that was carried again, unless the step keeps the item out.
    void RefillCarriedSlot();
    int CountListItems() const;
    Ref<UI::Scrollers::ScrollItemController> GetScroller() const;

    Ref<UI::Components::UIPanel> m_UIPanel;
    Ref<SceneObject> m_TabAnchor;
    Ref<TouchBlocker> m_TouchBlocker;
    std::shared_ptr<AudioClip> m_DropSFX;
    /// Heard as a finger takes an item in the tray, before it is dragged or tapped, and once more only when a drag
    /// lifts another.
    std::shared_ptr<AudioClip> m_LiftSFX;
    Ref<UI::Scrollers::ItemContainer> m_Lifted;
    /// The item whose slot shows empty while the item is carried.
    Ref<UI::Scrollers::ScrollDataItem> m_EmptiedSlot;
    std::vector<std::shared_ptr<AudioClip>> m_ScrollSounds;
    Ref<TabButtonGroup> m_TrayButtonGroup;
    int m_SelectedTabIndex = 0;
    Ref<BakingTrayDataController> m_TrayDataController;
    eState m_CurrentState = eState::OPENED;
    Ref<IBakingTrayListener> m_TrayListener;
    float m_PulseTimer = 0;
    float m_TimeBetweenPulse = DEFAULT_TIME_BETWEEN_PULSE;
    bool m_ShouldPulse = false;
    Ref<BakingPulseHint> m_TrayPulse;
    bool m_ShouldRandomPulse = false;
    bool m_ShouldPulseTray = false;
    float m_MinScrollFactorOnStart = DEFAULT_MIN_START_SCROLL_SPEED_FACTOR;
    float m_MaxScrollFactorOnStart = DEFAULT_MAX_START_SCROLL_SPEED_FACTOR;
    bool m_AutoScrollOnStart = true;
    int m_MinimumAutoScrollOnStart = 10;
    int m_MaximumAutoScrollOnStart = 0;
    int m_DefaultSelectedTab = 0;
};

ENUM_NAMES(BakingTrayController::eState, OPENED, CLOSED)

}
