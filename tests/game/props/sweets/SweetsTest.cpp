/*
 * Tests how candy apples, cake pops and fruit pops take a coat, lose it and pass it on to other
 * views of the same dessert. Objects are built from inline XML, and a copy finds its source by id
 * in the recipe manager's maps: the close-up reads the cake pop, the bouquet reads the close-up,
 * and the fruit pop reads its mould. Nothing passes on by itself, so a source has to be registered
 * and in its final state before Copy is called on the one that reads it. The last test repeats the
 * cake pop's chain with the game's own templates and takes a picture.
 */
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/ItemsFixture.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CakePop.h"
#include "game/props/sweets/CandyApple.h"
#include "game/props/sweets/FruitPop.h"
#include "game/props/sweets/FruitPopMold.h"
#include "support/Pictures.h"

namespace Kelto::Baking::ItemsTests {

using testing::ElementsAre;

/// A grey sprite that takes a coat's three colours.
constexpr const char* COATED = R"(<KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
    <MeshRenderer><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer>)";

// Adds to the items fixture a builder for inline XML and two readers that look at a sprite through
// its mesh renderer.
class SweetsTest : public ItemsTest {
protected:
    // The XML is a format string in which {coated} stands for the sprite above, so a literal brace
    // in it would have to be doubled. The object gets one frame before the component is handed
    // back.
    template <class T>
    Ref<T> Make(std::string_view xml) {
        const Ref<T> made = Build(fmt::format(fmt::runtime(xml), fmt::arg("coated", COATED)))->GetComponent<T>();
        Step();
        return made;
    }
    // Reads the coat from the material's _BaseColor. This is another value than the sprite's own
    // GetColor, whose alpha carries the drip's fade.
    static Color Base(const Ref<Sprites::KeltoSprite>& sprite) {
        return sprite->GetMeshRenderer()->GetSharedMaterial()->GetColor("_BaseColor");
    }
    // Tells whether the renderer is enabled, not whether the object is active; a layer hidden this
    // way still has an active object.
    static bool Shows(const Ref<Sprites::KeltoSprite>& sprite) { return sprite->GetMeshRenderer()->IsEnabled(); }
};

TEST_F(SweetsTest, UndoingACandyAppleDipTakesItsDripWithItShownOrToCome) {
    const Ref<CandyApple> apple = Make<CandyApple>(R"(<Object>
        <CandyApple appleGlazedLayers="Glaze:MeshRenderer" dripLayer="Drip" reflectionLayer="Shine" />
        <Object name="Glaze">{coated}</Object><Object name="Drip">{coated}</Object><Object name="Shine">{coated}</Object>
        </Object>)");
    const Ref<Sprites::KeltoSprite> drip = apple->GetDripLayer();
    const Color red(1, 0, 0, 1);

    apple->RevealDippingLayer(red);
    EXPECT_TRUE(apple->IsDipped());
    EXPECT_FALSE(Shows(drip)) << "the drip waits a second";
    // The dip comes first and the apple's own three colours follow in a fixed order, which
    // ElementsAre checks along with the count.
    EXPECT_THAT(apple->GetDessertColors(),
                ElementsAre(red, CandyApple::APPLE_CORE_COLOR, CandyApple::APPLE_SKIN_COLOR_RED,
                            CandyApple::APPLE_SKIN_COLOR_GREEN));
    // After 1.5 seconds the one-second wait is over and the fade is about half way, hence the wide
    // band from 0.2 to 0.8. One more second brings it to full.
    StepSeconds(1.5f);
    EXPECT_TRUE(Shows(drip));
    EXPECT_GT(drip->GetColor().a, 0.2f);
    EXPECT_LT(drip->GetColor().a, 0.8f) << "it fades in";
    StepSeconds(1);
    EXPECT_FLOAT_EQ(drip->GetColor().a, 1);

    // Undone while the drip is still to come: it never runs down the bare apple.
    apple->HideDippingLayer();
    apple->RevealDippingLayer(red);
    // Half a second falls inside the drip's one-second wait. The two seconds stepped after the
    // undo reach well past the moment it would have shown.
    StepSeconds(0.5f);
    apple->HideDippingLayer();
    EXPECT_FALSE(apple->IsDipped());
    EXPECT_FALSE(apple->IsDripPending());
    StepSeconds(2);
    EXPECT_FALSE(Shows(drip));

    // Undone while it fades in: the fade stops with it.
    apple->RevealDippingLayer(red);
    StepSeconds(1.5f);
    apple->HideDippingLayer();
    // Read right after the undo and compared a second later: a fade still running would have moved
    // the alpha in between.
    const float alpha = drip->GetColor().a;
    StepSeconds(1);
    EXPECT_FALSE(Shows(drip));
    EXPECT_FLOAT_EQ(drip->GetColor().a, alpha);
}

