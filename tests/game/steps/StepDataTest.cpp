/*
 * Checks how recipe steps read their settings from XML, without playing any of them on screen. A
 * small fixture parses an XML snippet and has the step builder turn it into a step, which each
 * fixture test then questions through its getters. Between them the tests pin down defaults, the
 * merging of quantities, the choice between competing attributes, and which bad values are logged
 * and which throw. The last test needs no step and checks the signed angle arithmetic of the
 * mixing tool.
 */
#include "engine/core/XmlNode.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::StepDataTests {

class StepDataTest : public Testing::EngineTest {
protected:
    // Yields null when the builder makes a step of another type than T, as the dynamic cast then
    // fails. A LoadError thrown while building passes through to the test.
    template <class T>
    std::shared_ptr<T> Build(std::string_view xml) {
        m_Element = XmlNode::Parse(xml);
        // Called only for its effect, before the step is built; the returned instance is dropped.
        RecipeManager::Instance();
        return std::dynamic_pointer_cast<T>(RecipeStepBuilder::BuildStep(m_Element, nullptr));
    }

    // Held by the fixture, so the parsed tree outlives Build. A second Build in the same test
    // replaces it, even while an earlier step is still in use.
    XmlNode m_Element;
};

TEST_F(StepDataTest, MeasuredIngredientsAddUpWhileSingleItemsAndUnknownNamesDoNot) {
    const auto step = Build<AddIngredientsRecipeStep>(R"(
        <AddIngredients prefabPath="Ingredient"><ingredients>
          <ingredient name="Flour"><quantity value="1 1/2" type="CUP" /></ingredient>
          <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient>
          <ingredient name="Flour"><quantity value="1/2" type="CUP" /></ingredient>
          <ingredient name="Marzipan"><quantity value="1" type="CUP" /></ingredient>
          <ingredient name="EGG"><quantity value="1" type="UNIT" /></ingredient>
        </ingredients></AddIngredients>)");
    ASSERT_TRUE(step);
    // An undefined ingredient costs one log entry and is left out, while the rest of the step
    // still loads.
    EXPECT_EQ(TakeLog("Can't load the ingredient Marzipan. It isn't defined."), 1);
    const auto& toAdd = step->ToAddIngredientsList();
    ASSERT_EQ(toAdd.size(), 2u);
    ASSERT_EQ(toAdd.at("Flour").size(), 1u);
    // The two Flour entries share a unit and merge into one: 1 1/2 + 1/2 = 2 cups.
    EXPECT_FLOAT_EQ(toAdd.at("Flour").front().GetQuantity(), 2);
    EXPECT_FLOAT_EQ(toAdd.at("Flour").front().GetInitialQuantity(), 2);
    // Eggs are counted in UNIT, so two of them stay two entries instead of becoming one with
    // quantity 2.
    EXPECT_EQ(toAdd.at("EGG").size(), 2u);
    EXPECT_EQ(step->IngredientTemplatePath(), "Ingredient");
    EXPECT_EQ(step->GetPlannedIngredients().size(), 3u);
}

TEST_F(StepDataTest, AdditionsKeepTheirFirstUnitAndOrder) {
    const auto step = Build<AddIngredientsRecipeStep>("<AddIngredients />");
    step->AddIngredientsForStep("Milk", 0.25f, eIngredientUnit::CUP);
    step->AddIngredientsForStep("Sugar", 1, eIngredientUnit::TEASPOON);
    step->AddIngredientsForStep("Milk", 0.25f, eIngredientUnit::CUP);
    // Milk is already measured in cups, so these 5 ML are refused with a log entry and the
    // instruction amount stays at 0.25 + 0.25 = 0.5.
    step->AddIngredientsForStep("Milk", 5, eIngredientUnit::ML);
    EXPECT_EQ(TakeLog("Trying to add a different unit to an already added ingredient"), 1);
    EXPECT_EQ(step->GetAddedIngredientForInstructions("Milk"), 0.5f);
    EXPECT_EQ(step->AddedIngredientsForInstruction().begin()->first, "Milk");
    EXPECT_FALSE(step->GetAddedIngredientForInstructions("Flour"));
    // The refused addition still counts as an added item of the step.
    EXPECT_FLOAT_EQ(step->GetAddedItems().at("Milk"), 5.5f);
}

TEST_F(StepDataTest, ADynamicStepChoosesAnExactNumberOrARange) {
    struct Case {
        const char* attributes;
        bool exact;
        int number, minimum, maximum;
    };
    // With no attributes the step is exact and its number stays -1, meaning none given. A lone
    // bound serves as both minimum and maximum, so a maximum of 3 gives 3 to 3. Once numberToAdd
    // is present it wins, and the minimum beside it is ignored and reads 0.
    for (const Case& c : {Case{"", true, -1, 0, 0}, Case{R"(maxNumberOfIngredientToAdd="3")", false, -1, 3, 3},
                          Case{R"(minNumberOfIngredientToAdd="2")", false, -1, 2, 2},
                          Case{R"(minNumberOfIngredientToAdd="1" maxNumberOfIngredientToAdd="4")", false, -1, 1, 4},
                          Case{R"(numberToAdd="2" minNumberOfIngredientToAdd="1")", true, 2, 0, 0}}) {
        const auto step = Build<AddDynamicIngredientsRecipeStep>(
            fmt::format(R"(<AddDynamicIngredients ingredientQuantity="2" {} />)", c.attributes));
        ASSERT_TRUE(step) << c.attributes;
        EXPECT_EQ(step->UseExactNumberOfIngredients(), c.exact) << c.attributes;
        EXPECT_EQ(step->NumberToAdd(), c.number) << c.attributes;
        EXPECT_EQ(step->MinNumberOfIngredients(), c.minimum) << c.attributes;
        EXPECT_EQ(step->MaxNumberOfIngredients(), c.maximum) << c.attributes;
        EXPECT_FLOAT_EQ(step->IngredientQuantity(), 2);
        // No unit is given in the XML, so this is the default.
        EXPECT_EQ(step->IngredientType(), eIngredientUnit::UNIT);
    }
}

