/*
 * Checks the wording that recipe steps write for the recipe card, with expected texts in English,
 * French and Spanish. Some tests build one step from an XML string, feed it ingredients and
 * compare its text; others load a whole recipe, add ingredients to its steps and read the text
 * that RecipeGallerySaver makes from it. The language is shared state held by the localization
 * service, so a table row sets it before it builds anything or reads a text. In the expected texts
 * an @ in front of a word marks it as bold, and "\n/\n" closes a line of the card.
 */
#include "engine/core/XmlNode.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/cards/RecipeGallerySaver.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/appliances/BakeStepView.h"
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "support/FlowTest.h"

#include <deque>

namespace Kelto::Baking::CardWordingTests {

/// The words that the steps write into the recipe card, with the game's own texts.
class CardWordingTest : public Testing::FlowTest {
protected:
    // The test bodies take the localization service straight from CoreServices without a null
    // check, so the boot has to come first.
    void SetUp() override { Boot(); }

    // Gives null when the factory makes a step of another type than T, which is why callers assert
    // the result before using it.
    template <class T>
    std::shared_ptr<T> Build(std::string_view xml) {
        // push_back on a deque leaves references to earlier elements valid; a vector could
        // reallocate and leave the steps built before with dangling elements.
        m_Elements.push_back(XmlNode::Parse(xml));
        return std::dynamic_pointer_cast<T>(RecipeStepBuilder::BuildStep(m_Elements.back(), nullptr));
    }

    // The steps keep their elements: these must not move.
    std::deque<XmlNode> m_Elements;
};

// One row per language runs three kinds of step: one that adds ingredients, two that cut fruit and
// one that shakes sprinkles. The two cutting steps get the same fruits and differ only in their
// articles: "@the @strawberry and @the @mango" against "@strawberry and @mango".
TEST_F(CardWordingTest,
       ChoicesAreJoinedWithCommasAndTheLastByAndInEveryLanguageAndTheGamesCuttingNamesFruitsWithoutArticles) {
    struct Case {
        const char* Language;
        const char* Melted;
        const char* FruitCut;
        const char* FruitByName;
        const char* Sprinkled;
    };
    for (const Case& c : {
             Case{"en", "the sugar, the butter and the flour", "@the @strawberry and @the @mango",
                  "@strawberry and @mango", "Shake sprinkles over the shiny coat"},
             Case{"fr", "le sucre, le beurre et la farine", "@la @fraise et @la @mangue", "@fraise et @mangue",
                  "Saupoudre de vermicelles la coque brillante"},
             Case{"es", "el azúcar, la mantequilla y la harina", "@la @fresa y @el @mango", "@fresa y @mango",
                  "Echa fideos de colores sobre la capa brillante"},
         }) {
        SCOPED_TRACE(c.Language);
        // The parsed locale is dereferenced unchecked, so a row's language must be one that
        // Locale::Parse accepts.
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));

        // The steps are built anew for each language, so no ingredient from the row before is left
        // in them.
        const auto melt =
            Build<DoughvaleAddIngredientRecipeStep>(R"(<DoughvaleAddIngredient prefabPath="Ingredient" />)");
        ASSERT_TRUE(melt);
        EXPECT_EQ(melt->GetInstruction(), "") << "nothing added, nothing to say";
        // Three ingredients are the fewest that show both joiners: a comma after the first and the
        // joining word before the last. The text keeps the order of these calls.
        for (const char* ingredient : {"Sugar", "Butter", "Flour"})
            melt->AddIngredientsForStep(ingredient, 1, eIngredientUnit::CUP);
        EXPECT_EQ(melt->GetInstruction(), c.Melted);

        const auto cut = Build<IngredientCuttingRecipeStep>("<IngredientCutting />");
        const auto gameCut = Build<DoughvaleIngredientCuttingRecipeStep>("<DoughvaleIngredientCutting />");
        ASSERT_TRUE(cut && gameCut);
        // The Spanish row needs one feminine and one masculine fruit: "la fresa" but "el mango"
        // shows that the article is chosen for each name and not once for the list.
        for (const char* fruit : {"Strawberry", "Mango"}) {
            cut->AddIngredientsForStep(fruit, 1, eIngredientUnit::UNIT);
            gameCut->AddIngredientsForStep(fruit, 1, eIngredientUnit::UNIT);
        }
        // For cutting steps the ingredient text and the instruction are the same string, so both
        // getters are held to one expected value.
        EXPECT_EQ(cut->GetIngredientText(), c.FruitCut);
        EXPECT_EQ(cut->GetInstruction(), c.FruitCut);
        EXPECT_EQ(gameCut->GetIngredientText(), c.FruitByName);
        EXPECT_EQ(gameCut->GetInstruction(), c.FruitByName);

