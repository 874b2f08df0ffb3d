/*
 * Checks the telemetry events of the recipe part and the helpers that turn quantities and
 * ingredients into texts, millimetres and colours. An event collects its fields while a step runs,
 * and LogEvent converts them to text parameters that a TelemetryRecorder catches; the step event
 * then clears itself for the next step. The colour tests first add ingredients to the recipe
 * manager, whose tints serve as the expected values.
 */
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/telemetry/SaveRecipeTelemetryEvent.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

#include <cmath>

namespace Kelto::Baking::RecipeTelemetryTests {

using testing::ElementsAre;
using testing::Pair;

using RecipeTelemetryTest = Testing::EngineTest;

TEST_F(RecipeTelemetryTest, AFinishedStepReportsItsChoiceDecorationsAndWholeSeconds) {
    Testing::TelemetryRecorder recorder;
    BakeStepTelemetryEvent event;
    event.CakeName = "Cupcakes2";
    event.StepName = "Decorating";
    event.StepNumber = 4;
    event.StepChoice = "";
    event.AddDecorationType("Star");
    event.AddDecorationType("Heart");
    // A type added twice is listed once, in the order of first use. The number of decorations is a
    // field of its own, so three decorations of two types report 3 and "Star, Heart".
    event.AddDecorationType("Star");
    event.NumDecorationsAdded = 3;
    event.SetStartTime();
    // The duration is accepted with any value here; its rounding has a test of its own below.
    StepSeconds(2.5f);
    event.UpdateTimer();
    event.LogEvent();

    ASSERT_EQ(recorder.Count("CompleteBakeStep"), 1);
    EXPECT_THAT(recorder.Parameters["CompleteBakeStep"],
                ElementsAre(Pair("cake_name", "Cupcakes2"), Pair("step_name", "Decorating"),
                            Pair("step_choice", "no_step_choice"), Pair("step_number", "4"),
                            Pair("nb_decorations_added", "3"), Pair("nb_decorations_removed", "0"),
                            Pair("list_decorations_added", "Star, Heart"), Pair("decoration_tabs_tapped", "0"),
                            Pair("duration", testing::_)));
    // The step's data goes with it; the cake's name stays.
    EXPECT_EQ(event.StepName, BakeStepTelemetryEvent::NO_STEP_NAME);
    EXPECT_EQ(event.NumDecorationsAdded, 0);
    EXPECT_EQ(event.CakeName, "Cupcakes2");

    // A second report without new data shows that the list of types was cleared too, and that an
    // empty list is sent as no_decorations.
    event.LogEvent();
    EXPECT_EQ(recorder.Parameters["CompleteBakeStep"].at("list_decorations_added"), "no_decorations");
}

TEST_F(RecipeTelemetryTest, DurationsAreRoundedHalfToEven) {
    Testing::TelemetryRecorder recorder;
    BakeStepTelemetryEvent event;
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The same event is used for
    // all three, so each pass must start from zero: if time carried over, the second would report
    // 6.
    for (const auto& [seconds, text] : {std::pair(2.5, "2"), std::pair(3.5, "4"), std::pair(0.4, "0")}) {
        event.SetStartTime();
        // Whole frames of a fixed length, so that the time adds up exactly.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            Step();
            event.UpdateTimer();
        }
        event.LogEvent();
        EXPECT_EQ(recorder.Parameters["CompleteBakeStep"].at("duration"), text) << seconds;
    }
}

TEST_F(RecipeTelemetryTest, AnEventWrittenForDebuggingGoesToTheLogAloneBetweenTwoRules) {
    Testing::TelemetryRecorder recorder;
    BakeStepTelemetryEvent event;
    event.AddParameter("cake_name", "Cupcakes2");
    event.AddParameter("step_number", "4");
    event.LogDebug();
    EXPECT_EQ(TakeLog("===================================== \nCompleteBakeStep \n cake_name = Cupcakes2\n"
                      "step_number = 4\n===================================== \n"),
              1);
    EXPECT_TRUE(recorder.Parameters.empty()) << "nothing is sent";
}

TEST_F(RecipeTelemetryTest, ASavedCardReportsWhereItWasSavedFrom) {
    Testing::TelemetryRecorder recorder;
    // The flag is sent as the text True with a capital letter, which differs from how C++ streams
    // print a bool.
    SaveRecipeTelemetryEvent().LogEvent("Cupcakes2", "recipe_book", true);
    EXPECT_THAT(
        recorder.Parameters["SaveRecipe"],
        ElementsAre(Pair("cake_name", "Cupcakes2"), Pair("location", "recipe_book"), Pair("is_favourite", "True")));
}

