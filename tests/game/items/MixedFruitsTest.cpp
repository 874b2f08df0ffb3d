/*
 * Checks a pack of fruit pieces: how kinds are shared out among the pieces, how mixing stacks them
 * in depth, and how they drop one by one and come back. Packs are built from XML with a chosen
 * number of pieces, and the tests read back the sprite names, positions and active flags. Sharing
 * and stacking are judged by counts and sums, which hold whichever piece gets which kind or depth.
 * The drop test advances the clock by hand, as a piece needs time to fall.
 */
#include "game/items/MixedFruits.h"

#include "framework/presentation/sprites/KeltoSprite.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::MixedFruitsTests {

/// The pieces are sprites of the drinks' atlas, whose names stand in for the fruit kinds.
class MixedFruitsTest : public Testing::EngineTest {
protected:
    // The pieces stand 30 apart in a row, so the third is at x 60, and all begin with the same
    // sprite at z 0. Any difference in sprite or depth therefore comes from the mixing.
    Ref<MixedFruits> Make(int pieces) {
        std::string slots;
        for (int index = 0; index < pieces; ++index)
            slots += fmt::format(R"(<Object name="P{}" position="{} 0 0"><KeltoSprite
                atlasData="SpriteAtlas/Drinks/DrinksData" currentSprite="Frost" /></Object>)",
                                 index, index * 30);
        return Build(R"(<Object name="Pack"><MixedFruits fruitTransform="Pieces" /><Object name="Pieces">)" + slots +
                     "</Object></Object>")
            ->GetComponent<MixedFruits>();
    }

    // A kind that no piece shows has no entry, so comparing whole maps also proves that no other
    // kind turned up.
    static std::map<std::string, int> Counts(const Ref<MixedFruits>& fruits) {
        std::map<std::string, int> counts;
        for (const std::string& name : fruits->FruitList())
            ++counts[name];
        return counts;
    }

    // Adds up the depths because the sum stays the same however they are dealt out among the
    // pieces.
    static float DepthSum(const Ref<MixedFruits>& fruits) {
        float sum = 0;
        for (const Ref<KeltoSprite>& sprite : fruits->FruitSprites())
            sum += sprite->GetObject().GetPosition().z;
        return sum;
    }
};

TEST_F(MixedFruitsTest, ThePiecesAreSharedOutEvenlyBetweenTheKinds) {
    const std::vector<std::string> four{"StrawRose", "StrawMint", "StrawButter", "StrawLilac"};
    // Several rounds with fresh packs give a sharing that varies from mix to mix more than one
    // chance to go wrong.
    for (int round = 0; round < 5; ++round) {
        const Ref<MixedFruits> twelve = Make(12);
        twelve->SetAvailableItemList(four);
        EXPECT_EQ(Counts(twelve), (std::map<std::string, int>{
                                      {"StrawButter", 3}, {"StrawLilac", 3}, {"StrawMint", 3}, {"StrawRose", 3}}));
        const Ref<MixedFruits> ten = Make(10);
        ten->SetAvailableItemList(four);
        std::vector<int> sizes;
        for (const auto& [name, count] : Counts(ten))
            sizes.push_back(count);
        // Sorting drops the question of which kind came up short. Ten pieces among four kinds may
        // fall as 3, 3, 3 and a rest of 1, or as 2 each with the two left over going to two kinds.
        std::ranges::sort(sizes);
        EXPECT_TRUE(sizes == (std::vector<int>{1, 3, 3, 3}) || sizes == (std::vector<int>{2, 2, 3, 3}));
    }
    const Ref<MixedFruits> one = Make(5);
    one->SetAvailableItemList({"StrawMint"});
    EXPECT_EQ(Counts(one), (std::map<std::string, int>{{"StrawMint", 5}}));
    const Ref<MixedFruits> none = Make(3);
    none->SetAvailableItemList({});
    EXPECT_EQ(Counts(none).size(), 1u) << "without kinds every piece shows the atlas's first sprite";
    for (const Ref<KeltoSprite>& sprite : none->FruitSprites()) {
        // The turn of a piece is not fixed, so only its range is checked: one full circle in
        // degrees, with a little slack for rounding.
        const float angle = sprite->GetObject().GetLocalEulerAngles().z;
        EXPECT_GE(angle, -0.01f);
        EXPECT_LE(angle, 360.01f);
    }
}

