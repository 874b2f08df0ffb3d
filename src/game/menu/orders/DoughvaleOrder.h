#pragma once

#include "game/menu/progression/ProgressionConfigs.h"
#include "game/recipe/orders/IBakingOrder.h"

namespace Kelto::Baking {

/// One customer's order of the day, for one dessert, worth the stars of its tier.
class DoughvaleOrder : public IBakingOrder {
public:
    static constexpr const char* SAVE_FORMAT = "DOUGHVALE_ORDER_{0}_{1}";
    static constexpr const char* SAVE_EVENT_FORMAT = "DOUGHVALE_EVENT_ORDER_{0}_{1}";
    static constexpr const char* DESSERT_SAVE_KEY = "DESSERT";
    static constexpr const char* FRIEND_SAVE_KEY = "FRIEND";
    static constexpr const char* TIER_SAVE_KEY = "TIER";
    static constexpr const char* COMPLETED_SAVE_KEY = "COMPLETED";
    static constexpr const char* IN_PAYOFF_SAVE_KEY = "IN_PAYOFF";
    static constexpr const char* ORDER_AVAILABLE_SAVE_KEY = "ORDER_AVAILABLE";
    static constexpr const char* REQUIREMENT_VALUE_SAVE_FORMAT = "REQUIREMENT_VALUE_{0}";
    static constexpr const char* REQUIREMENT_TYPE_SAVE_FORMAT = "REQUIREMENT_TYPE_{0}";
    static constexpr int SAVED_REQUIREMENTS = 3;

    /// A new order: the friend is drawn from those of the tier who have not ordered today, or empty.
    DoughvaleOrder(std::shared_ptr<Doughvale::Progression::Tier> tier, std::string dessert);
    /// A saved order. Its completion is read from the daily record at that index; `tierNumber` is written back
    /// even when that tier is no longer configured.
    DoughvaleOrder(std::shared_ptr<Doughvale::Progression::Tier> tier, int tierNumber, std::string dessert,
                   std::string friendName, int index);

    /// The key of one field of the record at that index.
    static std::string GetSaveKey(const char* format, int index, const std::string& field);
    /// Every field of a record, requests included.
    static std::vector<std::string> GetRecordFields();

    void Save(int index, bool isAvailable);
    void Save(int index, bool isAvailable, const std::string& saveFormat);

    const std::shared_ptr<Doughvale::Progression::Tier>& GetTier() const { return m_Tier; }
    /// As saved, even when that tier is no longer configured.
    int GetTierNumber() const { return m_TierNumber; }
    /// The tier's stars, and none when the tier is gone.
    int GetStars() const { return m_Tier ? m_Tier->GetStars() : 0; }
    bool IsInPayoff() const { return m_InPayoff; }
    void SetInPayoff(bool inPayoff) { m_InPayoff = inPayoff; }
    Requests FindRequests(const std::string& /*orderType*/) const { return {}; }

    std::string GetOrderName() const override { return {}; }
    std::string GetRecipe() const override { return m_Dessert; }
    std::string GetOrderer() const override { return m_Friend; }
    bool IsCompleted() const override { return m_IsCompleted; }
    void SetIsCompleted(bool isCompleted) override { m_IsCompleted = isCompleted; }
    void Initialize(const std::string& orderName, const std::string& recipe, const std::string& orderer,
                    bool isLocked) override;
    void ResetRequests() override;
    std::string GetRecipeText() const override { return {}; }
    void UpdateRequestState() override;
    Requests FindCompletableRequests(const std::string& /*orderType*/) const override { return {}; }
    bool ShouldDisplayRecipeStartedHint(const Requests& requests) const override;
    bool ShouldDisplayStepStartedHint(const Requests& requests) const override;
    bool ShouldDisplayStepEndedHint(const Requests& /*requests*/) const override { return false; }
    void StepStarted(const RecipeStep& /*currentStep*/) override { UpdateRequestState(); }
    bool StepEnded(const RecipeStep& /*currentStep*/) override { return true; }
    bool HasRequest(const IBakingOrderRequest& /*request*/) const override { return false; }

private:
    void SaveRequirements(int index, const std::string& saveFormat) const;

    Requests m_Requirements;
    std::shared_ptr<Doughvale::Progression::Tier> m_Tier;
    int m_TierNumber = 0;
    std::string m_Dessert;
    std::string m_Friend;
    bool m_IsCompleted = false;
    bool m_InPayoff = false;
};

}
