#pragma once

#include "engine/core/DateTime.h"
#include "game/menu/progression/ProgressionConfigs.h"
#include "game/menu/telemetry/GameTelemetry.h"

namespace Doughvale::Progression {

/// The player's level, the stars toward the next one and today's stars, with the daily reset at 05:00 in a fixed zone
/// four hours behind UTC. It holds the progression documents and answers what they say. Everything is unlocked.
class ProgressionService : public Tracked {
public:
    static constexpr const char* LEVEL_SAVE_KEY = "LEVEL_SAVE_KEY";
    static constexpr int LEVEL_SAVE_DEFAULT_VALUE = 1;
    static constexpr const char* LEVEL_STARS_SAVE_KEY = "LEVEL_STARS_SAVE_KEY";
    static constexpr const char* DAILY_STARS_SAVE_KEY = "DAILY_STARS_SAVE_KEY";
    static constexpr int DEFAULT_LEVEL_STARS = 3;
    static constexpr const char* LAST_REFILL_DATE_KEY = "PROGRESSION_LAST_RESET";
    static constexpr const char* TIME_ZONE_NAME = "PROGRESSION_TIME_ZONE";
    static constexpr const char* DESSERT = "DESSERT";
    static constexpr const char* IS_EVENT_ORDER_GENERATED_SAVE_KEY = "IS_EVENT_ORDER_GENERATED";
    static constexpr const char* DATE_FORMAT = "MM/dd/yyyy HH:mm:ss";
    static inline const TimeSpan RECHARGE_PERIOD = TimeSpan(23, 59, 59);
    static inline const TimeSpan RECHARGE_TIME_OF_DAY = TimeSpan(5, 0, 0);
    static inline const TimeSpan DEFAULT_TIME_ZONE = TimeSpan(-4, 0, 0);
    static inline const std::vector<std::string> APPLIANCE_AD_TRIGGERS = {"BasicOven", "UpgradedOven", "BasicFreezer",
                                                                          "BlasterFreezer"};

    /// Loads the three documents at once.
    ProgressionService();
    ~ProgressionService() override;

    /// Starts the daily reset, which runs at once when one is due.
    void Initialize();

    Event<> DailyResetAction;
    Event<> GainStarAction;
    /// Raised by every `GainLevels`, a level gained or not.
    Event<> GainLevelAction;

    int GetCurrentLevel() const { return m_Level; }
    int GetNextLevel() const { return m_Level + 1; }
    int GetCurrentStarCount() const { return m_CurrentLevelStarCount; }
    int GetCurrentDailyStarCount() const { return m_CurrentDailyStarCount; }
    /// The stars that complete the level; 3 where the document says nothing.
    int GetLevelStars(int level) const;
    int GetCurrentLevelStars() const { return GetLevelStars(m_Level); }
    std::vector<std::string> GetRecipes() const;
    int GetMaximumDailyOrders() const;
    int GetVIPDailyStars() const;
    /// The stars of an event order still open, read from the saved record.
    int GetEventOrderStars() const;
    int GetDailyStarsLimit() const { return GetVIPDailyStars() + GetEventOrderStars(); }
    /// The highest tier number.
    int GetMaximumTier() const;
    ProgressionConfig::OnboardingMap GetOnboarding() const;
    /// None when the tier is not configured.
    std::shared_ptr<Tier> GetTier(int number) const;
    int GetMaximumLevel() const;

    void GainStars(int starsGained);
    /// Turns collected stars into levels. Saves nothing: the caller follows with `SaveProgress`.
    void GainLevels();
    void GainMaxLevel();
    void SetToLevel(int level);
    void SaveProgress();
    void ResetDailyStars();
    void UpdateUnlockedRewards() { LoadRewards(); }
    /// Makes the next frame's check run the daily reset.
    void ForceNextDay() { m_NextRefill = m_Now; }

    bool IsUnlocked(const std::string& /*rewardKey*/) const { return true; }
    bool IsDessertUnlocked(const std::string& /*dessertID*/, int /*level*/) const { return true; }
    /// The reward of the lowest level that gives this dessert; none when no level does.
    std::optional<Reward> GetDessert(const std::string& dessertID) const;
    const std::map<std::string, Reward>& GetDessertRewards() const { return m_Desserts; }
    std::vector<Reward> GetRewardsByLevel(int level) const;
    std::vector<Reward> GetRewardsForLevelRange(int startingLevel, int endLevel) const;
    std::vector<Reward> GetRewardsByType(const std::string& type) const;
    void GetRewardsUpToLevel(int level, std::vector<Reward>& rewards) const;
    int GetLevelForStars(int stars) const;
    TimeSpan GetTimeUntilRefresh() const { return m_NextRefill - m_Now; }
    DateTime GetPreviousRefill() const { return m_PreviousRefill; }
    DateTime GetNextRefill() const { return m_NextRefill; }

    /// Visits the tiers that are configured, whatever their numbers.
    void RemoveAvailableFriend(const std::string& friendName);
    void ResetAvailableFriends();

    /// Reads the recipe about to be played; when one of its appliance choices is an oven or a freezer, which bring
    /// an in-game advertisement, has it prepared and answers true.
    bool LoadRecipe(const std::string& recipeName);

    std::shared_ptr<ProgressionConfig> GetProgressionConfig() const { return m_ProgressionConfig; }
    std::shared_ptr<RewardsConfig> GetRewardsConfig() const { return m_RewardsConfig; }
    std::shared_ptr<TiersConfig> GetTiersConfig() const { return m_TiersConfig; }

    /// The reset zone's time for a UTC time.
    static DateTime ToZoneTime(DateTime utc) { return utc + DEFAULT_TIME_ZONE; }

private:
    void OnProgressionUpdated(DynamicConfiguration& configuration);
    void OnRewardsUpdated(DynamicConfiguration& configuration);
    void OnTiersUpdated(DynamicConfiguration& configuration);
    void LoadSavedValues();
    void LoadRewards();
    void InitializeDailyTimers();
    void UpdateDailyTimers();

    std::shared_ptr<ProgressionConfig> m_ProgressionConfig;
    std::shared_ptr<RewardsConfig> m_RewardsConfig;
    std::shared_ptr<TiersConfig> m_TiersConfig;
    int m_Level = LEVEL_SAVE_DEFAULT_VALUE;
    int m_CurrentLevelStarCount = 0;
    int m_CurrentDailyStarCount = 0;
    UnlockItemTelemetryEvent m_UnlockItemTelemetryEvent;
    std::map<std::string, Reward> m_Desserts;
    DateTime m_NextRefill;
    DateTime m_PreviousRefill;
    DateTime m_Now;
    bool m_TimersStarted = false;
};

}
