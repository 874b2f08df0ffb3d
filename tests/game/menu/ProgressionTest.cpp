/*
 * Feeds the progression service small JSON documents and checks what it makes of them: level
 * stars, onboarding, rewards, tiers, the daily reset, the daily star limit and the rise of levels.
 * BootWith writes the documents first and then boots, and the tests drive the running service with
 * fixed clock times, single steps and saved values. Two tests make a second service over the same
 * saves to see what it reads back. A clock time has to be fixed before the step that is meant to
 * notice it.
 */
#include "engine/core/Clock.h"
#include "game/menu/MenuTestSupport.h"

namespace Testing {

using namespace Doughvale::Progression;
using Engine::DateTime;

namespace {

// TierX carries no number and there is no Tier1, so the numbering has a gap between 0 and 2. Tier2
// names no stars, which leaves it with the default.
constexpr const char* TIERS = R"({"Tiers": {"Tier0": {"Stars": 2, "Friends": ["Ada", "Bo"]}, "TierX": {"Stars": 9},
                                              "Tier2": {"Friends": ["Bo"]}}})";

class ProgressionTest : public ProgressionFixture {
protected:
    void BootWith(std::string_view progression, std::string_view rewards = R"({"MaxLevel": 3, "Rewards": {}})") {
        WriteProgression(progression, TIERS, rewards);
        Boot();
        EXPECT_EQ(TakeLog("TierX"), 1) << "the tier without a number is reported";
        // Added after Boot, so the reset of the first launch is not counted and Resets is still 0
        // when the test's own steps begin.
        Progression()->DailyResetAction.Add(Engine::Unowned([this] { ++Resets; }));
    }

    int Resets = 0;
};

TEST_F(ProgressionTest, ReadsItsDocumentsAndLeavesOutWhatTheyDoNotSay) {
    BootWith(R"({"Levels": [3, 5, 8], "Onboarding": [{"Level": 2, "Recipes": [
                    {"Recipe": "Tart", "Tiers": [1], "Request": {"Friend": "Ada", "Type": "Icing"}},
                    {"Recipe": "Pie", "Request": {"Friend": "Ada", "Type": "Icing", "Item": "Pink"}}]}]})",
             R"({"MaxLevel": 2, "Rewards": {"Level1": [{"Type": "DESSERT", "Key": "Tart"}, null, {"Type": "TOOL",
                 "Key": "Whisk"}], "Level3": [{"Type": "DESSERT", "Key": "Pie"}]}})");
    const auto progression = Progression();

    // Level n reads entry n - 1, so level 2 gives 5. Levels 0 and 4 lie outside the list and both
    // give 3. MaxLevel is 2 here, yet level 3 still gives its 8: the highest level does not cut
    // this list.
    for (const auto& [level, stars] : std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 5}, {3, 8}, {4, 3}})
        EXPECT_EQ(progression->GetLevelStars(level), stars) << "level " << level;
    EXPECT_EQ(progression->GetMaximumDailyOrders(), ProgressionConfig::DEFAULT_DAILY_ORDERS);
    EXPECT_EQ(progression->GetVIPDailyStars(), ProgressionConfig::DEFAULT_DAILY_STARS);

    const auto onboarding = progression->GetOnboarding().at(2);
    ASSERT_EQ(onboarding.size(), 2u);
    EXPECT_FALSE(onboarding[0].HasRequest()) << "a request without its item is none";
    EXPECT_EQ(onboarding[0].GetTiers(), std::vector<int>{1});
    EXPECT_TRUE(onboarding[1].HasRequest());

    EXPECT_EQ(progression->GetRewardsByLevel(1).size(), 2u) << "the null reward is skipped";
    EXPECT_TRUE(progression->GetRewardsByLevel(2).empty());
    EXPECT_TRUE(progression->GetDessert("Tart"));
    EXPECT_FALSE(progression->GetDessert("Pie")) << "level 3 is past the highest level";
    // Whisk is a reward of level 1 like Tart, but its type is TOOL, so it is not found among the
    // desserts.
    EXPECT_FALSE(progression->GetDessert("Whisk"));

    // The tier with a bad key is gone, the others stay, and the friends of both are reached across the gap.
    EXPECT_EQ(progression->GetTier(0)->GetStars(), 2);
    EXPECT_FALSE(progression->GetTier(1));
    EXPECT_EQ(progression->GetTier(2)->GetStars(), TiersConfig::TIERS_STARS_DEFAULT);
    progression->RemoveAvailableFriend("Bo");
    EXPECT_EQ(progression->GetTier(0)->GetAvailableFriends(), std::vector<std::string>{"Ada"});
    EXPECT_TRUE(progression->GetTier(2)->GetAvailableFriends().empty());
    progression->ResetAvailableFriends();
    EXPECT_EQ(progression->GetTier(2)->GetAvailableFriends(), std::vector<std::string>{"Bo"});
}

