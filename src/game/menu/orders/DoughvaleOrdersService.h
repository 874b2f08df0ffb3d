#pragma once

#include "framework/data/configuration/DynamicConfiguration.h"
#include "game/recipe/orders/IBakingOrdersService.h"

namespace Doughvale::Progression {
class ProgressionService;
}

namespace Kelto::Baking {

class DoughvaleOrder;

/// The dessert of the one event order.
class OrdersConfig : public DynamicConfiguration {
public:
    std::string GetKey() const override { return "Orders"; }
    const std::string& GetEventDessert() const { return m_EventDessert; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    std::string m_EventDessert;
};

/// Hands out the day's customer orders by tier, within the day's stars, keeps them across restarts, settles the served
/// ones and tells the recipe in play which order it serves.
class DoughvaleOrdersService : public IBakingOrdersService, public Tracked {
public:
    using OrderList = std::vector<std::shared_ptr<IBakingOrder>>;

    static constexpr const char* ORDERS_GENERATED_SAVE_KEY = "DOUGH_VALE_ORDERS_GENERATED";
    static constexpr const char* STARS_GENERATED_SAVE_KEY = "DOUGH_VALE_STARS_GENERATED";
    static constexpr const char* IS_EVENT_ORDER_GENERATED_SAVE_KEY = "IS_EVENT_ORDER_GENERATED";
    static constexpr int FREE_MINIMUM_TIER = 1;

    ~DoughvaleOrdersService() override;

    Event<> AvailableOrdersUpdateAction;
    Event<> EventOrdersUpdateAction;

    bool GetUseEncryptionSaving() const override { return m_UseEncryptionSaving; }
    void SetUseEncryptionSaving(bool useEncryption) override { m_UseEncryptionSaving = useEncryption; }
    OrderList GetOrders() override { return m_Orders; }
    const OrderList& GetAvailableOrders() const { return m_AvailableOrders; }
    const OrderList& GetEventOrders() const { return m_EventOrders; }
    void Initialize() override;
    std::shared_ptr<IBakingOrder> FindActiveOrder() override;
    void UpdateSpecialOrderRequests(const RecipeStep& currentStep) override;
    std::string GetHint(RecipeManager::eBakingOrderHintLocation /*hintLocation*/) override { return {}; }

    const std::shared_ptr<IBakingOrder>& GetLastActiveOrder() const { return m_ActiveOrder; }
    /// Whatever is written, the active order is forgotten.
    void SetLastActiveOrder(const std::shared_ptr<IBakingOrder>& /*order*/) { m_ActiveOrder = nullptr; }
    bool IsFreePlay() const { return m_IsFreePlay; }
    void SetIsFreePlay(bool isFreePlay);
    bool IsGeneratingEventOrder() const { return m_IsGeneratingEventOrder; }
    void SetIsGeneratingEventOrder(bool isGenerating) { m_IsGeneratingEventOrder = isGenerating; }
    int GetStarsGenerated() const { return m_StarsGenerated; }
    int GetOrdersGenerated() const { return m_OrdersGenerated; }
    /// The desserts that may take a new order, as the last generation found them.
    const std::vector<std::string>& GetAvailableRecipes() const { return m_AvailableRecipes; }

    void ClearAvailableOrders() { m_AvailableOrders.clear(); }
    /// Makes the day's missing orders; a level below 1 means the player's.
    void GenerateOrders(int level);
    /// Takes settled orders off the offer, puts waiting ones on it and tops up.
    void UpdateAvailableOrders();
    void SaveOrders();
    void SaveEventOrders();
    /// The event order for the dessert first, then the one on offer; none without either.
    std::shared_ptr<IBakingOrder> GetOrderForDessert(const std::string& dessertID) const;
    /// After the app has been away, the next daily reset makes the new orders at once.
    void AppLostFocus() { m_GenerateOrdersOnDailyAction = true; }

private:
    void OnConfigurationUpdated(DynamicConfiguration& configuration);
    void RegisterSaveKeys();
    void LoadOrders();
    void LoadEventOrders();
    void GenerateEventOrder(const std::string& recipe);
    void GenerateRegularOrders(int level);
    bool GenerateOrder(int minimumTier, int maximumTier, int starsToGenerate,
                       std::vector<std::string>& availableRecipes);
    void SetupRecipeSteps();
    void SetupAvailableRecipes(int level);
    void RemoveRegularRecords();
    void OnDailyReset();
    std::shared_ptr<DoughvaleOrder> FindUnfinished(const OrderList& orders, const std::string& recipeName) const;

    std::shared_ptr<OrdersConfig> m_OrdersConfig;
    OrderList m_Orders;
    OrderList m_AvailableOrders;
    OrderList m_EventOrders;
    bool m_UseEncryptionSaving = true;
    OrderedMap<std::string, std::vector<std::string>> m_RecipeSteps;
    std::shared_ptr<IBakingOrder> m_ActiveOrder;
    std::shared_ptr<Doughvale::Progression::ProgressionService> m_ProgressionService;
    std::vector<std::string> m_AvailableRecipes;
    bool m_IsFreePlay = false;
    bool m_IsGeneratingEventOrder = false;
    int m_StarsGenerated = 0;
    int m_OrdersGenerated = 0;
    bool m_GenerateOrdersOnDailyAction = false;
};

}
