#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuPuppet.h"
#include "game/menu/mainmenu/MainMenuScroller.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/mainmenu/PressSpring.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/Recipe.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"

#include <algorithm>
#include <cmath>

namespace Testing {

using Doughvale::MainMenu::MainMenuDessert;
using Doughvale::MainMenu::MainMenuView;
using Engine::Ref;
using Engine::Vector2;
using Kelto::Baking::RecipeManager;

namespace {

/// A child taps the green play button that it sees under each stand, and each customer, on the phone screens, at the
/// middle and at the sides, while the strip rests and while it drifts: the dessert that opens is the one on that stand.
class MenuStandsPlay : public FlowTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    Ref<MainMenuView> GetMenu() { return GetFlow()->GetCurrentView().As<MainMenuView>(); }

    /// Drags the strip by hand until the stand is near the middle of the screen: from the menu as it opens, the same
    /// drags bring it to the same place.
    void BringToMiddle(const MainMenuDessert& dessert) {
        for (int drag = 0; drag < 30; ++drag) {
            const float x = dessert.GetAssetAnchor()->GetObject().GetPosition().x;
            if (std::abs(x) < 150) return;
            const float shift = std::clamp(-x, -400.0f, 400.0f);
            Press(Vector2(-shift / 2, 330));
            MoveTo(Vector2(shift / 2, 330), 0.5f);
            Release();
            StepSeconds(1);
        }
    }

