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

/// A child taps the green play button that it sees under each stand, on the phone screens, while the strip rests and
/// while it drifts, beside a customer or not: the dessert that opens is the one on that stand.
class MenuStandsPlay : public FlowTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    Ref<MainMenuView> GetMenu() { return GetFlow()->GetCurrentView().As<MainMenuView>(); }

    /// Drags the strip by hand until the stand is near the middle of the screen.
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

TEST_P(MenuStandsPlay, EachDrawnPlayButtonOpensTheDessertOnItsStand) {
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

    int withCustomer = 0;
    int drifting = 0;
    for (size_t index = 0; index < ids.size(); ++index) {
        const std::string& id = ids[index];
        Ref<MainMenuDessert> dessert;
        for (const Ref<MainMenuDessert>& each : GetMenu()->GetMainMenuContext()->GetDesserts())
            if (each->GetTag()->GetDessertId() == id) dessert = each;
        ASSERT_TRUE(dessert) << id;
        BringToMiddle(*dessert);
        // Every other stand is tapped once the strip has set off by itself.
        if (index % 2 == 1) StepSeconds(4.5f);
        const bool isDrifting = GetMenu()->GetScroller()->IsAutoScrolling();
        const Ref<Engine::SceneObject> icon = dessert->GetTag()->GetButtonIcon();
        ASSERT_TRUE(icon && icon->IsActiveInHierarchy()) << id << " shows no play button";
        const Vector2 seen = GetDrawnCentre(*icon);
        ASSERT_TRUE(IsOnScreen(seen)) << id << "'s play button is off the screen";
        const Ref<Doughvale::MainMenu::MainMenuPuppetController> customer = dessert->GetPuppetController();
        const bool hasCustomer = customer && customer->GetPuppet();
        withCustomer += hasCustomer;
        drifting += isDrifting;

        Tap(seen);
        WaitForFlow();
        const Ref<Kelto::Baking::Recipe> recipe = RecipeManager::Instance()->GetRecipe();
        ASSERT_TRUE(recipe) << "the play button under " << id << " opened nothing"
                            << (hasCustomer ? ", beside its customer" : "") << (isDrifting ? ", drifting" : "");
        EXPECT_EQ(recipe->GetRecipeName(), id)
            << "the play button under " << id << (hasCustomer ? ", beside its customer," : "")
            << (isDrifting ? " on the drifting strip," : "") << " opened another dessert";
        ASSERT_NO_FATAL_FAILURE(GoHome(id));
        StepSeconds(0.5f);
    }
    EXPECT_GT(withCustomer, 0) << "no stand had a customer";
    EXPECT_LT(withCustomer, static_cast<int>(ids.size())) << "every stand had a customer";
    EXPECT_GT(drifting, 0) << "the strip never drifted under a tap";
}

/// The heart plaques on the counter's front stand in the gaps between the stands, whole, and none peeks out from under
/// a stand below its play button.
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
    for (const auto& heart : hearts) {
        const Engine::Bounds seen = GetDrawnBounds(heart->GetObject());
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
