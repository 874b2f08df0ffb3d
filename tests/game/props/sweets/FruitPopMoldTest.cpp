/*
 * Exercises the fruit pop mould from single ingredient calls up to the drawn picture: juices stack
 * as layers, fruit goes into numbered slots, and a frozen pop copies both. The first fixture
 * writes its own ingredient list and fills a recipe from it; its tests then run on a small
 * hand-written mould with recording layers or on the real prefab. A juice is announced with
 * OnAddIngredient, which picks its layer, before AddIngredient pours an amount into that layer,
 * while fruit needs AddIngredient alone. The second namespace drives one juice layer directly and
 * reads its renderers, collider and cut heights.
 */
#include "game/props/sweets/FruitPopMold.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/ItemsFixture.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/sweets/FruitPop.h"
#include "game/props/sweets/FruitPopBowlContentController.h"
#include "game/props/sweets/FruitPopLiquidMixture.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <algorithm>
#include <ranges>

namespace Kelto::Baking::ItemsTests {

using testing::ElementsAre;

/// A juice layer that remembers the ratio it was last given.
class RecordingLayer : public BowlContent {
public:
    // Starts at -1, outside the range of a fill ratio, so a layer that was never updated cannot
    // pass for one that was given 0.
    float LiquidRatio = -1;
    Color Tint = Color::Clear();

    void UpdateContentAverageTint(float liquidRatio, float, Color averageTint) override {
        LiquidRatio = liquidRatio;
        Tint = averageTint;
    }
};
// MakeMold names this type as an element in its markup, so it has to be registered, with
// BowlContent as its base to stand among the controller's bowlContents.
REGISTER_TYPE(RecordingLayer, BowlContent);

class FruitPopMoldTest : public ItemsTest {
protected:
    void SetUp() override {
        // The category separates the juices (LIQUID) from the fruit (SOLID). Lime is listed here
        // but not added to the recipe below, which gives the tests an ingredient that is known and
        // yet not part of the recipe.
        WriteContent("resources/XML/Recipes/Ingredients.xml", R"(
            <ingredients>
              <ingredient name="Orange"><attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="255,160,0,255" /></ingredient>
              <ingredient name="Grape"><attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="120,0,160,255" /></ingredient>
              <ingredient name="Lime"><attributes name="Category" value="LIQUID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="0,255,0,255" /></ingredient>
              <ingredient name="Kiwi"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="100,200,0,255" /></ingredient>
              <ingredient name="Berry"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="220,0,60,255" /></ingredient>
              <ingredient name="Strawberry"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="240,70,90,255" /></ingredient>
              <ingredient name="Banana"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="255,240,184,255" /></ingredient>
              <ingredient name="Peach"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="255,192,122,255" /></ingredient>
              <ingredient name="Cherry"><attributes name="Category" value="SOLID" /><attributes name="Intensity" value="1" />
                <attributes name="Color" value="217,36,58,255" /></ingredient>
            </ingredients>)");
        for (const char* fruit : {"Kiwi", "Berry"})
            WriteContent(
                fmt::format("resources/Prefabs/GameScene/SpecialIngredient/IngredientLayer/FruitPop/{}.xml", fruit),
                "<Object><SpecialIngredient /></Object>");
        // The files are written before the start so that they are there to be loaded, and the
        // manager is fetched only once it has started.
        Start();
        m_Manager = RecipeManager::Instance();
        for (const char* key : {"Orange", "Grape", "Kiwi", "Berry", "Strawberry", "Banana", "Peach", "Cherry"})
            m_Manager->AddIngredientToRecipe(key, 2, eIngredientUnit::UNIT);
    }

