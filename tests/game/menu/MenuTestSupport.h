#pragma once

#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/orders/DoughvaleOrder.h"
#include "game/menu/orders/DoughvaleOrdersService.h"
#include "game/menu/progression/ProgressionService.h"
#include "support/FlowTest.h"

#include <fstream>
#include <iterator>

namespace Testing {

/// The whole start-up on documents of the test's own, so that the services see exactly these rules.
class ProgressionFixture : public FlowTest {
protected:
    using ProgressionService = Doughvale::Progression::ProgressionService;
    using OrdersService = Kelto::Baking::DoughvaleOrdersService;

    /// Every dessert of the game from the first level, so that each one's customer may come.
    static constexpr const char* FIRST_LEVEL_DESSERTS = R"({"MaxLevel": 3, "Rewards": {"Level1": [
        {"Type": "DESSERT", "Key": "Cupcakes2"}, {"Type": "DESSERT", "Key": "ChocolateCake2"},
        {"Type": "DESSERT", "Key": "BerryDoughnuts"}, {"Type": "DESSERT", "Key": "CakePops"},
        {"Type": "DESSERT", "Key": "PrincessCake2"}, {"Type": "DESSERT", "Key": "BrowniesSundae2"},
        {"Type": "DESSERT", "Key": "CandyApple"}, {"Type": "DESSERT", "Key": "FruitPops"},
        {"Type": "DESSERT", "Key": "CrispySquares"}, {"Type": "DESSERT", "Key": "PometteTarvelle2"},
        {"Type": "DESSERT", "Key": "BerrySmoothie"}, {"Type": "DESSERT", "Key": "RainbowSlush"}]}})";

    void WriteProgression(std::string_view progression, std::string_view tiers,
                          std::string_view rewards = FIRST_LEVEL_DESSERTS) {
        WriteContent("resources/Configs/Progression_GooglePlay.json", progression);
        WriteContent("resources/Configs/Tiers_GooglePlay.json", tiers);
        WriteContent("resources/Configs/Rewards_GooglePlay.json", rewards);
    }

    /// Recipe files of one step each, so that their desserts can take orders.
    void WriteRecipes(const std::vector<std::string>& names) {
        for (const std::string& name : names)
            WriteContent(fmt::format("resources/XML/Recipes/{}.xml", name),
                         R"(<recipe><steps><Empty stepNickName="Only" /></steps></recipe>)");
    }

    /// A dessert that no recipe file exists for: the menu shows it as coming soon.
    static constexpr const char* COMING_SOON = "MoonCakes";

    /// The game's menu, with the strip's cake pops standing in for a dessert that is still coming soon: its entry in
    /// the menu's list names the other dessert and keeps the cake pops' picture.
    void WriteMenuWithComingSoonDessert() {
        std::ifstream file(Engine::Application::GetProgramFolder() / "content" / "scenes" / "MainMenu.xml",
                           std::ios::binary);
        std::string menu{std::istreambuf_iterator<char>(file), {}};
        const std::string from = R"(dessert="CakePops")";
        const size_t at = menu.find(from);
        ASSERT_NE(at, std::string::npos) << "the menu lists its cake pops";
        menu.replace(at, from.size(), fmt::format(R"(dessert="{}" picture="CakePops")", COMING_SOON));
        WriteContent("scenes/MainMenu.xml", menu);
    }

    static std::shared_ptr<ProgressionService> Progression() {
        return Doughvale::DoughvaleServices::Get<ProgressionService>();
    }
    static std::shared_ptr<OrdersService> Orders() {
        return std::dynamic_pointer_cast<OrdersService>(
            Kelto::CoreServices::Get<Kelto::Baking::IBakingOrdersService>());
    }
    static Engine::Ref<Kelto::Saving::SaveManager> Saves() { return Kelto::Saving::SaveManager::Instance(); }

    static std::vector<int> TiersOf(const OrdersService::OrderList& orders) {
        std::vector<int> tiers;
        for (const auto& order : orders)
            tiers.push_back(
                std::dynamic_pointer_cast<Kelto::Baking::DoughvaleOrder>(order)->GetTier()->GetTierNumber());
        return tiers;
    }
};

}
