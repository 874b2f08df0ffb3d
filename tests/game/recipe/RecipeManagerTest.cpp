/*
 * Plays a small recipe through a real flow and checks what the recipe manager does along the way.
 * Loading a recipe opens the view of its first step, moving between steps opens further views, and
 * the end leads to the main menu with the outcome as a view parameter. The manager also creates
 * the recipe's items on request, releases them by step index, saves item counts, totals
 * ingredients and reports finished steps. View changes take time, so tests that look at the
 * current view call WaitForFlow after each move.
 */
#include "game/recipe/RecipeManager.h"

#include "framework/data/saving/SaveManager.h"
#include "game/props/desserts/Dessert.h"
#include "game/recipe/RecipeItemLayerSetup.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "support/FlowTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Baking::RecipeManagerTests {

using testing::ElementsAre;

// The action keys are the scene names of the steps: an Empty step asks for
// GO_TO_EMPTY_RECIPE_STEP, a Payoff step for GO_TO_PAYOFF_RECIPE_STEP. Two Empty steps in a row
// share the view STEP, which is why its action carries the reload attribute.
constexpr const char* FLOW = R"(
    <flow>
      <view key="STEP" name="TestStep" trackTelemetry="false" />
      <view key="PAYOFF" name="TestPayoff" trackTelemetry="false" />
      <view key="MAIN_MENU" name="TestMenu" trackTelemetry="false" />
      <action key="GO_TO_EMPTY_RECIPE_STEP" view="STEP" reload="true" />
      <action key="GO_TO_PAYOFF_RECIPE_STEP" view="PAYOFF" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
    </flow>)";

/// Three steps: a bowl used by the first and the last, a spoon by the second alone.
constexpr const char* RECIPE = R"(
    <recipe>
      <Components>
        <Component name="Bowl" prefabName="TestBowl" type="BOWL" activeOnLoad="true" repositionOnLoad="true" />
        <Component name="Spoon" prefabName="TestSpoon" type="RECIPE_ITEM" />
        <Component name="Ghost" prefabName="Nowhere" type="RECIPE_ITEM" />
        <Component name="Cake" prefabName="TestCake" type="DESSERT" />
      </Components>
      <steps>
        <Empty stepNickName="First"><components><component name="Bowl" /></components></Empty>
        <Empty stepNickName="Second"><components><component name="Spoon" /></components></Empty>
        <Payoff stepNickName="Show" />
        <Empty stepNickName="Last"><components><component name="Bowl" /></components></Empty>
      </steps>
    </recipe>)";

class RecipeManagerTest : public Testing::FlowTest {
protected:
    // Recipe, prefabs and view scenes are written before Boot starts the flow that uses them. The
    // prefab folder follows the component's type, so a BOWL is found under Bowl and a DESSERT
    // under Dessert. Nothing is written for the prefab Nowhere, which the Ghost component names.
    void SetUp() override {
        WriteContent("resources/XML/Recipes/Cupcakes.xml", RECIPE);
        WriteContent("resources/Prefabs/GameScene/Bowl/TestBowl.xml",
                     R"(<Object position="10 20 30"><RecipeItem /></Object>)");
        WriteContent("resources/Prefabs/GameScene/RecipeItem/TestSpoon.xml", "<Object><RecipeItem /></Object>");
        WriteContent("resources/Prefabs/GameScene/Dessert/TestCake.xml", R"(<Object><LayeredDessert pieces="P0, P1" />
            <Object name="P0"><DessertPiece /></Object>
            <Object name="P1" position="0 100 0"><DessertPiece /></Object></Object>)");
        for (const char* scene : {"TestStep", "TestPayoff", "TestMenu"})
            WriteViewScene(scene);
        Boot(FLOW);
        m_Manager = RecipeManager::Instance();
    }

    // The step travels to the view inside a std::any. The cast must name exactly
    // std::shared_ptr<RecipeStep>; a pointer to a derived step type would throw std::bad_any_cast.
    std::string GetStepNickName() const {
        const auto step = std::any_cast<std::shared_ptr<RecipeStep>>(GetFlow()->GetCurrentView()->GetParameter("STEP"));
        return step->GetStepNickName();
    }
    std::string GetNavigation() const {
        return std::any_cast<std::string>(GetFlow()->GetCurrentView()->GetParameter("STEP_NAVIGATION_KEY"));
    }

    Ref<RecipeManager> m_Manager;
};

