/*
 * Builds icing, grease and revealing steps from snippets of recipe XML and checks what they read
 * back. The fixture parses one element, hands it to the step builder and casts the result to the
 * type asked for; the tests then compare the attributes, or add items to the step and compare the
 * sentence it words from them.
 */
#include "engine/core/XmlNode.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "game/steps/revealing/IcingRecipeStep.h"
#include "support/FlowTest.h"

namespace Kelto::Baking::IcingStepDataTests {

/// Icing and grease steps as recipe files describe them, with the game's English texts.
class IcingStepDataTest : public Testing::FlowTest {
protected:
    void SetUp() override { Boot(); }

    template <class T>
    std::shared_ptr<T> Read(std::string_view xml) {
        m_Element = XmlNode::Parse(xml);
        // The cast gives null when the builder makes a step of another type than T.
        return std::dynamic_pointer_cast<T>(RecipeStepBuilder::BuildStep(m_Element, nullptr));
    }

    XmlNode m_Element;
};

TEST_F(IcingStepDataTest, TheAttributesReadLeniently) {
    struct Case {
        const char* attributes;
        float threshold;
        bool all;
        const char* parent;
    };
    // 1.5e-1 reads as 0.15 and TRUE in capitals counts; a word for the number gives 0 and "yes"
    // gives false, just as leaving the attributes out does.
    for (const Case& c :
         {Case{R"(completionThreshold="1.5e-1" mustFillAllCanvas="TRUE" canvasParent="Top Layer")", 0.15f, true,
               "Top Layer"},
          Case{R"(completionThreshold="most" mustFillAllCanvas="yes")", 0, false, ""}, Case{"", 0, false, ""}}) {
        SCOPED_TRACE(c.attributes);
        const auto step = Read<IcingRecipeStep>(
            fmt::format(R"(<Icing {} icingPrefab="CupcakeIcing" icingAnchorType="CupcakeIcing" />)", c.attributes));
        ASSERT_TRUE(step);
        EXPECT_FLOAT_EQ(step->CompletionThreshold(), c.threshold);
        EXPECT_EQ(step->CompleteOnAllCanvasFilled(), c.all);
        EXPECT_EQ(step->CanvasParent(), c.parent);
        EXPECT_EQ(step->IcingTemplate(), "CupcakeIcing");
        EXPECT_EQ(step->IcingAnchorType(), "CupcakeIcing");
    }
    EXPECT_TRUE(Read<GreaseRecipeStep>(R"(<Grease mustFillAllCanvas="true" />)")->CompleteOnAllCanvasFilled());
    EXPECT_TRUE(Read<RevealingRecipeStep>("<Revealing />"));
}

TEST_F(IcingStepDataTest, TheCardNamesTheColoursUsedInBold) {
    const auto step = Read<IcingRecipeStep>("<Icing />");
    EXPECT_EQ(step->GetInstruction(), "") << "no colour, no text";
    step->AddItem("RoseIcing", 1);
    EXPECT_EQ(step->GetInstruction(), "@rose @icing");
    step->AddItem("MintIcing", 2);
    EXPECT_EQ(step->GetIngredientText(), "@rose @icing and @mint @icing") << "the joining word is not in bold";
    step->AddItem("GlitterIcing", 1);
    step->AddItem("SkyIcing", 1);
    // GlitterIcing has no text, so nothing stands between its comma and the "and": hence the two
    // spaces.
    EXPECT_EQ(step->GetInstruction(), "@rose @icing, @mint @icing,  and @sky-blue @icing")
        << "a colour without a text keeps its commas";
    EXPECT_EQ(IcingRecipeStep::GetIngredientText({{"LemonIcing", 1}, {"SkyIcing", 1}}), "@lemon and @sky @blue");
}

}
