/*
 * Checks desserts from their colours and crumbs through baking and assembling to what is hidden
 * when they are eaten. Small XML objects or the game's own templates are given a colour, a ratio
 * or a finger's path, and positions, colours or notices are read back, after stepping time where
 * something has to move. The last two tests take their desserts from the resource listing and the
 * recipes, so a new template or recipe is covered without being named here.
 */
#include "game/props/desserts/Dessert.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Documents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/desserts/BakeBrowning.h"
#include "game/props/sweets/FruitPop.h"
#include "support/EngineTest.h"
#include "support/NoticeLog.h"

#include <map>
#include <set>

namespace Kelto::Baking::DessertTests {

using testing::ElementsAre;

class DessertTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    /// The eating step photographs what lies on the layer "Eatable" and hides the dessert's decorating anchor under the
    /// photo. Calls `check` with each dessert template that has such an anchor, and says how many there were.
    template <typename Check>
    int ForEachEatenDessert(Check check) {
        int checked = 0;
        for (const std::string& key : Resources::ListKeys("Prefabs/GameScene/Dessert")) {
            const Ref<SceneObject> dessert = Build(fmt::format(R"(<Object template="{}" />)", key));
            const Ref<RecipeItem> item = dessert ? dessert->GetComponent<RecipeItem>() : nullptr;
            const Ref<SceneObject> eaten = item ? item->GetDecorativeAnchor() : nullptr;
            // Templates without a recipe item or an anchor are passed over and not counted.
            if (!eaten) continue;
            ++checked;
            check(key, *dessert, *eaten);
        }
        // The caller has to check this count: with an empty listing `check` never runs, and the
        // test would pass having looked at nothing.
        return checked;
    }
};