    // Builds a mould with two recording layers and two fruit slots at different heights, -80 and
    // -40, so a height alone tells which slot is meant. The step gives the components a frame
    // before a test uses them.
    Ref<FruitPopMold> MakeMold() {
        const Ref<FruitPopMold> mold = Build(R"(
            <Object name="Mold">
              <FruitPopMold addIngredientAnchor="Anchor" />
              <FruitPopBowlContentController bowlContents="Bottom, Top" fruitAnchors="Slot0, Slot1" />
              <Object name="Anchor" position="0 100 0" />
              <Object name="Bottom"><RecordingLayer /></Object>
              <Object name="Top"><RecordingLayer /></Object>
              <Object name="Slot0" position="0 -80 0" /><Object name="Slot1" position="0 -40 0" />
              <Object name="Stick" position="0 50 0"><RecipeItemAnchor anchorType="StickAnchor" />
                <Object name="Wood"><KeltoSprite
                  atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
              </Object>
            </Object>)")
                                           ->GetComponent<FruitPopMold>();
        Step();
        return mold;
    }
    // The mould hands out its controller as the general kind, and the cast opens up the slots and
    // the fruit count. It relies on the mould carrying a FruitPopBowlContentController, as the
    // markup above does.
    static Ref<FruitPopBowlContentController> Controller(const Ref<FruitPopMold>& mold) {
        return mold->GetBowlContentController().As<FruitPopBowlContentController>();
    }
};

TEST_F(FruitPopMoldTest, FilesFruitAsItGoesInAndStrikesItOffWhenTakenBack) {
    const Ref<FruitPopMold> mold = MakeMold();
    mold->AddIngredient("Kiwi", 1);
    mold->AddIngredient("Berry", 1);
    // The list keeps the order in which the fruit went in, and the controller's count has to
    // follow it both ways: 2 here, 1 after the berry is taken back.
    EXPECT_THAT(mold->GetFruitLayers(), ElementsAre("Kiwi", "Berry"));
    EXPECT_EQ(Controller(mold)->GetFruitCount(), 2);

    // Taking the berry back must not list it a second time.
    mold->AddIngredient("Berry", -1);
    EXPECT_THAT(mold->GetFruitLayers(), ElementsAre("Kiwi"));
    EXPECT_EQ(Controller(mold)->GetFruitCount(), 1);

    // A juice flowing in is filed by its jug, not by each drop.
    mold->AddIngredient("Orange", 0.5f);
    EXPECT_TRUE(mold->GetLiquids().empty());
}

TEST_F(FruitPopMoldTest, LayersEachNewJuiceOverTheLastAndUnlayersTheLastOccurrence) {
    const Ref<FruitPopMold> mold = MakeMold();
    const auto layer = [&](int index) {
        return mold->GetBowlContentController()->GetBowlContents()[index].As<RecordingLayer>();
    };
    mold->OnAddIngredient("Orange");
    mold->AddIngredient("Orange", 1);
    // The first juice stays in layer 0; only a juice that follows another moves the index on.
    EXPECT_EQ(mold->GetSubContainerIndex(), 0);
    // A plain bowl would share 0.25 between its two layers and give this one 0.5.
    EXPECT_FLOAT_EQ(layer(0)->LiquidRatio, 0.25f);

    mold->OnAddIngredient("Grape");
    // The index moves as soon as the grape is announced, before any of it is poured, so the amount
    // that follows tints the upper layer and not the orange.
    EXPECT_EQ(mold->GetSubContainerIndex(), 1);
    mold->AddIngredient("Grape", 1);
    EXPECT_EQ(layer(1)->Tint, Color::FromBytes(120, 0, 160));

    // With Orange at both ends of the list, the removal shows which one it strikes off: dropping
    // the first would leave Grape, Orange, while dropping the last leaves Orange, Grape.
    mold->OnAddIngredient("Orange");
    EXPECT_THAT(mold->GetLiquids(), ElementsAre("Orange", "Grape", "Orange"));
    mold->OnIngredientRemoved("Orange");
    EXPECT_THAT(mold->GetLiquids(), ElementsAre("Orange", "Grape"));

    const std::vector<Color> colors = mold->GetLiquidColors();
    EXPECT_THAT(colors, ElementsAre(Color::FromBytes(255, 160, 0), Color::FromBytes(120, 0, 160)));
    // Lime has a colour in the ingredient file, but colours are looked up in the recipe. The juice
    // therefore adds no third colour, and the failed lookup leaves one message in the log.
    mold->OnAddIngredient("Lime");
    EXPECT_EQ(mold->GetLiquidColors().size(), 2u) << "a juice that the recipe lacks is left out";
    EXPECT_EQ(TakeLog("Could not find ingredient Lime in recipe!"), 1);
}

TEST_F(FruitPopMoldTest, PlacesEachFruitInTheNextSlotAndKeepsTheLastSlotOnceFull) {
    const Ref<FruitPopMold> mold = MakeMold();
    const Ref<FruitPopBowlContentController> controller = Controller(mold);
    // The bottom position is that of the slot for the next fruit: Slot0 at -80 with no fruit in,
    // Slot1 at -40 with one. With two fruits the index would be 2, past the end, and is held at 1.
    EXPECT_FLOAT_EQ(controller->GetBottomPosition().y, -80);
    mold->AddIngredient("Kiwi", 1);
    EXPECT_FLOAT_EQ(controller->GetBottomPosition().y, -40);
    mold->AddIngredient("Berry", 1);
    EXPECT_FLOAT_EQ(controller->GetBottomPosition().y, -40) << "a full mould points at its last slot";
    mold->AddIngredient("Kiwi", 1);
    // Pieces are grouped by ingredient in the order they were added, but the slot follows the
    // order among all fruit. The second kiwi is the mould's third fruit, so it shares Slot1 with
    // the berry.
    const auto& pieces = controller->GetSpecialIngredients().at("Kiwi");
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0]->GetObject().GetParent()->GetName(), "Slot0");
    EXPECT_EQ(pieces[1]->GetObject().GetParent()->GetName(), "Slot1") << "one fruit too many shares the last slot";

    mold->AddIngredient("Kiwi", -1);
    mold->AddIngredient("Berry", -1);
    // Three fruits less two leave one, so Slot1 is next again.
    EXPECT_FLOAT_EQ(controller->GetBottomPosition().y, -40);
}

