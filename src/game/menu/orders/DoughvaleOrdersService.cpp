/*
 * Makes, restores, hands out and saves the day's dessert orders, along with a separate event
 * order. m_Orders holds the whole day in save order, and m_AvailableOrders holds those of them
 * that customers are waiting for now; both share the same order objects. Generation draws orders
 * until the daily count or the star allowance is used up, then announces the change and rewrites
 * the records. Initialize must come first, because nearly all the work here asks the progression
 * service for limits, tiers and friends. A daily reset empties both lists and the counters but
 * leaves the event order alone.
 */
#include "game/menu/orders/DoughvaleOrdersService.h"

#include "engine/core/Random.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/collections/DictionaryExtensions.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"

#include <algorithm>

namespace Kelto::Baking {

using Doughvale::Progression::ProgressionService;
using Doughvale::Progression::Tier;

REGISTER_TYPE(OrdersConfig, DynamicConfiguration);

namespace {

constexpr const char* RECIPES_FOLDER = "XML/Recipes/";

// Gives null for a null order or another kind of order, so callers test the result before they use
// it.
std::shared_ptr<DoughvaleOrder> AsDoughvaleOrder(const std::shared_ptr<IBakingOrder>& order) {
    return std::dynamic_pointer_cast<DoughvaleOrder>(order);
}

// Compares the pointers, not the desserts, so two orders for the same dessert count as different
// ones.
bool Holds(const DoughvaleOrdersService::OrderList& orders, const std::shared_ptr<IBakingOrder>& order) {
    return std::ranges::find(orders, order) != orders.end();
}

}

// An empty name here means no event order, since GenerateEventOrder returns at once on it.
void OrdersConfig::LoadFromJsonFile(const JsonFile& jsonFile) {
    m_EventDessert = GetValue<std::string>(jsonFile.GetValues(), "EventDessert");
}

// The service is still null if Initialize never ran or threw, and then there is nothing to
// unsubscribe from.
DoughvaleOrdersService::~DoughvaleOrdersService() {
    if (m_ProgressionService)
        m_ProgressionService->DailyResetAction.Remove(this, &DoughvaleOrdersService::OnDailyReset);
}

// The progression service is fetched before anything else because registering and loading both
// loop up to its daily maximum, and loading also looks up its tiers.
void DoughvaleOrdersService::Initialize() {
    m_ProgressionService = Doughvale::DoughvaleServices::Get<ProgressionService>();
    if (!m_ProgressionService) throw InvalidOperationError("The orders need the progression service");
    m_ProgressionService->DailyResetAction.Add(this, &DoughvaleOrdersService::OnDailyReset);

    m_OrdersConfig = DynamicConfiguration::Create<OrdersConfig>();
    m_OrdersConfig->Updated.Add(this, &DoughvaleOrdersService::OnConfigurationUpdated);
    m_OrdersConfig->Load();

    RegisterSaveKeys();
    LoadOrders();
}

void DoughvaleOrdersService::OnConfigurationUpdated(DynamicConfiguration& /*configuration*/) {}

// Registers a key for each field of each possible slot, used or not. With a maximum of 3 daily
// orders that is 3 x 12 daily keys, 12 for the single event slot and 3 for the counters and the
// event flag, 51 in all.
void DoughvaleOrdersService::RegisterSaveKeys() {
    const auto saves = SaveManager::Instance();
    const int maximum = m_ProgressionService->GetMaximumDailyOrders();
    for (int index = 0; index < maximum; ++index)
        for (const std::string& field : DoughvaleOrder::GetRecordFields())
            saves->AddCloudKey(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, index, field), false);
    saves->AddCloudKey(ORDERS_GENERATED_SAVE_KEY, false);
    saves->AddCloudKey(STARS_GENERATED_SAVE_KEY, false);
    for (const std::string& field : DoughvaleOrder::GetRecordFields())
        saves->AddCloudKey(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_EVENT_FORMAT, 0, field), false);
    saves->AddCloudKey(IS_EVENT_ORDER_GENERATED_SAVE_KEY, false);
}