        // Sprinkles name no choice, so their line is not in bold.
        const auto sprinkles =
            Build<SprinklesRecipeStep>(R"(<Sprinkles instructionSectionKey="CANDYAPPLE_SPRINKLES" />)");
        ASSERT_TRUE(sprinkles);
        // The item's name must not turn up in the line: the expected text has neither "Rainbow"
        // nor an @.
        sprinkles->AddItem("Rainbow", 1);
        EXPECT_EQ(sprinkles->GetInstruction(), c.Sprinkled);
    }
}

// This step's text continues a sentence that the card has already begun, so it brings its own
// leading comma. With no pick the comma has to go too, or the card's sentence would end in a stray
// ", ".
TEST_F(CardWordingTest, TheSmoothiesPicksFollowTheCardsOwnWordsWithEveryWordOfEachNameInBold) {
    const auto treats = Build<SmoothieDynamicIngredientsRecipeStep>(
        R"(<SmoothieDynamicIngredients prefabPath="Ingredient" ingredientType="UNIT" />)");
    ASSERT_TRUE(treats);
    EXPECT_EQ(treats->GetIngredientText(), "") << "nothing added: no comma either";
    EXPECT_EQ(treats->GetInstruction(), "");
    // PeanutButter is a single ingredient with a two-word name: it must give "@peanut @butter",
    // one mark per word, and still count as one part when the list is joined.
    for (const char* treat : {"PeanutButter", "Honey"})
        treats->AddIngredientsForStep(treat, 1, eIngredientUnit::UNIT);
    EXPECT_EQ(treats->GetIngredientText(), ", @peanut @butter and @honey")
        << "a name of two words is bold in full, the joining word is not";
    EXPECT_EQ(treats->GetInstruction(), ", @peanut @butter and @honey");
}

// No locale is set here, so the expected "and" depends on English being the active language.
TEST_F(CardWordingTest, PartsAreJoinedWithCommasAndTheLastTwoByAndAndAnEmptyPartKeepsItsPlace) {
    EXPECT_EQ(RecipeStep::JoinAsList({}), "");
    // The second argument asks for bold: each word of a part gets its own @. Left out, the parts
    // are joined as they are.
    EXPECT_EQ(RecipeStep::JoinAsList({"pink icing"}, true), "@pink @icing");
    // Joiners go by position and not by content: a, empty, b and c give "a" + ", " + "" + ", " +
    // "b" + " and " + "c". Dropping empty parts together with their joiners is the work of
    // FillLine, tested further down.
    EXPECT_EQ(RecipeStep::JoinAsList({"a", "", "b", "c"}), "a, , b and c");
    EXPECT_EQ(RecipeStep::JoinAsList({"a b", "c"}, true), "@a @b and @c")
        << "the parts are in bold, not their joining word";
}