TEST_F(FruitPopMoldTest, TheRealMouldSetsEachJuiceOverTheLastWithTheFruitInItsSlots) {
    // Cameras come before the objects because this test takes pictures of the scene.
    CameraManager::Init();
    Build(
        R"(<Object position="0 0 20"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" />
             </Object>)");
    // The depths are staggered: the backdrop at 20, the mould at 0 and later the pop at -50 over
    // the same spot, so the pop stands in front of the mould.
    const Ref<FruitPopMold> mold =
        Build(R"(<Object template="Prefabs/GameScene/Bowl/FruitPopMold" position="0 -60 0" />)")
            ->GetComponent<FruitPopMold>();
    Step();
    const auto top = [&](int layer) {
        return mold->GetObject().FindChild(fmt::format("Juice{}/Top", layer))->GetComponent<Renderer>();
    };
    mold->OnAddIngredient("Orange");
    mold->AddIngredient("Orange", 1);
    mold->AddIngredient("Strawberry", 1);
    // Two switches are read here. The renderer is enabled once the layer holds juice, and the
    // object is active as long as no later juice covers it, so a covered layer goes inactive as a
    // whole object.
    EXPECT_TRUE(top(0)->IsEnabled() && top(0)->GetObject().IsActiveInHierarchy());
    mold->OnAddIngredient("Grape");
    mold->AddIngredient("Grape", 1);
    mold->AddIngredient("Banana", 1);
    Step();
    EXPECT_FALSE(top(0)->GetObject().IsActiveInHierarchy()) << "the grape covers the orange";
    EXPECT_TRUE(top(1)->IsEnabled());
    EXPECT_EQ(top(1)->GetMaterial()->GetColor("_BaseColor"), Color::FromBytes(120, 0, 160));
    const auto& pieces = Controller(mold)->GetSpecialIngredients();
    ASSERT_TRUE(pieces.contains("Strawberry") && pieces.contains("Banana"));
    // The juices poured in between do not use up slots: Strawberry and Banana are the first and
    // second fruit and sit in Slot0 and Slot1.
    EXPECT_EQ(pieces.at("Strawberry").front()->GetObject().GetParent()->GetName(), "Slot0");
    EXPECT_EQ(pieces.at("Banana").front()->GetObject().GetParent()->GetName(), "Slot1");
    Testing::Screenshot("FruitPopMold");

    // Frozen, the pop takes the two juices in order and, with a fruit for each of its slices, the fruits' own art.
    mold->AddIngredient("Peach", 1);
    const Ref<FruitPop> pop = Build(R"(<Object template="Prefabs/GameScene/Dessert/FruitPop" position="0 -60 -50" />)")
                                  ->GetComponent<FruitPop>();
    // The pop finds its source by name among the recipe's bowls, so the mould has to be entered
    // under that name before Copy runs. SetCopyFromID only sets the name.
    RecipeManager::Instance()->GetBowlsInRecipe()["Mold"] = mold;
    pop->SetCopyFromID("Mold");
    pop->Copy();
    const auto sprite = [&](const std::string& path) {
        return pop->GetObject().FindChild(path)->GetComponent<Sprites::KeltoSprite>();
    };
    // Bands and fruits count from zero in the order they were added: Band1 is the second juice,
    // the grape, and Fruit2 is the third fruit, the peach.
    EXPECT_EQ(sprite("Pop/Treat/Band1")->GetMeshRenderer()->GetMaterial()->GetColor("_BaseColor"),
              Color::FromBytes(120, 0, 160));
    EXPECT_EQ(sprite("Pop/Treat/Fruit0")->GetCurrentSprite(), "StrawberryFrozen");
    EXPECT_EQ(sprite("Pop/Treat/Fruit2")->GetCurrentSprite(), "PeachFrozen");
    // The dip comes after the checks and matters only for the picture.
    pop->RevealDippingLayer(Color::FromBytes(90, 50, 20));
    Testing::Screenshot("FruitPop");
}

