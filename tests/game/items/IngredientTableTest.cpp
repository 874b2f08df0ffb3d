/*
 * Checks how ingredient rows are read from XML and how class names and table keys are converted
 * into each other. The table tests write a whole ingredient file, start the engine and ask the
 * recipe manager for the rows it kept, or hand single faulty rows straight to the row reader. Both
 * also count log messages, since a dropped or faulty row shows itself there. The name conversions
 * are plain string checks that need no engine.
 */
#include "engine/core/XmlNode.h"
#include "game/items/BakingEnums.h"
#include "game/items/Ingredient.h"
#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::IngredientTableTests {

using testing::ElementsAre;

class IngredientTableTest : public Testing::ManualEngineTest {};

// A repeated name costs only the repeated row, while a value that cannot be read ends the table:
// rows before it stay, and After, though well formed, is never reached.
TEST_F(IngredientTableTest, SkipsRepeatedRowsAndStopsAtAFaultyOne) {
    WriteContent("resources/XML/Recipes/Ingredients.xml", R"(
        <ingredients>
          <ingredient name="Plain" />
          <ingredient name="Lower"><attributes name="Category" value="liquid" /></ingredient>
          <ingredient name="Orange" isSingleItem="TRUE">
            <attributes name="Category" value="SOLID" /><attributes name="Intensity" value="2.5" />
            <attributes name="UnitToMl" value="60" /><attributes name="Color" value="255, 128,0,255" />
            <attributes name="HighlightColor" value="1,2,3" />
          </ingredient>
          <ingredient name="Orange"><attributes name="Category" value="LIQUID" /></ingredient>
          <ingredient name="Bad"><attributes name="Intensity" value="strong" /></ingredient>
          <ingredient name="After"><attributes name="Category" value="LIQUID" /></ingredient>
        </ingredients>)");
    // The engine is started by hand so that the file is already in place when the table is read.
    Start();
    const Ref<RecipeManager> manager = RecipeManager::Instance();

    std::vector<std::string> keys;
    for (const auto& [key, row] : manager->GetIngredients())
        keys.push_back(key);
    // The keys come in the order of the file; sorted by name, Plain would be last.
    EXPECT_THAT(keys, ElementsAre("Plain", "Lower", "Orange"));

    const Ingredient* plain = manager->FindIngredient("Plain");
    // Plain gives nothing but its name, so these are the values a row falls back on.
    EXPECT_EQ(plain->GetIngredientCategory(), eIngredientCategory::OTHER);
    EXPECT_EQ(plain->GetIntensity(), 1);
    EXPECT_EQ(plain->GetUnitToMl(), 50);
    EXPECT_EQ(plain->GetTint(), Color::Clear());
    EXPECT_FALSE(plain->IsSingleItem());

    const Ingredient* orange = manager->FindIngredient("Orange");
    EXPECT_EQ(orange->GetIngredientCategory(), eIngredientCategory::SOLID);
    // 2.5 and SOLID come from the first Orange row, which shows that the repeated one, marked
    // LIQUID, does not overwrite it.
    EXPECT_FLOAT_EQ(orange->GetIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(manager->GetIngredientUnitToMillimeter("Orange"), 60);
    // The text is "255, 128,0,255", so a blank after a comma is allowed.
    EXPECT_EQ(orange->GetTint(), Color::FromBytes(255, 128, 0, 255));
    // The highlight colour was given with three numbers instead of four. That does not stop the
    // table, and the tint is white.
    EXPECT_EQ(orange->GetHighlightTint(), Color::White());
    EXPECT_TRUE(orange->IsSingleItem());

    EXPECT_EQ(TakeLog("must have a category"), 2);
    // Plain, Lower and the second Orange all lack an intensity, yet only two messages are
    // expected.
    EXPECT_EQ(TakeLog("doesn't have an intensity"), 2);
    // Category names are matched by case: "liquid" is refused, but the row itself stays in the
    // table.
    EXPECT_EQ(TakeLog("the provided category liquid of ingredient Lower is not valid"), 1);
    EXPECT_EQ(TakeLog("Orange is not a valid ingredient as another ingredient has the same ID"), 1);
    EXPECT_EQ(TakeLog("The ingredient table stops at line 11: \"strong\" is not a valid value"), 1);
}

TEST_F(IngredientTableTest, ARowThatCannotBeReadGivesNothing) {
    // One fault in each row, paired with a part of its message: a number that is none, a missing
    // name, an attribute given twice, a colour part above 255, and a flag that is not a truth
    // value.
    const std::pair<const char*, const char*> faults[] = {
        {R"(<ingredient name="A"><attributes name="UnitToMl" value="lots" /></ingredient>)", "\"lots\" is not a valid"},
        {R"(<ingredient><attributes name="Category" value="LIQUID" /></ingredient>)", "it has no name"},
        {R"(<ingredient name="A"><attributes name="Category" value="LIQUID" /><attributes name="Category" value="SOLID" />
            </ingredient>)",
         "\"Category\" is given twice"},
        {R"(<ingredient name="A"><attributes name="Color" value="0,0,256,0" /></ingredient>)", "\"0,0,256,0\" is not"},
        {R"(<ingredient name="A" isSingleItem="yes" />)", "\"yes\" is not a valid value"},
    };
    for (const auto& [xml, message] : faults) {
        // The row is parsed as a node of its own and read without a manager, so the result depends
        // on the row alone.
        EXPECT_FALSE(Ingredient::ReadRow(XmlNode::Parse(xml))) << xml;
        EXPECT_EQ(TakeLog(message), 1) << xml;
        TakeLog(""); // the missing category and intensity of the rows that got that far
    }
}

TEST(BakingEnumsTest, ConvertsBetweenClassNamesAndKeys) {
    // The rows agree with putting an underscore after a lower-case letter when something other
    // than a lower-case letter follows, then raising the case. "Step2Go" thus breaks before the 2
    // but not before the G, "Glass_1" gets a second underscore, and a finished key stays as it is.
    const std::pair<const char*, const char*> toEnum[] = {{"FinalRecipeStep", "FINAL_RECIPE_STEP"},
                                                          {"mixingTool", "MIXING_TOOL"},
                                                          {"MIXING_TOOL", "MIXING_TOOL"},
                                                          {"Step2Go", "STEP_2GO"},
                                                          {"Glass_1", "GLASS__1"},
                                                          {"", ""}};
    for (const auto& [name, key] : toEnum)
        EXPECT_EQ(BakingEnums::AssetNameToEnum(name), key) << name;

    // The parts between underscores get one capital and are joined. Empty parts vanish, so the
    // underscores at the ends of "_BOWL_" and the double one in "A__B" leave no trace.
    const std::pair<const char*, const char*> toAsset[] = {
        {"APPLIANCE_TOOL", "ApplianceTool"}, {"RECIPE_ITEM", "RecipeItem"}, {"_BOWL_", "Bowl"}, {"A__B", "AB"}};
    for (const auto& [key, name] : toAsset)
        EXPECT_EQ(BakingEnums::EnumToAssetName(key), name) << key;
}

}