TEST_F(MixedFruitsTest, EveryMixStacksThePiecesApartAndTheDepthsAddUp) {
    const Ref<MixedFruits> fruits = Make(6);
    // A set keeps equal depths once, so six entries for six pieces mean that all differ.
    std::set<float> depths;
    for (const Ref<KeltoSprite>& sprite : fruits->FruitSprites())
        depths.insert(sprite->GetObject().GetPosition().z);
    EXPECT_EQ(depths.size(), 6u) << "no two pieces at one depth";
    // Taken before any kinds are set: building the pack has already mixed it once. The steps 1 to
    // 6 add up to 21 thousandths.
    const float once = DepthSum(fruits);
    EXPECT_NEAR(once, -0.021f, 1e-5f) << "0.001 to 0.006 nearer";
    fruits->SetAvailableItemList({"StrawRose", "StrawMint"});
    // A mix moves the pieces on from where they are and does not start again from z 0, so the
    // second one brings the sum to -0.042.
    EXPECT_NEAR(DepthSum(fruits), 2 * once, 1e-5f);
}

TEST_F(MixedFruitsTest, PiecesFallOneAtATimeAndAResetBringsThemBack) {
    const Ref<MixedFruits> fruits = Make(3);
    // Notes where the pieces stand while they are still in place; ResetToInitialPosition later
    // brings them back to it.
    fruits->RegisterInitialPosition();
    std::vector<int> dropped;
    fruits->OnFruitDropped.Add(fruits, [&](int spriteId) { dropped.push_back(spriteId); });
    const Vector3 first = fruits->FruitSprites()[0]->GetObject().GetPosition();
    fruits->DropNextFruit(200);
    // The two waits bracket the fall: after 0.3 seconds the piece is still active, after 0.7 it
    // has landed and been switched off.
    StepSeconds(0.3f);
    EXPECT_TRUE(fruits->FruitSprites()[0]->GetObject().IsActiveSelf()) << "still falling";
    EXPECT_TRUE(fruits->FruitSprites()[1]->GetObject().IsActiveSelf());
    StepSeconds(0.4f);
    EXPECT_FALSE(fruits->FruitSprites()[0]->GetObject().IsActiveSelf());
    EXPECT_NEAR(fruits->FruitSprites()[0]->GetObject().GetPosition().y, first.y - 200, 0.5f);
    // The event carries the sprite id of the landed piece, which the piece still holds after it is
    // switched off.
    EXPECT_EQ(dropped, (std::vector<int>{fruits->FruitSprites()[0]->GetSpriteId()}));
    EXPECT_FALSE(fruits->IsDropFinished());
    // Two calls without a wait between them must drop two different pieces, so the turn passes on
    // when a drop begins, not when it lands.
    fruits->DropNextFruit(200);
    fruits->DropNextFruit(200);
    StepSeconds(0.7f);
    EXPECT_TRUE(fruits->IsDropFinished());
    EXPECT_EQ(dropped.size(), 3u);

    // After both calls the pack is unfinished again, the first piece is back at its height, and
    // the order of dropping starts over.
    fruits->Reset(false);
    fruits->ResetToInitialPosition();
    EXPECT_FALSE(fruits->IsDropFinished());
    EXPECT_NEAR(fruits->FruitSprites()[0]->GetObject().GetPosition().y, first.y, 0.01f);
    fruits->DropNextFruit(100);
    StepSeconds(0.7f);
    EXPECT_FALSE(fruits->FruitSprites()[0]->GetObject().IsActiveSelf()) << "the first falls first again";
    EXPECT_TRUE(fruits->FruitSprites()[1]->GetObject().IsActiveSelf());
}

}