TEST_F(FruitPopMoldTest, EachCutFruitLiesInTheMouldAsItsSlicesSideBySideInsideTheCavity) {
    CameraManager::Init();
    const Ref<FruitPopMold> mold =
        Build(R"(<Object template="Prefabs/GameScene/Bowl/FruitPopMold" position="0 -60 0" />)")
            ->GetComponent<FruitPopMold>();
    Step();
    const Bounds back = mold->GetObject().FindChild("Back")->GetComponent<Renderer>()->GetBounds();
    // The fruits are not taken out between rounds, so each one is measured with the earlier ones
    // still in the mould, the way a child fills it.
    for (const char* fruit : {"Strawberry", "Banana", "Peach"}) {
        mold->AddIngredient(fruit, 1);
        Step();
        const auto& pieces = Controller(mold)->GetSpecialIngredients();
        ASSERT_TRUE(pieces.contains(fruit)) << fruit;
        std::vector<Bounds> slices;
        // A piece may hold renderers that are switched off, such as the whole fruit, so only those
        // that are really drawn count as slices.
        for (const Ref<Renderer>& renderer : pieces.at(fruit).front()->GetComponentsInChildren<Renderer>())
            if (Testing::IsDrawn(*renderer)) slices.push_back(renderer->GetBounds());
        // What the knife cut shows as slices, not as the whole fruit it was.
        EXPECT_GE(slices.size(), 3u) << fruit;
        for (const Bounds& slice : slices) {
            // The cavity is narrower than the back picture, so a slice has to keep 60 clear of
            // each edge. With a back from -150 to 150, for example, a slice must lie between -90
            // and 90.
            EXPECT_GT(slice.GetMin().x, back.GetMin().x + 60) << fruit << " reaches the mould's side";
            EXPECT_LT(slice.GetMax().x, back.GetMax().x - 60) << fruit << " reaches the mould's side";
            for (const Bounds& other : slices) {
                // Slices are told apart by address and not by value. Two slices lying exactly on
                // top of each other have equal bounds, yet they are still compared and fail with a
                // distance of 0.
                if (&other != &slice) {
                    // Depth is dropped from the distance, so slices that differ only in z count as
                    // lying on each other.
                    EXPECT_GT(glm::distance(Vector2(slice.Center), Vector2(other.Center)), 20) << fruit;
                }
            }
        }
    }
    Testing::Screenshot("FruitPopMoldSlices");
}

