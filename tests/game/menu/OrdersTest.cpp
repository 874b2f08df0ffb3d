/*
 * Runs the game's order service on small rule documents and checks which orders a day brings and
 * what a restart keeps. The rules are written before a launch; GenerateOrders is then called by
 * hand and the lists it leaves are read. Launches within one test share their saved data unless
 * the test deletes it, so a later launch finds what an earlier one saved. A new day is made by
 * fixing the clock.
 */
#include "engine/core/Clock.h"
#include "game/menu/MenuTestSupport.h"
#include "game/recipe/cards/RecipeData.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::DateTime;

namespace {

/// Tiers 1, 2 and 3 worth as many stars; level 1 needs 3, so every tier may be handed out.
constexpr const char* TIERS = R"({"Tiers": {"Tier0": {"Friends": ["Ada"]}, "Tier1": {"Friends": ["Ada", "Bo"]},
                                             "Tier2": {"Stars": 2, "Friends": ["Cy"]},
                                             "Tier3": {"Stars": 3, "Friends": ["Di"]}}})";

class OrdersTest : public ProgressionFixture {
protected:
    // Gives three desserts a recipe file. A name outside these, such as "Coming" below, can be
    // listed in the rules without being able to take an order.
    OrdersTest() { WriteRecipes({"Tart", "Pie", "Flan"}); }

    // Any view key at all means that start-up has got as far as its first screen.
    void AwaitStartUp() {
        ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        WaitForFlow();
    }
};

// Leaves the star allowance and the number of orders out of the rules, so that the defaults
// decide.
TEST_F(OrdersTest, TheDefaultsMakeOneOrderADayForTheOneStarTheDayHandsOut) {
    WriteProgression(R"({"Recipes": ["Tart", "Pie", "Coming"]})",
                     R"({"Tiers": {"Tier0": {}, "Tier1": {"Friends": ["Ada", "Bo"]}}})");
    Boot();
    const auto orders = Orders();
    ASSERT_TRUE(orders) << "the game's orders took the place of the recipe module's";
    EXPECT_EQ(RecipeData::RecipeCounterColors.at("Cupcakes2"), eCounterColor::RED) << "start-up gave the cards colours";
    orders->GenerateOrders(-1);
    // The second call must add nothing, as the day's one star is already handed out.
    orders->GenerateOrders(-1);
    ASSERT_EQ(orders->GetOrders().size(), 1u);
    const auto order = orders->GetOrders()[0];
    EXPECT_THAT(order->GetOrderer(), testing::AnyOf("Ada", "Bo"));
    EXPECT_THAT(order->GetRecipe(), testing::AnyOf("Tart", "Pie")) << "a dessert without its recipe takes no order";
    EXPECT_EQ(orders->GetStarsGenerated(), 1);
    EXPECT_EQ(orders->GetOrderForDessert(order->GetRecipe()), order);
}

// With 5 stars the first order takes 2 and the last the remaining 3; with 3 stars they take 1 and
// 2. Either way the tiers add up to the allowance.
TEST_F(OrdersTest, TheDaysStarsAreSharedSoTheLastOrderTakesWhatIsLeft) {
    for (const auto& [allowance, tiers] : std::vector<std::pair<int, std::vector<int>>>{{5, {2, 3}}, {3, {1, 2}}}) {
        // Doubled braces come out of fmt as single ones; the lone pair takes the allowance.
        WriteProgression(fmt::format(R"({{"VIPDailyStars": {}, "Recipes": ["Tart", "Pie", "Flan"]}})", allowance),
                         TIERS);
        RunLaunch([&] {
            AwaitStartUp();
            Orders()->GenerateOrders(-1);
            EXPECT_EQ(TiersOf(Orders()->GetOrders()), tiers) << allowance << " stars";
            EXPECT_EQ(Orders()->GetStarsGenerated(), allowance);
            const auto recipes = Orders()->GetAvailableRecipes();
            // Three desserts less the two ordered leaves one.
            EXPECT_EQ(recipes.size(), 1u) << "the ordered desserts are no longer candidates";
        });
        // Without this the second allowance would start with the orders saved under the first.
        std::filesystem::remove_all(GetFolder() / "data");
    }
}

// Only Tier0 is configured, so there is no tier to hand out: the one generation logs once and
// leaves the list empty.
TEST_F(OrdersTest, TiersThatAreNotConfiguredMakeNoOrder) {
    WriteProgression(R"({"Recipes": ["Tart"]})", R"({"Tiers": {"Tier0": {"Friends": ["Ada"]}}})");
    Boot();
    Orders()->GenerateOrders(-1);
    EXPECT_EQ(TakeLog("No order is made"), 1);
    EXPECT_TRUE(Orders()->GetOrders().empty());
}