TEST_F(SweetsTest, TheCakePopsCoatAndStickReachTheCloseUpAndTheBouquet) {
    const Ref<CakePop> pop = Make<CakePop>(R"(<Object name="Pop">
        <CakePop chocolateDip="Dip" cakeBall="Ball" stickAnchor="Anchor" />
        <Object name="Dip" active="false">{coated}</Object><Object name="Ball">{coated}</Object>
        <Object name="Anchor"><RecipeItemAnchor anchorType="StickAnchor" /></Object></Object>)");
    const Ref<SceneObject> stick = Build(R"(<Object name="Stick"><Object name="Wood">
        <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object></Object>)");
    // The stick's picture is "Backdrop" while the close-up and the bouquet start with "Dot", so
    // finding "Backdrop" on them later proves that it was copied.
    pop->GetObject().FindChild("Anchor")->GetComponent<RecipeItemAnchor>()->SetItem("Stick", stick);
    const Ref<CakePopZoomIn> closeUp = Make<CakePopZoomIn>(R"(<Object name="CloseUp">
        <CakePopZoomIn chocolateLayer="Coat" stick="Stick" sprinkleRenderer="Sprinkles:MeshRenderer" />
        <Object name="Coat">{coated}</Object>
        <Object name="Stick"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Sprinkles">{coated}</Object></Object>)");
    const Ref<CakePopBouquet> bouquet = Make<CakePopBouquet>(R"(<Object name="Bouquet">
        <CakePopBouquet chocolateDips="A, B" stickAnchors="StickA" sprinkleRenderers="A:MeshRenderer" />
        <Object name="A">{coated}</Object><Object name="B">{coated}</Object>
        <Object name="StickA"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        </Object>)");
    // The ids used by SetCopyFromID are the keys of this map. The close-up is registered as well,
    // because the bouquet copies from it and not from the pop.
    m_Manager->GetDessertsInRecipe()["CakePop"] = pop;
    m_Manager->GetDessertsInRecipe()["CloseUp"] = closeUp;
    closeUp->SetCopyFromID("CakePop");
    bouquet->SetCopyFromID("CloseUp");

    const Color red(1, 0, 0, 1);
    pop->RevealDippingLayer(red);
    EXPECT_TRUE(pop->IsDipped());
    // This copy has to run before the bouquet's, which takes whatever the close-up shows at that
    // moment.
    closeUp->Copy();
    EXPECT_EQ(Base(closeUp->GetChocolateLayer()), red);
    EXPECT_EQ(closeUp->GetStick()->GetCurrentSprite(), "Backdrop");

    bouquet->Copy();
    EXPECT_THAT(bouquet->GetDessertColors(), ElementsAre(red, CakePopBouquet::CAKE_POP_BALL_COLOR));
    // B is the second of the two dips, so this shows that the coat reaches further than the first
    // entry of the list.
    EXPECT_EQ(Base(bouquet->GetObject().FindChild("B")->GetComponent<Sprites::KeltoSprite>()), red);
    EXPECT_EQ(bouquet->GetObject().FindChild("StickA")->GetComponent<Sprites::KeltoSprite>()->GetCurrentSprite(),
              "Backdrop");

    pop->HideDippingLayer();
    EXPECT_FALSE(pop->IsDipped());
    // Undoing the dip leaves the cake ball out of it; Reset is what puts the ball away.
    pop->Reset();
    EXPECT_FALSE(pop->GetCakeBall()->GetObject().IsActiveSelf());
}

