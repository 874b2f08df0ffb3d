#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/revealing/DoughvaleIcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::IcingStepTests {

using UI::Scrollers::ScrollItemController;

constexpr const char* FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
      <action key="TEST_STEP_BACK"><parameter key="STEP_NAVIGATION_KEY">PREVIOUS_STEP</parameter></action>
    </flow>)";

/// The icing step of the game on six stand-in cupcakes, played by touch.
class IcingStepTest : public Testing::FlowTest {
protected:
    /// Opens the step and picks the tool at that place of the menu.
    void Open(int tool = 0) {
        Boot(FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestIcing"));
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
        WaitForFlow();
        const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
        ASSERT_TRUE(menu);
        Tap(Vector2(menu->GetButtons().at(tool)->GetObject().GetPosition()));
        ASSERT_TRUE(StepUntil([] { return GetView() && GetView()->GetRevealingTool(); }));
        StepSeconds(1.5f);
    }

    static Ref<DoughvaleIcingStepViewBase> GetView() {
        return GetFlow()->GetCurrentView().As<DoughvaleIcingStepViewBase>();
    }
    static Ref<RevealingCanvas> GetCanvas() {
        const Ref<DoughvaleIcingStepViewBase> view = GetView();
        return view && !view->GetCanvas().empty() ? view->GetCanvas().front() : nullptr;
    }
    static Vector2 WhereIsColour(const std::string& itemId) {
        const auto scroller = GetView()->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }
    /// Strokes back and forth over the row of cupcakes, as a child does.
    void IceTheRow(int strokes) {
        const Vector3 row = GetCanvas()->GetObject().GetPosition();
        Press(Vector2(row) + Vector2(-300, 10));
        for (int i = 0; i < strokes; ++i) {
            MoveTo(Vector2(row) + Vector2(300, i % 2 ? 10 : -20), 0.5f);
            MoveTo(Vector2(row) + Vector2(-300, i % 2 ? -20 : 10), 0.5f);
        }
        Release();
    }
};

TEST_F(IcingStepTest, TheChildIcesTheCupcakesInTheColoursTappedUntilTheNextButtonShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    ASSERT_TRUE(GetCanvas()) << "the icing canvas is laid on the cupcakes";
    EXPECT_EQ(view->GetRevealingTool()->GetItemID(), "IcingBag");
    EXPECT_EQ(view->GetCurrentRevealColor(), "RoseIcing") << "the tray's first colour is chosen as it opens";
    EXPECT_EQ(GetCanvas()->GetInlineColor(), Color::FromBytes(0xFF, 0x8F, 0xA8));
    Testing::Screenshot("icing-start");
    Tap(WhereIsColour("MintIcing"));
    EXPECT_EQ(view->GetCurrentRevealColor(), "MintIcing");
    EXPECT_EQ(GetCanvas()->GetInlineColor(), Color::FromBytes(0x5F, 0xC9, 0xBE));
    const Vector2 row(GetCanvas()->GetObject().GetPosition());
    Press(row + Vector2(-300, 0));
    MoveTo(row + Vector2(-60, 0), 0.4f);
    Release();
    Testing::Screenshot("icing-middle");
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveSelf()) << "one stroke is not enough";
    IceTheRow(4);
    StepSeconds(0.5f);
    const Testing::ScreenPicture end = Testing::Screenshot("icing-end");
    EXPECT_THAT(end.At(row + Vector2(-1.5f * 86 * 1.3f, 0)), Testing::IsColor(Color::FromBytes(0x5F, 0xC9, 0xBE), 0.2f))
        << "a cupcake wears the mint icing";
    EXPECT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted());
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf());
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("MintIcing"));
}

}