// The first launch leaves one order served and the other in its payoff, both saved; the second
// must find them so, and then meets the next day while running.
TEST_F(OrdersTest, AServedOrderStaysServedAfterARestartAndTheNextDayBringsNewOnes) {
    WriteProgression(R"({"VIPDailyStars": 5, "Recipes": ["Tart", "Pie", "Flan"]})", TIERS);
    std::string served;
    RunLaunch([&] {
        AwaitStartUp();
        const auto orders = Orders();
        orders->GenerateOrders(-1);
        ASSERT_EQ(orders->GetAvailableOrders().size(), 2u);
        const auto first = orders->GetOrders()[0];
        first->SetIsCompleted(true);
        orders->SaveOrders();
        // The list of available orders is brought up to date by this call, after which the
        // completed one is no longer in it.
        orders->UpdateAvailableOrders();
        EXPECT_EQ(orders->GetAvailableOrders().size(), 1u);
        std::dynamic_pointer_cast<DoughvaleOrder>(orders->GetOrders()[1])->SetInPayoff(true);
        orders->SaveOrders();
    });
    RunLaunch([&] {
        AwaitStartUp();
        const auto orders = Orders();
        orders->GenerateOrders(-1);
        ASSERT_EQ(orders->GetOrders().size(), 2u) << "the day's orders are all made";
        EXPECT_TRUE(orders->GetOrders()[0]->IsCompleted());
        EXPECT_TRUE(orders->GetAvailableOrders().empty()) << "neither the served nor the one in its payoff is offered";

        // The day changes under a running game; the step after it gives the service a frame to
        // notice and drop the old orders.
        Engine::Clock::Fix(DateTime(2024, 3, 12, 9, 0, 0));
        Step();
        EXPECT_TRUE(orders->GetOrders().empty());
        EXPECT_EQ(Saves()->Load(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, 0, "DESSERT"), ""), "")
            << "yesterday's records are gone with the reset";
        orders->GenerateOrders(-1);
        EXPECT_EQ(orders->GetAvailableOrders().size(), 2u);
    });
}

// Unlike the test before, the day changes between launches, so the old orders have to be dropped
// during start-up. Three stars over three orders make one star each.
TEST_F(OrdersTest, ADayOfOrdersAllLeftEarlyBringsNoMoreThatDayAndNewOnesAtTheNextLaunchOfTheNextDay) {
    WriteProgression(R"({"MaximumDailyOrders": 3, "VIPDailyStars": 3, "Recipes": ["Tart", "Pie", "Flan"]})", TIERS);
    RunLaunch([&] {
        AwaitStartUp();
        const auto orders = Orders();
        orders->GenerateOrders(-1);
        ASSERT_EQ(orders->GetAvailableOrders().size(), 3u);
        // Each left early: the menu's payoff settles it as it settles a finished one.
        for (const auto& order : orders->GetOrders()) {
            order->SetIsCompleted(true);
            orders->SaveOrders();
            orders->UpdateAvailableOrders();
        }
        EXPECT_TRUE(orders->GetAvailableOrders().empty()) << "the day's orders are all made";
    });
    RunLaunch([&] {
        AwaitStartUp();
        const auto orders = Orders();
        orders->GenerateOrders(-1);
        EXPECT_TRUE(orders->GetAvailableOrders().empty()) << "a restart the same day brings nobody back";
    });
    RunLaunch([&] {
        // Fixed before start-up is awaited, so that the saved orders are met with the new date.
        Engine::Clock::Fix(DateTime(2024, 3, 12, 9, 30, 0));
        AwaitStartUp();
        const auto orders = Orders();
        orders->GenerateOrders(-1);
        EXPECT_EQ(orders->GetAvailableOrders().size(), 3u) << "the next day's first launch brings new customers";
    });
}

TEST_F(OrdersTest, TheEventOrderIsMadeOnceKeptOnceAndRaisesTheDaysLimit) {
    WriteProgression(R"({"VIPDailyStars": 1, "Recipes": ["Tart", "Pie"]})", TIERS);
    // Flan is left out of the daily recipes, so an order for it can only be the event's.
    WriteContent("resources/Configs/Orders_GooglePlay.json", R"({"EventDessert": "Flan"})");
    RunLaunch([&] {
        AwaitStartUp();
        Orders()->SetIsGeneratingEventOrder(true);
        for (int generation = 0; generation < 3; ++generation)
            Orders()->GenerateOrders(-1);
        ASSERT_EQ(Orders()->GetEventOrders().size(), 1u);
        EXPECT_EQ(Orders()->GetEventOrders()[0]->GetRecipe(), "Flan");
        // The day's 1 star plus 1 for the open event order gives 2.
        EXPECT_EQ(Progression()->GetDailyStarsLimit(), 2) << "the open event order is worth its tier's star";
    });
    RunLaunch([&] {
        AwaitStartUp();
        // Event orders are not switched on again here: the one found comes from the save, and
        // generating twice must not double it.
        for (int generation = 0; generation < 2; ++generation)
            Orders()->GenerateOrders(-1);
        ASSERT_EQ(Orders()->GetEventOrders().size(), 1u);
        EXPECT_EQ(Orders()->GetOrderForDessert("Flan"), Orders()->GetEventOrders()[0]);
    });
}

TEST_F(OrdersTest, AnOrderOfATierNoLongerConfiguredKeepsItsNumberWhenSaved) {
    WriteProgression(R"({"Recipes": ["Tart"]})", TIERS);
    RunLaunch([&] {
        AwaitStartUp();
        Orders()->GenerateOrders(-1);
        ASSERT_EQ(TiersOf(Orders()->GetOrders()), std::vector<int>{1});
    });
    // Replaces the tiers between launches, so the saved order of tier 1 comes back to rules that
    // know only 0 and 5.
    WriteContent("resources/Configs/Tiers_GooglePlay.json", R"({"Tiers": {"Tier0": {}, "Tier5": {}}})");
    RunLaunch([&] {
        AwaitStartUp();
        ASSERT_EQ(Orders()->GetOrders().size(), 1u);
        Orders()->SaveOrders();
        // The fallback of -1 tells a lost record from a kept one: only a saved tier number can
        // give 1.
        EXPECT_EQ(Saves()->Load(DoughvaleOrder::GetSaveKey(DoughvaleOrder::SAVE_FORMAT, 0, "TIER"), -1), 1);
    });
}

}

}
