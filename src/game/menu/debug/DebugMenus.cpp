/*
 * Runs the development screens that change progression and orders by hand. DebugMenuView pauses
 * the game while it is open and initializes its sub-menus; the progression menu ties buttons to
 * calls on the progression service, and the order tools rebuild the order list and show it row by
 * row. The menus take their service once, when created, so it must be registered by then; without
 * it the star, level and day buttons do nothing. Leaving the screen or picking a recipe goes
 * through a flow action rather than a direct call.
 */
#include "game/menu/debug/DebugMenus.h"

#include "engine/text/TextMesh.h"
#include "engine/ui/InputField.h"
#include "framework/flow/FlowManager.h"
#include "framework/foundation/BuildInfo.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/presentation/touch/TouchManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/progression/ProgressionConfigs.h"
#include "game/menu/progression/ProgressionService.h"

#include <charconv>

namespace Doughvale::DebugMenu {

using Kelto::Baking::DoughvaleOrder;
using Kelto::Baking::DoughvaleOrdersService;
using Kelto::Baking::IBakingOrdersService;

REGISTER_TYPE(DebugMenuButton, Component);
REGISTER_TYPE(DebugSubMenu, Component);
REGISTER_TYPE(DebugMenuView, View);
REGISTER_TYPE(DebugProgressionMenu, DebugSubMenu);
REGISTER_TYPE(DebugV2Recipe, Component);
REGISTER_TYPE(OrdersDebugOrder, Component);
REGISTER_TYPE(OrdersDebugMenu, DebugSubMenu);
REGISTER_TYPE(OrdersDebugGenerateNewOrder, Component);

namespace {

void Trigger(const std::string& action, const FlowParameters& parameters = {}) {
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->TriggerAction(action, parameters);
}

// Null when no orders service is registered, or when the registered one is another implementation;
// callers must check.
std::shared_ptr<DoughvaleOrdersService> FindDebugOrders() {
    return std::dynamic_pointer_cast<DoughvaleOrdersService>(CoreServices::Get<IBakingOrdersService>());
}

}

void DebugMenuButton::Describe(Fields<DebugMenuButton>& fields) {
    fields.Method("GoToDebugMenu", &DebugMenuButton::OnTapped);
}

void DebugMenuButton::WhenCreated() { GetObject().Destroy(); }

void DebugMenuButton::GoToDebugMenu() {
    // Players never reach it.
    if (!Kelto::BuildInfo::IsDevelopmentBuild()) return;
    // Touches in progress end here, before the flow leaves the screen they began on.
    if (!TouchManager::IsInstanceNull()) TouchManager::Instance()->CancelAllTouches();
    Trigger(ACTION);
}

void DebugMenuView::Describe(Fields<DebugMenuView>& fields) {
    fields.Optional("subMenus", &DebugMenuView::m_SubMenus);
    fields.Optional("exitButton", &DebugMenuView::m_ExitButton);
}

void DebugMenuView::OnViewLoaded(const FlowParameters& parameters) {
    View::OnViewLoaded(parameters);
    const Ref<PauseManager> pause = PauseManager::Instance();
    // Read before pausing, since afterwards IsPaused could no longer tell whether the game was
    // already paused on entry.
    m_WasPaused = pause->IsPaused();
    pause->Pause();
    for (const Ref<DebugSubMenu>& menu : m_SubMenus)
        if (menu) menu->Initialize();
    if (m_ExitButton) {
        // Removed first, so that loading this view again does not make one tap fire Exit twice.
        m_ExitButton->ButtonFiredResponse.Remove(this, &DebugMenuView::Exit);
        m_ExitButton->ButtonFiredResponse.Add(this, &DebugMenuView::Exit);
    }
}

void DebugMenuView::OnViewClosed() {
    View::OnViewClosed();
    // Undoes only this view's own pause: a game that was already paused on entry stays paused.
    if (!m_WasPaused) PauseManager::Instance()->Resume();
}

void DebugMenuView::Exit() { Trigger("GO_TO_MAIN_MENU"); }

void DebugProgressionMenu::Describe(Fields<DebugProgressionMenu>& fields) {
    fields.Optional("starText", &DebugProgressionMenu::m_StarText);
    fields.Optional("levelText", &DebugProgressionMenu::m_LevelText);
    fields.Optional("levelInput", &DebugProgressionMenu::m_LevelInput);
    fields.Optional("gainStarButton", &DebugProgressionMenu::m_GainStarButton);
    fields.Optional("gainLevelButton", &DebugProgressionMenu::m_GainLevelButton);
    fields.Optional("maxLevelButton", &DebugProgressionMenu::m_MaxLevelButton);
    fields.Optional("setLevelButton", &DebugProgressionMenu::m_SetLevelButton);
    fields.Optional("resetDailyButton", &DebugProgressionMenu::m_ResetDailyButton);
    fields.Optional("nextDayButton", &DebugProgressionMenu::m_NextDayButton);
    fields.Optional("revealButton", &DebugProgressionMenu::m_RevealButton);
}

void DebugProgressionMenu::WhenCreated() { m_Service = DoughvaleServices::Get<Progression::ProgressionService>(); }

// A bound button is also remembered, which is what tells Initialize that the work is done. A
// button missing from the scene is skipped.
void DebugProgressionMenu::Bind(const Ref<UIButton>& button, Callback<> action) {
    if (!button) return;
    button->ButtonFiredResponse.Add(std::move(action));
    m_BoundButtons.push_back(button);
}

void DebugProgressionMenu::Initialize() {
    // DebugMenuView calls this whenever it loads, and Bind only adds responses. Without this check
    // a second load would make one tap on the star button gain two stars.
    if (!m_BoundButtons.empty()) return;
    Bind(m_GainStarButton, {this, [this] { GainStars(1); }});
    Bind(m_GainLevelButton, {this, &DebugProgressionMenu::GainLevels});
    Bind(m_MaxLevelButton, {this, &DebugProgressionMenu::SetToMaxLevel});
    Bind(m_SetLevelButton, {this, [this] { SetToDesiredLevel(m_LevelInput); }});
    Bind(m_ResetDailyButton, {this, &DebugProgressionMenu::ResetDailyStars});
    Bind(m_NextDayButton, {this, &DebugProgressionMenu::NextDay});
    Bind(m_RevealButton, {this, &DebugProgressionMenu::RevealCurrentLevelReward});
}

void DebugProgressionMenu::WhenDestroyed() {
    // The buttons die with the screen; their responses are owned by this menu and lapse with it.
    m_BoundButtons.clear();
    m_Service.reset();
}

// Reads the counts anew each frame, so the buttons' actions need not refresh the labels.
void DebugProgressionMenu::EachFrame() {
    if (!m_Service) return;
    if (m_StarText)
        m_StarText->SetText(
            fmt::format(STAR_TEXT, m_Service->GetCurrentStarCount(), m_Service->GetCurrentLevelStars()));
    if (m_LevelText) m_LevelText->SetText(fmt::format(LEVEL_TEXT, m_Service->GetCurrentLevel()));
}

// Uses m_Service unchecked, so callers must have checked it. The unlocked rewards are updated
// after the progress has been saved.
void DebugProgressionMenu::Save() {
    m_Service->SaveProgress();
    m_Service->UpdateUnlockedRewards();
}

void DebugProgressionMenu::GainStars(int nbStars) {
    if (!m_Service) return;
    m_Service->GainStars(nbStars);
    Save();
}

void DebugProgressionMenu::GainLevels() {
    if (!m_Service) return;
    m_Service->GainLevels();
    Save();
}

void DebugProgressionMenu::SetToMaxLevel() {
    if (!m_Service) return;
    m_Service->GainMaxLevel();
    Save();
}

void DebugProgressionMenu::SetToDesiredLevel(const Ref<InputField>& input) {
    if (!m_Service || !input || input->GetContentType() != eContentType::INTEGER_NUMBER) return;
    const std::string& text = input->GetText();
    int level = 0;
    // from_chars accepts no leading space or plus sign and stops at the first character that is
    // not a digit. So 12 is accepted, 12a is refused because end falls short of the text's end,
    // and 99999999999 is refused as out of range for an int. A negative number passes and goes to
    // SetToLevel as it is.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), level);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return;
    m_Service->SetToLevel(level);
    Save();
}

void DebugProgressionMenu::ResetDailyStars() {
    if (m_Service) m_Service->ResetDailyStars();
}

void DebugProgressionMenu::NextDay() {
    if (m_Service) m_Service->ForceNextDay();
}

void DebugProgressionMenu::RevealCurrentLevelReward() {
    // Set before the action is triggered, so the flag is already up when the main menu opens.
    MainMenu::MainMenuPayoffState_Debug::ForcePayoff = true;
    Trigger("GO_TO_MAIN_MENU");
}

void DebugV2Recipe::Describe(Fields<DebugV2Recipe>& fields) {
    fields.Optional("recipeId", &DebugV2Recipe::m_RecipeId);
    fields.Optional("button", &DebugV2Recipe::m_Button);
}

void DebugV2Recipe::WhenCreated() {
    if (m_Button) m_Button->ButtonFiredResponse.Add(this, &DebugV2Recipe::LoadRecipe);
}

// The button may outlive this component, so the response has to be taken off it here.
void DebugV2Recipe::WhenDestroyed() {
    if (m_Button) m_Button->ButtonFiredResponse.Remove(this, &DebugV2Recipe::LoadRecipe);
}

// Starts no recipe itself: it triggers CLOSE and sends the recipe's id along as a flow parameter
// for the receiver to act on.
void DebugV2Recipe::LoadRecipe() {
    FlowParameters parameters;
    parameters[DebugMenuView::DEBUG_RECIPE_V2_PARAMETER] = m_RecipeId;
    Trigger("CLOSE", parameters);
}

void OrdersDebugOrder::Describe(Fields<OrdersDebugOrder>& fields) {
    fields.Optional("title", &OrdersDebugOrder::m_Title);
    fields.Optional("stars", &OrdersDebugOrder::m_Stars);
    fields.Optional("requirements", &OrdersDebugOrder::m_Requirements);
}

// The position counts from zero, as UpdateInfo passes the row index: the first order's title
// begins with Order - 0.
void OrdersDebugOrder::Initialize(int position, const DoughvaleOrder& order) {
    if (m_Title) m_Title->SetText(fmt::format("Order - {}\n{}", position, order.GetRecipe()));
    if (m_Stars)
        m_Stars->SetText(fmt::format("Tier {} - Stars {}\n Completed: {}", order.GetTierNumber(), order.GetStars(),
                                     order.IsCompleted() ? "True" : "False"));
    for (const Ref<SceneObject>& requirement : m_Requirements)
        if (requirement) requirement->SetActive(false);
}

void OrdersDebugMenu::Describe(Fields<OrdersDebugMenu>& fields) {
    fields.Optional("orders", &OrdersDebugMenu::m_Orders);
}

void OrdersDebugMenu::WhenCreated() { m_Service = FindDebugOrders(); }

// Row and order share an index. With four rows and two orders, rows 0 and 1 are filled and shown
// while rows 2 and 3 are hidden. An order of another type hides its row as well, and without a
// service every row is hidden.
void OrdersDebugMenu::UpdateInfo() {
    const auto orders = m_Service ? m_Service->GetOrders() : DoughvaleOrdersService::OrderList{};
    for (size_t row = 0; row < m_Orders.size(); ++row) {
        if (!m_Orders[row]) continue;
        const auto order = row < orders.size() ? std::dynamic_pointer_cast<DoughvaleOrder>(orders[row]) : nullptr;
        if (order) m_Orders[row]->Initialize(static_cast<int>(row), *order);
        m_Orders[row]->GetObject().SetActive(static_cast<bool>(order));
    }
}

void OrdersDebugGenerateNewOrder::Describe(Fields<OrdersDebugGenerateNewOrder>& fields) {
    fields.Optional("menu", &OrdersDebugGenerateNewOrder::m_Menu);
    fields.Optional("button", &OrdersDebugGenerateNewOrder::m_Button);
}

void OrdersDebugGenerateNewOrder::WhenCreated() {
    m_Service = FindDebugOrders();
    if (m_Button) m_Button->ButtonFiredResponse.Add(this, &OrdersDebugGenerateNewOrder::GenerateOrders);
}

void OrdersDebugGenerateNewOrder::WhenDestroyed() {
    if (m_Button) m_Button->ButtonFiredResponse.Remove(this, &OrdersDebugGenerateNewOrder::GenerateOrders);
    m_Service.reset();
}

void OrdersDebugGenerateNewOrder::GenerateOrders() {
    if (m_Service) {
        m_Service->ClearAvailableOrders();
        m_Service->GenerateOrders(-1);
    }
    // The menu does not listen for changes to the orders here, so it has to be told to read them
    // again.
    if (m_Menu) m_Menu->UpdateInfo();
}

}