TEST_F(RecipeTelemetryTest, QuantitiesReadAsACookbookWritesThem) {
    // The part after the point goes to the nearest of a few cookbook fractions and may round up to
    // the next whole number: 2.3 becomes 2 1/3, 1.7 becomes 1 2/3, 1.9 becomes 2. A quantity close
    // to zero gives no text at all, not a 0.
    const std::pair<float, const char*> fractions[] = {
        {0.5f, "1/2"}, {2.3f, "2 1/3"}, {1.9f, "2"}, {0.95f, "1"}, {0.02f, ""}, {3, "3"}, {1.7f, "1 2/3"},
    };
    for (const auto& [quantity, text] : fractions)
        EXPECT_EQ(BakingUtils::ConvertFloatToFraction(quantity), text);

    // Units of a piece depend on the ingredient: two eggs at 60 make 120, two of an unknown thing
    // at the fallback of 50 make 100. A cup counts 250 whatever is in it.
    EXPECT_FLOAT_EQ(BakingUtils::ConvertToMillimiters("EGG", 2, eIngredientUnit::UNIT), 120);
    EXPECT_FLOAT_EQ(BakingUtils::ConvertToMillimiters("Pebble", 2, eIngredientUnit::UNIT), 100);
    EXPECT_FLOAT_EQ(BakingUtils::ConvertToMillimiters("Milk", 2, eIngredientUnit::CUP), 500);
    EXPECT_FLOAT_EQ(BakingUtils::GetHeightExtent(Build("<Object />")), 0) << "nothing drawn is no height";

    // A muddy green-grey goes bluer; a pale colour stays as it is.
    const Color adjusted = BakingUtils::AdjustAverageTint({0.5f, 0.45f, 0.5f, 1});
    EXPECT_FLOAT_EQ(adjusted.r, 0.4f);
    EXPECT_FLOAT_EQ(adjusted.g, 0.36f);
    EXPECT_FLOAT_EQ(adjusted.b, 0.6f);
    EXPECT_EQ(BakingUtils::GetLowestColourChannel({0.9f, 0.2f, 0.5f, 1}), 0);
    const Color pale{0.8f, 0.75f, 0.9f, 1};
    EXPECT_EQ(BakingUtils::AdjustAverageTint(pale).b, pale.b);
}

TEST_F(RecipeTelemetryTest, AMixtureTakesTheColourOfWhatIsMixedIntoIt) {
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    manager->AddIngredientToRecipe("FoodColoringPink", 2, eIngredientUnit::DROP);
    manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    const Color pink = manager->FindIngredient("FoodColoringPink")->GetTint();
    const Color milk = manager->FindIngredient("Milk")->GetTint();

    // With no ingredients, or with a total amount of zero, there is nothing to average and white
    // is the answer.
    EXPECT_THAT(BakingUtils::GetAverageTint({}), Testing::IsColor(Color::White()));
    EXPECT_THAT(BakingUtils::GetAverageTint({{"FoodColoringPink", 0}}), Testing::IsColor(Color::White()));
    EXPECT_THAT(BakingUtils::GetAverageTint({{"FoodColoringPink", 1}}), Testing::IsColor(pink));
    // The green channel tells the two tints apart, pink having less of it than milk. The mixture
    // must lie strictly between them.
    const Color both = BakingUtils::GetAverageTint({{"Milk", 1}, {"FoodColoringPink", 1}});
    EXPECT_GT(both.g, pink.g) << "a drop of colouring tints a cup of milk without taking it over";
    EXPECT_LT(both.g, milk.g);

    // Colouring that is not stirred in yet neither tints the mixture nor counts for the smoothie's adjustment.
    BakingUtils::MixedRatioOf = [](const Ref<SpecialIngredient>&) { return 0.0f; };
    const BakingUtils::SpecialIngredients unmixed{{"FoodColoringPink", {nullptr}}};
    EXPECT_THAT(BakingUtils::GetAverageTint({{"Milk", 1}, {"FoodColoringPink", 1}}, unmixed), Testing::IsColor(milk));
    EXPECT_THAT(BakingUtils::GetSmoothieAverageTint({{"Milk", 1}, {"FoodColoringPink", 1}}, unmixed),
                Testing::IsColor(milk));
    // Reset, because the hook would otherwise outlive this test and make colouring count as
    // unmixed in later ones.
    BakingUtils::MixedRatioOf = nullptr;
}

}
