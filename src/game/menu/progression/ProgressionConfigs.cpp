/*
 * Turns three JSON documents into the typed tables that the progression rules read: daily orders
 * and level costs, the rewards of each level, and the order tiers. Each LoadFromJsonFile picks its
 * values by key, uses defaults for missing numbers and passes over elements of the wrong shape.
 * The maps are filled by insert_or_assign, so a later load replaces the entries it names and
 * leaves the others in place.
 */
#include "game/menu/progression/ProgressionConfigs.h"

#include "framework/foundation/collections/DictionaryExtensions.h"

#include <algorithm>

namespace Doughvale::Progression {

REGISTER_TYPE(ProgressionConfig, DynamicConfiguration);
REGISTER_TYPE(RewardsConfig, DynamicConfiguration);
REGISTER_TYPE(TiersConfig, DynamicConfiguration);

namespace {

/// The elements that read as a `T`; the others are left out rather than stopping the whole document.
template <class T>
std::vector<T> ReadElements(const Hashtable& table, const std::string& key) {
    // A missing key, or one that holds no list, gives an empty result. A JSON null is dropped even
    // if it would convert.
    std::vector<T> values;
    if (const ArrayList* list = FindList(table, key))
        for (const JsonValue& element : *list)
            if (std::optional<T> value = ConvertValue<T>(element); value && !element.IsNull()) values.push_back(*value);
    return values;
}

}

// m_AvailableFriends copies the member, not the parameter, which has been moved from by then. This
// needs m_Friends to stay declared before m_AvailableFriends.
Tier::Tier(int tierNumber, int stars, std::vector<std::string> friends)
    : m_TierNumber(tierNumber), m_Stars(stars), m_Friends(std::move(friends)), m_AvailableFriends(m_Friends) {}

// An unknown name changes nothing. m_Friends is left whole, since ResetAvailableFriends refills
// from it.
void Tier::RemoveAvailableFriend(const std::string& friendName) {
    const auto found = std::ranges::find(m_AvailableFriends, friendName);
    if (found != m_AvailableFriends.end()) m_AvailableFriends.erase(found);
}

OnboardingRecipe::OnboardingRecipe(std::string recipe, std::vector<int> tiers, const Hashtable& request)
    : m_Recipe(std::move(recipe)), m_Tiers(std::move(tiers)) {
    if (request.empty()) return;
    // Filled aside first, so that a partial request leaves m_Request wholly empty and HasRequest
    // false.
    sRequest candidate{GetValue<std::string>(request, "Friend"), GetValue<std::string>(request, "Type"),
                       GetValue<std::string>(request, "Item")};
    if (!candidate.Friend.empty() && !candidate.Type.empty() && !candidate.Item.empty()) m_Request = candidate;
}

void ProgressionConfig::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    m_MaximumDailyOrders = GetValue(values, "MaximumDailyOrders", DEFAULT_DAILY_ORDERS);
    m_VIPDailyStars = GetValue(values, "VIPDailyStars", DEFAULT_DAILY_STARS);
    // The position gives the level, so an element left out moves the later ones down: [3, null, 5]
    // makes level 2 cost 5.
    m_LevelsStars = ReadElements<int>(values, "Levels");
    m_Recipes = ReadElements<std::string>(values, "Recipes");

    if (const ArrayList* onboarding = FindList(values, "Onboarding")) {
        for (const JsonValue& element : *onboarding) {
            const Hashtable* entry = element.AsTable();
            if (!entry) continue;
            std::vector<OnboardingRecipe> recipes;
            if (const ArrayList* list = FindList(*entry, "Recipes"))
                for (const JsonValue& recipeElement : *list)
                    if (const Hashtable* recipe = recipeElement.AsTable())
                        recipes.emplace_back(GetValue<std::string>(*recipe, "Recipe"),
                                             ReadElements<int>(*recipe, "Tiers"),
                                             GetValue<Hashtable>(*recipe, "Request"));
            // An entry without a level counts as level 1, and of two entries for the same level
            // the later one stays.
            m_Onboarding.insert_or_assign(GetValue(*entry, "Level", 1), std::move(recipes));
        }
    }
}

void RewardsConfig::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable& values = jsonFile.GetValues();
    m_MaximumLevel = GetValue(values, "MaxLevel", 0);
    // Kept as a local because the list and reward pointers below point into it.
    const Hashtable table = GetValue<Hashtable>(values, "Rewards");
    for (int level = 1; level <= m_MaximumLevel; ++level) {
        std::vector<Reward> rewards;
        if (const ArrayList* list = FindList(table, fmt::format("Level{0}", level)))
            for (const JsonValue& element : *list)
                if (const Hashtable* reward = element.AsTable())
                    rewards.emplace_back(level, GetValue<std::string>(*reward, "Type"),
                                         GetValue<std::string>(*reward, "Key"));
        // A level without rewards still gets an empty entry. ProgressionService::GainLevels looks
        // for the next level in this map and would stop at a gap.
        m_Rewards.insert_or_assign(level, std::move(rewards));
    }
}

void TiersConfig::LoadFromJsonFile(const JsonFile& jsonFile) {
    const Hashtable table = GetValue<Hashtable>(jsonFile.GetValues(), "Tiers");
    for (const auto& [key, value] : table) {
        // "Tier12" gives 12, while "Tier" alone is too short to hold a number. The first four
        // characters themselves are not compared with anything.
        const std::optional<int> number = key.size() > TIER_FORMAT_LENGTH
                                              ? ConvertValue<int>(JsonValue(key.substr(TIER_FORMAT_LENGTH)))
                                              : std::nullopt;
        if (!number) {
            Log::Error(R"(The tier "{0}" has no number after its first {1} characters, and is left out.)", key,
                       TIER_FORMAT_LENGTH);
            continue;
        }
        const Hashtable* tier = value.AsTable();
        if (!tier) continue;
        // Each load makes a new Tier with all its friends available; whoever still holds the
        // earlier pointer keeps the earlier tier.
        m_Tiers.insert_or_assign(*number, std::make_shared<Tier>(*number, GetValue(*tier, "Stars", TIERS_STARS_DEFAULT),
                                                                 ReadElements<std::string>(*tier, "Friends")));
    }
}

}