/// Before any juice goes in, the cut fruit lies in the empty mould as a pile: the first fruit on the cavity's floor and
/// each next one on the one before, whichever three fruits the child picks and in whatever order. Looked at in the
/// picture, row by row up the cavity, against the same mould empty; the strawberries hung 13 px over the floor, the
/// thin peach slices 15 px over the strawberries and the cherries 20 px over the peach.
TEST_F(FruitPopMoldTest, EachCutFruitLiesOnTheOneBeforeItOrOnTheFloorWhateverTheOrder) {
    CameraManager::Init();
    constexpr const char* MOLD = R"(<Object template="Prefabs/GameScene/Bowl/FruitPopMold" position="0 -60 0" />)";
    // Each order of fruits gets a fresh mould. All of them are built at the same place, so the
    // bounds and the empty picture taken from the first one hold for the rest.
    const auto build = [&] {
        const Ref<FruitPopMold> mold = Build(MOLD)->GetComponent<FruitPopMold>();
        Step();
        return mold;
    };
    Ref<FruitPopMold> mold = build();
    const Bounds back = mold->GetObject().FindChild("Back")->GetComponent<Renderer>()->GetBounds();
    // The cavity's floor, inside its outline.
    const float floor = back.GetMin().y + 24;
    // This picture is the reference for every comparison below, so it is taken before any fruit is
    // added. The mould then goes, with a step for the removal to take effect, or it would show in
    // the later pictures.
    const Testing::ScreenPicture empty = Testing::DrawScreen();
    mold->GetObject().Destroy();
    Step();

    const std::vector<std::string> fruits = {"Strawberry", "Banana", "Peach", "Cherry"};
    for (const std::string& first : fruits) {
        for (const std::string& second : fruits) {
            for (const std::string& third : fruits) {
                // Skips repeated fruits, which leaves 4 * 3 * 2 = 24 orders of the 64
                // combinations.
                if (first == second || first == third || second == third) continue;
                mold = build();
                for (const std::string& fruit : {first, second, third})
                    mold->AddIngredient(fruit, 1);
                const Testing::ScreenPicture filled = Testing::DrawScreen();
                if (first == "Strawberry" && second == "Peach" && third == "Cherry")
                    Testing::SaveShot("FruitPopMoldPile", *filled.Pixels);
                mold->GetObject().Destroy();
                Step();

                // Each row across the cavity, between its walls: whether a fruit shows in it.
                std::vector<bool> fruitRows;
                // Starts 10 below the floor, so entry 10 is the row at the floor itself and entry
                // i lies at floor - 10 + i. Each strip runs from x -80 to 80 and is one unit high.
                for (float y = floor - 10; y < back.GetMax().y; y += 1)
                    fruitRows.push_back(filled.GetChangeFrom(empty, Rect{-80, y, 160, 1}) > 0);
                const auto lowest = std::ranges::find(fruitRows, true);
                // This has to stop the test when nothing shows. The search from the top would then
                // give begin() while lowest is end(), and the loop below would run past the rows.
                ASSERT_NE(lowest, fruitRows.end()) << first << " shows";
                // The base of the reverse iterator points one past the topmost row with fruit, so
                // it serves as the loop's end and the empty rows over the pile do not count as a
                // gap.
                const auto highest = std::ranges::find(fruitRows | std::views::reverse, true).base();
                int widestGap = 0, gap = 0;
                for (auto row = lowest; row != highest; ++row) {
                    // Counts the empty rows in a run and starts again at each row with fruit. Rows
                    // of fruit, empty, empty, fruit, empty, fruit give 0, 1, 2, 0, 1, 0, so the
                    // widest gap is 2.
                    gap = *row ? 0 : gap + 1;
                    widestGap = std::max(widestGap, gap);
                }
                const std::string order = first + ", " + second + ", " + third;
                // The 10 are the rows under the floor and the 3 are the slack: a lowest row at
                // entry 13 lies 3 over the floor and passes, one at entry 14 fails.
                EXPECT_LE(std::distance(fruitRows.begin(), lowest), 10 + 3) << order << ": the first over the floor";
                EXPECT_LE(widestGap, 3) << order << ": a fruit over the one before it";
            }
        }
    }
}

TEST_F(FruitPopMoldTest, FindsTheStickEvenWhileHidden) {
    const Ref<FruitPopMold> mold = MakeMold();
    // Hides the whole mould, so a search limited to active objects would miss the stick. The last
    // check makes sure that finding it did not switch the mould back on.
    mold->GetObject().SetActive(false);
    ASSERT_EQ(mold->GetStick().size(), 1u);
    EXPECT_FALSE(mold->GetObject().IsActiveSelf());
}

}

namespace Kelto::Baking::FruitPopJuiceTests {

/// One juice layer of a straight-walled mould 200 wide and 100 deep, with a back and a plane for the drops.
constexpr const char* LAYER = R"(
    <Object name="Layer">
      <FruitPopLiquidMixture pouringAnimation="." refPath="Left" facingPath="Right" liquidTopObject="Point"
                             liquidTopAsset="Surface" liquidAsset="Body" backLiquidAsset="Back"
                             backLiquidTopAsset="BackSurface" juiceParticlesCollisionPlane="Plane:BoxCollider" />
      <ClipPlayer />
      <Object name="Left"><EdgeCollider2D points="-100 100, -100 0" /></Object>
      <Object name="Right"><EdgeCollider2D points="100 100, 100 0" /></Object>
      <Object name="Point" />
      <Object name="Plane"><BoxCollider size="200 10 1" /></Object>
      <Object name="Surface">{0}</Object><Object name="BackSurface">{0}</Object>
      <Object name="Body">{0}</Object><Object name="Back">{0}</Object>
    </Object>)";