    void GoHome(const std::string& dessert) {
        const Ref<Kelto::Baking::BakingPausePanelController> panel =
            Kelto::Baking::BakingPausePanelController::Instance();
        ASSERT_TRUE(panel && panel->GetPausePanelContainer()) << "no home button in " << dessert;
        ASSERT_TRUE(StepUntil([&] { return !panel->IsHidden(); }, 3)) << "the home button never came in " << dessert;
        const auto home = panel->GetPausePanelContainer()->GetComponent<Kelto::Baking::DoughvalePausePanelController>();
        Tap(Vector2(home->GetHomeButton()->GetObject().GetPosition()));
        WaitForFlow();
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "no way home from " << dessert;
        WaitForFlow();
    }
};

TEST_P(MenuStandsPlay, EachDrawnPlayButtonAndCustomerOpensTheDessertOnItsStand) {
    Options.WindowSize = GetParam();
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
    WaitForFlow();
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    ASSERT_TRUE(GetMenu());
    std::vector<std::string> ids;
    for (const Ref<MainMenuDessert>& dessert : GetMenu()->GetMainMenuContext()->GetDesserts())
        if (!dessert->GetTag()->IsComingSoon()) ids.push_back(dessert->GetTag()->GetDessertId());
    ASSERT_GE(ids.size(), 12u);
    // What a child can reach: the whole play button or customer is on the screen, wide as it is.
    const float halfWidth =
        Testing::SCREEN_HALF_HEIGHT * static_cast<float>(GetParam().x) / static_cast<float>(GetParam().y) - 50;

    int customers = 0;
    int drifting = 0;
    int sideStands = 0;
    for (size_t index = 0; index < ids.size(); ++index) {
        // Each button on the screen is tapped once the strip is brought back to the same place by hand, and on every
        // other stand once it has set off by itself.
        for (size_t target = 0;; ++target) {
            Ref<MainMenuDessert> middle;
            for (const Ref<MainMenuDessert>& each : GetMenu()->GetMainMenuContext()->GetDesserts())
                if (each->GetTag()->GetDessertId() == ids[index]) middle = each;
            ASSERT_TRUE(middle) << ids[index];
            BringToMiddle(*middle);
            if (index % 2 == 1) StepSeconds(4.5f);
            const bool isDrifting = GetMenu()->GetScroller()->IsAutoScrolling();

            struct Seen {
                std::string Id;
                Vector2 At;
                bool IsCustomer;
            };
            std::vector<Seen> seen;
            for (const Ref<MainMenuDessert>& each : GetMenu()->GetMainMenuContext()->GetDesserts()) {
                const std::string& id = each->GetTag()->GetDessertId();
                const Ref<Engine::SceneObject> icon = each->GetTag()->GetButtonIcon();
                if (icon && icon->IsActiveInHierarchy()) seen.push_back({id, GetDrawnCentre(*icon), false});
                const auto customer = each->GetPuppetController();
                if (customer && customer->GetPuppet())
                    seen.push_back({id, GetDrawnCentre(customer->GetPuppet()->GetObject()), true});
            }
            std::erase_if(seen, [&](const Seen& each) { return std::abs(each.At.x) > halfWidth; });
            // A dessert played for its order, and left, sends its customer away: customers come first.
            std::ranges::sort(seen, {}, [](const Seen& each) { return std::pair(!each.IsCustomer, each.At.x); });
            ASSERT_FALSE(seen.empty()) << "nothing to tap around " << ids[index];
            if (target >= seen.size()) break;
            const Seen& tapped = seen[target];
            const std::string what = (tapped.IsCustomer ? "the customer of " : "the play button under ") + tapped.Id +
                                     fmt::format(" at x {:.0f}", tapped.At.x) +
                                     (isDrifting ? " on the drifting strip" : "");
            customers += tapped.IsCustomer;
            drifting += isDrifting;
            sideStands += std::abs(tapped.At.x) > 300;

            Tap(tapped.At);
            WaitForFlow();
            const Ref<Kelto::Baking::Recipe> recipe = RecipeManager::Instance()->GetRecipe();
            ASSERT_TRUE(recipe) << what << " opened nothing";
            EXPECT_EQ(recipe->GetRecipeName(), tapped.Id) << what << " opened another dessert";
            ASSERT_NO_FATAL_FAILURE(GoHome(tapped.Id));
            StepSeconds(0.5f);
        }
    }
    EXPECT_GT(customers, 0) << "no customer was tapped";
    EXPECT_GT(drifting, 0) << "the strip never drifted under a tap";
    EXPECT_GT(sideStands, 0) << "only the middle stands were tapped";
}

/// The heart plaques on the counter's front stand in the gaps between the stands, whole, and none peeks out from under
/// a stand below its play button or is cut by the screen's edge at an end of the strip.
TEST_F(MenuStandsPlay, TheCountersHeartsStandBetweenTheStands) {
    Options.WindowSize = {1560, 720};
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
    WaitForFlow();
    ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
    const Ref<Engine::SceneObject> strip = GetMenu()->GetScroller()->GetScrollingAnchor();
    const auto hearts = strip->GetComponentsInChildren<Doughvale::MainMenu::PressSpring>();
    const auto desserts = GetMenu()->GetMainMenuContext()->GetDesserts();
    ASSERT_GE(hearts.size(), desserts.size() - 1);
    const auto overlaps = [](const Engine::Bounds& one, const Engine::Bounds& other) {
        return one.GetMin().x < other.GetMax().x && other.GetMin().x < one.GetMax().x &&
               one.GetMin().y < other.GetMax().y && other.GetMin().y < one.GetMax().y;
    };
    const float left = Engine::SceneObject::Find("MainMenu/Strip/Desserts/LeftLimit")->GetPosition().x;
    const float right = Engine::SceneObject::Find("MainMenu/Strip/Desserts/RightLimit")->GetPosition().x;
    for (const auto& heart : hearts) {
        const Engine::Bounds seen = GetDrawnBounds(heart->GetObject());
        EXPECT_TRUE(seen.GetMin().x >= left && seen.GetMax().x <= right)
            << "a heart at x " << seen.Center.x << " reaches past an end of the strip, " << left << " to " << right;
        for (const Ref<MainMenuDessert>& dessert : desserts) {
            const Engine::Bounds stand = GetDrawnBounds(*dessert->GetObject().FindChild("Station"));
            EXPECT_FALSE(overlaps(seen, stand))
                << "a heart at x " << seen.Center.x << " lies under the stand of " << dessert->GetTag()->GetDessertId();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, MenuStandsPlay,
                         testing::Values(Engine::Vector2Int(1280, 720), Engine::Vector2Int(1560, 720)),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return "At" + std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}

}