TEST_F(DessertTest, ADessertIsWhiteUntilColouredAndKeepsItsDefaultWithoutFoodColouring) {
    const auto plain = Build("<Object><Dessert /></Object>")->GetComponent<Dessert>();
    EXPECT_EQ(plain->GetDessertMainColor(), Color::White());
    plain->UpdateDessertColor({1, 0, 0, 1});
    EXPECT_EQ(plain->GetDessertMainColor(), Color(1, 0, 0, 1));

    const auto cream =
        Build(R"(<Object><Dessert useDefaultColor="true" defaultColor="#FFF3E0" /></Object>)")->GetComponent<Dessert>();
    // Red is offered after the default is set, to show that the default wins over an update and is
    // not just a starting value.
    cream->UpdateDessertColor({1, 0, 0, 1});
    EXPECT_EQ(cream->GetDessertMainColor(), Color::FromBytes(0xFF, 0xF3, 0xE0));
}

/// The princess cake's sponge is of the fruit batter's colour from the oven on: it came out of the oven golden, then
/// its two layers were pink on the stand.
TEST_F(DessertTest, ThePrincessCakeBakesInTheColourOfItsLayers) {
    const Ref<SceneObject> tin = Build(R"(<Object template="Prefabs/GameScene/Dessert/PrincessCakeTin" />)");
    const Ref<SceneObject> cake = Build(R"(<Object template="Prefabs/GameScene/Dessert/PrincessLayerCake" />)");
    ASSERT_TRUE(tin && cake);
    const Ref<SceneObject> baked = tin->FindDescendant("Rising")->FindChild("Picture");
    const Ref<SceneObject> layer = cake->FindDescendant("Bottom")->FindChild("Sponge");
    ASSERT_TRUE(baked && layer);
    const auto colourOf = [](const SceneObject& picture) {
        return picture.GetComponent<Renderer>()->GetMaterial()->GetColor("_BaseColor");
    };
    // The starting colour is whatever the templates hold, so the two pictures are compared with
    // each other. After the update one is also compared with the strawberry colour, since two
    // pictures that both ignored the update would still match.
    EXPECT_EQ(colourOf(*baked), colourOf(*layer)) << "before the batter is known";
    const Color strawberry = Color::FromBytes(0xF0, 0x7A, 0x93);
    tin->GetComponent<Dessert>()->UpdateDessertColor(strawberry);
    cake->GetComponent<Dessert>()->UpdateDessertColor(strawberry);
    EXPECT_EQ(colourOf(*baked), strawberry);
    EXPECT_EQ(colourOf(*baked), colourOf(*layer));
}

TEST_F(DessertTest, ATartsCrumbsAreOfItsCreamAndOfItsPastry) {
    // The tart takes the white cream's colour from its bowl; its crumbs fall on its shell's rim too.
    const Ref<SceneObject> tart = Build(R"(<Object template="Prefabs/GameScene/Dessert/FruitTart" />)");
    ASSERT_TRUE(tart);
    const auto dessert = tart->GetComponent<Dessert>();
    ASSERT_TRUE(dessert);
    dessert->UpdateDessertColor(Color::White());
    // ElementsAre also fixes the number and the order: the cream first, then the crumbs, and
    // nothing else.
    EXPECT_THAT(dessert->GetDessertColors(), ElementsAre(Color::White(), dessert->GetCrumbsColor()));
    // Needed beside the check above, which would also pass with white crumbs as a list of two
    // whites.
    EXPECT_NE(dessert->GetCrumbsColor(), Color::White()) << "the pastry's crumbs are white";
}

TEST_F(DessertTest, AFruitPopWithoutItsJuicesKnownThrowsCrumbsOfItsOwnColourAndOfItsCoat) {
    const Ref<SceneObject> object = Build(R"(<Object template="Prefabs/GameScene/Dessert/FruitPop" />)");
    ASSERT_TRUE(object);
    const auto pop = object->GetComponent<FruitPop>();
    ASSERT_TRUE(pop);
    // No colour has been given to the pop, so its list holds the crumbs' colour alone; the dip
    // below adds the coat behind it.
    EXPECT_THAT(pop->GetDessertColors(), ElementsAre(pop->GetCrumbsColor()));
    EXPECT_NE(pop->GetCrumbsColor(), Color::White()) << "the pop's crumbs are white";
    const Color chocolate = Color::FromBytes(0x6B, 0x3A, 0x1E);
    pop->RevealDippingLayer(chocolate);
    // An ASSERT, because front() and back() on an empty list are undefined, and with a single
    // entry back() would be the pop's own colour instead of the coat's.
    ASSERT_EQ(pop->GetDessertColors().size(), 2U);
    EXPECT_EQ(pop->GetDessertColors().front(), pop->GetCrumbsColor());
    EXPECT_NE(pop->GetDessertColors().back(), Color::White()) << "the coat's crumbs are white";
}

// Pieces with an index above the opened one rise by 200 and the others stay. Opening 0 takes P1
// from 100 to 300 and P2 from 200 to 400; opening 2 moves nothing, yet the callback still comes.
TEST_F(DessertTest, PreparingAPieceLiftsEveryPieceAboveItAndCallsBackOnce) {
    struct Case {
        int Piece;
        std::vector<float> Heights;
    };
    for (const Case& open : {Case{0, {0, 300, 400}}, Case{1, {0, 100, 400}}, Case{2, {0, 100, 200}}}) {
        const Ref<SceneObject> cake = Build(R"(<Object><LayeredDessert pieces="P0, P1, P2" />
            <Object name="P0"><DessertPiece /></Object>
            <Object name="P1" position="0 100 0"><DessertPiece /></Object>
            <Object name="P2" position="0 200 0"><DessertPiece /></Object></Object>)");
        Step();
        int calls = 0;
        // The callback writes to the local `calls`, so the second stepped below has to cover the
        // whole move, or the count would be read too early.
        cake->GetComponent<LayeredDessert>()->PreparePiece(open.Piece, Unowned([&] { ++calls; }));
        StepSeconds(1);
        // Rounded to whole units, so that the heights can be compared exactly as a list of floats.
        std::vector<float> heights;
        for (const char* piece : {"P0", "P1", "P2"})
            heights.push_back(std::round(cake->FindChild(piece)->GetPosition().y));
        EXPECT_EQ(heights, open.Heights) << "open at " << open.Piece;
        EXPECT_EQ(calls, 1);
        // Taken out of the scene, with a step to let that happen, before the next case builds
        // pieces of the same names in the same places.
        cake->Destroy();
        Step();
    }

    const Ref<SceneObject> single =
        Build(R"(<Object><LayeredDessert pieces="P0" /><Object name="P0"><DessertPiece /></Object></Object>)");
    int calls = 0;
    // With a single piece the callback does not come even after a second, so code that opens a
    // dessert cannot count on it to go on.
    single->GetComponent<LayeredDessert>()->PreparePiece(0, Unowned([&] { ++calls; }));
    StepSeconds(1);
    EXPECT_EQ(calls, 0) << "one piece has nothing to open";
}

TEST_F(DessertTest, ABakedDessertSlidesWithTheOvensProgress) {
    const Ref<SceneObject> tray =
        Build(R"(<Object><BakedDessert beginAnchor="Begin" endAnchor="End" dessertAsset="Cake" />
        <Object name="Begin" position="-100 0 0" /><Object name="End" position="100 40 0" /><Object name="Cake" /></Object>)");
    Step();
    const auto baked = tray->GetComponent<BakedDessert>();
    // The cake goes from x -100 to 100, so a ratio of 0.25 gives -100 + 200 * 0.25 = -50. Ratios
    // of 2 and -1 are held at the two anchors.
    for (const auto& [ratio, x] : std::vector<std::pair<float, float>>{{0.25f, -50}, {1, 100}, {2, 100}, {-1, -100}}) {
        baked->OnBaking(ratio);
        EXPECT_NEAR(tray->FindChild("Cake")->GetPosition().x, x, 0.01f) << ratio;
    }
    EXPECT_EQ(baked->ScaleInOven(), Vector3(1));
}

TEST_F(DessertTest, ABakedDessertsCrustShowsAsFarAsItHasBaked) {
    const Ref<SceneObject> tin =
        Build(R"(<Object><BakedDessert beginAnchor="Begin" endAnchor="End" dessertAsset="Cake" />
        <BakeBrowning dessert="." baked="Cake/Crust" />
        <Object name="Begin" /><Object name="End" position="0 40 0" />
        <Object name="Cake"><Object name="Crust"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object></Object>
        </Object>)");
    Step();
    const Ref<KeltoSprite> crust = tin->FindChild("Cake/Crust")->GetComponent<KeltoSprite>();
    EXPECT_FLOAT_EQ(crust->GetAlpha(), 0) << "raw batter before it bakes";
    for (const float ratio : {0.25f, 1.0f}) {
        tin->GetComponent<BakedDessert>()->OnBaking(ratio);
        // The crust is read after a step, unlike the cake's position in the slide test, which is
        // read straight after OnBaking.
        Step();
        EXPECT_FLOAT_EQ(crust->GetAlpha(), ratio);
    }
}

TEST_F(DessertTest, ASwipeTheRightWayPutsTheTopLayerOnAndOnlyOnce) {
    // The controller's paths start from Top: the dot is Top itself, and the two anchors are its
    // siblings, so they stay in place while the layer moves. No move type is given, so this is the
    // default, which answers a swipe.
    const Ref<SceneObject> cake = Build(R"(<Object name="Sandwich">
        <Object name="Top" position="0 150 -1"><BoxCollider size="200 80 1" /><BakingTouchableObject isDraggable="false" />
          <AssembleController topLayer="." topLayerSeparatedAnchor="../Waiting" topLayerAssembledAnchor="../Closed" /></Object>
        <Object name="Waiting" position="0 150 -1" /><Object name="Closed" position="0 30 -1" /></Object>)");
    Step();
    const Ref<AssembleController> assembly = cake->FindChild("Top")->GetComponent<AssembleController>();
    Testing::NoticeLog<AssembleController::eAssemblingEvent> log;
    assembly->RegisterObserver(&log);

    // Measured from the press, these go 150 right and 10 down, 100 up, and 5 down. The accepted
    // swipe further on goes 90 down and 10 right, so a little sideways drift is allowed.
    Drag({0, 150}, {150, 140});
    Drag({0, 150}, {0, 250});
    Drag({0, 150}, {0, 145});
    EXPECT_TRUE(log.Heard.empty()) << "sideways, upwards and too short do nothing";

    Drag({0, 150}, {10, 60});
    StepSeconds(1);
    // The list must match exactly, so a second ASSEMBLING or ASSEMBLED from the same swipe would
    // fail here.
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED"));
    EXPECT_NEAR(cake->FindChild("Top")->GetPosition().y, 30, 0.01f);
    EXPECT_TRUE(assembly->IsAssembled());

    // Reset puts the layer back at its waiting anchor at once: the height is read without a step
    // in between.
    assembly->Reset();
    EXPECT_NEAR(cake->FindChild("Top")->GetPosition().y, 150, 0.01f);
    EXPECT_FALSE(assembly->IsAssembled());
}

TEST_F(DessertTest, ADraggedTopLayerFollowsTheFingerAndGoesOnByItselfWhenLetGoOrNearItsPlace) {
    const Ref<SceneObject> cake = Build(R"(<Object name="Sandwich">
        <Object name="Top" position="0 150 -1"><BoxCollider size="200 80 1" /><BakingTouchableObject isDraggable="false" />
          <AssembleController topLayer="." topLayerSeparatedAnchor="../Waiting" topLayerAssembledAnchor="../Closed"
                              moveType="DRAG" dragSnapThreshold="10" /></Object>
        <Object name="Waiting" position="0 150 -1" /><Object name="Closed" position="0 30 -1" /></Object>)");
    Step();
    const Ref<SceneObject> top = cake->FindChild("Top");
    const Ref<AssembleController> assembly = top->GetComponent<AssembleController>();
    Testing::NoticeLog<AssembleController::eAssemblingEvent> log;
    assembly->RegisterObserver(&log);
    const auto height = [&] { return top->GetPosition().y; };

    // Taken by its lower edge, the layer keeps that place under the finger, and goes no higher than where it waited.
    Press({0, 120});
    // Pressed at 120, the layer's centre at 150 is 30 above the finger, and that gap is kept: a
    // finger at 90 puts the layer at 120.
    MoveTo({0, 90}, 0.2f);
    EXPECT_NEAR(height(), 120, 1) << "the layer does not follow the finger";
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING"));
    // The finger at 170 would ask for 200, so the height is held at the waiting 150.
    MoveTo({0, 170}, 0.2f);
    EXPECT_NEAR(height(), 150, 1);
    // Back at 70 + 30 = 100, the gap of 30 has survived the stop at the top. The layer is still 70
    // from its place, well outside the snap threshold of 10, so what follows is due to the
    // release.
    MoveTo({0, 70}, 0.2f);
    EXPECT_NEAR(height(), 100, 1);
    Release();
    StepSeconds(1);
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED")) << "let go half-way, it goes on by itself";
    EXPECT_NEAR(height(), 30, 0.01f);

    // Near its place it is put on at once, and only once.
    assembly->Reset();
    // Reset does not empty the log, which belongs to the test; without this the first round's
    // notices would still be counted.
    log.Heard.clear();
    Press({0, 150});
    // Pressed at its centre, the layer comes to 38, which is 8 from its place at 30 and inside the
    // threshold of 10. Both notices are expected while the finger is still down.
    MoveTo({0, 38}, 0.3f);
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED"));
    EXPECT_NEAR(height(), 30, 0.01f);
    // The finger goes on below the place after the snap; the layer must neither follow it nor
    // announce itself again.
    MoveTo({0, 0}, 0.1f);
    Release();
    StepSeconds(1);
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED"));
    EXPECT_NEAR(height(), 30, 0.01f);

    // A tap takes nothing away.
    assembly->Reset();
    log.Heard.clear();
    Press({0, 150});
    // Without a move between press and release not even ASSEMBLING is sent, so a drag is announced
    // once the finger moves, not when it touches.
    Release();
    StepSeconds(1);
    EXPECT_TRUE(log.Heard.empty());
    EXPECT_NEAR(height(), 150, 0.01f);
}

// A layer waiting beside its place goes across on its way, as deep as it waited, and only over its place comes in
// front to be set down; taken straight to its place, or let go on the way, it gets there the same way.
TEST_F(DessertTest, ALayerWaitingBesideItsPlaceGoesAcrossBehindAndIsSetDownInFront) {
    const Ref<SceneObject> cake = Build(R"(<Object name="Sandwich">
        <Object name="Top" position="300 0 10"><BoxCollider size="200 80 1" /><BakingTouchableObject isDraggable="false" />
          <AssembleController topLayer="." topLayerSeparatedAnchor="../Waiting" topLayerAssembledAnchor="../Closed"
                              topLayerLiftedAnchor="../Over" moveType="DRAG" moveDirection="UP" dragSnapThreshold="10" /></Object>
        <Object name="Waiting" position="300 0 10" /><Object name="Over" position="0 100 10" />
        <Object name="Closed" position="0 60 0" /></Object>)");
    Step();
    const Ref<SceneObject> top = cake->FindChild("Top");
    const Ref<AssembleController> assembly = top->GetComponent<AssembleController>();
    Testing::NoticeLog<AssembleController::eAssemblingEvent> log;
    assembly->RegisterObserver(&log);
    const auto at = [&] { return top->GetPosition(); };

    Press({300, 0});
    // The way runs from Waiting (300, 0) to Over (0, 100), and (150, 50) is its middle, so here
    // the layer lies exactly under the finger.
    MoveTo({150, 50}, 0.2f);
    EXPECT_NEAR(at().x, 150, 1) << "the layer does not go across with the finger";
    EXPECT_NEAR(at().y, 50, 1);
    // Waiting and Over are both at depth 10 and Closed is at 0, so an exact 10 shows that the last
    // leg down has not begun.
    EXPECT_EQ(at().z, 10) << "on its way the layer is not as deep as where it waited";
    // Off the way, the layer takes the nearest point on it. The finger's offset (-150, 200)
    // projected on (-300, 100) gives 65000 / 100000 = 0.65 of the way: x = 300 - 195 = 105 and y =
    // 65.
    MoveTo({150, 200}, 0.2f);
    EXPECT_NEAR(at().x, 105, 1) << "the layer leaves its way";
    EXPECT_NEAR(at().y, 65, 1);
    // Projected in the same manner, this finger lies at -0.2 of the way, which is held at 0, the
    // waiting place.
    MoveTo({350, -50}, 0.2f);
    EXPECT_NEAR(at().x, 300, 1) << "the layer goes back further than where it waited";
    EXPECT_NEAR(at().y, 0, 1);

    // Near enough over its place, it goes down onto it by itself.
    MoveTo({4, 97}, 0.3f);
    Release();
    StepSeconds(1);
    EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED"));
    EXPECT_NEAR(glm::distance(at(), Vector3(0, 60, 0)), 0, 0.01f);

    // Let go half-way, or taken straight to its place, it comes behind until it is over its place.
    for (const Vector2& letGo : {Vector2(150, 50), Vector2(0, 60)}) {
        assembly->Reset();
        log.Heard.clear();
        Press({300, 0});
        MoveTo(letGo, 0.2f);
        Release();
        float inFrontAway = 0;
        // Stepped frame by frame, because a single longer wait would show just the end and not
        // where the layer changed its depth.
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            // Keeps the largest x at which the layer was below Over's height and no longer at
            // depth 10. Going down at x = 0 adds nothing, so a result of 0 means it came forward
            // over its place.
            if (at().y < 99 && at().z != 10) inFrontAway = std::max(inFrontAway, at().x);
        }
        EXPECT_EQ(inFrontAway, 0) << "the layer came in front " << inFrontAway << " away from its place";
        EXPECT_THAT(log.Heard, ElementsAre("ASSEMBLING", "ASSEMBLED"));
        EXPECT_NEAR(glm::distance(at(), Vector3(0, 60, 0)), 0, 0.01f);
    }
}