void DoughvaleOrdersService::LoadOrders() {
    const auto saves = SaveManager::Instance();
    m_OrdersGenerated = saves->Load(ORDERS_GENERATED_SAVE_KEY, 0);
    m_StarsGenerated = saves->Load(STARS_GENERATED_SAVE_KEY, 0);
    const auto key = [](int index, const char* field) {
        return DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, index, field);
    };
    for (int index = 0; index < m_ProgressionService->GetMaximumDailyOrders(); ++index) {
        std::string dessert = saves->Load(key(index, DoughvaleOrder::DESSERT_SAVE_KEY), "");
        // SaveOrders fills the slots from 0 without gaps, so the first slot without a dessert ends
        // the list.
        if (dessert.empty()) break;
        const int tier = saves->Load(key(index, DoughvaleOrder::TIER_SAVE_KEY), 0);
        auto order =
            std::make_shared<DoughvaleOrder>(m_ProgressionService->GetTier(tier), tier, std::move(dessert),
                                             saves->Load(key(index, DoughvaleOrder::FRIEND_SAVE_KEY), ""), index);
        // The position in m_Orders matches the slot that was read, which is also the slot
        // SaveOrders will write it back to.
        m_Orders.push_back(order);
        // An order that is not available, or was saved during its payoff, still counts towards the
        // day's maximum but is not offered.
        if (saves->Load(key(index, DoughvaleOrder::ORDER_AVAILABLE_SAVE_KEY), false) &&
            !saves->Load(key(index, DoughvaleOrder::IN_PAYOFF_SAVE_KEY), false))
            m_AvailableOrders.push_back(order);
    }
}

// Entering free play drops the active order at once; FindActiveOrder then returns null for as long
// as the mode lasts.
void DoughvaleOrdersService::SetIsFreePlay(bool isFreePlay) {
    m_IsFreePlay = isFreePlay;
    if (isFreePlay) m_ActiveOrder = nullptr;
}

void DoughvaleOrdersService::GenerateOrders(int level) {
    // Any level below 1, such as the -1 passed by the callers in this class, stands for the
    // current level.
    if (level < 1) level = m_ProgressionService->GetCurrentLevel();
    const bool eventGenerated = SaveManager::Instance()->Load(IS_EVENT_ORDER_GENERATED_SAVE_KEY, false);
    // The saved flag decides between making the event order and restoring it, so a second one is
    // not made while the flag is set. Either happens before the regular orders, which lets the
    // event order take its friend first.
    if (m_IsGeneratingEventOrder && !eventGenerated) {
        if (m_OrdersConfig) GenerateEventOrder(m_OrdersConfig->GetEventDessert());
    } else if (eventGenerated) {
        LoadEventOrders();
    }
    GenerateRegularOrders(level);
}

void DoughvaleOrdersService::GenerateRegularOrders(int level) {
    const int maximum = m_ProgressionService->GetMaximumDailyOrders();
    // A full day ends here, before anything is announced or saved, so callers that changed the
    // lists have to announce that themselves.
    if (static_cast<int>(m_Orders.size()) >= maximum) return;

    SetupAvailableRecipes(level);
    int cap = m_ProgressionService->GetMaximumTier();
    const int allowance = m_ProgressionService->GetVIPDailyStars();
    // Searches downwards for the highest configured tier whose stars do not exceed those of the
    // current level, and makes it the top tier for the draw.
    for (int tier = cap; tier >= 2; --tier) {
        const std::shared_ptr<Tier> candidate = m_ProgressionService->GetTier(tier);
        if (candidate && candidate->GetStars() <= m_ProgressionService->GetCurrentLevelStars()) {
            cap = tier;
            break;
        }
    }
    // GenerateOrder returns false when desserts or stars run out, and another try would fail in
    // the same way, so the loop stops early.
    for (int toMake = maximum - static_cast<int>(m_Orders.size()); toMake > 0; --toMake)
        if (!GenerateOrder(FREE_MINIMUM_TIER, cap, allowance, m_AvailableRecipes)) break;

    AvailableOrdersUpdateAction();
    // Old records are cleared before the new ones are written, so that no slot beyond the current
    // list keeps an order that LoadOrders would pick up.
    RemoveRegularRecords();
    SaveOrders();
}