TEST_F(RecipeManagerTest, WalksTheStepsThroughTheFlowAndEndsOnTheMainMenu) {
    // Parameters handed over with the recipe can be read back from the current step.
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes", {{"Theme", std::string("Pink")}}));
    WaitForFlow();
    EXPECT_EQ(GetStepNickName(), "First");
    EXPECT_EQ(GetNavigation(), "NEXT_STEP");
    EXPECT_EQ(std::any_cast<std::string>(m_Manager->GetCurrentRecipeStep()->GetStepParameters().at("Theme")), "Pink");

    // Nothing comes before the first step: asking for it changes nothing, and does not end the recipe.
    m_Manager->GoToPreviousStep();
    WaitForFlow();
    EXPECT_EQ(GetStepNickName(), "First");
    EXPECT_TRUE(RecipeManager::LoadRecipeFTUXValue("Cupcakes", true));

    m_Manager->GoToNextStep();
    WaitForFlow();
    EXPECT_EQ(GetStepNickName(), "Second");
    m_Manager->GoToNextStep();
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "PAYOFF");
    m_Manager->GoToNextStep();
    WaitForFlow();
    EXPECT_EQ(GetStepNickName(), "Last");

    // Going back passes over the payoff.
    m_Manager->GoToPreviousStep();
    WaitForFlow();
    EXPECT_EQ(GetStepNickName(), "Second");
    EXPECT_EQ(GetNavigation(), "PREVIOUS_STEP");

    // From Second the three moves go to the payoff, to Last, and then past the end to the menu.
    for (int i = 0; i < 3; ++i) {
        m_Manager->GoToNextStep();
        WaitForFlow();
    }
    ASSERT_EQ(GetViewKey(), "MAIN_MENU");
    const Ref<View> menu = GetFlow()->GetCurrentView();
    EXPECT_EQ(std::any_cast<RecipeManager::eEndEvents>(menu->GetParameter("END_EVENT")),
              RecipeManager::eEndEvents::FINISHED);
    EXPECT_FALSE(std::any_cast<bool>(menu->GetParameter("SpecialOrderStatus")));
    // The default passed here is true, so a false answer proves that finishing the recipe stored
    // the flag.
    EXPECT_FALSE(RecipeManager::LoadRecipeFTUXValue("Cupcakes", true));
    EXPECT_EQ(m_Manager->GetLastRecipeName(), "Cupcakes");
}

TEST_F(RecipeManagerTest, LeavingTheRecipeKeepsItsFirstTimeFlag) {
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes"));
    WaitForFlow();
    m_Manager->ExitRecipe(true);
    WaitForFlow();
    const Ref<View> menu = GetFlow()->GetCurrentView();
    EXPECT_EQ(std::any_cast<RecipeManager::eEndEvents>(menu->GetParameter("END_EVENT")),
              RecipeManager::eEndEvents::STOPPED);
    // The stored flag would win over the default, so true means that a stopped recipe has not
    // written false.
    EXPECT_TRUE(RecipeManager::LoadRecipeFTUXValue("Cupcakes", true));
    // Ending drops the current recipe but not its name, which stays available as the last one
    // played.
    RecipeManager::EndRecipe();
    EXPECT_FALSE(m_Manager->GetRecipe());
    EXPECT_EQ(m_Manager->GetLastRecipeName(), "Cupcakes");
}

TEST_F(RecipeManagerTest, AFaultyRecipeDoesNotStart) {
    // A value that is not a boolean makes reading the recipe fail. LoadRecipe turns that into a
    // log entry and a false result, and the flow stays on the splash view.
    WriteContent("resources/XML/Recipes/Broken.xml", R"(<recipe moreAppsEnabled="sometimes" />)");
    EXPECT_FALSE(m_Manager->LoadRecipe("Broken"));
    EXPECT_EQ(TakeLog("The recipe Broken cannot be played"), 1);
    EXPECT_FALSE(m_Manager->LoadRecipe("Missing"));
    EXPECT_EQ(TakeLog("doesn't exist"), 1);
    EXPECT_EQ(GetViewKey(), "SPLASH");
}

