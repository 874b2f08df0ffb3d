/*
 * Checks how solid pieces in a bowl or pan answer to stirring, given as a ratio from 0 to 1.
 * Melting pieces vanish past a threshold, fading ones follow the ratio, a brownie heap shrinks
 * with it, and a saucepan's liquid rises with the stirring of its melting pieces. Each test builds
 * a small object from markup and calls the stirring methods directly, stepping frames where an
 * animation has to run.
 */
#include "game/items/mixtures/SpecialIngredient.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::SpecialIngredientTests {

class SpecialIngredientTest : public Testing::EngineTest {};

// The threshold itself does not melt a piece: 0.2 leaves it whole and 0.21 melts it.
TEST_F(SpecialIngredientTest, MeltingPiecesMeltOncePastAFifthUntilReset) {
    const Ref<MeltingSpecialIngredient> chocolate =
        Build("<Object><MeltingSpecialIngredient /></Object>")->GetComponent<MeltingSpecialIngredient>();
    chocolate->OnMixed(0.2f);
    EXPECT_FALSE(chocolate->HasMelt());
    EXPECT_TRUE(chocolate->IsWaitingToMelt());
    chocolate->OnMixed(0.21f);
    EXPECT_TRUE(chocolate->HasMelt());
    // Once melted, the piece ignores further stirring, so its ratio stays at 0.21 and does not
    // fall to 0.1. Reset clears both the melt and the ratio.
    chocolate->OnMixed(0.1f);
    EXPECT_FLOAT_EQ(chocolate->GetMixedRatio(), 0.21f);
    chocolate->Reset();
    EXPECT_FALSE(chocolate->HasMelt());
    EXPECT_EQ(chocolate->GetMixedRatio(), 0);

    // Hidden, it waits for the next stir while shown.
    chocolate->GetObject().SetActive(false);
    // The same 0.5 that melts a shown piece leaves a hidden one whole, and showing it again does
    // not make up for the missed stir.
    chocolate->OnMixed(0.5f);
    EXPECT_FALSE(chocolate->HasMelt());
    chocolate->GetObject().SetActive(true);
    chocolate->OnMixed(0.5f);
    EXPECT_TRUE(chocolate->HasMelt());
}

TEST_F(SpecialIngredientTest, FadingPiecesTakeTheOpacityOfEachStir) {
    const Ref<DoughvaleFadeSpecialIngredient> cocoa = Build(R"(
        <Object><DoughvaleFadeSpecialIngredient />
          <Object name="Piece"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        </Object>)")
                                                          ->GetComponent<DoughvaleFadeSpecialIngredient>();
    const Ref<Sprites::KeltoSprite> sprite =
        cocoa->GetObject().FindChild("Piece")->GetComponent<Sprites::KeltoSprite>();
    // Opacity is one minus the ratio: 0.6 gives 0.4, and 0.3 then gives 0.7. Unlike a melting
    // piece, this one becomes more visible again when the ratio falls.
    cocoa->OnMixed(0.6f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.4f);
    cocoa->OnMixed(0.3f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.7f);
    // The end of mixing counts as melted even though the last ratio was just 0.3.
    cocoa->OnMixingEnded();
    EXPECT_TRUE(cocoa->HasMelt());
}

}

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/items/mixtures/EggSpecialIngredient.h"

namespace Kelto::Baking::SpecialIngredientTests {

TEST_F(SpecialIngredientTest, ABrownieHeapGrowsIntoPlaceAndThinsAwayBelowAFullStir) {
    const Ref<BrowniesFlourSpecialIngredient> heap = Build(R"(
        <Object><BrowniesFlourSpecialIngredient flour="Flour" full="Full" />
          <Object name="Flour"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
          <Object name="Full" position="0 -40 0" />
        </Object>)")
                                                         ->GetComponent<BrowniesFlourSpecialIngredient>();
    const Ref<SceneObject> flour = heap->GetObject().FindChild("Flour");
    // The heap starts at scale 0 and within 0.6 seconds grows to full size, moving to the place of
    // the object named as full.
    EXPECT_EQ(flour->GetLocalScale(), Vector3(0));
    StepSeconds(0.6f);
    EXPECT_EQ(flour->GetLocalScale(), Vector3(1));
    EXPECT_EQ(flour->GetLocalPosition(), Vector3(0, -40, 0));

    // A full stir leaves the heap as it is; just below it, it is all but gone.
    heap->OnMixed(1);
    EXPECT_EQ(flour->GetLocalScale(), Vector3(1));
    heap->Reset();
    heap->OnMixed(0.99f);
    // 1 - 0.99 leaves 0.01 for both the scale and the opacity. The subtraction rounds in floating
    // point, hence the small tolerance.
    EXPECT_NEAR(flour->GetLocalScale().x, 0.01f, 1e-5f);
    // The fade is read from the renderer's material, not from the sprite's colour as with the
    // fading pieces.
    EXPECT_NEAR(flour->GetComponent<Renderer>()->GetMaterial()->GetColor().a, 0.01f, 1e-5f);
}

}