// Only the part that opens the line is raised: Sugar and Butter give "@Sugar and @butter." in the
// ingredient list, yet "Melt the sugar and the butter" within a sentence. The French egg row
// matters because "œ" takes two bytes in UTF-8, so raising a single byte would not turn it into
// "Œ".
TEST_F(CardWordingTest, APartThatOpensACardLineOrASentenceStartsWithACapitalInEveryLanguage) {
    struct Case {
        const char* Language;
        const char* Recipe;
        // The order counts: the first name opens the ingredient line and so gets the capital.
        std::vector<const char*> Added;
        const char* Ingredients;
        const char* Instruction;
    };
    for (const Case& c : {
             Case{"en",
                  "CandyApple",
                  {"Sugar", "Butter"},
                  "An apple on a stick.\n/\n@Sugar and @butter.\n/\n",
                  "Melt the sugar and the butter in the pan\n/\n"},
             Case{"fr",
                  "CandyApple",
                  {"Sugar", "Butter"},
                  "Une pomme sur un bâton.\n/\n@Sucre et @beurre.\n/\n",
                  "Fais fondre le sucre et le beurre dans la casserole\n/\n"},
             Case{"es",
                  "CandyApple",
                  {"Sugar", "Butter"},
                  "Una manzana en un palito.\n/\n@Azúcar y @mantequilla.\n/\n",
                  "Derrite el azúcar y la mantequilla en la cazuela\n/\n"},
             Case{"fr", "Cupcakes2", {"Egg", "Flour"}, "@Œuf et @farine.\n/\n", "Mets les œufs et la farine"},
             Case{"en", "CakePops", {"Flour", "EGG"}, "@Flour and @egg.\n/\n", "Put the flour and the egg"},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", c.Language, c.Recipe));
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));
        const Recipe recipe(c.Recipe, fmt::format("XML/Recipes/{}", c.Recipe));
        std::shared_ptr<AddIngredientsRecipeStep> first;
        // Picks the first AddIngredientsRecipeStep of section 0. A step of another type casts to
        // null, which leaves the pointer empty and lets the search go on; once it is set, later
        // steps are passed over.
        for (const std::shared_ptr<RecipeStep>& step : recipe.GetRecipeSteps())
            if (step->GetIngredientSectionIndex() == 0 && !first)
                first = std::dynamic_pointer_cast<AddIngredientsRecipeStep>(step);
        ASSERT_TRUE(first);
        for (const char* ingredient : c.Added)
            first->AddIngredientsForStep(ingredient, 1, eIngredientUnit::CUP);
        // The recipe is const, but its steps are shared pointers to mutable steps. What was added
        // through the pointer above is therefore seen when the card text is built from the recipe.
        const std::string ingredients = RecipeGallerySaver::BuildIngredientText(recipe);
        EXPECT_TRUE(ingredients.starts_with(c.Ingredients)) << ingredients;
        const std::string instructions = RecipeGallerySaver::BuildInstructionText(recipe);
        EXPECT_NE(instructions.find(c.Instruction), std::string::npos) << "a part inside a sentence keeps its case\n"
                                                                       << instructions;
    }
}

// The number of eggs has to change the noun and its article together: one gives "l'œuf" and two
// give "les œufs" in French, "el huevo" and "los huevos" in Spanish. The ingredient list, which
// has no article, changes its noun alone.
TEST_F(CardWordingTest, TheCardsStepNamesOneEggAsOneAndTwoAsTwoInEveryLanguage) {
    struct Case {
        const char* Language;
        const char* Recipe;
        // Also the number of separate calls that add an egg. Two calls with a quantity of 1 must
        // add up to one plural entry, "@Eggs and @flour", and not list the egg twice.
        float Eggs;
        const char* Instruction;
        /// How the list of what is needed begins.
        const char* Ingredients;
    };
    for (const Case& c : {
             Case{"en", "CakePops", 1, "Put the egg and the flour", "@Egg and @flour"},
             Case{"fr", "CakePops", 1, "Mets l'œuf et la farine", "@Œuf et @farine"},
             Case{"es", "CakePops", 1, "Pon el huevo y la harina", "@Huevo y @harina"},
             Case{"en", "Cupcakes2", 2, "Put the eggs and the flour", "@Eggs and @flour"},
             Case{"fr", "Cupcakes2", 2, "Mets les œufs et la farine", "@Œufs et @farine"},
             Case{"es", "ChocolateCake2", 2, "Pon los huevos y la harina", "@Huevos y @harina"},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", c.Language, c.Recipe));
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));
        const Recipe recipe(c.Recipe, fmt::format("XML/Recipes/{}", c.Recipe));
        std::shared_ptr<AddIngredientsRecipeStep> first;
        for (const std::shared_ptr<RecipeStep>& step : recipe.GetRecipeSteps())
            if (step->GetIngredientSectionIndex() == 0 && !first)
                first = std::dynamic_pointer_cast<AddIngredientsRecipeStep>(step);
        ASSERT_TRUE(first);
        // The eggs go in one by one, as the child taps them in.
        for (int egg = 0; egg < c.Eggs; ++egg)
            first->AddIngredientsForStep("EGG", 1, eIngredientUnit::UNIT);
        // Added after the eggs, so that the egg opens the ingredient line and takes the capital.
        first->AddIngredientsForStep("Flour", 1, eIngredientUnit::CUP);
        const std::string instructions = RecipeGallerySaver::BuildInstructionText(recipe);
        EXPECT_NE(instructions.find(c.Instruction), std::string::npos) << instructions;
        const std::string ingredients = RecipeGallerySaver::BuildIngredientText(recipe);
        EXPECT_NE(ingredients.find(c.Ingredients), std::string::npos) << ingredients;
    }
}