TEST_F(SweetsTest, ACopyFromAnIdThatNamesNothingIsLoggedAndCopiesNothing) {
    const Ref<CakePopZoomIn> closeUp = Make<CakePopZoomIn>(R"(<Object name="CloseUp">
        <CakePopZoomIn chocolateLayer="Coat" /><Object name="Coat">{coated}</Object></Object>)");
    const Ref<FruitPop> fruitPop = Make<FruitPop>("<Object name=\"Pop\"><FruitPop /></Object>");
    const Ref<CakePopBouquet> bouquet = Make<CakePopBouquet>("<Object name=\"Bouquet\"><CakePopBouquet /></Object>");
    // Kept from before the failed copies, so that the coat can be compared with itself afterwards.
    const Color coat = Base(closeUp->GetChocolateLayer());
    closeUp->SetCopyFromID("Missing");
    fruitPop->SetCopyFromID("Missing");
    bouquet->SetCopyFromID("Missing");
    closeUp->Copy();
    fruitPop->Copy();
    bouquet->Copy();
    // Each of the three copies logs its own message, whatever kind of dessert asked for it.
    EXPECT_EQ(TakeLog("copies \"Missing\", which names no"), 3);
    EXPECT_EQ(Base(closeUp->GetChocolateLayer()), coat);

    // An item of another kind is as much a mistake; an empty id is simply nothing to copy.
    m_Manager->GetDessertsInRecipe()["Bouquet"] = bouquet;
    closeUp->SetCopyFromID("Bouquet");
    closeUp->Copy();
    EXPECT_EQ(TakeLog("which names no cake pop"), 1);
    // The pop has no layers and has copied nothing, so its colours are a single white, and the
    // empty id adds no error.
    fruitPop->SetCopyFromID("");
    fruitPop->Copy();
    EXPECT_THAT(fruitPop->GetDessertColors(), ElementsAre(Color::White()));
}

