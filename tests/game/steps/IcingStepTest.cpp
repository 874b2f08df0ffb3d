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
    /// Where a cupcake's top is on screen: 0 to 2 at the back, 3 to 5 in front.
    static Vector2 Cupcake(int index) {
        const Ref<SceneObject> canvas = GetCanvas()->GetObject();
        const Vector3 scale = canvas->GetWorldScale();
        return Vector2(canvas->GetPosition()) +
               Vector2((index % 3 - 1) * 190.0f / 540 * scale.x, (index < 3 ? 70.0f : -70.0f) / 260 * scale.y);
    }
    /// Strokes back and forth over both rows of cupcakes, as a child does.
    void IceTheCupcakes(int strokes) {
        for (int i = 0; i < strokes; ++i)
            for (const int row : {0, 3}) {
                const Vector2 wobble(0, static_cast<float>(i % 3 - 1) * 22);
                Press(Cupcake(row) - Vector2(90, 0) + wobble);
                MoveTo(Cupcake(row + 2) + Vector2(90, 0) - wobble, 0.6f);
                Release();
            }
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
    Press(Cupcake(0) - Vector2(90, 0));
    MoveTo(Cupcake(1), 0.4f);
    Release();
    Testing::Screenshot("icing-middle");
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveSelf()) << "one stroke is not enough";
    IceTheCupcakes(3);
    StepSeconds(0.5f);
    const Testing::ScreenPicture end = Testing::Screenshot("icing-end");
    EXPECT_THAT(end.At(Cupcake(4)), Testing::IsColor(Color::FromBytes(0x5F, 0xC9, 0xBE), 0.2f))
        << "a cupcake wears the mint icing";
    EXPECT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted());
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf());
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("MintIcing"));
}

}