// FillLine puts parts into a line's numbered placeholders. An empty part disappears with the words
// that tie it to its neighbours, and a line whose placeholders are all empty becomes an empty
// string, even if it has other words, as with "Pour in {1}, one stripe at a time".
TEST_F(CardWordingTest, APartLeftEmptyTakesItsJoiningWordsWithItAndALineOfEmptyPartsGoes) {
    // Parts 1 and 3 are empty, and 9, used in one row below, is not in the map at all. A missing
    // number is not treated as empty: its placeholder stays in the line as written.
    const std::map<int, std::string> parts = {{0, "a"}, {1, ""}, {2, "c"}, {3, ""}, {4, "e"}};
    struct Case {
        const char* Line;
        const char* Filled;
    };
    for (const Case& c : {
             // Here the middle part goes with its comma. In the next row the last part goes, and
             // the "and" moves up to the new last pair: "{0}, {2} and {3}." gives "a and c." and
             // not "a, c.". The Spanish row shows that the joining word comes from the line
             // itself, since it keeps "y".
             Case{"{0}, {1} and {2}.", "a and c."},
             Case{"{0}, {2} and {3}.", "a and c."},
             Case{"{1}, {2} and {4}.", "c and e."},
             Case{"{0}, {1}, {2} y {3}.", "a y c."},
             Case{"{0} and {1}.", "a."},
             Case{"{0}, then {2}, topped with {3}.", "a, then c."},
             Case{"{0}, then {1}, topped with {2}.", "a, topped with c."},
             Case{"{2}, then {0}{3}.", "c, then a."},
             Case{"Melt {1} and {4} in the pan", "Melt e in the pan"},
             Case{"Pour in {1}, one stripe at a time", ""},
             Case{"{1} et {3}.", ""},
             Case{"Bake it for {9} minutes", "Bake it for {9} minutes"},
             Case{"Put {0} in the bowl", "Put a in the bowl"},
         }) {
        EXPECT_EQ(RecipeGallerySaver::FillLine(c.Line, parts), c.Filled) << c.Line;
    }
}

// Printed with nothing poured in, the fruit pops' juices and the doughnuts' purée leave no list without its items.
TEST_F(CardWordingTest, ACardWhoseChildPouredNothingPrintsNoEmptyList) {
    struct Case {
        const char* Language;
        const char* Recipe;
        // The one ingredient handed to the steps of section 0. The cut fruit is bold in both
        // texts, while the flour is bold in the ingredient list only.
        const char* Added;
        const char* Ingredients;
        /// How the instructions begin: the pour's line is gone and the next is the second.
        const char* Instructions;
    };
    for (const Case& c : {
             Case{"en", "FruitPops", "Strawberry", "@Strawberry.\n/\n",
                  "1. Cut @strawberry into the mould\n/\n2. Freeze it until it is hard\n/\n"},
             Case{"fr", "FruitPops", "Strawberry", "@Fraise.\n/\n",
                  "1. Coupe @fraise dans le moule\n/\n2. Mets-la au congélateur jusqu'à ce qu'elle soit dure\n/\n"},
             Case{"es", "FruitPops", "Strawberry", "@Fresa.\n/\n",
                  "1. Corta @fresa en el molde\n/\n2. Congélalo hasta que esté duro\n/\n"},
             Case{"en", "BerryDoughnuts", "Flour", "@Flour.\n/\n",
                  "1. Put the flour in the bowl\n/\n2. Mix it all into a smooth batter\n/\n"},
             Case{"fr", "BerryDoughnuts", "Flour", "@Farine.\n/\n",
                  "1. Mets la farine dans le bol\n/\n2. Mélange tout en une pâte bien lisse\n/\n"},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", c.Language, c.Recipe));
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));
        const Recipe recipe(c.Recipe, fmt::format("XML/Recipes/{}", c.Recipe));
        // The first step's choice is made, and the pour after it skipped.
        for (const std::shared_ptr<RecipeStep>& step : recipe.GetRecipeSteps()) {
            // Steps outside section 0 are left without ingredients, which is the state under test.
            if (step->GetIngredientSectionIndex() != 0) continue;
            // Adding and cutting steps are reached through different types, and a step of section
            // 0 that is neither is passed over. The unit follows the kind of step: cups for what
            // is added, units for what is cut.
            if (const auto adding = std::dynamic_pointer_cast<IAddIngredientsStep>(step))
                adding->AddIngredientsForStep(c.Added, 1, eIngredientUnit::CUP);
            else if (const auto cutting = std::dynamic_pointer_cast<FruitPopIngredientCuttingRecipeStep>(step))
                cutting->AddIngredientsForStep(c.Added, 1, eIngredientUnit::UNIT);
        }
        // The whole text is compared and not just its start, so an empty list left anywhere in it
        // fails the test.
        EXPECT_EQ(RecipeGallerySaver::BuildIngredientText(recipe), c.Ingredients);
        const std::string instructions = RecipeGallerySaver::BuildInstructionText(recipe);
        EXPECT_TRUE(instructions.starts_with(c.Instructions)) << instructions;
    }
}

