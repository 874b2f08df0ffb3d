#include "game/items/mixtures/SpecialIngredient.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::SpecialIngredientTests {

class SpecialIngredientTest : public Testing::EngineTest {};

TEST_F(SpecialIngredientTest, MeltingPiecesMeltOncePastAFifthUntilReset) {
    const Ref<MeltingSpecialIngredient> chocolate =
        Build("<Object><MeltingSpecialIngredient /></Object>")->GetComponent<MeltingSpecialIngredient>();
    chocolate->OnMixed(0.2f);
    EXPECT_FALSE(chocolate->HasMelt());
    EXPECT_TRUE(chocolate->IsWaitingToMelt());
    chocolate->OnMixed(0.21f);
    EXPECT_TRUE(chocolate->HasMelt());
    chocolate->OnMixed(0.1f);
    EXPECT_FLOAT_EQ(chocolate->GetMixedRatio(), 0.21f);
    chocolate->Reset();
    EXPECT_FALSE(chocolate->HasMelt());
    EXPECT_EQ(chocolate->GetMixedRatio(), 0);

    // Hidden, it waits for the next stir while shown.
    chocolate->GetObject().SetActive(false);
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
    cocoa->OnMixed(0.6f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.4f);
    cocoa->OnMixed(0.3f);
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.7f);
    cocoa->OnMixingEnded();
    EXPECT_TRUE(cocoa->HasMelt());
}

}
