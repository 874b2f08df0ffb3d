#include "engine/core/XmlNode.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/cutting/IngredientCuttingRecipeStep.h"
#include "game/steps/ingredients/AddIngredientsRecipeStep.h"
#include "support/FlowTest.h"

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

    std::vector<XmlNode> m_Elements;
};

TEST_F(CardWordingTest, ChoicesReadAsAListInEveryLanguageAndTheListOfWhatIsNeededNamesFruitWithoutArticles) {
    struct Case {
        const char* Language;
        const char* Melted;
        const char* FruitNeeded;
        const char* FruitCut;
    };
    for (const Case& c : {
             Case{"en", "the sugar, the butter and the flour", "@strawberry and @mango",
                  "@the @strawberry and @the @mango"},
             Case{"fr", "le sucre, le beurre et la farine", "@fraise et @mangue", "@la @fraise et @la @mangue"},
             Case{"es", "el azúcar, la mantequilla y la harina", "@fresa y @mango", "@la @fresa y @el @mango"},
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
    }
}

TEST_F(CardWordingTest, AListOfOneIsTheThingItselfAndAnEmptyPartIsLeftOut) {
    EXPECT_EQ(RecipeStep::JoinAsList({}), "");
    EXPECT_EQ(RecipeStep::JoinAsList({"pink icing"}, true), "@pink @icing");
    EXPECT_EQ(RecipeStep::JoinAsList({"a", "", "b", "c", "d"}), "a, b, c and d")
        << "a part without a text leaves no gap";
}

}