TEST_F(SweetsTest, AFruitPopTakesItsMouldsJuicesInOrderAndEndsItsColoursWithTheCoat) {
    // Milk enters the recipe before the blue, but the mould below is given the blue first. The
    // expected order, blue then white, therefore shows that the pop follows its mould and not the
    // recipe.
    m_Manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
    m_Manager->AddIngredientToRecipe("FoodColoringBlue", 1, eIngredientUnit::DROP);
    const Ref<FruitPopMold> mold = Make<FruitPopMold>(R"(<Object name="Mold"><FruitPopMold />
        <Object name="Anchor"><RecipeItemAnchor anchorType="StickAnchor" />
          <Object name="Wood"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" />
          </Object></Object></Object>)");
    // Front, back and outline each have two layers, one for each juice by index: O0 goes with the
    // first juice and is expected in blue.
    const Ref<FruitPop> pop = Make<FruitPop>(R"(<Object name="Pop">
        <FruitPop liquidFrontLayers="F0, F1" liquidBackLayers="B0, B1" liquidOutlineLayers="O0, O1" sticks="Stick"
                  chocolateDip="Dip" fruitLayers="Fruit" />
        <Object name="F0">{coated}</Object><Object name="F1">{coated}</Object>
        <Object name="B0">{coated}</Object><Object name="B1">{coated}</Object>
        <Object name="O0">{coated}</Object><Object name="O1">{coated}</Object>
        <Object name="Stick"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Fruit"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Dip" active="false">{coated}</Object></Object>)");
    m_Manager->GetBowlsInRecipe()["Mold"] = mold;
    pop->SetCopyFromID("Mold");
    EXPECT_THAT(pop->GetDessertColors(), ElementsAre(Color::White())) << "never copied";

    mold->OnAddIngredient("FoodColoringBlue");
    mold->OnAddIngredient("Milk");
    pop->Copy();
    const Color blue(0, 0, 1, 1);
    const Color white = Color::White();
    // The dip is inactive in the XML, yet it is found by name and its colour can be read.
    const Ref<Sprites::KeltoSprite> dip = pop->GetObject().FindChild("Dip")->GetComponent<Sprites::KeltoSprite>();
    // Two juices and then the coat make three colours. As the coat is the last, the checks below
    // can read it with back().
    EXPECT_THAT(pop->GetDessertColors(), ElementsAre(blue, white, Base(dip)));
    EXPECT_EQ(Base(pop->GetObject().FindChild("O0")->GetComponent<Sprites::KeltoSprite>()), blue);
    EXPECT_EQ(pop->GetObject().FindChild("Stick")->GetComponent<Sprites::KeltoSprite>()->GetCurrentSprite(),
              "Backdrop");
    EXPECT_EQ(pop->GetObject().FindChild("Fruit")->GetComponent<Sprites::KeltoSprite>()->GetCurrentSprite(), "Dot")
        << "a mould without fruit leaves the pop's own";

    const Color chocolate = Color::FromBytes(90, 50, 20);
    pop->RevealDippingLayer(chocolate);
    EXPECT_TRUE(pop->IsDipped());
    EXPECT_EQ(pop->GetDessertColors().back(), chocolate);
    pop->HideDippingLayer();
    // With the coat taken off, the list ends in white again and no longer in chocolate.
    EXPECT_EQ(pop->GetDessertColors().back(), white);
}

}

namespace Kelto::Baking::ItemsTests {

// Runs the chain of the inline cake pop test on the real templates, so it also depends on the
// layers and references set up in them.
TEST_F(SweetsTest, TheCakePopsOwnArtCarriesItsDipFromTheStickToTheBouquet) {
    CameraManager::Init();
    Build(
        R"(<Object position="0 0 20"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" />
             </Object>)");
    // The desserts are placed side by side, at x -330, 0 and 330, so that one picture shows all
    // three.
    const auto make = [&](const char* name, const char* at) {
        return Build(fmt::format(R"(<Object template="Prefabs/GameScene/Dessert/{}" position="{}" />)", name, at));
    };
    const Ref<CakePop> pop = make("CakePop", "-330 80 0")->GetComponent<CakePop>();
    const Ref<CakePopZoomIn> closeUp = make("CakePopZoomIn", "0 60 0")->GetComponent<CakePopZoomIn>();
    const Ref<CakePopBouquet> bouquet = make("CakePopBouquet", "330 0 0")->GetComponent<CakePopBouquet>();
    // The new objects get a frame before they are registered and used.
    Step();
    m_Manager->GetDessertsInRecipe()["CakePop"] = pop;
    m_Manager->GetDessertsInRecipe()["CloseUp"] = closeUp;
    closeUp->SetCopyFromID("CakePop");
    bouquet->SetCopyFromID("CloseUp");
    EXPECT_FALSE(pop->IsDipped());

    const Color rose = Color::FromBytes(0xFF, 0x8F, 0xA8);
    // The ball is shown before it is dipped, so that the picture has a whole cake pop under its
    // coat.
    pop->ShowCakeBall();
    pop->RevealDippingLayer(rose);
    closeUp->Copy();
    bouquet->Copy();
    EXPECT_EQ(Base(closeUp->GetChocolateLayer()), rose);
    EXPECT_THAT(bouquet->GetDessertColors(), ElementsAre(rose, CakePopBouquet::CAKE_POP_BALL_COLOR));
    Testing::Screenshot("CakePops");
}

}