// The cupcakes take at least one drop of colour before the oven, and their domes bake in the batter's colour: the card
// says what the child saw come out, not a golden vanilla.
TEST_F(CardWordingTest, TheCupcakesCardSaysTheyRiseInTheOvenNotThatTheyTurnGolden) {
    struct Case {
        const char* Language;
        // A piece of text that the bake line must not contain. "dorad" is a stem, so it catches
        // dorado, dorada and their plurals; "doré" likewise catches dorée and dorés.
        const char* Golden;
    };
    for (const Case& c : {
             Case{"en", "golden"},
             Case{"fr", "doré"},
             Case{"es", "dorad"},
         }) {
        SCOPED_TRACE(c.Language);
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));
        const Recipe recipe("Cupcakes2", "XML/Recipes/Cupcakes2");
        // The iterators found here are compared with end() and with each other, which is valid
        // because GetRecipeSteps returns a reference to one vector. Over a temporary vector,
        // std::ranges::find_if would return std::ranges::dangling and this would not compile.
        const auto colouring = std::ranges::find_if(recipe.GetRecipeSteps(), [](const auto& step) {
            return std::dynamic_pointer_cast<AddFoodColoringRecipeStep>(step) != nullptr;
        });
        const auto baking = std::ranges::find_if(recipe.GetRecipeSteps(), [](const auto& step) {
            return std::dynamic_pointer_cast<BakeRecipeStep>(step) != nullptr;
        });
        ASSERT_TRUE(colouring != recipe.GetRecipeSteps().end() && baking != recipe.GetRecipeSteps().end());
        // Vector iterators compare by position, so this checks that the colouring step stands
        // before the bake step in the recipe.
        ASSERT_LT(colouring, baking) << "coloured before the oven";
        const std::string line = (*baking)->GetInstruction();
        // Without this check an empty line, or a text key shown in place of its text, would pass
        // the next one, as neither contains the word for golden.
        EXPECT_FALSE(line.empty() || line.starts_with("CUPCAKES2")) << "the bake step has its line";
        EXPECT_EQ(line.find(c.Golden), std::string::npos) << line;
    }
}

// Each drink is drunk up at the end of its recipe, and its card says so last, as its steps go, in every language.
TEST_F(CardWordingTest, EveryDrinksCardEndsWithDrinkingItUpInEveryLanguage) {
    struct Case {
        const char* Language;
        const char* Sip;
    };
    for (const Case& c : {
             Case{"en", "Sip it all up!"},
             Case{"fr", "Bois tout !"},
             Case{"es", "¡Bébetelo todo!"},
         }) {
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));
        for (const char* name : {"BerrySmoothie", "RainbowSlush"}) {
            SCOPED_TRACE(fmt::format("{} {}", c.Language, name));
            const Recipe recipe(name, fmt::format("XML/Recipes/{}", name));
            const std::vector<std::shared_ptr<RecipeStep>>& steps = recipe.GetRecipeSteps();
            // Keeps size() - 2 below from wrapping round, as the size is unsigned.
            ASSERT_GE(steps.size(), 2u);
            // The last step is the card itself, so the drink step has to be the one before it.
            ASSERT_TRUE(std::dynamic_pointer_cast<DrinkRecipeStep>(steps[steps.size() - 2])) << "drunk before the card";
            const std::string instructions = RecipeGallerySaver::BuildInstructionText(recipe);
            // The line begins with its number, which depends on how many lines the recipe prints.
            // The match therefore starts at the dot after the number.
            EXPECT_TRUE(instructions.ends_with(fmt::format(". {}\n/\n", c.Sip))) << instructions;
        }
    }
}

}