TEST_F(ProgressionTest, TheDailyResetFallsAtFiveInTheMorningFourHoursBehindUtc) {
    BootWith("{}");
    const auto progression = Progression();
    EXPECT_EQ(Saves()->Load(ProgressionService::LAST_REFILL_DATE_KEY, ""), "03/11/2024 05:00:00")
        << "the first launch resets at once";

    // 03:00 in the zone, before the day's stamp: the stamp is still that day's 05:00.
    Engine::Clock::Fix(DateTime(2024, 3, 12, 7, 0, 0));
    // Forces the reset that the clock alone would not bring yet: 07:00 UTC is 03:00 in the zone,
    // two hours short of five.
    progression->ForceNextDay();
    Step();
    EXPECT_EQ(Resets, 1);
    EXPECT_EQ(Saves()->Load(ProgressionService::LAST_REFILL_DATE_KEY, ""), "03/12/2024 05:00:00");

    Engine::Clock::Fix(DateTime(2024, 3, 13, 8, 59, 58));
    Step();
    EXPECT_EQ(Resets, 1) << "04:59:58 in the zone is still the same day";
    // The stamp is 03/12 05:00:00 and this is 03/13 04:59:59 in the zone. One second after the
    // check above, the step runs the reset and the day's stars are back at 0.
    Engine::Clock::Fix(DateTime(2024, 3, 13, 8, 59, 59));
    Step();
    EXPECT_EQ(Resets, 2);
    EXPECT_EQ(progression->GetCurrentDailyStarCount(), 0);
}

TEST_F(ProgressionTest, AStampThatCannotBeReadCountsAsNeverSoTheResetRunsAndRewritesIt) {
    BootWith("{}");
    Saves()->Save(ProgressionService::LAST_REFILL_DATE_KEY, "the eleventh of March");
    ProgressionService restarted;
    int resets = 0;
    // Unlike in BootWith, the handler goes in before Initialize, because the reset under test runs
    // inside that call.
    restarted.DailyResetAction.Add(Engine::Unowned([&] { ++resets; }));
    restarted.Initialize();
    TakeLog("TierX");
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Saves()->Load(ProgressionService::LAST_REFILL_DATE_KEY, ""), "03/11/2024 05:00:00");
}

TEST_F(ProgressionTest, StarsStopAtTheDailyLimitAndAreNeverTakenBack) {
    BootWith(R"({"VIPDailyStars": 2})");
    const auto progression = Progression();
    progression->GainStars(5);
    EXPECT_EQ(progression->GetCurrentDailyStarCount(), 2);
    progression->GainStars(1);
    EXPECT_EQ(progression->GetCurrentDailyStarCount(), 2);
    EXPECT_EQ(progression->GetCurrentStarCount(), 2);

    // A day that counted more than today's limit allows, as after the limit was lowered.
    Saves()->Save(ProgressionService::DAILY_STARS_SAVE_KEY, 3);
    Saves()->Save(ProgressionService::LEVEL_STARS_SAVE_KEY, 3);
    // Initialize is not called on this one, and it still counts from the two values just saved.
    ProgressionService later;
    TakeLog("TierX");
    // Capping the sum alone would give min(3 + 1, 2) = 2 and take a star away. Both counts have to
    // stay at 3.
    later.GainStars(1);
    EXPECT_EQ(later.GetCurrentDailyStarCount(), 3);
    EXPECT_EQ(later.GetCurrentStarCount(), 3);
}

TEST_F(ProgressionTest, LevelsRiseOneAtATimeToTheHighestWhereFullStarsAreEmptied) {
    BootWith(R"({"VIPDailyStars": 10, "Levels": [1, 1, 1]})");
    const auto progression = Progression();
    int gains = 0;
    progression->GainLevelAction.Add(Engine::Unowned([&] { ++gains; }));

    progression->GainLevels();
    EXPECT_EQ(progression->GetCurrentLevel(), 1) << "no stars, no level";
    progression->SetToLevel(2);
    progression->GainStars(2);
    // Each level takes one star. From level 2 with two stars, one pays for level 3 and the other
    // is left over, since there is no level 4 to spend it on.
    progression->GainLevels();
    EXPECT_EQ(progression->GetCurrentLevel(), 3);
    EXPECT_EQ(progression->GetCurrentStarCount(), 1) << "the highest level was reached with one star to spare";
    progression->GainLevels();
    EXPECT_EQ(progression->GetCurrentLevel(), 3);
    EXPECT_EQ(progression->GetCurrentStarCount(), 0);
    // The level rose only twice, to 2 by SetToLevel and to 3 by stars, so a call of this action
    // does not stand for one level gained.
    EXPECT_EQ(gains, 3);

    progression->SaveProgress();
    EXPECT_EQ(Saves()->Load(ProgressionService::LEVEL_SAVE_KEY, 0), 3);
    // SetToLevel holds the number between 1 and MaxLevel: 0 becomes 1, 99 becomes 3, and 2 stays
    // as it is.
    for (const auto& [asked, level] : std::vector<std::pair<int, int>>{{0, 1}, {99, 3}, {2, 2}}) {
        progression->SetToLevel(asked);
        EXPECT_EQ(progression->GetCurrentLevel(), level) << asked;
    }
}

}

}