#include "game/items/mixtures/SaucerPanMixture.h"
#include "game/items/mixtures/Volume.h"

namespace Kelto::Baking::SpecialIngredientTests {

// Follows a pan from gathering its pieces, through stirring and melting, to a reset. Both volumes
// start empty, so a liquid ratio above 0 must come from a call made here.
TEST_F(SpecialIngredientTest, ASaucepanShowsOnlyWhatItsMeltingPiecesRaise) {
    const Ref<SceneObject> pan = Build(R"(
        <Object><SaucerPanMixture liquidVolume="Liquid" powderVolume="Powder" />
          <Object name="Liquid"><Volume volume="Picture" full="Full" empty="Empty" />
            <Object name="Picture" /><Object name="Full" position="0 100 0" /><Object name="Empty" scale="0 0 1" />
          </Object>
          <Object name="Powder"><Volume volume="Picture" full="Full" empty="Empty" />
            <Object name="Picture" /><Object name="Full" position="0 100 0" /><Object name="Empty" scale="0 0 1" />
          </Object>
          <Object name="Chocolate"><MeltingSpecialIngredient /></Object>
          <Object name="Melted"><MeltingSpecialIngredient /></Object>
          <Object name="Hidden" active="false"><MeltingSpecialIngredient /></Object>
          <Object name="Crumbs"><SpecialIngredient /></Object>
        </Object>)");
    const Ref<SaucerPanMixture> mixture = pan->GetComponent<SaucerPanMixture>();
    const auto piece = [&](const char* name) { return pan->FindChild(name)->GetComponent<SpecialIngredient>(); };
    const Ref<MeltingSpecialIngredient> chocolate = piece("Chocolate").As<MeltingSpecialIngredient>();
    const Ref<MeltingSpecialIngredient> melted = piece("Melted").As<MeltingSpecialIngredient>();
    const Ref<MeltingSpecialIngredient> hidden = piece("Hidden").As<MeltingSpecialIngredient>();
    melted->SetHasMelt(true);
    // Five calls leave three pieces: Chocolate is given twice but counted once, and Crumbs is not
    // a melting piece. Being melted already or hidden does not keep a piece out.
    for (const char* name : {"Chocolate", "Melted", "Hidden", "Crumbs", "Chocolate"})
        mixture->AddMeltingIngredient(piece(name));
    EXPECT_EQ(mixture->GetMeltingSpecialIngredients().size(), 3u);

    // Pouring does not raise it; stirring a piece still whole does.
    mixture->UpdateContentAverageTint(0.7f, 0, Color::White());
    EXPECT_EQ(mixture->GetLiquidVolume()->GetRatio(), 0);
    // The pan has to be told that a whole piece is inside before it is stirred. The liquid then
    // takes the stir's progress, 0.4, as its ratio.
    mixture->SetContainsMeltingIngredientUnmelt(true);
    mixture->Mix(100, 5, 0.4f);
    EXPECT_FLOAT_EQ(mixture->GetLiquidVolume()->GetRatio(), 0.4f);

    // Melts the shown piece at once, without a frame in between, and passes over the hidden one,
    // which stays whole.
    mixture->PlayMeltingObjectsAnimation(5);
    EXPECT_TRUE(chocolate->HasMelt());
    EXPECT_FALSE(hidden->HasMelt());

    // Removing a piece takes it off the list, while the liquid is left to Reset, which brings its
    // ratio and the vortex's opacity to 0.
    mixture->OnSpecialIngredientRemoved(chocolate);
    EXPECT_EQ(mixture->GetMeltingSpecialIngredients().size(), 2u);
    mixture->Reset();
    EXPECT_EQ(mixture->GetLiquidVolume()->GetRatio(), 0);
    EXPECT_EQ(mixture->GetVortexOpacity(), 0);
}

}
