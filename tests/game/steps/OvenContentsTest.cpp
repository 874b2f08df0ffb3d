/*
 * Builds small scenes from markup, or from whole prefabs, steps frames by hand and reads
 * positions, scales, ratios and colours back, to pin down how the things in and around an oven
 * look. The batter test follows the longest path: a button notification runs the oven, the oven's
 * completion ratio drives the mold's rise, and the rise scales a picture. Steps of zero length let
 * components react without time passing, so that exact positions can be expected.
 */
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/ItemsFixture.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/steps/appliances/BakeStepView.h"
#include "game/steps/appliances/BakedCupcakes.h"
#include "game/steps/appliances/MoldInOven.h"
#include "game/steps/appliances/Oven.h"
#include "game/steps/appliances/OvenSmoke.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::OvenContentsTests {

class OvenContentsTest : public Testing::EngineTest {};

// The braces in smokes take the list of tile names, so one scene serves three tiles or a single
// one. Top stands at 40, 100 inside a parent at z 5, which gives the first tile's expected world
// position of 40, 100, 5.
constexpr const char* SMOKE = R"(
    <Object name="Smoke" position="0 0 5">
      <OvenSmoke smokes="{}" smokeCenterAnchor="Top" />
      <Object name="Top" position="40 100 0" />
      <Object name="A"><KeltoSprite sprite="Hints/TapRing" /></Object>
      <Object name="B"><KeltoSprite sprite="Hints/TapRing" /></Object>
      <Object name="C"><KeltoSprite sprite="Hints/TapRing" /></Object>
    </Object>)";

TEST_F(OvenContentsTest, SmokeStacksDownFromItsAnchorRisesAndWrapsBelowItsLowestTile) {
    const Ref<SceneObject> object = Build(fmt::format(fmt::runtime(SMOKE), "A, B, C"));
    const Ref<OvenSmoke> smoke = object->GetComponent<OvenSmoke>();
    // A frame of zero seconds lays the tiles out without letting them rise; in a timed frame they
    // would already have left the stacked positions checked below.
    Step(1, 0);
    const float height = smoke->GetSmokeHeight();
    ASSERT_GT(height, 0);
    const std::vector<Ref<KeltoSprite>>& tiles = smoke->GetSmokes();
    for (size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_EQ(tiles[i]->GetObject().GetPosition(), Vector3(40, 100 - height * static_cast<float>(i), 5));
        EXPECT_EQ(tiles[i]->GetMeshRenderer()->GetSharedMaterial(), smoke->GetSharedMaterial()) << "one shared copy";
    }
    smoke->SetAlpha(0.4f);
    EXPECT_FLOAT_EQ(smoke->GetCurrentAlpha(), 0.4f);

    // The top tile's bottom edge exactly at the screen's height stays; a little higher, it goes below the lowest.
    const float screen = static_cast<float>(Screen::GetNativeSize().y);
    // A position is the tile's centre, so half a height above the screen's top puts the bottom
    // edge exactly on the limit. The zero-length step then shows that touching the limit is not
    // yet past it.
    tiles[0]->GetObject().SetPosition({40, screen + height / 2, 5});
    Step(1, 0);
    EXPECT_FLOAT_EQ(tiles[0]->GetObject().GetPosition().y, screen + height / 2);
    // Read before the timed step, in which the lowest tile rises as well. The wrapped tile lands
    // one height below where the lowest has risen to, hence the speed term in the expected value.
    const float lowest = tiles[2]->GetObject().GetPosition().y;
    Step(1, 1.0f / 60);
    EXPECT_FLOAT_EQ(tiles[0]->GetObject().GetPosition().y, lowest + OvenSmoke::SMOKE_SPEED / 60 - height);
    EXPECT_FLOAT_EQ(tiles[1]->GetObject().GetPosition().y, 100 - height + OvenSmoke::SMOKE_SPEED / 60);
}