// The material is spelled out because the tests read _BaseColor, _PositionMin and _PositionMax
// from it.
constexpr const char* COATED = R"(<KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" />
    <MeshRenderer><material><Material shader="Kelto Studios/Icing" /></material></MeshRenderer>)";

// These tests hand the layer its ratio and colour themselves, so they need neither a recipe nor
// ingredient files.
class FruitPopJuiceTest : public Testing::EngineTest {};

TEST_F(FruitPopJuiceTest, AJuiceLayerShowsItsSurfaceOnlyWithJuiceAndTakesTheJuicesColour) {
    // The coat replaces each {0} in the layout, so surface, back surface, body and back each get a
    // sprite and a material of their own and can be checked one by one.
    const Ref<FruitPopLiquidMixture> layer =
        Build(fmt::format(fmt::runtime(LAYER), COATED))->GetComponent<FruitPopLiquidMixture>();
    Step();
    const auto renderer = [&](const char* name) {
        return layer->GetObject().FindChild(name)->GetComponent<Renderer>();
    };
    const Ref<BoxCollider> plane = layer->GetObject().FindChild("Plane")->GetComponent<BoxCollider>();
    EXPECT_FALSE(renderer("Surface")->IsEnabled());
    EXPECT_FALSE(renderer("Back")->IsEnabled());
    EXPECT_FALSE(plane->IsEnabled()) << "no drops land on an empty layer";

    const Color orange = Color::FromBytes(255, 160, 0);
    layer->UpdateContentAverageTint(0.525f, 0, orange);
    EXPECT_TRUE(renderer("Surface")->IsEnabled());
    EXPECT_TRUE(plane->IsEnabled());
    // The surface height is read from the layer, so the next check holds the relation and not a
    // fixed number: the back is cut 10 under the surface at any fill.
    const float surface = layer->GetTopAssetHeight();
    EXPECT_NEAR(renderer("Back")->GetMaterial()->GetFloat("_PositionMax"), surface - 10, 0.01f);
    for (const char* name : {"Surface", "Back", "BackSurface"})
        EXPECT_EQ(renderer(name)->GetMaterial()->GetColor("_BaseColor"), orange) << name;
    // The lower bound lies far beneath the layer, so the back is cut only at its top.
    EXPECT_EQ(renderer("Back")->GetMaterial()->GetFloat("_PositionMin"), -1000);

    // Hiding the top works on the objects and not on the renderers, and it takes the front and the
    // back surface together.
    layer->EnableLiquidTop(false);
    EXPECT_FALSE(layer->GetObject().FindChild("Surface")->IsActiveSelf());
    EXPECT_FALSE(layer->GetObject().FindChild("BackSurface")->IsActiveSelf());
}

TEST_F(FruitPopJuiceTest, ASetLayerStaysCutAtItsSurfaceWhenTheMouldMoves) {
    // The mould rises into the next step with its juice set: the juice keeps its level in the mould.
    const Ref<FruitPopLiquidMixture> layer =
        Build(fmt::format(fmt::runtime(LAYER), COATED))->GetComponent<FruitPopLiquidMixture>();
    Step();
    layer->UpdateContentAverageTint(0.5f, 0, Color::FromBytes(255, 160, 0));
    const auto cut = [&](const char* name) {
        return layer->GetObject().FindChild(name)->GetComponent<Renderer>()->GetMaterial()->GetFloat("_PositionMax");
    };
    const float body = cut("Body");
    const float back = cut("Back");
    // The cut is a height in the world, so it has to rise by the 110 the layer moves up, while the
    // 30 sideways must not change it. No new ratio is given, so the step alone has to carry the
    // cut along.
    layer->GetObject().SetPosition(Vector3(30, 110, 0));
    Step();
    EXPECT_NEAR(cut("Body"), body + 110, 0.01f);
    EXPECT_NEAR(cut("Back"), back + 110, 0.01f);
}

}
