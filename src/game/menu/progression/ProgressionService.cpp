/*
 * Keeps the player's level, stars and daily refill, and answers questions about orders, tiers and
 * rewards from three configurations. The constructor creates and loads these, and their updates
 * read the saved progress and build the dessert table. GainStars adds to the level's and the day's
 * counts, GainLevels turns a full count into levels, and SaveProgress writes the result; none of
 * them calls the next itself. The daily timer runs only after Initialize, and then checks at every
 * update whether the day's stars are due for a reset.
 */
#include "game/menu/progression/ProgressionService.h"

#include "engine/core/Clock.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/time/ValidatedTime.h"
#include "framework/foundation/time/UpdateRunner.h"
#include "game/menu/MarketingUtilities.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"

#include <algorithm>

namespace Doughvale::Progression {

namespace {

Ref<SaveManager> Saves() { return SaveManager::Instance(); }

/// The event order's saved field, as the orders write it.
std::string EventOrderKey(const char* field) { return fmt::format("DOUGHVALE_EVENT_ORDER_{0}_{1}", 0, field); }

}

ProgressionService::ProgressionService()
    : m_ProgressionConfig(DynamicConfiguration::Create<ProgressionConfig>()),
      m_RewardsConfig(DynamicConfiguration::Create<RewardsConfig>()),
      m_TiersConfig(DynamicConfiguration::Create<TiersConfig>()) {
    // The listeners are added before the loads, so that an update raised while loading is not
    // missed. All three configurations exist by then, so a handler may read any of them.
    m_ProgressionConfig->Updated.Add(this, &ProgressionService::OnProgressionUpdated);
    m_RewardsConfig->Updated.Add(this, &ProgressionService::OnRewardsUpdated);
    m_TiersConfig->Updated.Add(this, &ProgressionService::OnTiersUpdated);
    m_ProgressionConfig->Load();
    m_RewardsConfig->Load();
    m_TiersConfig->Load();
}

ProgressionService::~ProgressionService() {
    if (m_TimersStarted) UpdateRunner::UpdateCallback.Remove(this, &ProgressionService::UpdateDailyTimers);
}

void ProgressionService::Initialize() { InitializeDailyTimers(); }

void ProgressionService::OnProgressionUpdated(DynamicConfiguration& /*configuration*/) { LoadSavedValues(); }

void ProgressionService::OnRewardsUpdated(DynamicConfiguration& /*configuration*/) { LoadRewards(); }

// Nothing to refresh: tiers are looked up in the configuration on every call and no copy is kept
// here.
void ProgressionService::OnTiersUpdated(DynamicConfiguration& /*configuration*/) {}

void ProgressionService::LoadSavedValues() {
    const auto saves = Saves();
    saves->AddCloudKey(LEVEL_SAVE_KEY, false);
    m_Level = saves->Load(LEVEL_SAVE_KEY, LEVEL_SAVE_DEFAULT_VALUE);
    CustomUserProperties::SetPlayerLevel(m_Level);
    saves->AddCloudKey(LEVEL_STARS_SAVE_KEY, false);
    m_CurrentLevelStarCount = saves->Load(LEVEL_STARS_SAVE_KEY, 0);
    saves->AddCloudKey(DAILY_STARS_SAVE_KEY, false);
    m_CurrentDailyStarCount = saves->Load(DAILY_STARS_SAVE_KEY, 0);
}

int ProgressionService::GetLevelStars(int level) const {
    if (!m_ProgressionConfig) return DEFAULT_LEVEL_STARS;
    const std::vector<int>& stars = m_ProgressionConfig->GetLevelsStars();
    // Level n sits at index n - 1. Levels under 1 use the first entry, which also keeps a negative
    // number from wrapping round in size_t; levels past the list cost DEFAULT_LEVEL_STARS.
    const size_t index = level < 1 ? 0 : static_cast<size_t>(level - 1);
    return index < stars.size() ? stars[index] : DEFAULT_LEVEL_STARS;
}

std::vector<std::string> ProgressionService::GetRecipes() const {
    return m_ProgressionConfig ? m_ProgressionConfig->GetRecipes() : std::vector<std::string>{};
}

int ProgressionService::GetMaximumDailyOrders() const {
    return m_ProgressionConfig ? m_ProgressionConfig->GetMaximumDailyOrders() : 0;
}

int ProgressionService::GetVIPDailyStars() const {
    return m_ProgressionConfig ? m_ProgressionConfig->GetVIPDailyStars() : 0;
}

// Reads the event order's state straight from the saves. An order not yet generated, already
// completed or of an unknown tier is worth 0.
int ProgressionService::GetEventOrderStars() const {
    const auto saves = Saves();
    if (!saves->Load(IS_EVENT_ORDER_GENERATED_SAVE_KEY, false) || saves->Load(EventOrderKey("COMPLETED"), false))
        return 0;
    const std::shared_ptr<Tier> tier = GetTier(saves->Load(EventOrderKey("TIER"), 0));
    return tier ? tier->GetStars() : 0;
}

int ProgressionService::GetMaximumTier() const {
    if (!m_ProgressionConfig || !m_TiersConfig) return 0;
    // This is the highest tier number only while the tiers run from 0 without gaps. It is -1 when
    // there are none.
    return static_cast<int>(m_TiersConfig->GetTiers().size()) - 1;
}

ProgressionConfig::OnboardingMap ProgressionService::GetOnboarding() const {
    return m_ProgressionConfig ? m_ProgressionConfig->GetOnboarding() : ProgressionConfig::OnboardingMap{};
}

std::shared_ptr<Tier> ProgressionService::GetTier(int number) const {
    if (!m_TiersConfig) return nullptr;
    const auto found = m_TiersConfig->GetTiers().find(number);
    return found == m_TiersConfig->GetTiers().end() ? nullptr : found->second;
}

int ProgressionService::GetMaximumLevel() const { return m_RewardsConfig ? m_RewardsConfig->GetMaximumLevel() : 0; }

void ProgressionService::GainStars(int starsGained) {
    if (!m_ProgressionConfig) return;
    // Past the day's limit nothing more is earned, and nothing is taken back either.
    const int earned = std::max(0, std::min(GetDailyStarsLimit() - m_CurrentDailyStarCount, starsGained));
    CustomUserProperties::IncreaseStarsEarned(earned);
    m_CurrentLevelStarCount += earned;
    m_CurrentDailyStarCount += earned;
    // Called even when nothing was earned, so listeners must not take it as proof of a new star.
    GainStarAction();
}

// Spends the level's stars on as many levels as they pay for, and carries the rest over. At level
// 1 with 8 stars, and costs of 3 and 4, the count goes 8, 5, 1 and the player stands at level 3.
// The rise stops at the last level that the rewards know.
void ProgressionService::GainLevels() {
    const auto hasLevel = [this](int level) {
        return m_RewardsConfig && m_RewardsConfig->GetRewards().contains(level);
    };
    const int old = m_Level;
    while (hasLevel(m_Level + 1) && m_CurrentLevelStarCount >= GetLevelStars(m_Level)) {
        m_CurrentLevelStarCount -= GetLevelStars(m_Level);
        ++m_Level;
    }
    if (m_Level > old) {
        CustomUserProperties::SetPlayerLevel(m_Level);
        int gifts = 0;
        // Reports each level passed, not just the last: a rise from 2 to 4 logs the rewards of 3
        // and 4. It starts at 2 at the earliest, so level 1's rewards are not logged as unlocked.
        for (int level = std::max(old, 1) + 1; level <= m_Level; ++level)
            for (const Reward& reward : GetRewardsByLevel(level)) {
                m_UnlockItemTelemetryEvent.LogEvent(reward.GetKey(), "level");
                ++gifts;
            }
        if (gifts > 0) CustomUserProperties::IncreaseGiftsEarned(gifts);
    }
    // At the highest level there is nothing left to buy, so a full count starts again from 0. A
    // rise that has only now reached the top keeps its leftover stars until the next call.
    if (m_Level == old && m_Level == GetMaximumLevel() && m_CurrentLevelStarCount >= GetLevelStars(m_Level))
        m_CurrentLevelStarCount = 0;
    GainLevelAction();
}

void ProgressionService::GainMaxLevel() { m_Level = GetMaximumLevel(); }

// With a highest level of 20, 25 becomes 20 and -3 becomes 1. The outer max makes it 1 even when
// no rewards are loaded and the highest level is 0. The star counts stay as they are.
void ProgressionService::SetToLevel(int level) { m_Level = std::max(1, std::min(level, GetMaximumLevel())); }

void ProgressionService::SaveProgress() {
    const auto saves = Saves();
    saves->Save(LEVEL_STARS_SAVE_KEY, m_CurrentLevelStarCount);
    saves->Save(DAILY_STARS_SAVE_KEY, m_CurrentDailyStarCount);
    saves->Save(LEVEL_SAVE_KEY, m_Level);
    saves->Save();
}

// Leaves out the closing Save() that SaveProgress makes; UpdateDailyTimers makes it once the
// refill stamp is stored too.
void ProgressionService::ResetDailyStars() {
    m_CurrentDailyStarCount = 0;
    Saves()->Save(DAILY_STARS_SAVE_KEY, m_CurrentDailyStarCount);
}

std::optional<Reward> ProgressionService::GetDessert(const std::string& dessertID) const {
    const auto found = m_Desserts.find(dessertID);
    return found == m_Desserts.end() ? std::nullopt : std::optional<Reward>(found->second);
}

std::vector<Reward> ProgressionService::GetRewardsByLevel(int level) const {
    if (!m_RewardsConfig) return {};
    const auto found = m_RewardsConfig->GetRewards().find(level);
    return found == m_RewardsConfig->GetRewards().end() ? std::vector<Reward>{} : found->second;
}

std::vector<Reward> ProgressionService::GetRewardsForLevelRange(int startingLevel, int endLevel) const {
    std::vector<Reward> rewards;
    // Both ends are included, and a start past the end gives an empty list.
    for (int level = startingLevel; level <= endLevel; ++level)
        std::ranges::copy(GetRewardsByLevel(level), std::back_inserter(rewards));
    return rewards;
}

std::vector<Reward> ProgressionService::GetRewardsByType(const std::string& type) const {
    std::vector<Reward> rewards;
    for (const auto& [key, reward] : m_Desserts)
        if (reward.GetType() == type) rewards.push_back(reward);
    return rewards;
}

// Appends to the caller's list without clearing it.
void ProgressionService::GetRewardsUpToLevel(int level, std::vector<Reward>& rewards) const {
    std::ranges::copy(GetRewardsForLevelRange(1, level), std::back_inserter(rewards));
}

// Works out the level that a gain would lead to, without changing the player's state. At level 2
// with 1 star, and costs of 3 and 4 for levels 2 and 3, a gain of 5 pays the 3, leaves 2 + 1 = 3,
// and gives level 3.
int ProgressionService::GetLevelForStars(int stars) const {
    int level = m_Level;
    while (m_RewardsConfig && m_RewardsConfig->GetRewards().contains(level) &&
           stars + m_CurrentLevelStarCount >= GetLevelStars(level)) {
        stars -= GetLevelStars(level);
        ++level;
    }
    return level;
}

// A friend may stand in several tiers, so the name is taken out of each. The tiers are shared
// objects, and the change also shows to whoever got one from GetTier.
void ProgressionService::RemoveAvailableFriend(const std::string& friendName) {
    if (!m_TiersConfig) return;
    for (const auto& [number, tier] : m_TiersConfig->GetTiers())
        tier->RemoveAvailableFriend(friendName);
}

void ProgressionService::ResetAvailableFriends() {
    if (!m_TiersConfig) return;
    for (const auto& [number, tier] : m_TiersConfig->GetTiers())
        tier->ResetAvailableFriends();
}

// Reads the recipe to see whether a step offers a choice of at least two appliances with one of
// APPLIANCE_AD_TRIGGERS among them. If so, the advertisement is loaded ahead. A step with a single
// appliance does not count, even if that one is in the list.
bool ProgressionService::LoadRecipe(const std::string& recipeName) {
    const Recipe recipe(recipeName, "XML/Recipes/" + recipeName);
    const bool offersAdvertisedAppliance =
        std::ranges::any_of(recipe.GetRecipeSteps(), [](const std::shared_ptr<RecipeStep>& step) {
            const std::vector<std::string>& appliances = step->GetAppliances();
            return appliances.size() >= 2 && std::ranges::any_of(appliances, [](const std::string& appliance) {
                       return std::ranges::find(APPLIANCE_AD_TRIGGERS, appliance) != APPLIANCE_AD_TRIGGERS.end();
                   });
        });
    if (offersAdvertisedAppliance) MarketingUtilities::PreloadAd("InGame");
    return offersAdvertisedAppliance;
}

void ProgressionService::LoadRewards() {
    // Rebuilt from nothing, because try_emplace below would otherwise keep the rewards of an
    // earlier load.
    m_Desserts.clear();
    if (!m_RewardsConfig) return;
    for (const auto& [level, rewards] : m_RewardsConfig->GetRewards()) {
        // The reward map keeps levels from earlier loads, so those above the present highest level
        // are passed over here. Levels come in rising order and the first entry for a key stays: a
        // dessert listed at levels 2 and 5 belongs to level 2.
        if (level < 1 || level > m_RewardsConfig->GetMaximumLevel()) continue;
        for (const Reward& reward : rewards)
            if (reward.GetType() == DESSERT) m_Desserts.try_emplace(reward.GetKey(), reward);
    }
}

void ProgressionService::InitializeDailyTimers() {
    const auto saves = Saves();
    saves->AddCloudKey(LAST_REFILL_DATE_KEY, false);
    const std::string saved = saves->Load(LAST_REFILL_DATE_KEY, DateTime::MinValue().ToString(DATE_FORMAT));
    // A stamp that cannot be read counts as never, so that a reset runs and writes a good one.
    std::optional<DateTime> previous = DateTime::TryParseExact(saved, DATE_FORMAT);
    if (!previous) previous = DateTime::TryParse(saved);
    m_PreviousRefill = previous.value_or(DateTime::MinValue());
    m_NextRefill = m_PreviousRefill + RECHARGE_PERIOD;
    // Checked at once, so a refill that fell due while the game was closed does not wait for the
    // first update.
    UpdateDailyTimers();
    // Initialize may run again; the flag keeps the callback from being added twice and tells the
    // destructor whether to remove it.
    if (!m_TimersStarted) UpdateRunner::UpdateCallback.Add(this, &ProgressionService::UpdateDailyTimers);
    m_TimersStarted = true;
}

void ProgressionService::UpdateDailyTimers() {
    // Clock stands in while ValidatedTime cannot vouch for its time, so refills do not stop.
    const DateTime utc = ValidatedTime::IsTrusted() ? ValidatedTime::GetUtcTime() : Clock::UtcNow();
    // Converted before any comparison, as the stamps and the date taken below are in the same
    // zone's time.
    m_Now = ToZoneTime(utc);
    if (m_Now < m_NextRefill) return;

    ResetDailyStars();
    // Listeners find the day's stars already at 0, but the refill times still those of the period
    // just ended.
    DailyResetAction();
    // Counted from the fixed time of day, not from this moment, so that starting the game late
    // does not push the next refill later.
    m_PreviousRefill = m_Now.GetDate() + RECHARGE_TIME_OF_DAY;
    m_NextRefill = m_PreviousRefill + RECHARGE_PERIOD;
    const auto saves = Saves();
    saves->Save(LAST_REFILL_DATE_KEY, m_PreviousRefill.ToString(DATE_FORMAT));
    saves->Save();
}

}
