#pragma once

#include "engine/tween/Tween.h"
#include "framework/crosspromo/hub/button/KeltoNetworkHubButtonService.h"
#include "framework/flow/views/View.h"
#include "framework/foundation/patterns/Context.h"
#include "framework/gates/agegates/AgeGateChallengeType.h"
#include "game/menu/telemetry/GameTelemetry.h"

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Baking {
class DoughvaleOrdersService;
class DoughvaleOrder;
}

namespace Doughvale::Progression {
class ProgressionService;
class Reward;
}

namespace Doughvale::MainMenu {

using HubButtonStatus = Kelto::KeltoNetwork::Hub::Button::KeltoNetworkHubButtonService::KeltoNetworkHubButtonStatus;

class BackgroundCharacters;
class MainMenuDessert;
class MainMenuScroller;
class MainMenuView;

/// The states of the menu, named by their own text.
struct eMainMenuStateID {
    static constexpr const char* PAYOFF = "PAYOFF";
    static constexpr const char* MARKETING = "MARKETING";
    static constexpr const char* IDLE = "IDLE";
};

/// What the menu does after each arrival: a marketing moment, the settlement of the order just played, then rest.
class MainMenuContext : public Context {
public:
    static void Describe(Fields<MainMenuContext>& fields);

    void Initialize();
    void TouchBlockerSetActive(bool isActive);

    Ref<MainMenuView> GetMainMenuView() const { return m_MainMenuView; }
    const std::vector<Ref<MainMenuDessert>>& GetDesserts() const { return m_Desserts; }

private:
    Ref<MainMenuView> m_MainMenuView;
    Ref<SceneObject> m_TouchBlocker;
    std::vector<Ref<MainMenuDessert>> m_Desserts;
};

/// One state of the menu, which names the state that follows it in the scene.
class MainMenuState : public State {
public:
    static void Describe(Fields<MainMenuState>& fields);

    Ref<MainMenuContext> GetMainMenuContext() const { return m_MainMenuContext; }
    Ref<MainMenuView> GetMainMenuView() const { return m_MainMenuView; }

    void AssignContext(Ref<Context> context) override;
    std::string GetNextStateId() override;
    virtual void Initialize() {}

protected:
    std::string m_ID;
    Ref<MainMenuState> m_NextState;
    Ref<MainMenuContext> m_MainMenuContext;
    Ref<MainMenuView> m_MainMenuView;
};

/// The moment for a store rating or an advertisement, by where the child comes from. With no advertisement under way
/// it is over at once.
class MainMenuMarketingState : public MainMenuState {
public:
    static constexpr const char* FinalStepView = "STEP_FINAL";
    static constexpr const char* StepViewConstant = "STEP_";
    static constexpr const char* Updates = "UPDATES";

    /// Prepares the advertisement that the arrival calls for.
    void AssignContext(Ref<Context> context) override;
    void OnBegin() override;
    void OnEnd() override;

private:
    void EndState() { SetDone(true); }
};

/// What every payoff of the menu shares: the orders and the progression, and the way an order is put away.
class MainMenuPayoffBaseState : public MainMenuState {
public:
    void AssignContext(Ref<Context> context) override;
    void OnEnd() override;

    virtual int GetNextLevel() const;
    virtual void TryStartPayoffs() = 0;
    /// What the next level gives.
    virtual std::vector<Progression::Reward> GetRewardsForLevel() const = 0;
    /// What the levels gained since the menu was made gave.
    virtual std::vector<Progression::Reward> GetRewardsForLevelRange() const = 0;
    virtual void OnFTUXStarsAwarded() {}
    virtual bool HasLevelledUp() const { return true; }
    virtual bool HasEnoughStarsToLevelUp() const { return true; }
    virtual bool IsOrderCompleted() const { return true; }
    virtual void UpdateAvailableOrders() {}
    /// Shows the settings again, then goes on with the payoffs.
    virtual void ClearOrder();

protected:
    void WhenDestroyed() override;
    std::vector<Progression::Reward> GetRewardsOfLevel(int level) const;

    std::shared_ptr<DoughvaleOrdersService> m_OrdersService;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
    Tween m_PayoffSequence;
};

/// Settles the order that the recipe just played was for: completed, saved, and stars turned into levels.
class MainMenuPayoffState : public MainMenuPayoffBaseState {
public:
    static constexpr const char* MENU_MUSIC = "DVQS_MM_Music_LOOP";

    void AssignContext(Ref<Context> context) override;
    void OnBegin() override;
    void OnEnd() override;

    /// Whether an order comes back with its payoff to play.
    bool WillPlayPayoff() const;
    bool HasLevelledUp() const override;
    bool HasEnoughStarsToLevelUp() const override { return false; }
    bool IsOrderCompleted() const override { return WillPlayPayoff(); }
    std::vector<Progression::Reward> GetRewardsForLevel() const override;
    std::vector<Progression::Reward> GetRewardsForLevelRange() const override;
    void TryStartPayoffs() override;
    void ClearOrder() override;
    /// The served customer leaves the strip, and whoever waits takes the place.
    void UpdateAvailableOrders() override;
    /// Saves the orders and the progression.
    void SaveProgress();

protected:
    void WhenDestroyed() override;

private:
    std::shared_ptr<DoughvaleOrder> m_LastActiveOrder;
    int m_PayoffStartLevel = 1;
};

/// The payoff of a scene made to try things out: it settles nothing and is over at once.
class MainMenuPayoffState_Debug : public MainMenuPayoffBaseState {
public:
    /// Set by the debug menu.
    static inline bool ForcePayoff = false;

