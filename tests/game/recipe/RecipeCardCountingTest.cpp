#include "framework/flow/FlowManager.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/MenuTestSupport.h"
#include "game/menu/mainmenu/MainMenuDessert.h"
#include "game/menu/mainmenu/MainMenuView.h"
#include "game/menu/pause/BakingPausePanelController.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "game/recipe/cards/FinalStepView.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Testing {

using namespace Kelto::Baking;
using Doughvale::MainMenu::MainMenuDessert;
using Doughvale::MainMenu::MainMenuView;
using Doughvale::Transitions::SceneTransitionManager;
using Engine::Ref;
using Engine::Vector2;

namespace {

constexpr Vector2 NEXT_BUTTON{420, -290};

/// The real game, with cupcakes of two steps that one friend orders.
class RecipeCardCountingTest : public ProgressionFixture {
protected:
    RecipeCardCountingTest() {
        WriteContent("resources/XML/Recipes/Cupcakes2.xml",
                     R"(<recipe><steps><Empty stepNickName="Only" /><Final stepNickName="Card" /></steps></recipe>)");
        WriteMenuWithComingSoonDessert();
        WriteProgression(fmt::format(R"({{"Recipes": ["Cupcakes2", "{}"]}})", COMING_SOON),
                         R"({"Tiers": {"Tier0": {}, "Tier1": {"Friends": ["Fennolet"]}}})");
    }

    static int Counted(const char* key) { return Saves()->Load(key, 0); }

    /// From the menu's picture of the dessert to its card.
    void PlayToTheCard() {
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
        WaitForFlow();
        ASSERT_NO_FATAL_FAILURE(PassTheNewDessertsCard());
        const Ref<MainMenuView> menu = GetFlow()->GetCurrentView().As<MainMenuView>();
        ASSERT_TRUE(StepUntil([&] { return menu->GetMainMenuContext()->GetCurrentState()->GetStateId() == "IDLE"; }));
        // The menu settles its customers and its strip before it takes a touch.
        StepSeconds(2);
        for (const Ref<MainMenuDessert>& dessert : menu->GetMainMenuContext()->GetDesserts())
            if (dessert->GetTag()->GetDessertId() == "Cupcakes2")
                Tap(Vector2(dessert->GetAssetAnchor()->GetObject().GetPosition()) + Vector2(0, 20));
        WaitForFlow();
        ASSERT_TRUE(StepUntil([] {
            const Ref<RecipeStepViewBase> step = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
            return step && step->GetNextButton()->GetObject().IsActiveInHierarchy();
        })) << GetViewKey();
        Tap(NEXT_BUTTON);
        WaitForFlow();
        ASSERT_EQ(GetViewKey(), "STEP_FINAL");
        // This recipe takes no photo, so its card is made, empty, one frame late.
        Step(2);
        EXPECT_EQ(TakeLog("Could not load Recipe Data"), 1);
        TakeLog("are null or empty");
    }
};

TEST_F(RecipeCardCountingTest, TheCardCountsAnOrderOrAFreestyleCakeAndLeavesBehindTheHeroinesMask) {
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }));
    ASSERT_NO_FATAL_FAILURE(PlayToTheCard());
    const auto order = std::dynamic_pointer_cast<DoughvaleOrder>(Orders()->GetLastActiveOrder());
    ASSERT_TRUE(order) << "the play served Fennolet's order";
    EXPECT_TRUE(order->IsInPayoff()) << "for the menu to settle";
    EXPECT_EQ(Counted("SAVE_ORDERS_BAKED"), 1);
    EXPECT_EQ(Counted("SAVE_FREESTYLE_CAKES_BAKED"), 0);
    StepSeconds(1.1f);
    EXPECT_FALSE(SceneTransitionManager::Instance()->IsScreenHidden()) << "the card was revealed";

    // The card's answer to the back key covers it before the recipe ends; the pause panel, away on the card, lets
    // the card answer alone.
    EXPECT_TRUE(BakingPausePanelController::Instance()->IsHidden());
    Kelto::Flow::FlowManager::Instance()->BackButtonReleased();
    Step();
    EXPECT_EQ(GetViewKey(), "STEP_FINAL");
    ASSERT_TRUE(StepUntil([] { return SceneTransitionManager::Instance()->IsScreenHidden(); }, 1.1f));
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 5));
    WaitForFlow();
    EXPECT_FALSE(BakingVOController::Instance()->GetVOAnimation()) << "Pomette leaves with the recipe";

    // Served, the customer has left: the next cupcakes are the child's own.
    ASSERT_NO_FATAL_FAILURE(PlayToTheCard());
    EXPECT_EQ(Counted("SAVE_ORDERS_BAKED"), 1);
    EXPECT_EQ(Counted("SAVE_FREESTYLE_CAKES_BAKED"), 1);
}

}

}
