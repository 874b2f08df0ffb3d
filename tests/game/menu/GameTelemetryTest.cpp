/*
 * Checks what play leaves behind in telemetry events and in saved counters. The fixture writes a
 * small progression and boots the game; events are read from the recorder and counters from the
 * save. One test gains a level through the progression, the other calls the counters and the start
 * event directly.
 */
#include "game/menu/telemetry/GameTelemetry.h"

#include "game/menu/MenuTestSupport.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Doughvale;

namespace {

class GameTelemetryTest : public ProgressionFixture {
protected:
    void SetUp() override {
        // One star is enough for level 2, whose two rewards account for the two UnlockItem events
        // and the two gifts counted below.
        WriteProgression(R"({"VIPDailyStars": 5, "Levels": [1]})", R"({"Tiers": {"Tier0": {}, "Tier1": {}}})",
                         R"({"MaxLevel": 2, "Rewards": {"Level2": [{"Type": "DESSERT", "Key": "Tart"},
                                                                   {"Type": "TOOL", "Key": "Whisk"}]}})");
        Boot();
    }

    // The default of -1 keeps a counter that was never saved from passing for zero.
    static int Saved(const char* key) { return Saves()->Load(key, -1); }

    TelemetryRecorder Recorder;
};

TEST_F(GameTelemetryTest, ALevelGainedLogsEachRewardAndCountsStarsGiftsAndTheLevel) {
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_LAST_PLAYER_LEVEL), 1) << "published at start-up";
    Progression()->GainStars(1);
    Progression()->GainLevels();
    EXPECT_EQ(Recorder.Count("UnlockItem"), 2);
    // A later event of the same name replaces the earlier one's parameters, so this sees Whisk,
    // the second reward.
    EXPECT_EQ(Recorder.Parameters["UnlockItem"].at(UnlockItemTelemetryEvent::ITEM_NAME), "Whisk");
    EXPECT_EQ(Recorder.Parameters["UnlockItem"].at(UnlockItemTelemetryEvent::PLAYER_LEVEL), "2");
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_TOTAL_STARS_EARNED), 1);
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_TOTAL_NB_GIFTS_EARNED), 2);
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_LAST_PLAYER_LEVEL), 2);
}

TEST_F(GameTelemetryTest, CakesAreCountedAndAStartWithoutACustomerSaysSo) {
    // Two calls of one each must add up to 2.
    for (int cake = 0; cake < 2; ++cake)
        CustomUserProperties::IncreaseOrdersBaked(1);
    CustomUserProperties::IncreaseFreestyleCakesBaked(1);
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_ORDERS_BAKED), 2);
    EXPECT_EQ(Saved(CustomUserProperties::SAVE_FREESTYLE_CAKES_BAKED), 1);

    StartCakeTelemetryEvent start;
    // An empty customer name is logged as NO_ORDER.
    start.LogEvent("Tart", 0, "");
    EXPECT_EQ(Recorder.Parameters["StartCake"].at(StartCakeTelemetryEvent::CHARACTER),
              StartCakeTelemetryEvent::NO_ORDER);
    start.LogEvent("Tart", 0, "Fennolet");
    EXPECT_EQ(Recorder.Parameters["StartCake"].at(StartCakeTelemetryEvent::CHARACTER), "Fennolet");
}

}

}
