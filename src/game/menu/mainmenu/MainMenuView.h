#pragma once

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

/// Settles the order that the recipe just played was for: completed, saved, and stars turned into levels.
class MainMenuPayoffState : public MainMenuState {
public:
    static constexpr const char* MENU_MUSIC = "DVQS_MM_Music_LOOP";

    void AssignContext(Ref<Context> context) override;
    void OnBegin() override;
    void OnEnd() override;

    /// Whether an order comes back with its payoff to play.
    bool WillPlayPayoff() const;
    bool HasLevelledUp() const;
    bool HasEnoughStarsToLevelUp() const { return false; }
    bool IsOrderCompleted() const { return WillPlayPayoff(); }
    int GetNextLevel() const;
    /// What the next level gives.
    std::vector<Progression::Reward> GetRewardsForLevel() const;
    /// What the levels gained since the menu was made gave.
    std::vector<Progression::Reward> GetRewardsForLevelRange() const;
    /// Saves the orders and the progression.
    void SaveProgress();

protected:
    void WhenDestroyed() override;

private:
    void TryStartPayoffs();
    void ClearOrder();

    std::shared_ptr<DoughvaleOrdersService> m_OrdersService;
    std::shared_ptr<Progression::ProgressionService> m_ProgressionService;
    std::shared_ptr<DoughvaleOrder> m_LastActiveOrder;
    int m_PayoffStartLevel = 1;
};

/// The menu at rest: after a launch the welcome video when one is due, then the sound back on.
class MainMenuIdleState : public MainMenuState {
public:
    static constexpr const char* HubButtonLocation = "MainMenu";

    void OnBegin() override;
    void OnEnd() override;

private:
    void OnIdleStarted();
    void StopWaitingForVideo();

    bool m_IsWaitingForVideo = false;
};

/// The game's home: the strip of desserts with their customers, the recipe book and the grown-ups' settings.
class MainMenuView : public View {
public:
    static constexpr const char* MORE_APPS_LOCATION = "MainMenu";
    static constexpr const char* GO_TO_RECIPE_BOOK_KEY = "GO_TO_RECIPE_BOOK";
    static constexpr const char* MENU_MUSIC = "DVQS_MM_Music_LOOP";
    static constexpr const char* DEBUG_RECIPE_PARAMETER = "DEBUG_RECIPE_V2";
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
    void RunOpeningSequence();

    Ref<UIButton> m_RecipeBookButton;
    Ref<MainMenuScroller> m_Scroller;
    Ref<MainMenuContext> m_MainMenuContext;
    Ref<SceneObject> m_SettingsRepositionAnchor;
    Ref<SceneObject> m_GiftRepositionAnchor;
    Ref<UIButton> m_SettingsButton;
    Ref<SceneObject> m_SettingsHideAnchor;
    Ref<SceneObject> m_DebugCanvas;
    std::shared_ptr<DoughvaleOrdersService> m_OrdersService;
    ExitMainMenuTelemetry m_MainMenuTelemetry;
    StartCakeTelemetryEvent m_StartCakeTelemetryEvent;
    std::string m_RecipeToLoad;
    bool m_CanLoadHubButton = true;
};

}