// Draws one order so that the day's stars can still come out at the allowance with the orders that
// remain. On success it moves both counters, puts the order in both lists and takes the dessert
// out of the caller's list; on failure it changes nothing.
bool DoughvaleOrdersService::GenerateOrder(int minimumTier, int maximumTier, int starsToGenerate,
                                           std::vector<std::string>& availableRecipes) {
    const int maximum = m_ProgressionService->GetMaximumDailyOrders();
    if (availableRecipes.empty() || static_cast<int>(m_Orders.size()) >= maximum || m_StarsGenerated >= starsToGenerate)
        return false;
    // Every tier that the choice may land on must be configured, or the order would be worth nothing.
    for (int tier = std::min(minimumTier, maximumTier); tier <= maximumTier; ++tier) {
        if (!m_ProgressionService->GetTier(tier)) {
            Log::Error("No order is made: the tiers run from {0} to {1}, and tier {2} is not configured.", minimumTier,
                       maximumTier, tier);
            return false;
        }
    }
    if (minimumTier > maximumTier) {
        Log::Error("No order is made: the lowest tier {0} is above the highest {1}.", minimumTier, maximumTier);
        return false;
    }

    const auto stars = [this](int tier) { return m_ProgressionService->GetTier(tier)->GetStars(); };
    const int ordersLeft = maximum - m_OrdersGenerated;
    const int starsLeft = starsToGenerate - m_StarsGenerated;
    // The floor is what this order must bring if all later ones are of the top tier. With tiers
    // worth 1, 2 and 3 stars, 2 orders left and 5 stars to go, it is 5 - 3 = 2.
    const int floor = std::max(1, starsLeft - stars(maximumTier) * (ordersLeft - 1));
    // While more orders follow, one star is held back for them: in the same case the target is 4.
    // The last order aims at everything that is left.
    const int target = ordersLeft > 1 ? starsLeft - 1 : starsLeft;
    int low = minimumTier;
    int high = minimumTier;
    // Narrows the draw to a span of tiers. In the example low becomes tier 2, whose stars equal
    // the floor, and high runs on to tier 3, as no tier reaches 4. If no tier is worth exactly the
    // floor, low stays at the minimum.
    for (int tier = minimumTier; tier <= maximumTier; ++tier) {
        high = tier;
        if (stars(tier) == floor) low = tier;
        if (stars(tier) >= target) break;
    }

    const size_t dessertIndex = Random::Index(availableRecipes.size());
    std::string dessert = availableRecipes[dessertIndex];
    const int drawn = low < high ? Random::Range(low, high) : low;
    // The last order is not left to chance: it takes the first tier that covers the remaining
    // stars, or the top tier if none does.
    const int tierNumber = ordersLeft <= 1 ? high : drawn;
    m_StarsGenerated += stars(tierNumber);

    auto order = std::make_shared<DoughvaleOrder>(m_ProgressionService->GetTier(tierNumber), dessert);
    m_Orders.push_back(order);
    m_AvailableOrders.push_back(order);
    // Takes the friend out of the draw, so that the next order goes to somebody else.
    m_ProgressionService->RemoveAvailableFriend(order->GetOrderer());

    // Removing the dessert keeps one round of generation from ordering it twice.
    availableRecipes.erase(availableRecipes.begin() + static_cast<std::ptrdiff_t>(dessertIndex));
    ++m_OrdersGenerated;
    return true;
}

void DoughvaleOrdersService::SetupRecipeSteps() {
    for (const std::string& name : m_ProgressionService->GetRecipes()) {
        // Each recipe is read only once; later calls pick up just the names that are not in the
        // map yet.
        if (m_RecipeSteps.contains(name)) continue;
        // A dessert whose recipe has not been written yet is on the menu as coming soon, and takes no orders.
        if (!Resources::Exists(RECIPES_FOLDER + name)) continue;
        const Recipe recipe(name, RECIPES_FOLDER + name);
        std::vector<std::string> types;
        for (const auto& step : recipe.GetRecipeSteps())
            if (!step->GetSpecialOrderType().empty()) types.push_back(step->GetSpecialOrderType());
        // The entry is added even when no step has a special order type, because
        // SetupAvailableRecipes takes its desserts from the keys of this map.
        m_RecipeSteps.insert_or_assign(name, std::move(types));
    }
}

