#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/model/Recipe.h"
#include "support/FlowTest.h"

namespace Kelto::Baking::ShippedCardTests {

using ShippedCardTest = Testing::FlowTest;

/// The candy apple's card names the apple on its stick, which a parent needs before anything else; no step of the
/// recipe adds it, so the card's own text must.
TEST_F(ShippedCardTest, TheCandyApplesCardNamesTheApple) {
    Boot();
    const Recipe recipe("CandyApple", "XML/Recipes/CandyApple");
    const std::string text = RecipeGallerySaver::BuildIngredientText(recipe);
    EXPECT_TRUE(text.starts_with("An apple on a stick.\n/\n")) << text;
}

}
