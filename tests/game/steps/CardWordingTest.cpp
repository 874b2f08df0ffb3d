#include "engine/core/XmlNode.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "support/FlowTest.h"

#include <deque>

namespace Kelto::Baking::CardWordingTests {

/// The words that the steps write into the recipe card, with the game's own texts.
class CardWordingTest : public Testing::FlowTest {
protected:
    void SetUp() override { Boot(); }

    template <class T>
    std::shared_ptr<T> Build(std::string_view xml) {
        m_Elements.push_back(XmlNode::Parse(xml));
        return std::dynamic_pointer_cast<T>(RecipeStepBuilder::BuildStep(m_Elements.back(), nullptr));
    }

    // The steps keep their elements: these must not move.
    std::deque<XmlNode> m_Elements;
};

TEST_F(CardWordingTest, ChoicesReadAsAListInEveryLanguageAndOnlyTheListOfWhatIsNeededLeavesOutArticles) {
    struct Case {
        const char* Language;
        const char* Melted;
        const char* FruitNeeded;
        const char* FruitCut;
        const char* Sprinkled;
    };
    for (const Case& c : {
             Case{"en", "the sugar, the butter and the flour", "@strawberry and @mango",
                  "@the @strawberry and @the @mango", "Shake sprinkles over the shiny coat"},
             Case{"fr", "le sucre, le beurre et la farine", "@fraise et @mangue", "@la @fraise et @la @mangue",
                  "Saupoudre de vermicelles la coque brillante"},
             Case{"es", "el azúcar, la mantequilla y la harina", "@fresa y @mango", "@la @fresa y @el @mango",
                  "Echa fideos de colores sobre la capa brillante"},
         }) {
        SCOPED_TRACE(c.Language);
        CoreServices::Get<ILocalizationService>()->SetLocale(*Locale::Parse(c.Language));

        const auto melt =
            Build<DoughvaleAddIngredientRecipeStep>(R"(<DoughvaleAddIngredient prefabPath="Ingredient" />)");
        ASSERT_TRUE(melt);
        EXPECT_EQ(melt->GetInstruction(), "") << "nothing added, nothing to say";
        for (const char* ingredient : {"Sugar", "Butter", "Flour"})
            melt->AddIngredientsForStep(ingredient, 1, eIngredientUnit::CUP);
        EXPECT_EQ(melt->GetInstruction(), c.Melted);

        const auto cut = Build<IngredientCuttingRecipeStep>("<IngredientCutting />");
        ASSERT_TRUE(cut);
        for (const char* fruit : {"Strawberry", "Mango"})
            cut->AddIngredientsForStep(fruit, 1, eIngredientUnit::UNIT);
        EXPECT_EQ(cut->GetIngredientText(), c.FruitNeeded);
        EXPECT_EQ(cut->GetInstruction(), c.FruitCut);

        // Sprinkles name no choice, so their line is not in bold.
        const auto sprinkles =
            Build<SprinklesRecipeStep>(R"(<Sprinkles instructionSectionKey="CANDYAPPLE_SPRINKLES" />)");
        ASSERT_TRUE(sprinkles);
        sprinkles->AddItem("Rainbow", 1);
        EXPECT_EQ(sprinkles->GetInstruction(), c.Sprinkled);
    }
}

TEST_F(CardWordingTest, AListOfOneIsTheThingItselfAndAnEmptyPartIsLeftOut) {
    EXPECT_EQ(RecipeStep::JoinAsList({}), "");
    EXPECT_EQ(RecipeStep::JoinAsList({"pink icing"}, true), "@pink @icing");
    EXPECT_EQ(RecipeStep::JoinAsList({"a", "", "b", "c", "d"}), "a, b, c and d")
        << "a part without a text leaves no gap";
}

}
