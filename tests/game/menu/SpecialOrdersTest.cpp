/*
 * Loads special orders from an XML file written by the test and checks their order, their locks,
 * what is kept between launches and which order is active. Serving an order changes the locks of
 * the orders it names, and the manager sorts its list by these flags and the file position.
 * LoadOrders registers a manager and then initializes it, after the recipes and the order file
 * have been written by the constructor. The first test runs two launches, so that the second can
 * only know the changed flags from the saves.
 */
#include "game/menu/MenuTestSupport.h"
#include "game/menu/orders/SpecialOrder.h"

namespace Testing {

using namespace Kelto::Baking;

namespace {

/// A (open, third in the file), B (served), a malformed entry that still counts, C (open), D (locked until A).
constexpr const char* ORDERS = R"(<orders>
    <order name="A" recipe="Tart" friend="Ada"><unlockOrder name="D" /><unlockOrder /></order>
    <order name="B" recipe="Tart" friend="Bo" reward="Ribbon" />
    <order name="NoFriend" recipe="Tart" />
    <order name="C" recipe="Pie" friend="Cy" locked="maybe" />
    <order name="D" recipe="Pie" friend="Di" locked="TRUE" />
    <order name="" recipe="Pie" friend="Nobody" />
  </orders>)";

class SpecialOrdersTest : public ProgressionFixture {
protected:
    SpecialOrdersTest() {
        WriteRecipes({"Tart", "Pie"});
        WriteContent("resources/XML/Recipes/SpecialOrders.xml", ORDERS);
    }

    /// A manager of its own, registered as the recipe engine registers it before it loads.
    static std::shared_ptr<SpecialOrderManager> LoadOrders() {
        auto manager = std::make_shared<SpecialOrderManager>();
        Kelto::CoreServices::Set<IBakingOrdersService>(manager);
        manager->Initialize();
        return manager;
    }

    static std::vector<std::string> Names(const std::vector<std::shared_ptr<IBakingOrder>>& orders) {
        std::vector<std::string> names;
        names.reserve(orders.size());
        for (const auto& order : orders)
            names.push_back(order->GetOrderName());
        return names;
    }

    // Gives null for an unknown name, and also for an order that is not a SpecialOrder. Most
    // callers use the result unchecked, so they must name an entry that was loaded.
    static std::shared_ptr<SpecialOrder> Find(SpecialOrderManager& manager, const std::string& name) {
        for (const auto& order : manager.GetOrders())
            if (order->GetOrderName() == name) return std::dynamic_pointer_cast<SpecialOrder>(order);
        return nullptr;
    }
};

}

TEST_F(SpecialOrdersTest, TheFileGivesTheOrdersSortedOpenFirstAndTheirFlagsSurviveARestart) {
    RunLaunch([&] {
        // A failed ASSERT leaves only this lambda, so the second launch would still run.
        ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        const auto manager = LoadOrders();
        const auto b = Find(*manager, "B");
        ASSERT_TRUE(b);
        b->SetIsCompleted(true);
        // Unserved orders come first, each group in file order: A 0, C 3, D 4, then the served B
        // 1. D stands among the open ones although it is locked.
        EXPECT_EQ(Names(manager->GetOrders()), (std::vector<std::string>{"A", "C", "D", "B"}));
        EXPECT_EQ(b->GetRewardName(), "Ribbon");
        EXPECT_EQ(Find(*manager, "C")->GetSortId(), 3) << "the skipped entry still counts";
        EXPECT_FALSE(Find(*manager, "C")->IsLocked()) << "an unreadable lock is no lock";
        EXPECT_TRUE(Find(*manager, "D")->IsLocked());
        // A has two unlockOrder entries, and the one without a name is left out.
        EXPECT_EQ(Find(*manager, "A")->GetUnlockOrderNames(), std::vector<std::string>{"D"});

        Find(*manager, "A")->SetIsCompleted(true);
        EXPECT_FALSE(Find(*manager, "D")->IsLocked()) << "serving A unlocks D";
        EXPECT_TRUE(Saves()->ContainsEncryptedKey("SPECIAL_ORDER_LOCKED_D"));
        // Locks C against what the file says, so that the next launch can tell a saved lock from
        // the file's.
        Find(*manager, "C")->SetIsLocked(true);
        SpecialOrderManager::Forget();
    });
    RunLaunch([&] {
        ASSERT_TRUE(StepUntil([] { return !GetViewKey().empty(); }));
        const auto manager = LoadOrders();
        EXPECT_TRUE(Find(*manager, "A")->IsCompleted());
        EXPECT_FALSE(Find(*manager, "D")->IsLocked()) << "the saved lock wins over the file's";
        EXPECT_TRUE(Find(*manager, "C")->IsLocked());
        // The lock has no part in the sorting: C is locked and D is not, yet C at 3 stays before D
        // at 4. The served A and B follow.
        EXPECT_EQ(Names(manager->GetOrders()), (std::vector<std::string>{"C", "D", "A", "B"}));
        Find(*manager, "A")->SetIsCompleted(false);
        EXPECT_TRUE(Find(*manager, "D")->IsLocked()) << "taking A back locks D again";
    });
}

TEST_F(SpecialOrdersTest, TheActiveOrderIsTheFirstOpenUnlockedOneOfTheRecipeInPlay) {
    Boot();
    const auto manager = LoadOrders();
    EXPECT_FALSE(manager->FindActiveOrder()) << "no recipe in play";
    // Only C and D are orders for Pie. A and B are for Tart, so they are passed over although A is
    // open and comes first.
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("Pie"));
    EXPECT_EQ(manager->FindActiveOrder()->GetOrderName(), "C");
    Find(*manager, "C")->SetIsCompleted(true);
    EXPECT_FALSE(manager->FindActiveOrder()) << "D is locked, C served";
    Find(*manager, "D")->SetIsLocked(false);
    EXPECT_EQ(manager->FindActiveOrder()->GetOrderName(), "D");
    // C is served and D is open, but the newly completed order goes before the search for an open
    // one.
    RecipeManager::Instance()->SetNewlyCompletedSpecialOrder(Find(*manager, "C"));
    EXPECT_EQ(manager->FindActiveOrder()->GetOrderName(), "C") << "the order just served, for its payoff";
    WaitForFlow();
}

TEST(SpecialOrderRequests, OnlyARequestsOwnTypeIsCompletable) {
    SpecialOrderRequest request("Icing", "Pink", "Icings", 0);
    EXPECT_TRUE(request.IsCompletable("Icing"));
    EXPECT_FALSE(request.IsCompletable("Topping"));
    EXPECT_FALSE(request.IsCompletable(""));
    SpecialOrderRequest untyped("", "Pink", "", 1);
    // The type asked for equals the request's own here, so comparing the two is not enough: a
    // request without a type is never completable.
    EXPECT_FALSE(untyped.IsCompletable(""));
}

}