TEST_F(OvenContentsTest, ALoneSmokeTileWrapsOneHeightBelowItselfAndColoursEaseBack) {
    const Ref<OvenSmoke> smoke = Build(fmt::format(fmt::runtime(SMOKE), "A"))->GetComponent<OvenSmoke>();
    Step(1, 0);
    KeltoSprite& tile = *smoke->GetSmokes().front();
    const float screen = static_cast<float>(Screen::GetNativeSize().y);
    // The bottom edge is now half a height past the limit, so the tile wraps though no time
    // passes. With no other tile to go under, it drops from its own place: screen + height -
    // height = screen.
    tile.GetObject().SetPosition({40, screen + smoke->GetSmokeHeight(), 5});
    Step(1, 0);
    EXPECT_FLOAT_EQ(tile.GetObject().GetPosition().y, screen);

    const Color original = tile.GetColor();
    smoke->SetColor(Color(0.2f, 0.2f, 0.2f, 1), 0.5f);
    // Halfway through the half-second ease the red must lie strictly between its start and 0.2.
    // The next wait brings the total to 0.75 seconds, past the end of the ease.
    StepSeconds(0.25f);
    EXPECT_LT(tile.GetColor().r, original.r);
    EXPECT_GT(tile.GetColor().r, 0.2f);
    StepSeconds(0.5f);
    EXPECT_NEAR(tile.GetColor().r, 0.2f, 0.05f);
    // No step follows, so the reset has to act at once instead of easing.
    smoke->ResetColor();
    EXPECT_EQ(tile.GetColor(), original);
}

TEST_F(OvenContentsTest, TheBatterRisesPartWayBelowTheGreenInFullInItOnlyUpwardUntilAReset) {
    // L names P as both its full and its empty pose, so only Picture under Rise changes. It goes
    // from Empty's y scale of 0.2 to Full's 1, so a ratio r reads as 0.2 + 0.8 * r.
    const Ref<SceneObject> dessert = Build(R"(
        <Object name="Cupcakes"><Dessert />
          <Object name="Mold"><MoldInOven updateTintOnStart="false" /><BowlContentController bowlContents="Content" />
            <Object name="Content"><ScalableMixtureInOven liquidVolume="L" powderVolume="L" risingPowderVolume="Rise" />
              <Object name="L"><Volume volume="P" full="P" empty="P" /><Object name="P" /></Object>
              <Object name="Rise"><RisingPowderVolume volume="Picture" full="Full" empty="Empty" />
                <Object name="Picture"><KeltoSprite sprite="Hints/TapRing" /></Object>
                <Object name="Empty" scale="1 0.2 1" /><Object name="Full" position="0 10 0" scale="1 1 1" />
              </Object>
            </Object>
          </Object>
        </Object>)");
    const Ref<Oven> oven = Build(R"(<Object><Oven activationButton="Button" />
        <Object name="Button"><BoxCollider size="100 100 1" /><UIButton /></Object></Object>)")
                               ->GetComponent<Oven>();
    Step();
    oven->Init(dessert->GetComponent<Dessert>());
    ASSERT_FALSE(oven->GetMolds().empty());
    const Ref<MoldInOven> mold = oven->GetMolds().front();
    const Ref<SceneObject> picture = dessert->FindChild("Mold/Content/Rise/Picture");
    EXPECT_FLOAT_EQ(picture->GetLocalScale().y, 0.2f) << "flat batter before baking";

    // The button's states go straight to the oven with no touch involved: ButtonDown holds it and
    // the meter climbs, ButtonFire lets go and the meter drains.
    oven->OnNotify(oven->GetActivationButton(), ButtonComponentState::ButtonDown);
    StepSeconds(1);
    // Below the green, the rise is the share of the way to the threshold times RISE_BELOW_GREEN,
    // so half the threshold gives half that constant. It is worked out while the button is still
    // down, because the draining meter would give a lower value later.
    const float halfWay = Oven::RISE_BELOW_GREEN * oven->GetCompletionRatio() / oven->GetOkStateStartThreshold();
    EXPECT_NEAR(mold->GetCurrentRatio(), halfWay, 0.02f);
    EXPECT_NEAR(picture->GetLocalScale().y, 0.2f + 0.8f * halfWay, 0.02f);
    oven->OnNotify(oven->GetActivationButton(), ButtonComponentState::ButtonFire);
    StepSeconds(0.5f);
    EXPECT_NEAR(mold->GetCurrentRatio(), halfWay, 0.02f) << "a cooling oven does not sink the batter";
    // A low ratio handed to the mold directly shows that the mold itself refuses to go down.
    mold->UpdateRise(0.1f);
    EXPECT_NEAR(mold->GetCurrentRatio(), halfWay, 0.02f);

    // Let go just below the green band, where a let-go bakes nothing: the batter must not look done either.
    oven->OnNotify(oven->GetActivationButton(), ButtonComponentState::ButtonDown);
    // The cap of 600 frames ends the loop if the meter never gets there. Stopping 0.02 short
    // leaves room for the last frame's climb, since reaching the threshold would fill the rise.
    for (int frame = 0; frame < 600 && oven->GetCompletionRatio() < oven->GetOkStateStartThreshold() - 0.02f; ++frame)
        Step();
    oven->OnNotify(oven->GetActivationButton(), ButtonComponentState::ButtonFire);
    StepSeconds(0.5f);
    EXPECT_NE(oven->GetCurrentState(), PushButtonApplianceTool::eState::SUCCESS);
    EXPECT_LT(oven->GetCompletionRatio(), oven->GetOkStateStartThreshold()) << "the meter drains";
    EXPECT_LE(mold->GetCurrentRatio(), Oven::RISE_BELOW_GREEN) << "the batter looks baked below the green band";
    // The limit is 0.2 + 0.8 * 0.6 = 0.68 of the full height.
    EXPECT_LT(picture->GetLocalScale().y, 0.2f + 0.8f * 0.6f) << "the batter looks baked below the green band";

    oven->OnNotify(oven->GetActivationButton(), ButtonComponentState::ButtonDown);
    for (int frame = 0; frame < 600 && oven->GetCompletionRatio() < oven->GetOkStateStartThreshold(); ++frame)
        Step();
    Step();
    EXPECT_FLOAT_EQ(mold->GetCurrentRatio(), 1) << "risen in full as the meter reaches the green";
    EXPECT_FLOAT_EQ(picture->GetPosition().y, dessert->FindChild("Mold/Content/Rise/Full")->GetPosition().y);

    // A reset lifts the upward-only rule: the 0.1 that was refused above is taken below, as the
    // mold starts again from 0.
    oven->Reset();
    EXPECT_EQ(mold->GetCurrentRatio(), 0);
    EXPECT_FLOAT_EQ(picture->GetLocalScale().y, 0.2f);
    mold->UpdateRise(0.1f);
    EXPECT_FLOAT_EQ(mold->GetCurrentRatio(), 0.1f);
}

