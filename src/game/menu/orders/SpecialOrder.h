#pragma once

#include "game/menu/orders/IBakingOrderRequest.h"
#include "game/recipe/orders/IBakingOrdersService.h"

namespace Kelto::Baking {

class SpecialOrderManager;

/// One thing that a special order asks of the dessert. The order file has no requests, so the game's special orders
/// carry none; the type still answers for a caller that builds one.
class SpecialOrderRequest : public IBakingOrderRequest {
public:
    static constexpr const char* LOCALIZED_KEY_REQUEST_GENERIC_TEXT = "SPECIAL_ORDER_REQUEST_{0}";
    static constexpr const char* LOCALIZED_KEY_REQUEST_GENERIC_VALUE = "SPECIAL_ORDER_REQUEST_{0}_{1}";
    static constexpr const char* RECIPE_SPECIAL_ORDER = "Recipe";

    SpecialOrderRequest(std::string requestType, std::string requestValue, std::string iconPath, int positionIndex);

    bool IsCompleted() const override { return m_IsAccomplished; }
    std::string GetRequestType() const override { return m_RequestType; }
    std::string GetRequestValue() const override { return m_RequestValue; }
    std::string GetIconPath() const override { return m_IconPath; }
    int GetPositionIndex() const override { return m_PositionIndex; }
    std::string GetText() const override;
    /// A recipe request is met at once; any other when a step of the recipe in play has added its value.
    void UpdateRequestState() override;
    bool IsCompletable(const std::string& orderType) const override;
    void Reset() override { m_IsAccomplished = false; }

private:
    std::string m_RequestType;
    std::string m_RequestValue;
    std::string m_IconPath;
    bool m_IsAccomplished = false;
    int m_PositionIndex = 0;
};

/// A fixed order from the special-orders file: a recipe that a friend asks for, perhaps locked until another order
/// is served. Its completion and lock are saved under its name.
class SpecialOrder : public IBakingOrder {
public:
    static constexpr int MAX_NB_REQUESTS = 3;
    static constexpr const char* SAVE_MANAGER_IS_COMPLETED_KEY = "SPECIAL_ORDER_COMPLETED_{0}";
    static constexpr const char* SAVE_MANAGER_IS_LOCKED_KEY = "SPECIAL_ORDER_LOCKED_{0}";
    static constexpr const char* LOCALIZED_KEY_REQUEST_RECIPE = "SPECIAL_ORDER_REQUEST_RECIPE";

    static inline int MaxRequests = MAX_NB_REQUESTS;

    SpecialOrder(const std::string& orderName, const std::string& recipeName, const std::string& orderer, bool isLocked,
                 std::vector<std::string> unlockOrderNames, std::string rewardName, int sortId);

    bool IsLocked() const { return m_IsLocked; }
    void SetIsLocked(bool isLocked);
    const std::string& GetRewardName() const { return m_RewardName; }
    const std::vector<std::string>& GetUnlockOrderNames() const { return m_UnlockOrderNames; }
    int GetSortId() const { return m_SortId; }
    /// Open orders before served ones, then by their place in the file; 0 for anything that is not a special order.
    int CompareTo(const IBakingOrder* other) const;

    std::string GetOrderName() const override { return m_OrderName; }
    std::string GetRecipe() const override { return m_RecipeName; }
    std::string GetOrderer() const override { return m_Friend; }
    bool IsCompleted() const override { return m_IsCompleted; }
    /// Saved at once; serving the order unlocks the orders it names, and taking that back locks them again.
    void SetIsCompleted(bool isCompleted) override;
    void Initialize(const std::string& orderName, const std::string& recipe, const std::string& orderer,
                    bool isLocked) override;
    void ResetRequests() override;
    std::string GetRecipeText() const override;
    void UpdateRequestState() override;
    Requests FindCompletableRequests(const std::string& orderType) const override;
    bool ShouldDisplayRecipeStartedHint(const Requests& /*requests*/) const override { return false; }
    bool ShouldDisplayStepStartedHint(const Requests& requests) const override;
    bool ShouldDisplayStepEndedHint(const Requests& /*requests*/) const override { return false; }
    void StepStarted(const RecipeStep& /*currentStep*/) override {}
    bool StepEnded(const RecipeStep& /*currentStep*/) override { return true; }
    bool HasRequest(const IBakingOrderRequest& request) const override;

    const Requests& GetRequests() const { return m_Requests; }

private:
    bool IsPastRequestsAccomplished(const IBakingOrderRequest& request) const;
    std::string GetSaveKey(const char* format) const;

    std::string m_OrderName;
    std::string m_RecipeName;
    std::string m_Friend;
    Requests m_Requests;
    int m_SortId = 0;
    bool m_IsCompleted = false;
    bool m_IsLocked = false;
    std::vector<std::string> m_UnlockOrderNames;
    std::string m_RewardName;
    std::weak_ptr<SpecialOrderManager> m_OrdersService;
};

/// Serves the special orders of "XML/Recipes/SpecialOrders". The recipe engine registers it as the orders service
/// at start-up; the game's daily orders then take its place, and the orders loaded so far stay with it.
class SpecialOrderManager : public IBakingOrdersService, public std::enable_shared_from_this<SpecialOrderManager> {
public:
    static constexpr const char* XML_PATH = "XML/Recipes/SpecialOrders";
    static constexpr const char* ORDER_TAG = "order";
    static constexpr const char* ORDER_NAME_ATTRIBUTE = "name";
    static constexpr const char* ORDER_RECIPE_ATTRIBUTE = "recipe";
    static constexpr const char* ORDER_FRIEND_ATTRIBUTE = "friend";
    static constexpr const char* ORDER_LOCKED_ATTRIBUTE = "locked";
    static constexpr const char* ORDER_REWARD_ATTRIBUTE = "reward";
    static constexpr const char* UNLOCK_ORDER_TAG = "unlockOrder";
    static constexpr const char* UNLOCK_ORDER_NAME_ATTRIBUTE = "name";

    /// Made on first use and kept until the engine stops; neither registered nor loaded by this call.
    static std::shared_ptr<SpecialOrderManager> Instance();
    static void Forget() { s_Instance = nullptr; }

    bool GetUseEncryptionSaving() const override { return m_UseEncryptionSaving; }
    void SetUseEncryptionSaving(bool useEncryption) override { m_UseEncryptionSaving = useEncryption; }
    /// Sorted first (open before served, then in file order).
    std::vector<std::shared_ptr<IBakingOrder>> GetOrders() override;
    void Initialize() override { LoadSpecialOrders(); }
    /// The order just served for the recipe in play, else its first open and unlocked order.
    std::shared_ptr<IBakingOrder> FindActiveOrder() override;
    void UpdateSpecialOrderRequests(const RecipeStep& currentStep) override;
    std::string GetHint(RecipeManager::eBakingOrderHintLocation /*hintLocation*/) override { return {}; }
    /// Every listed order whose name is among `orderNames` is unlocked, or locked when `unlock` is false.
    void UnlockOrders(const std::vector<std::string>& orderNames, bool unlock);

private:
    void LoadSpecialOrders();

    bool m_UseEncryptionSaving = true;
    std::vector<std::shared_ptr<IBakingOrder>> m_SpecialOrders;
    static inline std::shared_ptr<SpecialOrderManager> s_Instance;
};

}
