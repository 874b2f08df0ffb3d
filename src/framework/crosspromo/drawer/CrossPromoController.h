/*
 * Declares the controller that decides when a tray of app icons is hidden, reduced to its button
 * or open. Init connects it to the UI, and Enable and Disable then choose the location that it
 * works for. State changes are meant to go through ChangeState, which checks the current view and
 * records the state. Show and Hide, called directly, do neither.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"
#include "framework/crosspromo/drawer/CrossPromoConfiguration.h"

namespace Engine {
class Texture2D;
}

namespace Kelto::UI::Scrollers {
class ScrollItemController;
}

namespace Kelto::CrossPromo {

class CrossPromoItem;
class CrossPromoUI;

/// The logic of the drawer's tray: where it is enabled, whether it starts hidden, closed or open, its automatic
/// opening and scrolling, one icon item per listed app, and the telemetry of its openings and closings.
class CrossPromoController : public Component {
public:
    // The IMMEDIATE values differ from their counterparts only in the first argument passed to
    // Hide, but ChangeState treats them as separate states, so moving from one to the other runs
    // Hide again.
    enum class eState {
        HIDE_WITH_TRAY_BUTTON = 0,
        HIDE_IMMEDIATE_WITH_TRAY_BUTTON = 1,
        HIDE_WITHOUT_TRAY_BUTTON = 2,
        HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON = 3,
        SHOW = 4
    };
    // The enumerator names are sent as telemetry values through EnumName, so renaming one changes
    // the reported data.
    enum class eTelemetryOpenReason { automatic = 0, player = 1, startOpen = 2 };
    enum class eTelemetryCloseReason { automatic = 0, player = 1 };

    // Seconds that the icons must rest before automatic scrolling starts.
    static constexpr float ScrollTimeout = 3;
    static constexpr const char* ItemTemplate = "Prefabs/CrossPromoScrollDataItem";

    static void Describe(Fields<CrossPromoController>& fields);

    /// The codes of the icons tapped since the previous hide, repeats included.
    Event<const std::vector<std::string>&> CrossPromoClosed;

    // Call this before Enable: without a UI, Enable still changes the state but has nothing to
    // anchor or show.
    void Init(Ref<CrossPromoUI> crossPromoUI);
    // Switching to a different location disables the current one first. Naming the current one
    // again only logs an error.
    void Enable(const std::string& location, CrossPromoConfiguration& config);
    void Disable();
    void ChangeState(eState newState, bool forceChange);
    void EvaluateStartState(bool trayCanStartOpen, int currentCount, int closedUntilCount, int hiddenUntilCount,
                            int configFrequency);
    static bool IsFrequencyValid(int configFrequency, int currentFrequency);

    void Show();
    void Hide(bool hideImmediately, bool hideTrayButton);
    void StartScroll();
    void StopScrolling();
    bool GetPauseScrolling() const { return _pauseScrolling; }
    void SetPauseScrolling(bool pause);
    bool IsPauseAutoOpen() const { return _pauseAutoOpen; }

    bool TrayHasContent() const;
    void SendTrayOpenTelemetry(eTelemetryOpenReason openReason);
    void SendTrayCloseTelemetry(eTelemetryCloseReason closeReason);

    void UpdateScrollData(CrossPromoConfiguration& config);
    void DownloadTextures();
    void OnDownloadComplete();
    /// Throws for a missing path.
    std::shared_ptr<Texture2D> GetTexture(const std::optional<std::string>& path) const;
    static std::shared_ptr<Texture2D> GetRemoteTexture(const std::string& path);
    int GetCountValue() const;
    void OnIconItemFired(const std::string& appName);

    bool IsActive() const { return m_IsActive; }
    /// Looked up anew: a reloaded configuration rebuilds its locations.
    CrossPromoLocation* GetCurrentLocation() const;
    const std::string& GetCurrentLocationName() const { return m_CurrentLocationName; }
    eState GetCurrentState() const { return m_CurrentState; }
    const OrderedMap<std::string, Ref<CrossPromoItem>>& GetItems() const { return _crossPromoItems; }
    Ref<UI::Scrollers::ScrollItemController> GetScrollItemController() const { return m_ScrollItemController; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void OnTrayButtonFired();
    void OnHideButtonFired();
    void OnSetVisible(bool instant);
    void OnSetInvisible(bool instant);
    void OnTrayScaleChange(float trayScaler);
    void OnInternetReachabilityChanged(bool isReachable);
    void OnIconDownloaded();
    void ResetScrollerNowOrWhenVisible();
    void CreateItem(const std::string& appCode, Ref<SceneObject> parent, const Ref<SceneObject>& itemTemplate,
                    const CrossPromoConfiguration& config);
    void UnsubscribeFromUI();
    static CrossPromoConfiguration* GetDrawerConfiguration();
    static bool IsInternetReachable();

    Ref<UI::Scrollers::ScrollItemController> m_ScrollItemController;
    float _padding = 10;
    float m_ScrollSpeed = 50;
    Ref<SceneObject> m_ScrollTouchController;
    Ref<CrossPromoUI> _crossPromoUI;
    // Starts at the full timeout, so the first scroll need not wait unless StopScrolling has set
    // it to 0 before.
    float _scrollTimer = ScrollTimeout;
    float _autoOpenTimer = 0;
    bool _accelerateScroll = false;
    float _accelerateScrollDuration = 0;
    bool _hasScrollControllerReset = false;
    bool _pauseScrolling = true;
    // True until Enable reaches its start state, so the tray never opens by itself before that.
    bool _pauseAutoOpen = true;
    // Keyed by app code. Entries are added but not erased, and a value can be null.
    OrderedMap<std::string, Ref<CrossPromoItem>> _crossPromoItems;
    // Worked out anew by each OnDownloadComplete: true if at least one listed app has its icon.
    bool _trayHasContent = false;
    /// The display was hidden because no icon had its picture; the first picture brings it back.
    bool _isHiddenForWantOfContent = false;
    eTelemetryOpenReason _currentOpenReason = eTelemetryOpenReason::automatic;
    DateTime _trayOpenTime;
    // Emptied by each Hide, so it covers one showing of the tray. A repeated tap adds its code
    // again.
    std::vector<std::string> _currentAppNamesTapped;
    int _currentNumberOfActiveItems = 0;
    bool _resetScrollControllerUponVisible = false;
    // Keys of the views in which ChangeState accepts a request.
    std::vector<std::string> _validViews{"LANDING_PAGE", "CROSS_PROMO_DRAWER"};
    bool m_IsActive = false;
    /// The image cache keeps only what its clients declared, once each has declared all that it keeps.
    bool m_HasDeclaredCachedAssets = false;
    std::string m_CurrentLocationName;
    // Matches a tray that has not been shown yet. An unforced request for this same value does
    // nothing at first, whereas the IMMEDIATE variant does run Hide.
    eState m_CurrentState = eState::HIDE_WITHOUT_TRAY_BUTTON;
    bool m_IsSubscribedToUI = false;
    // Icons shown after the latest refresh, in order, kept to notice when the strip needs a new
    // layout.
    std::vector<std::string> m_DisplayedApps;
};

ENUM_NAMES(CrossPromoController::eState, HIDE_WITH_TRAY_BUTTON, HIDE_IMMEDIATE_WITH_TRAY_BUTTON,
           HIDE_WITHOUT_TRAY_BUTTON, HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON, SHOW)
ENUM_NAMES(CrossPromoController::eTelemetryOpenReason, automatic, player, startOpen)
ENUM_NAMES(CrossPromoController::eTelemetryCloseReason, automatic, player)

}