TEST_F(RecipeManagerTest, CreatesEachItemOnceAndReleasesItAfterItsLastStep) {
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes"));
    WaitForFlow();
    // The first request creates the bowl. Later requests hand back the same object, and an
    // explicit load reports false because the item already exists.
    const Ref<RecipeItem> bowl = m_Manager->GetRecipeItem("Bowl");
    ASSERT_TRUE(bowl);
    EXPECT_EQ(m_Manager->GetRecipeItem("Bowl"), bowl);
    EXPECT_FALSE(m_Manager->LoadStepPersistantObject("Bowl"));
    EXPECT_EQ(bowl->GetItemID(), "Bowl");
    EXPECT_EQ(bowl->GetObject().GetParent().Get(), &m_Manager->GetObject());
    // The prefab stands at 10 20 30. The loaded bowl keeps x and y, but its depth is 0.
    EXPECT_EQ(bowl->GetObject().GetPosition(), Vector3(10, 20, 0));
    EXPECT_TRUE(bowl->GetObject().IsActiveSelf());

    const Ref<RecipeItem> spoon = m_Manager->GetRecipeItem("Spoon");
    ASSERT_TRUE(spoon);
    // The spoon's component does not set activeOnLoad, so the item is created switched off.
    EXPECT_FALSE(spoon->GetObject().IsActiveSelf());
    // Both requests give an empty reference for different reasons: Ghost is listed but its prefab
    // does not exist, which is logged, while Nobody is not a component of the recipe at all.
    EXPECT_FALSE(m_Manager->GetRecipeItem("Ghost"));
    EXPECT_EQ(TakeLog("Resource Nowhere doesn't exist"), 1);
    EXPECT_FALSE(m_Manager->GetRecipeItem("Nobody"));

    // The screens of the steps before the last use go without taking the bowl along.
    m_Manager->GoToNextStep();
    // The argument is the index of the step being left, with First at 0, Second at 1, the payoff
    // at 2 and Last at 3. The spoon's last use is step 1, so leaving step 1 releases it, while the
    // bowl is held until step 3.
    m_Manager->UnloadStepPersistentObjects(0);
    m_Manager->GoToNextStep();
    m_Manager->UnloadStepPersistentObjects(1);
    // References are checked after a frame has passed, so that the released object is gone by
    // then.
    Step();
    EXPECT_TRUE(bowl);
    EXPECT_FALSE(spoon);
    EXPECT_FALSE(m_Manager->GetCustomRecipeItemsInRecipe().contains("Spoon"));

    // From the last step back to the second: the bowl's last step is left, but an earlier one still needs it.
    m_Manager->GoToNextStep();
    // Going back from Last skips the payoff and lands on Second, so the current step is 1 when
    // step 3 is unloaded.
    m_Manager->GoToPreviousStep();
    m_Manager->UnloadStepPersistentObjects(3);
    Step();
    EXPECT_TRUE(bowl);

    // Two moves forward lead over the payoff to Last again. The same unload call now releases the
    // bowl, since the current step no longer lies before its last use.
    m_Manager->GoToNextStep();
    m_Manager->GoToNextStep();
    m_Manager->UnloadStepPersistentObjects(3);
    Step();
    EXPECT_FALSE(bowl);
    // The moves above did not wait for their views, so the flow is given time to settle before the
    // test ends.
    WaitForFlow();
}

TEST_F(RecipeManagerTest, CountsSavedItemsByStepAndWritesThemUnderTheRecipesName) {
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes"));
    WaitForFlow();
    // Counts are kept per item and step, under both names joined together. Sugar in Step2 goes to
    // 2 and back to 1, which is saved as SugarStep2 with the value 1.
    m_Manager->AddToSaveItemList("Sugar", "Step2");
    m_Manager->AddToSaveItemList("Sugar", "Step2");
    m_Manager->RemoveFromSaveItemList("Sugar", "Step2");
    m_Manager->AddToSaveItemList("Egg", "Step3");
    m_Manager->SaveItemsToDisk();
    // The save key is the recipe's name in capitals followed by _SAVED_DATA. GetItemsFromStep uses
    // the name it is given as it stands, so callers have to pass CUPCAKES.
    EXPECT_EQ(SaveManager::Instance()->Load("CUPCAKES_SAVED_DATA", ""), R"({"SugarStep2":1, "EggStep3":1})");

    EXPECT_THAT(*RecipeManager::GetItemsFromStep("CUPCAKES", "Step2"), ElementsAre("Sugar"));
    EXPECT_FALSE(RecipeManager::GetItemsFromStep("Cupcakes", "Step2")) << "the reader does not upper-case";
    EXPECT_FALSE(RecipeManager::GetItemsFromStep("Pie", "Step2"));

    // At a count of zero the entry leaves the saved text instead of staying with the value 0.
    m_Manager->RemoveFromSaveItemList("Sugar", "Step2");
    m_Manager->SaveItemsToDisk();
    EXPECT_EQ(SaveManager::Instance()->Load("CUPCAKES_SAVED_DATA", ""), R"({"EggStep3":1})");
}

