/*
 * Checks that initializing the baking module loads the special orders from their XML file and
 * registers them as the orders service.
 */
#include "game/recipe/BakingInitializer.h"

#include "framework/foundation/services/CoreServices.h"
#include "game/menu/orders/SpecialOrder.h"
#include "support/EngineTest.h"

namespace Kelto::Baking {

namespace {

class BakingInitializerTest : public Testing::EngineTest {};

TEST_F(BakingInitializerTest, RegistersTheSpecialOrdersLoadedFromTheirFile) {
    WriteContent("resources/XML/Recipes/SpecialOrders.xml", R"(<orders>
        <order name="First" recipe="Tart" friend="Ada" />
        <order name="Second" recipe="Pie" friend="Bo" locked="true" />
      </orders>)");
    const auto module = std::make_shared<BakingInitializer>();
    EXPECT_FALSE(module->IsInitialized());
    module->Initialize();

    ASSERT_TRUE(module->IsInitialized());
    // The service is held by its interface, so the cast is what tells that the special orders
    // stand behind it.
    const auto orders = std::dynamic_pointer_cast<SpecialOrderManager>(CoreServices::Get<IBakingOrdersService>());
    ASSERT_TRUE(orders) << "the special orders serve until the game registers its own";
    // The locked order is counted too, and the list keeps the file's order, which puts Bo at index
    // 1.
    ASSERT_EQ(orders->GetOrders().size(), 2u);
    EXPECT_EQ(orders->GetOrders()[1]->GetOrderer(), "Bo");

    // Any orders service in its place keeps the module initialized.
    CoreServices::Set<IBakingOrdersService>(std::make_shared<SpecialOrderManager>());
    EXPECT_TRUE(module->IsInitialized());
}

}

}
