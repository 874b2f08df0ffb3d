/*
 * Prepares a small set of ingredients and a ready recipe for tests of dessert colours. SetUp
 * writes the content files, starts the engine and then fills the recipe manager singleton, which
 * the tests go on changing through m_Manager. A test may add colouring on top and compares what it
 * gets with ExpectColor, one channel at a time.
 */
#pragma once

#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::SweetsTests {

/// A red syrup, a blue marshmallow that melts, golden cereal and a pink colouring, and a recipe manager whose totals
/// the test sets.
class SweetsTest : public Testing::ManualEngineTest {
protected:
    static constexpr Color SYRUP{1, 0, 0, 1};
    static constexpr Color MARSHMALLOW{0, 0, 1, 1};
    // The same colour as the cereal's bytes in the ingredient file: 204, 153 and 51 divided by 255
    // give 0.8, 0.6 and 0.2. The two must be changed together.
    static constexpr Color CEREAL{0.8f, 0.6f, 0.2f, 1};

    void SetUp() override {
        WriteContent("resources/XML/Recipes/Ingredients.xml", R"(
            <ingredients>
              <ingredient name="Syrup">
                <attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="255,0,0,255" />
              </ingredient>
              <ingredient name="Marshmallow">
                <attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="UnitToMl" value="100" /><attributes name="Color" value="0,0,255,255" />
              </ingredient>
              <ingredient name="Cereal">
                <attributes name="Category" value="POWDER" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="204,153,51,255" />
              </ingredient>
              <ingredient name="FoodColoringPink">
                <attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="255,102,204,255" />
              </ingredient>
            </ingredients>)");
        WriteContent("resources/Prefabs/GameScene/SpecialIngredient/Marshmallow.xml",
                     "<Object><MeltingSpecialIngredient /></Object>");
        // The files come before the start, because the recipe lines below name ingredients that
        // exist nowhere but in them.
        Start();
        m_Manager = RecipeManager::Instance();
        m_Manager->AddIngredientToRecipe("Syrup", 250, eIngredientUnit::ML);
        m_Manager->AddIngredientToRecipe("Marshmallow", 100, eIngredientUnit::ML);
        m_Manager->AddIngredientToRecipe("Cereal", 2, eIngredientUnit::CUP);
    }

    /// Only a recipe with colouring in it lets the desserts leave their default colour.
    void AddColoringToRecipe() { m_Manager->AddIngredientToRecipe("FoodColoringPink", 3, eIngredientUnit::DROP); }

    // The default tolerance is finer than one byte step, 1/255 or about 0.0039, so a channel that
    // is one step off fails.
    static void ExpectColor(Color actual, Color expected, float tolerance = 1e-3f) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
        EXPECT_NEAR(actual.a, expected.a, tolerance);
    }

    Ref<RecipeManager> m_Manager;
};

}