// Walks up the parents until there are none left. An object counts as under itself, so a renderer
// on the anchor's own object is accepted.
bool IsUnder(const SceneObject& object, const SceneObject& ancestor) {
    for (const SceneObject* at = &object; at; at = at->GetParent().Get())
        if (at == &ancestor) return true;
    return false;
}

/// An edible part outside the anchor would stay whole on screen however much is bitten off.
TEST_F(DessertTest, EveryDessertKeepsWhatIsEatenUnderWhatTheEatingStepHides) {
    const int eatable = Layers::Find("Eatable");
    const int checked = ForEachEatenDessert([&](const std::string& key, SceneObject& dessert, SceneObject& eaten) {
        // Inactive parts are searched too, because a part that is shown later must also lie under
        // the anchor by then.
        for (const Ref<Renderer>& renderer : dessert.GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
            if (renderer->GetObject().GetLayer() != eatable) continue;
            EXPECT_TRUE(IsUnder(renderer->GetObject(), eaten))
                << key << ": " << renderer->GetObject().GetPath() << " is not eaten with the rest";
        }
    });
    // Guards against a listing or an anchor lookup that finds nothing, in which case the checks
    // above would never have run.
    EXPECT_GE(checked, 5) << "the desserts that are eaten";
}

/// The recipes' eaten and drunk items, as template keys: whatever a step lists under "EatableObject".
std::set<std::string> EatenTemplates() {
    // A set, so a template shared by several recipes or steps is built and checked once.
    std::set<std::string> eaten;
    for (const std::string& key : Resources::ListKeys("XML/Recipes/")) {
        const XmlNode* recipe = Documents::FindResource(key);
        const XmlNode* components = recipe ? recipe->FindChild("Components") : nullptr;
        const XmlNode* steps = recipe ? recipe->FindChild("steps") : nullptr;
        if (!components || !steps) continue;
        // Made afresh for each recipe, because a component's name is looked up among that recipe's
        // own components.
        std::map<std::string, std::string> prefabs;
        for (const XmlNode* component : components->FindChildren("Component"))
            prefabs[component->GetAttribute("name").value_or("")] = component->GetAttribute("prefabName").value_or("");
        // The recipe's "Components" pair a name with a prefab, while a step's "components" list
        // names with tags. A step naming X as "EatableObject", with X declared as prefab Y, is
        // tried as Prefabs/GameScene/Dessert/Y and Prefabs/GameScene/Bowl/Y, and a path is kept if
        // a resource exists there.
        for (const XmlNode& step : steps->Children) {
            const XmlNode* listed = step.FindChild("components");
            for (const XmlNode* component : listed ? listed->FindChildren("component") : std::vector<const XmlNode*>{})
                if (component->GetAttribute("tag").value_or("") == "EatableObject")
                    for (const char* folder : {"Dessert", "Bowl"})
                        if (const std::string path = fmt::format("Prefabs/GameScene/{}/{}", folder,
                                                                 prefabs[component->GetAttribute("name").value_or("")]);
                            Documents::FindResource(path))
                            eaten.insert(path);
        }
    }
    return eaten;
}

