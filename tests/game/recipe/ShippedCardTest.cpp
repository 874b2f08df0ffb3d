#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/model/Recipe.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "support/FlowTest.h"

namespace Kelto::Baking::ShippedCardTests {

using ShippedCardTest = Testing::FlowTest;

/// The candy apple's card names the apple on its stick, which a parent needs before anything else; no step of the
/// recipe adds it, so the card's own text must.
TEST_F(ShippedCardTest, TheCandyApplesCardNamesTheAppleAndItsOneDropOfColouring) {
    Boot();
    const Recipe recipe("CandyApple", "XML/Recipes/CandyApple");
    // The child gives the apple the one drop of pink that its step asks for, and the card says one drop, not a few.
    for (const std::shared_ptr<RecipeStep>& step : recipe.GetRecipeSteps())
        if (std::dynamic_pointer_cast<AddFoodColoringRecipeStep>(step)) step->AddItem("FoodColoringPink", 1);
    const std::string text = RecipeGallerySaver::BuildIngredientText(recipe);
    EXPECT_TRUE(text.starts_with("An apple on a stick.\n/\n")) << text;
    EXPECT_NE(text.find("A drop of "), std::string::npos) << text;
    EXPECT_EQ(text.find("few drops"), std::string::npos) << text;
}

}
