#pragma once

#include "framework/flow/views/View.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class InputField;
class TextMesh;
}

namespace Kelto::Baking {
class DoughvaleOrder;
class DoughvaleOrdersService;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Doughvale::Progression {
class ProgressionService;
}

namespace Doughvale::DebugMenu {

/// The way into the testers' screen. It takes itself away as soon as it exists, so players never see it.
class DebugMenuButton : public Component {
public:
    static constexpr const char* ACTION = "GO_TO_DEBUG_MENU";

    static void Describe(Fields<DebugMenuButton>& fields);
    static void GoToDebugMenu();

protected:
    void WhenCreated() override;

private:
    void OnTapped() { GoToDebugMenu(); }
};

/// One part of the testers' screen.
class DebugSubMenu : public Component {
public:
    virtual void Initialize() {}
};

/// The testers' screen: the game holds still while it is open.
class DebugMenuView : public View {
public:
    static constexpr const char* DEBUG_RECIPE_V2_PARAMETER = "DEBUG_RECIPE_V2";

    static void Describe(Fields<DebugMenuView>& fields);

    void OnViewLoaded(const FlowParameters& parameters) override;
    void OnViewClosed() override;
    void Exit();

private:
    std::vector<Ref<DebugSubMenu>> m_SubMenus;
    Ref<UIButton> m_ExitButton;
    bool m_WasPaused = false;
};

/// The player's stars and level, with ways to change them and the day.
class DebugProgressionMenu : public DebugSubMenu {
public:
    static constexpr const char* STAR_TEXT = "Stars: {0} of {1}";
    static constexpr const char* LEVEL_TEXT = "Level: {0}";

    static void Describe(Fields<DebugProgressionMenu>& fields);

    void Initialize() override;
    void GainStars(int nbStars);
    void GainLevels();
    void SetToMaxLevel();
    /// Only a whole number in a field made for them counts.
    void SetToDesiredLevel(const Ref<InputField>& input);
    void ResetDailyStars();
    void NextDay();
    void RevealCurrentLevelReward();

protected:
    void WhenCreated() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    void Save();
    void Bind(const Ref<UIButton>& button, Callback<> action);

    Ref<TextMesh> m_StarText;
    Ref<TextMesh> m_LevelText;
    Ref<InputField> m_LevelInput;
    Ref<UIButton> m_GainStarButton;
    Ref<UIButton> m_GainLevelButton;
    Ref<UIButton> m_MaxLevelButton;
    Ref<UIButton> m_SetLevelButton;
    Ref<UIButton> m_ResetDailyButton;
    Ref<UIButton> m_NextDayButton;
    Ref<UIButton> m_RevealButton;
    std::vector<Ref<UIButton>> m_BoundButtons;
    std::shared_ptr<Progression::ProgressionService> m_Service;
};

/// Starts one recipe from the testers' screen.
class DebugV2Recipe : public Component {
public:
    static void Describe(Fields<DebugV2Recipe>& fields);

    void LoadRecipe();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    std::string m_RecipeId;
    Ref<UIButton> m_Button;
};

/// One order's row.
class OrdersDebugOrder : public Component {
public:
    static void Describe(Fields<OrdersDebugOrder>& fields);

    void Initialize(int position, const Kelto::Baking::DoughvaleOrder& order);

private:
    Ref<TextMesh> m_Title;
    Ref<TextMesh> m_Stars;
    std::vector<Ref<SceneObject>> m_Requirements;
};

/// The day's orders, a row each.
class OrdersDebugMenu : public DebugSubMenu {
public:
    static void Describe(Fields<OrdersDebugMenu>& fields);

    void Initialize() override { UpdateInfo(); }
    void UpdateInfo();

protected:
    void WhenCreated() override;
    void WhenEnabled() override { UpdateInfo(); }
    void WhenDestroyed() override { m_Service.reset(); }

private:
    std::vector<Ref<OrdersDebugOrder>> m_Orders;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_Service;
};

/// Throws the day's orders away and makes new ones.
class OrdersDebugGenerateNewOrder : public Component {
public:
    static void Describe(Fields<OrdersDebugGenerateNewOrder>& fields);

    void GenerateOrders();

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Ref<OrdersDebugMenu> m_Menu;
    Ref<UIButton> m_Button;
    std::shared_ptr<Kelto::Baking::DoughvaleOrdersService> m_Service;
};

}