TEST_F(RecipeManagerTest, KeepsTheRecipesTotalsInTheirFirstUnit) {
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    // The amount is added as a plain number and the unit passed with it is not converted: 1 + 0.5
    // gives 1.5 in the unit CUP, which the ingredient got first.
    m_Manager->AddIngredientToRecipe("Milk", 0.5f, eIngredientUnit::ML);
    m_Manager->AddIngredientToRecipe("FoodColoringPink", 10, eIngredientUnit::DROP);
    const RecipeIngredient& milk = m_Manager->GetCurrentRecipeIngredients().at("Milk");
    EXPECT_FLOAT_EQ(milk.GetQuantity(), 1.5f);
    EXPECT_EQ(milk.GetQuantityUnit(), eIngredientUnit::CUP);
    // The total adds up converted amounts: 1.5 cups at 250 each make 375, and 10 drops count as
    // 10.
    EXPECT_FLOAT_EQ(m_Manager->GetRecipeCategoryMaxQuantity(eIngredientCategory::LIQUID), 375 + 10);
    EXPECT_TRUE(m_Manager->ContainsFoodColoring());
    // Taking away more than there is removes the ingredient; no negative amount is left behind.
    m_Manager->RemoveIngredientFromRecipe("Milk", 2);
    EXPECT_FALSE(m_Manager->GetCurrentRecipeIngredients().contains("Milk"));
    // An egg counts as 60. A name without a known size falls back to 50.
    EXPECT_FLOAT_EQ(m_Manager->GetIngredientUnitToMillimeter("EGG"), 60);
    EXPECT_FLOAT_EQ(m_Manager->GetIngredientUnitToMillimeter("Nothing"), 50);
}

TEST_F(RecipeManagerTest, EachStepLeftForwardsIsReportedWithNothingLeftFromAnEarlierPlay) {
    Testing::TelemetryRecorder recorder;
    // These values are set before the recipe is loaded and stand for an earlier play. The report
    // below must show the defaults instead, so loading or starting has to clear them.
    m_Manager->GetBakeStepEvent().StepChoice = "Sprinkles";
    m_Manager->GetBakeStepEvent().NumDecorationsAdded = 4;
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes"));
    WaitForFlow();
    m_Manager->GoToNextStep();
    WaitForFlow();
    ASSERT_EQ(recorder.Count("CompleteBakeStep"), 1);
    const TelemetryParameters& step = recorder.Parameters["CompleteBakeStep"];
    EXPECT_EQ(step.at("cake_name"), "Cupcakes");
    // The report carries the step's type name, Empty, and not its nickname First.
    EXPECT_EQ(step.at("step_name"), "Empty");
    EXPECT_EQ(step.at("step_choice"), "no_step_choice");
    EXPECT_EQ(step.at("nb_decorations_added"), "0");

    m_Manager->GoToPreviousStep();
    WaitForFlow();
    EXPECT_EQ(recorder.Count("CompleteBakeStep"), 1) << "going back reports nothing";
}

TEST_F(RecipeManagerTest, ALayerSetUpReadiesOnlyALayeredDessertOfTheRecipe) {
    ASSERT_TRUE(m_Manager->LoadRecipe("Cupcakes"));
    WaitForFlow();
    const Ref<LayeredDessert> cake = m_Manager->GetRecipeItem("Cake").As<LayeredDessert>();
    ASSERT_TRUE(cake);
    // Taken before any preparation, this height is the reference for both halves of the test:
    // unchanged for unsuitable items, raised by UNSTACK_OFFSET for the cake.
    const float restingHeight = cake->GetPiece(1)->GetObject().GetPosition().y;

    int prepared = 0;
    // Spoon is a recipe item but no layered dessert, and Missing is not in the recipe. In neither
    // case may the callback run or the cake move.
    for (const char* item : {"Spoon", "Missing", ""}) {
        const Ref<RecipeItemLayerSetup> setup =
            Build(fmt::format(R"(<Object><RecipeItemLayerSetup itemID="{}" /></Object>)", item))
                ->GetComponent<RecipeItemLayerSetup>();
        setup->PrepareDessert(Unowned([&] { ++prepared; }));
    }
    StepSeconds(1);
    EXPECT_EQ(prepared, 0) << "nothing to prepare, and no word of it";
    EXPECT_EQ(cake->GetPiece(1)->GetObject().GetPosition().y, restingHeight);

    // Switched on, it lifts the pieces above the one to ice by itself.
    const Ref<SceneObject> scene =
        Build(R"(<Object active="false"><RecipeItemLayerSetup itemID="Cake" layerIDToShow="0" /></Object>)");
    // The object is built switched off, so the lifting starts here and not during Build. With
    // layer 0 to be shown, piece 1 lies above it and is the one that rises.
    scene->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(cake->GetPiece(1)->GetObject().GetPosition().y, restingHeight + LayeredDessert::UNSTACK_OFFSET);

    // The cake is already lifted at this point, and the caller must still be told exactly once
    // that it is ready.
    scene->GetComponent<RecipeItemLayerSetup>()->PrepareDessert(Unowned([&] { ++prepared; }));
    StepSeconds(1);
    EXPECT_EQ(prepared, 1);
}

}
