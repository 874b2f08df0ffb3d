#pragma once

#include "framework/data/configuration/DynamicConfiguration.h"

#include <map>

namespace Doughvale::Progression {

/// What one level gives: a dessert ("DESSERT") or another kind of item.
class Reward {
public:
    Reward(int level, std::string type, std::string key)
        : m_Level(level), m_Type(std::move(type)), m_Key(std::move(key)) {}

    int GetLevel() const { return m_Level; }
    const std::string& GetType() const { return m_Type; }
    const std::string& GetKey() const { return m_Key; }

private:
    int m_Level;
    std::string m_Type;
    std::string m_Key;
};

/// A band of orders: what each is worth, and the friends who may place them.
class Tier {
public:
    Tier(int tierNumber, int stars, std::vector<std::string> friends);

    int GetTierNumber() const { return m_TierNumber; }
    int GetStars() const { return m_Stars; }
    const std::vector<std::string>& GetFriends() const { return m_Friends; }
    /// The friends who have not ordered yet today.
    const std::vector<std::string>& GetAvailableFriends() const { return m_AvailableFriends; }

    void RemoveAvailableFriend(const std::string& friendName);
    void ResetAvailableFriends() { m_AvailableFriends = m_Friends; }

private:
    int m_TierNumber;
    int m_Stars;
    std::vector<std::string> m_Friends;
    std::vector<std::string> m_AvailableFriends;
};

/// A recipe that a level of the first days asks for, with the tiers it may use and an optional fixed request.
class OnboardingRecipe {
public:
    struct sRequest {
        std::string Friend;
        std::string Type;
        std::string Item;
    };

    /// The request is kept only when its friend, type and item are all given.
    OnboardingRecipe(std::string recipe, std::vector<int> tiers, const Hashtable& request);

    const std::string& GetRecipe() const { return m_Recipe; }
    const std::vector<int>& GetTiers() const { return m_Tiers; }
    const sRequest& GetRequest() const { return m_Request; }
    bool HasRequest() const { return !m_Request.Friend.empty() && !m_Request.Type.empty() && !m_Request.Item.empty(); }

private:
    std::string m_Recipe;
    sRequest m_Request;
    std::vector<int> m_Tiers;
};

/// How many orders a day brings, the stars they may hand out, the stars of each level and the desserts on order.
class ProgressionConfig : public DynamicConfiguration {
public:
    static constexpr int DEFAULT_DAILY_ORDERS = 2;
    static constexpr int DEFAULT_DAILY_STARS = 1;

    using OnboardingMap = std::map<int, std::vector<OnboardingRecipe>>;

    std::string GetKey() const override { return "Progression"; }

    int GetMaximumDailyOrders() const { return m_MaximumDailyOrders; }
    int GetVIPDailyStars() const { return m_VIPDailyStars; }
    /// Entry i holds the stars that complete level i + 1.
    const std::vector<int>& GetLevelsStars() const { return m_LevelsStars; }
    const std::vector<std::string>& GetRecipes() const { return m_Recipes; }
    const OnboardingMap& GetOnboarding() const { return m_Onboarding; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    int m_MaximumDailyOrders = DEFAULT_DAILY_ORDERS;
    int m_VIPDailyStars = DEFAULT_DAILY_STARS;
    std::vector<int> m_LevelsStars;
    std::vector<std::string> m_Recipes;
    OnboardingMap m_Onboarding;
};

/// What each level from 1 to the highest gives.
class RewardsConfig : public DynamicConfiguration {
public:
    using RewardMap = std::map<int, std::vector<Reward>>;

    std::string GetKey() const override { return "Rewards"; }

    int GetMaximumLevel() const { return m_MaximumLevel; }
    const RewardMap& GetRewards() const { return m_Rewards; }

protected:
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    int m_MaximumLevel = 0;
    RewardMap m_Rewards;
};

/// The order tiers by number. Each key is four characters and the tier's number: "Tier0", "Tier1".
class TiersConfig : public DynamicConfiguration {
public:
    static constexpr size_t TIER_FORMAT_LENGTH = 4;
    static constexpr int TIERS_STARS_DEFAULT = 1;

    using TierMap = std::map<int, std::shared_ptr<Tier>>;

    std::string GetKey() const override { return "Tiers"; }

    const TierMap& GetTiers() const { return m_Tiers; }

protected:
    /// A key without a number after its first four characters is logged and skipped.
    void LoadFromJsonFile(const JsonFile& jsonFile) override;

private:
    TierMap m_Tiers;
};

}