TEST_F(OvenContentsTest, ADessertShrinksToNineTenthsOfTheRoomAndSitsOnItsFloor) {
    struct Case {
        Vector2 Size;
        // When set, a dessert that is too wide is scaled by its width alone, even if it then
        // stands higher than the room's share. Its height decides only when the width already
        // fits.
        bool WidthFirst;
        float Scale;
    };
    // The room is 400 x 200 with its floor at y = -100.
    for (const Case& fit : {Case{{360, 180}, false, 1}, Case{{720, 90}, false, 0.5f}, Case{{720, 720}, false, 0.25f},
                            Case{{720, 720}, true, 0.5f}, Case{{100, 360}, true, 0.5f}}) {
        // Nine tenths of the room is 360 x 180. A 720 x 720 dessert needs 0.5 by width and 0.25 by
        // height: the smaller one wins, or the width's 0.5 with WidthFirst. At 100 x 360 the width
        // fits, so the height gives 180 / 360 = 0.5.
        const Ref<SceneObject> room = Build(R"(<Object><BoxCollider size="400 200 1" /></Object>)");
        // The zone is lifted by half its own height, so its bottom edge lies on the dessert's
        // origin at any scale. Left alone it reads y 50; a scaled dessert has to move down by 150
        // to reach the floor.
        const Ref<SceneObject> dessert = Build(fmt::format(
            R"(<Object position="0 50 0"><Object name="DraggingZone" position="0 {} 0"><BoxCollider size="{} {} 1" /></Object></Object>)",
            fit.Size.y / 2, fit.Size.x, fit.Size.y));
        FitDessertInto(*dessert, *room->GetComponent<Collider>(), 0.9f, fit.WidthFirst);
        EXPECT_FLOAT_EQ(dessert->GetLocalScale().x, fit.Scale) << fit.Size.x << " x " << fit.Size.y;
        const float bottom = dessert->FindChild("DraggingZone")->GetComponent<Collider>()->GetBounds().GetMin().y;
        EXPECT_FLOAT_EQ(bottom, fit.Scale == 1 ? 50 : -100) << "lowered only when it was scaled";
        room->DestroyNow();
        dessert->DestroyNow();
    }
}

class MoldTintTest : public ItemsTests::ItemsTest {};

TEST_F(MoldTintTest, AMoldWithItsDefaultColourReportsTheMixedTintOnceColouringIsIn) {
    const Color vanilla(1, 0.5f, 0, 1);
    const Ref<MoldInOven> mold =
        Build(
            R"(<Object><MoldInOven updateTintOnStart="false" defaultColor="1 0.5 0 1" useDefaultColor="true" /></Object>)")
            ->GetComponent<MoldInOven>();
    EXPECT_EQ(mold->GetAverageTint(), vanilla);
    m_Manager->AddIngredientToRecipe("FoodColoringBlue", 3, eIngredientUnit::DROP);
    mold->AddFoodColoring("FoodColoringBlue", 1);
    EXPECT_NE(mold->GetAverageTint(), vanilla);
}