/// The other way round: what is neither edible nor a face fades and is hidden with the anchor, so a plate, a stick,
/// a cup or a stand under it would vanish as the eating starts and leave the treat hanging in the air.
TEST_F(DessertTest, EveryEatenDessertKeepsItsPlateStickAndCupOutOfWhatTheEatingStepHides) {
    const int eatable = Layers::Find("Eatable");
    const int face = Layers::Find("Face");
    const std::set<std::string> eaten = EatenTemplates();
    for (const std::string& key : eaten) {
        const Ref<SceneObject> dessert = Build(fmt::format(R"(<Object template="{}" />)", key));
        const Ref<RecipeItem> item = dessert ? dessert->GetComponent<RecipeItem>() : nullptr;
        const Ref<SceneObject> hidden = item ? item->GetDecorativeAnchor() : nullptr;
        // An ASSERT, because the anchor is dereferenced next; the first template without one ends
        // the whole test.
        ASSERT_TRUE(hidden) << key << " has nothing to eat";
        // Hints that are put away by then are left out; a glint whose renderer waits for the dip is not.
        for (const Ref<Renderer>& renderer : hidden->GetComponentsInChildren<Renderer>()) {
            const int layer = renderer->GetObject().GetLayer();
            EXPECT_TRUE(layer == eatable || layer == face)
                << key << ": " << renderer->GetObject().GetPath() << " vanishes as the eating starts";
        }
    }
    // An empty set would skip the loop and pass, so this floor also checks that the recipes were
    // read and their prefabs found.
    EXPECT_GE(eaten.size(), 12u) << "the desserts and drinks of the menu";
}
}