TEST_F(StepDataTest, MixingIsPassedOverGoingBackAndTakesItsAngle) {
    const auto plain = Build<MixingRecipeStep>("<Mixing />");
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->MixingCompletionAngle(), 3600);
    EXPECT_TRUE(plain->ShouldSkipStepOnPrevious());
    // This attribute starts with a capital letter, unlike the others in these tests.
    EXPECT_FLOAT_EQ(Build<MixingRecipeStep>(R"(<Mixing MixingCompletionAngle="720" />)")->MixingCompletionAngle(), 720);
}

TEST_F(StepDataTest, AColouringStepCountsItsRequiredDropsAndRefusesAWord) {
    EXPECT_EQ(Build<AddFoodColoringRecipeStep>("<AddFoodColoring />")->GetNumberOfRequiredDrops(), 0);
    EXPECT_EQ(Build<AddFoodColoringRecipeStep>(R"(<AddFoodColoring requiredDrops="3" />)")->GetNumberOfRequiredDrops(),
              3);
    // A value that is no number stops the build instead of falling back to the default of 0.
    EXPECT_THROW(Build<AddFoodColoringRecipeStep>(R"(<AddFoodColoring requiredDrops="lots" />)"), LoadError);
    const auto step = Build<AddFoodColoringRecipeStep>("<AddFoodColoring />");
    EXPECT_EQ(step->GetIngredientText(), "") << "no colour chosen, no line on the card";
    EXPECT_EQ(step->GetInstruction(), "");
    EXPECT_FALSE(step->GetFoodColoringName());
}

TEST_F(StepDataTest, ATransferStepReadsItsBowlsAndLevelsWithTheirDefaults) {
    const auto plain = Build<BowlTransferRecipeStep>(R"(<BowlTransfer>
        <components><component name="Jug" tag="BowlFrom" /><component name="Pot" tag="BowlTo" /></components>
        </BowlTransfer>)");
    // The tag tells which component plays which part; the name is what the getter hands back.
    EXPECT_EQ(plain->GetBowlFrom(), "Jug");
    EXPECT_EQ(plain->GetBowlTo(), "Pot");
    EXPECT_FLOAT_EQ(plain->GetTransferPercentage(), 1);
    // A fill level that isn't given reads -1, which keeps it apart from a real level of 0.
    EXPECT_FLOAT_EQ(plain->GetBowlTo_BeforeFill(), -1);
    EXPECT_FLOAT_EQ(plain->GetBowlTo_AfterFill(), -1);
    EXPECT_FALSE(plain->GetMoveToPouringAnchor());
    EXPECT_EQ(plain->GetStepSceneName(), "GO_TO_BOWL_TRANSFER_RECIPE_STEP");
    const auto cupcakes = Build<CupcakeBowlTransferRecipeStep>(
        R"(<CupcakeBowlTransfer transferPercentage="0.5" bowlFromBeforeFill="1" moveToPouringAnchor="true"
                                finalBowlTransferInStep="true" transferSpecialIngredientsDroppablePath="Fx/" />)");
    EXPECT_FLOAT_EQ(cupcakes->GetTransferPercentage(), 0.5f);
    EXPECT_FLOAT_EQ(cupcakes->GetBowlFrom_BeforeFill(), 1);
    EXPECT_TRUE(cupcakes->GetMoveToPouringAnchor());
    EXPECT_TRUE(cupcakes->GetFinalBowlTransferInStep());
    EXPECT_EQ(cupcakes->GetTransferSpecialIngredientsDroppablePath(), "Fx/");
    EXPECT_EQ(cupcakes->GetStepSceneName(), "GO_TO_CUPCAKE_BOWL_TRANSFER_RECIPE_STEP");
    // A flag that is neither true nor false is an error too, not a silent false.
    EXPECT_THROW(Build<BowlTransferRecipeStep>(R"(<BowlTransfer moveToPouringAnchor="maybe" />)"), LoadError);
}

TEST(MixingToolAngles, EveryTurnCountsTheShortWay) {
    struct Case {
        float from, to, turn;
    };
    // The result is signed and wraps at half a turn: 170 to -170 is -340, plus 360 gives 20, and
    // 10 to 200 is 190, minus 360 gives -170. Exactly half a turn from 0 to 180 stays positive.
    for (const Case& c : {Case{0, 90, 90}, Case{90, 0, -90}, Case{170, -170, 20}, Case{-170, 170, -20},
                          Case{0, 180, 180}, Case{10, 200, -170}, Case{0, 0, 0}})
        EXPECT_FLOAT_EQ(MixingTool::AngleDifference(c.from, c.to), c.turn) << c.from << " to " << c.to;
}

}
