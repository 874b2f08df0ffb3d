/*
 * Checks the share of a recipe's juice that a jug reports while ingredients are poured in and out.
 * The wanted amount goes into the shared RecipeManager and the jug's own amounts through
 * AddIngredient; the liquid component sets one against the other and hands the result to its
 * material. The fixture writes the ingredient table before the engine starts, then builds the jug
 * from XML and takes one step before a test uses it.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/items/ItemsFixture.h"
#include "game/items/slush/SlushContainerBowl.h"

namespace Kelto::Baking::SlushJugTests {

/// A jug that keeps twice what it is given, and whose liquid reports its share of the recipe's juice.
class SlushJugTest : public ItemsTests::ItemsTest {
protected:
    void SetUp() override {
        // The table knows two liquids and no Syrup, which the first test relies on.
        WriteContent("resources/XML/Recipes/Ingredients.xml", R"(
            <ingredients>
              <ingredient name="BerryJUICE"><attributes name="Category" value="LIQUID" /><attributes name="Color" value="230,40,90,255" /></ingredient>
              <ingredient name="Water"><attributes name="Category" value="LIQUID" /><attributes name="Color" value="255,255,255,255" /></ingredient>
            </ingredients>)");
        Start();
        m_Manager = RecipeManager::Instance();
        m_Jug = Build(R"(
            <Object name="Jug"><SlushContainerBowl multiplier="2" />
              <SlushContainerBowlContentController bowlContents="Juice:SlushContainerDynamicLiquidMixure" />
              <Object name="Juice">
                <SlushContainerDynamicLiquidMixure pouringAnimation="." refPath="Left" facingPath="Right"
                    liquidTopObject="Point" liquidTopAsset="Surface" liquidAsset="Body" updateLiquidRamps="true" />
                <ClipPlayer />
                <Object name="Left"><EdgeCollider2D points="-50 100, -50 0" /></Object>
                <Object name="Right"><EdgeCollider2D points="50 100, 50 0" /></Object>
                <Object name="Point" />
                <Object name="Surface"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
                <Object name="Body"><MeshRenderer mesh="Quad"><material><Material shader="KeltoSprite/Color Ramp Ratio" /></material></MeshRenderer></Object>
              </Object>
            </Object>)")
                    ->GetComponent<SlushContainerBowl>();
        Step();
        m_Juice = m_Jug->GetObject().FindChild("Juice")->GetComponent<SlushContainerDynamicLiquidMixure>();
    }

    Ref<SlushContainerBowl> m_Jug;
    Ref<SlushContainerDynamicLiquidMixure> m_Juice;
};

TEST_F(SlushJugTest, TheJuiceShareIsWhatTheJugHoldsOfTheRecipesJuiceInAnyCase) {
    m_Manager->AddIngredientToRecipe("BerryJUICE", 1, eIngredientUnit::CUP);
    // 62.5 ml kept twice over: 125 ml of the recipe's 250.
    m_Jug->AddIngredient("BerryJUICE", 62.5f, true);
    EXPECT_NEAR(m_Jug->GetCurrentIngredientsInBowl().at("BerryJUICE"), 125, 0.01f);
    EXPECT_NEAR(m_Juice->GetJuiceInContainerRatio(), 0.5f, 0.001f);
    const auto body = m_Juice->GetObject().FindChild("Body")->GetComponent<Renderer>();
    EXPECT_NEAR(body->GetMaterial()->GetFloat("_Ratio"), 0.5f, 0.001f) << "the ramp follows";

    // The jug now holds 125 ml of juice and 100 ml of water. The share stays at 125 / 250 because
    // it is measured against the recipe's juice; measured against the jug's contents it would be
    // 125 / 225, about 0.56.
    m_Jug->AddIngredient("Water", 50, true);
    EXPECT_NEAR(m_Juice->GetJuiceInContainerRatio(), 0.5f, 0.001f) << "water is no juice";
    m_Jug->AddIngredient("Syrup", 50, true);
    EXPECT_FALSE(m_Jug->GetCurrentIngredientsInBowl().contains("Syrup")) << "unknown to the table";
}

TEST_F(SlushJugTest, WithoutAQuantityToCompareWithTheShareIsNothing) {
    // The recipe does not list the juice at all.
    m_Jug->AddIngredient("BerryJUICE", 50, true);
    // The jug holds 100 ml of juice by now, so the zero comes from the recipe's side alone.
    EXPECT_EQ(m_Juice->GetJuiceInContainerRatio(), 0);
    // It lists none of it.
    m_Manager->AddIngredientToRecipe("BerryJUICE", 0, eIngredientUnit::ML);
    m_Jug->AddIngredient("BerryJUICE", 50, true);
    EXPECT_EQ(m_Juice->GetJuiceInContainerRatio(), 0);
    // It lists some, and the jug has been poured out, so that its entry is gone.
    m_Manager->AddIngredientToRecipe("BerryJUICE", 400, eIngredientUnit::ML);
    // This is the third pour of 50, each kept twice over: 300 ml in the jug against 400 in the
    // recipe gives 0.75.
    m_Jug->AddIngredient("BerryJUICE", 50, true);
    EXPECT_NEAR(m_Juice->GetJuiceInContainerRatio(), 0.75f, 0.001f);
    // A negative amount is doubled too, so -150 takes out the whole 300 ml. An entry that falls to
    // zero is removed, and the share must cope with its absence.
    m_Jug->AddIngredient("BerryJUICE", -150, true);
    EXPECT_FALSE(m_Jug->GetCurrentIngredientsInBowl().contains("BerryJUICE"));
    EXPECT_EQ(m_Juice->GetJuiceInContainerRatio(), 0);
}

}
