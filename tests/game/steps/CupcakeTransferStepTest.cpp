#include "engine/physics/BoxCollider.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::CupcakeTransferStepTests {

constexpr const char* FLOW = R"(
    <flow>
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
      <action key="TEST_STEP_BACK"><parameter key="STEP_NAVIGATION_KEY">PREVIOUS_STEP</parameter></action>
    </flow>)";

/// Stirred batter in the mint bowl, poured from its pouring copy into the six cups of the tray.
class CupcakeTransferStepTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        WriteContent("resources/XML/Recipes/Filling.xml", R"(
            <recipe>
              <Components>
                <Component name="Bowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="Tray" prefabName="CupcakeTray" type="BOWL" />
                <Component name="BatterBowl" prefabName="BatterBowl" type="BOWL" copyFrom="Bowl" />
              </Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Bowl" /></components></Empty>
                <CupcakeBowlTransfer stepNickName="Fill" bowlFromBeforeFill="1">
                  <components><component name="Bowl" tag="CopySource" /><component name="BatterBowl" tag="BowlFrom" /><component name="Tray" tag="BowlTo" /></components>
                  <Actions><Action type="Copy" itemID="BatterBowl" actionTime="START" /></Actions>
                </CupcakeBowlTransfer>
                <Empty stepNickName="After"><components><component name="Tray" /></components></Empty>
              </steps>
            </recipe>)");
        Boot(FLOW);
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        ASSERT_TRUE(manager->LoadRecipe("Filling"));
        WaitForFlow();
        m_Batter = manager->GetRecipeItem<Bowl>("Bowl", BakingEnums::eComponentTypes::BOWL);
        ASSERT_TRUE(m_Batter);
        for (const auto& [key, quantity] : {std::pair{"Milk", 120.0f}, {"Flour", 180.0f}}) {
            manager->AddIngredientToRecipe(key, quantity, eIngredientUnit::ML);
            m_Batter->AddIngredient(key, quantity);
        }
        manager->AddIngredientToRecipe("FoodColoringBlue", 3, eIngredientUnit::DROP);
        m_Batter->AddFoodColoring("FoodColoringBlue", 3);
        manager->GoToNextStep();
        WaitForFlow();
        m_View = GetFlow()->GetCurrentView().As<BowlTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        m_Source = m_View->GetBowlFrom();
        ASSERT_TRUE(m_Source);
        m_Tray = m_View->GetBowlTo()->GetComponent<CupcakesBowl>();
        ASSERT_TRUE(m_Tray);
    }

    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }

    static float Held(const Ref<Bowl>& bowl, const std::string& key) {
        const auto& held = bowl->GetCurrentIngredientsInBowl();
        return held.contains(key) ? held.at(key) : 0;
    }

    /// Drags the bowl over the tray, then presses the tilt button whenever it waits, until the step has ended.
    void PourIntoEveryCup() {
        ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
        Drag(Vector2(m_Source->GetTouchableObject()->GetObject().GetPosition()),
             Vector2(m_Tray->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
        for (float waited = 0; waited < 40 && m_Source && GetNickName() == "Fill"; waited += 0.25f) {
            const Ref<TiltButton> button = m_Source->GetMixtureController()->GetPouringTilt()->GetTiltButton();
            if (button && button->GetObject().IsActiveInHierarchy() && !button->GetButtonFired())
                Tap(Vector2(button->GetObject().GetPosition()));
            StepSeconds(0.25f);
            if (m_Tray->GetSubContainerIndex() == 3 && !m_TookMiddle) {
                Testing::Screenshot("cupcake-transfer-half");
                m_TookMiddle = true;
            }
        }
    }

    Ref<Bowl> m_Batter;
    Ref<BowlTransferStepViewBase> m_View;
    Ref<BowlTransferController> m_Source;
    Ref<CupcakesBowl> m_Tray;
    bool m_TookMiddle = false;
};

TEST_F(CupcakeTransferStepTest, EachCupTakesASixthAndTheStepEndsOnceAfterTheLast) {
    const Ref<Bowl> source = m_Source->GetComponent<Bowl>();
    EXPECT_NEAR(Held(source, "Milk"), 120, 0.01f) << "the pouring bowl took a copy of the batter";
    EXPECT_FLOAT_EQ(m_Source->GetTransferPercentage(), 1 - 5.0f / 6) << "the first cup stops at five sixths";
    const auto step = std::dynamic_pointer_cast<BowlTransferRecipeStep>(m_View->GetRecipeStep());
    ASSERT_NO_FATAL_FAILURE(PourIntoEveryCup());
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5)) << "stuck on " << GetNickName();
    EXPECT_NEAR(Held(m_Tray, "Milk"), 120, 0.05f) << "nothing gained or lost";
    EXPECT_NEAR(Held(m_Tray, "Flour"), 180, 0.05f);
    EXPECT_NEAR(step->GetRemovedIngredientsFromBowl().at("Milk"), -120, 0.05f);
    EXPECT_FLOAT_EQ(m_Tray->GetFoodColoringIngredients().at("FoodColoringBlue"), 3) << "the colour went along";
    for (const Ref<Volume>& cup : m_Tray->GetMixtureVolumes())
        EXPECT_GT(cup->GetRatio(), 0.9f) << "every cup is full " << (&cup - &m_Tray->GetMixtureVolumes().front());
}

}