TEST_F(MoldTintTest, TheCupcakesWearTheDesignOfThePaperCupInTheSamePlaceOfTheTray) {
    const Ref<CupcakesBowl> tray =
        Build(R"(<Object template="Prefabs/GameScene/Bowl/CupcakeTray" />)")->GetComponent<CupcakesBowl>();
    const Ref<BakedCupcakes> cupcakes =
        Build(R"(<Object template="Prefabs/GameScene/Dessert/BakedCupcakes" position="0 -400 0" />)")
            ->GetComponent<BakedCupcakes>();
    ASSERT_EQ(cupcakes->GetPaperCups().size(), tray->GetFinalAnchors().size());
    // Mint in the third place and sky in the fifth, put there in the other order.
    for (const auto& [place, design] : {std::pair{4, "PaperCupSky"}, std::pair{2, "PaperCupMint"}}) {
        const Ref<FinalAnchor> anchor = tray->GetFinalAnchors().at(static_cast<size_t>(place));
        // The cup is built exactly on the anchor's position, so that the tray's own search has a
        // place to find for it.
        const Ref<SceneObject> cup =
            Build(fmt::format(R"(
            <Object position="{} {} 0"><PaperCupIngredientObject touchableObject="." /><BoxCollider size="120 100 1" />
              <BakingTouchableObject />
              <Object name="Picture"><KeltoSprite atlasData="SpriteAtlas/Cupcakes/CupcakesData" currentSprite="{}" /></Object>
            </Object>)",
                              anchor->GetObject().GetPosition().x, anchor->GetObject().GetPosition().y, design));
        ASSERT_TRUE(tray->FindAnchorForPaperCup(cup->GetComponent<PaperCupIngredientObject>()));
        cup->SetParent(&anchor->GetObject());
    }
    cupcakes->CopyPaperCups(*tray);
    std::vector<std::string> designs;
    for (const Ref<KeltoSprite>& paper : cupcakes->GetPaperCups())
        designs.push_back(paper->GetCurrentSprite());
    // The order is that of the places, not the order in which the cups were put in: index 2 is
    // mint, index 4 is sky, and the other four keep rose.
    EXPECT_THAT(designs, testing::ElementsAre("PaperCupRose", "PaperCupRose", "PaperCupMint", "PaperCupRose",
                                              "PaperCupSky", "PaperCupRose"))
        << "a place without a cup keeps the plain design";
}

/// Filled in the tray, each cup shows a dome of batter over its paper; taken into the oven, the same cups show it as
/// high before they begin to rise, where a flat sliver of batter below the paper's rim had them look empty.
TEST_F(MoldTintTest, TheCupsGoIntoTheOvenAsFullAsTheyWerePoured) {
    const Ref<CupcakesBowl> tray =
        Build(R"(<Object template="Prefabs/GameScene/Bowl/CupcakeTray" />)")->GetComponent<CupcakesBowl>();
    const Ref<BakedCupcakes> cupcakes =
        Build(R"(<Object template="Prefabs/GameScene/Dessert/BakedCupcakes" />)")->GetComponent<BakedCupcakes>();
    Step();
    for (const Ref<Volume>& batter : tray->GetMixtureVolumes())
        batter->SetRatio(1);
    for (int cup = 1; cup <= 6; ++cup) {
        SCOPED_TRACE(cup);
        const Ref<SceneObject> poured = tray->GetObject().FindChild(fmt::format("Cup{}/Batter/Picture", cup));
        const Ref<SceneObject> baking =
            cupcakes->GetObject().FindChild(fmt::format("Cakes/Cup{}/Content/Rising/Picture", cup));
        ASSERT_TRUE(poured && baking);
        // Each top is measured from its own object's origin, so the two heights compare wherever
        // the tray and the cupcakes stand.
        const float pouredTop =
            poured->GetComponent<Renderer>()->GetBounds().GetMax().y - tray->GetObject().GetPosition().y;
        const float bakingTop =
            baking->GetComponent<Renderer>()->GetBounds().GetMax().y - cupcakes->GetObject().GetPosition().y;
        // Less than four units of sinking is allowed: with batter poured to 50, a baking top of 47
        // passes and 46 fails. Standing higher than poured passes too.
        EXPECT_GT(bakingTop, pouredTop - 4) << "the batter sinks into the paper as the tray goes into the oven";
    }
}

}