// Rebuilds the list of desserts that may be ordered at this level, since GenerateOrder uses it up
// as it draws.
void DoughvaleOrdersService::SetupAvailableRecipes(int level) {
    SetupRecipeSteps();
    m_AvailableRecipes.clear();
    for (const auto& [recipe, types] : m_RecipeSteps) {
        if (!m_ProgressionService->IsDessertUnlocked(recipe, level)) continue;
        const auto order = AsDoughvaleOrder(GetOrderForDessert(recipe));
        // A dessert is free when no event or available order asks for it, or when the one that
        // does is completed and in its payoff.
        if (!order || (order->IsCompleted() && order->IsInPayoff())) m_AvailableRecipes.push_back(recipe);
    }
}

// Makes the event order at tier 1, outside the daily counters and the star allowance. The flag and
// the record are saved before listeners are told, so the order is already stored when they react.
void DoughvaleOrdersService::GenerateEventOrder(const std::string& recipe) {
    const auto saves = SaveManager::Instance();
    if (recipe.empty() || saves->Load(IS_EVENT_ORDER_GENERATED_SAVE_KEY, false)) return;
    SetupRecipeSteps();
    auto order = std::make_shared<DoughvaleOrder>(m_ProgressionService->GetTier(1), recipe);
    m_EventOrders.push_back(order);
    m_ProgressionService->RemoveAvailableFriend(order->GetOrderer());
    saves->Save(IS_EVENT_ORDER_GENERATED_SAVE_KEY, true);
    SaveEventOrders();
    EventOrdersUpdateAction();
}

void DoughvaleOrdersService::LoadEventOrders() {
    // The saved event order is read once a run; later generations keep the one already in the list.
    if (!m_EventOrders.empty()) return;
    const auto saves = SaveManager::Instance();
    const auto key = [](const char* field) {
        return DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_EVENT_FORMAT, 0, field);
    };
    // A completed event order is not brought back, although the flag stays set and keeps a new one
    // from being made.
    if (saves->Load(key(DoughvaleOrder::COMPLETED_SAVE_KEY), false)) return;
    const int tier = saves->Load(key(DoughvaleOrder::TIER_SAVE_KEY), 0);
    auto order = std::make_shared<DoughvaleOrder>(m_ProgressionService->GetTier(tier), tier,
                                                  saves->Load(key(DoughvaleOrder::DESSERT_SAVE_KEY), ""),
                                                  saves->Load(key(DoughvaleOrder::FRIEND_SAVE_KEY), ""), 0);
    m_ProgressionService->RemoveAvailableFriend(order->GetOrderer());
    // The constructor read completion from daily slot 0, which belongs to another order, so the
    // event record's own value replaces it.
    order->SetIsCompleted(saves->Load(key(DoughvaleOrder::COMPLETED_SAVE_KEY), false));
    m_EventOrders.push_back(order);
    EventOrdersUpdateAction();
}

void DoughvaleOrdersService::RemoveRegularRecords() {
    const auto saves = SaveManager::Instance();
    for (int index = 0; index < m_ProgressionService->GetMaximumDailyOrders(); ++index)
        for (const std::string& field : DoughvaleOrder::GetRecordFields())
            saves->Remove(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, index, field));
}

void DoughvaleOrdersService::SaveOrders() {
    const auto saves = SaveManager::Instance();
    saves->Save(ORDERS_GENERATED_SAVE_KEY, m_OrdersGenerated);
    saves->Save(STARS_GENERATED_SAVE_KEY, m_StarsGenerated);
    // The index in m_Orders becomes the slot number. Availability is not kept in the order itself,
    // so it is worked out from whether the available list holds it.
    for (size_t index = 0; index < m_Orders.size(); ++index)
        if (const auto order = AsDoughvaleOrder(m_Orders[index]))
            order->Save(static_cast<int>(index), Holds(m_AvailableOrders, m_Orders[index]));
}

void DoughvaleOrdersService::SaveEventOrders() {
    for (size_t index = 0; index < m_EventOrders.size(); ++index)
        if (const auto order = AsDoughvaleOrder(m_EventOrders[index]))
            order->Save(static_cast<int>(index), true, DoughvaleOrder::SAVE_EVENT_FORMAT);
}

// Event orders are searched first, so they win over a daily order for the same dessert. Completed
// orders are returned too, unlike in FindUnfinished.
std::shared_ptr<IBakingOrder> DoughvaleOrdersService::GetOrderForDessert(const std::string& dessertID) const {
    for (const OrderList* list : {&m_EventOrders, &m_AvailableOrders})
        for (const auto& order : *list)
            if (order->GetRecipe() == dessertID) return order;
    return nullptr;
}