    void OnBegin() override;
    int GetNextLevel() const override;
    void TryStartPayoffs() override;
    std::vector<Progression::Reward> GetRewardsForLevel() const override;
    std::vector<Progression::Reward> GetRewardsForLevelRange() const override;
};

/// The menu at rest: after a launch the welcome video when one is due, then the sound back on.
class MainMenuIdleState : public MainMenuState {
public:
    static constexpr const char* HubButtonLocation = "MainMenu";
    /// How long the child sees the counter before the new desserts' card comes over it.
    static constexpr float NEW_DESSERTS_DELAY = 1;

    void OnBegin() override;
    void OnEnd() override;
    void UpdateState() override;

protected:
    void WhenDestroyed() override;

private:
    void OnIdleStarted();
    void RequestHubButton();
    void OnHubButtonStatusChanged(HubButtonStatus status);
    void StopWaitingForVideo();

    bool m_IsWaitingForVideo = false;
    /// A launch arrival offers the new desserts' card, once an installation, when its videos are over and the
    /// counter has been seen.
    bool m_OffersNewDesserts = false;
    bool m_IsCardDue = false;
    float m_CounterSeenSeconds = 0;
};

/// The game's home: the strip of desserts with their customers, the recipe book and the grown-ups' settings.
class MainMenuView : public View {
public:
    static constexpr const char* MORE_APPS_LOCATION = "MainMenu";
    static constexpr const char* GO_TO_RECIPE_BOOK_KEY = "GO_TO_RECIPE_BOOK";
    static constexpr const char* MENU_MUSIC = "DVQS_MM_Music_LOOP";
    static constexpr const char* DEBUG_RECIPE_PARAMETER = "DEBUG_RECIPE_V2";
    static constexpr const char* NEW_DESSERTS_POPUP_VIEW = "NEW_DESSERTS_POPUP";
    static constexpr float RATIO_16_9 = 16.0f / 9.0f;

    static void Describe(Fields<MainMenuView>& fields);

    /// After a launch, as opposed to a recipe or a popup.
    static bool IsFromLaunch();

    void OnViewLoaded(const FlowParameters& parameters) override;
    void StartOpeningSequence() override;
    void OnViewOpened() override;
    void OnFocusLost() override;
    void GainFocus(const FlowParameters& parameters) override;
    void OnFocusGain() override;
    void CloseView(const FlowParameters& parameters) override;

    ExitMainMenuTelemetry& GetMainMenuTelemetry() { return m_MainMenuTelemetry; }
    StartCakeTelemetryEvent& GetStartCakeTelemetryEvent() { return m_StartCakeTelemetryEvent; }

    static constexpr const char* GO_TO_SETTINGS_MENU_KEY = "GO_TO_SETTINGS_MENU";

    /// The parental gate's answer for the settings button: only a grown-up gets through.
    void GoToSettings(AgeGates::AgeGateChallengeResult result);
    void GoToRecipeBook();
    void ActivateDebugButton();
    enum class eSide { Left, Right };
    /// Moves the anchor on that side out of the hub button's way, or back.
    void SlideSettingsButton(HubButtonStatus status, eSide side);
    /// Asks for the hub button, unless it shows already.
    void TryEnableKnButton();
    /// Reveals the screen from the point and in the colour that the parameters give, the middle and black if not.
    void ShowScreenPomette(Callback<> onDone);

    Ref<MainMenuScroller> GetScroller() const { return m_Scroller; }
    Ref<UIButton> GetSettingsButton() const { return m_SettingsButton; }
    Ref<SceneObject> GetSettingsHideAnchor() const { return m_SettingsHideAnchor; }
    Ref<MainMenuContext> GetMainMenuContext() const { return m_MainMenuContext; }
    const std::shared_ptr<DoughvaleOrdersService>& GetOrdersService() const { return m_OrdersService; }
    bool CanLoadHubButton() const { return m_CanLoadHubButton; }
    bool IsInPayoff() const;

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void WhenDestroyed() override;
    void WhenAppFocused(bool isFocused) override;
    void EachFrame() override;

private:
    void OnSettingsFired();
    /// Runs `next` at once when the screen is already to be seen or a payoff will show it, else once it is.
    void RevealThen(void (MainMenuView::*next)());
    void RunOpeningSequence();
    void RunFocusGain();

    Ref<UIButton> m_RecipeBookButton;
    Ref<MainMenuScroller> m_Scroller;
    Ref<MainMenuContext> m_MainMenuContext;
    Ref<SceneObject> m_SettingsRepositionAnchor;
    Ref<SceneObject> m_GiftRepositionAnchor;
    Ref<UIButton> m_SettingsButton;
    Ref<SceneObject> m_SettingsHideAnchor;
    Ref<SceneObject> m_DebugCanvas;
    Ref<BackgroundCharacters> m_BackgroundCharacters;
    std::shared_ptr<DoughvaleOrdersService> m_OrdersService;
    ExitMainMenuTelemetry m_MainMenuTelemetry;
    StartCakeTelemetryEvent m_StartCakeTelemetryEvent;
    std::string m_RecipeToLoad;
    bool m_CanLoadHubButton = true;
};

}
