#include "game/items/BakingEnums.h"
#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::IngredientTableTests {

using testing::ElementsAre;

class IngredientTableTest : public Testing::ManualEngineTest {};

TEST_F(IngredientTableTest, SkipsFaultyAndRepeatedRowsAndReadsOn) {
    WriteContent("resources/XML/Recipes/Ingredients.xml", R"(
        <ingredients>
          <ingredient name="Plain" />
          <ingredient name="Bad"><attributes name="Intensity" value="strong" /></ingredient>
          <ingredient><attributes name="Category" value="LIQUID" /></ingredient>
          <ingredient name="Twice">
            <attributes name="Category" value="LIQUID" /><attributes name="Category" value="POWDER" />
          </ingredient>
          <ingredient name="Lower"><attributes name="Category" value="liquid" /></ingredient>
          <ingredient name="Orange" isSingleItem="TRUE">
            <attributes name="Category" value="SOLID" /><attributes name="Intensity" value="2.5" />
            <attributes name="UnitToMl" value="60" /><attributes name="Color" value="255, 128,0,255" />
            <attributes name="HighlightColor" value="1,2,3" />
          </ingredient>
          <ingredient name="Orange"><attributes name="Category" value="LIQUID" /></ingredient>
        </ingredients>)");
    Start();
    const Ref<RecipeManager> manager = RecipeManager::Instance();

    std::vector<std::string> keys;
    for (const auto& [key, row] : manager->GetIngredients())
        keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre("Plain", "Lower", "Orange"));

    const Ingredient* plain = manager->FindIngredient("Plain");
    EXPECT_EQ(plain->GetIngredientCategory(), eIngredientCategory::OTHER);
    EXPECT_EQ(plain->GetIntensity(), 1);
    EXPECT_EQ(plain->GetUnitToMl(), 50);
    EXPECT_EQ(plain->GetTint(), Color::Clear());
    EXPECT_FALSE(plain->IsSingleItem());

    const Ingredient* orange = manager->FindIngredient("Orange");
    EXPECT_EQ(orange->GetIngredientCategory(), eIngredientCategory::SOLID);
    EXPECT_FLOAT_EQ(orange->GetIntensity(), 2.5f);
    EXPECT_FLOAT_EQ(manager->GetIngredientUnitToMillimeter("Orange"), 60);
    EXPECT_EQ(orange->GetTint(), Color::FromBytes(255, 128, 0, 255));
    EXPECT_EQ(orange->GetHighlightTint(), Color::White());
    EXPECT_TRUE(orange->IsSingleItem());

    EXPECT_EQ(TakeLog("must have a category"), 2);
    EXPECT_EQ(TakeLog("doesn't have an intensity"), 2);
    EXPECT_EQ(TakeLog("the provided category liquid of ingredient Lower is not valid"), 1);
    EXPECT_EQ(TakeLog("\"strong\" is not a valid value"), 1);
    EXPECT_EQ(TakeLog("it has no name"), 1);
    EXPECT_EQ(TakeLog("\"Category\" is given twice"), 1);
    EXPECT_EQ(TakeLog("Orange is not a valid ingredient as another ingredient has the same ID"), 1);
}

TEST(BakingEnumsTest, ConvertsBetweenClassNamesAndKeys) {
    const std::pair<const char*, const char*> toEnum[] = {{"FinalRecipeStep", "FINAL_RECIPE_STEP"},
                                                          {"mixingTool", "MIXING_TOOL"},
                                                          {"MIXING_TOOL", "MIXING_TOOL"},
                                                          {"Step2Go", "STEP_2GO"},
                                                          {"Glass_1", "GLASS__1"},
                                                          {"", ""}};
    for (const auto& [name, key] : toEnum)
        EXPECT_EQ(BakingEnums::AssetNameToEnum(name), key) << name;

    const std::pair<const char*, const char*> toAsset[] = {
        {"APPLIANCE_TOOL", "ApplianceTool"}, {"RECIPE_ITEM", "RecipeItem"}, {"_BOWL_", "Bowl"}, {"A__B", "AB"}};
    for (const auto& [key, name] : toAsset)
        EXPECT_EQ(BakingEnums::EnumToAssetName(key), name) << key;
}

}