// Drops the orders that are completed or in their payoff, refills the gaps from the day's waiting
// orders, and then generates more if the day has room.
void DoughvaleOrdersService::UpdateAvailableOrders() {
    const auto settled = [](const std::shared_ptr<IBakingOrder>& order) {
        const auto daily = AsDoughvaleOrder(order);
        return order->IsCompleted() || (daily && daily->IsInPayoff());
    };
    const auto removed = std::erase_if(m_AvailableOrders, settled);
    // Offers at most one waiting order for each one removed. If two were removed and one is
    // waiting, the first turn adds it and the second finds nothing, because the available list now
    // holds it.
    for (size_t count = 0; count < removed; ++count) {
        const auto waiting = std::ranges::find_if(m_Orders, [&](const std::shared_ptr<IBakingOrder>& order) {
            return !settled(order) && !Holds(m_AvailableOrders, order);
        });
        if (waiting != m_Orders.end()) m_AvailableOrders.push_back(*waiting);
    }
    GenerateOrders(-1);
    // Announced here as well because generation says nothing when the day is already full;
    // otherwise listeners simply hear of the change twice.
    AvailableOrdersUpdateAction();
}

std::shared_ptr<DoughvaleOrder> DoughvaleOrdersService::FindUnfinished(const OrderList& orders,
                                                                       const std::string& recipeName) const {
    for (const auto& order : orders)
        if (order->GetRecipe() == recipeName && !order->IsCompleted()) return AsDoughvaleOrder(order);
    return nullptr;
}

// Matches the recipe being made to an unfinished order and remembers it. An available order
// replaces the remembered one, while event orders are tried only when none is remembered. Without
// a recipe manager or a recipe the last answer stands.
std::shared_ptr<IBakingOrder> DoughvaleOrdersService::FindActiveOrder() {
    if (m_IsFreePlay) {
        m_ActiveOrder = nullptr;
        return nullptr;
    }
    if (RecipeManager::IsInstanceNull()) return m_ActiveOrder;
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    if (!recipe) return m_ActiveOrder;
    if (auto order = FindUnfinished(m_AvailableOrders, recipe->GetRecipeName())) m_ActiveOrder = order;
    if (!m_ActiveOrder)
        if (auto order = FindUnfinished(m_EventOrders, recipe->GetRecipeName())) m_ActiveOrder = order;
    return m_ActiveOrder;
}

void DoughvaleOrdersService::UpdateSpecialOrderRequests(const RecipeStep& /*currentStep*/) {
    if (RecipeManager::IsInstanceNull()) return;
    if (const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe())
        if (const auto order = recipe->GetCurrentOrder()) order->UpdateRequestState();
}

// Starts a new day: the lists, friends and counters are reset in memory, then the counters and
// records in the save.
void DoughvaleOrdersService::OnDailyReset() {
    // Levels with onboarding keep their orders across the reset, and a pending request to generate
    // stays set as well.
    if (m_ProgressionService->GetOnboarding().contains(m_ProgressionService->GetCurrentLevel())) return;
    m_AvailableOrders.clear();
    m_Orders.clear();
    // Friends come back before any generation, since each new order draws from those still
    // available.
    m_ProgressionService->ResetAvailableFriends();
    m_OrdersGenerated = 0;
    m_StarsGenerated = 0;
    const auto saves = SaveManager::Instance();
    saves->Save(ORDERS_GENERATED_SAVE_KEY, m_OrdersGenerated);
    saves->Save(STARS_GENERATED_SAVE_KEY, m_StarsGenerated);
    // Yesterday's records would otherwise load as today's orders, should the app end before the next generation.
    RemoveRegularRecords();
    // Without new orders the lists stay empty until the menu next generates; those who show the orders hear that
    // yesterday's are gone, so that no customer is left waiting for one.
    if (m_GenerateOrdersOnDailyAction)
        GenerateOrders(-1);
    else
        AvailableOrdersUpdateAction();
    // The request to generate holds for one reset only and has to be made again for the next.
    m_GenerateOrdersOnDailyAction = false;
}

}
