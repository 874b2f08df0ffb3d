/*
 * Plays tapped and poured ingredients through their whole course over a bowl: carried there, held
 * in the ADD_INGREDIENTS state, emptied tap by tap or in a stream, and sent home. Make() ties each
 * item to the fixture's bowl, step and tally, so a test that wants another bowl must replace
 * m_Bowl before calling it. Results are read from the bowl's contents, the step's total and the
 * notices heard, and for the looks from the positions and drawn bounds of the pieces, streams and
 * hands. The tests built on whole prefabs also depend on the names of the objects inside them.
 */
#include "game/items/TappableIngredientObject.h"

#include "ItemsFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/MeltingIngredientObject.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/props/BakingTouchableObject.h"
#include "support/Drawn.h"
#include "support/NoticeLog.h"

#include <fmt/format.h>

#include <limits>

namespace Kelto::Baking::ItemsTests {

using Action = TappableIngredientObject::eTappableIngredientAction;
using ColoringEvent = FoodColoringIngredientObject::eEvents;

/// What the tapping and the food colouring tell, by name.
using Tally = Testing::NoticeLog<Action, ColoringEvent>;

// Each test gets its own bowl, step and tally. Items made within one test share them, so totals
// and notices add up across the items.
class TappableIngredientObjectTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        CameraManager::Init();
        Step();
        m_Bowl = Build(MIXING_BOWL)->GetComponent<Bowl>();
    }

    // The quantity is added to the recipe before the item is built, and the same values then go to
    // the item itself. The key is independent of the object's name: the salt and the chocolate
    // below are both counted as Flour. The tally is registered before the item is activated, so it
    // hears the item's notices from the start.
    template <class T>
    Ref<T> Make(const char* xml, const std::string& key, float quantity, eIngredientUnit unit) {
        m_Manager->AddIngredientToRecipe(key, quantity, unit);
        const Ref<T> item = Build(xml)->template GetComponent<T>();
        item->InitIngredient(RecipeIngredient(key, quantity, unit));
        item->SetIngredientParameters(m_Bowl, m_Step, false);
        item->RegisterObserver(&m_Tally);
        Step();
        return item;
    }

    /// Carries the butter from where its plate stands over the bowl, waits for it to wait there, and cuts all its
    /// slices into the bowl with four taps.
    void CutButterIn(const Ref<DoughvaleButter>& butter, float secondsToWait) {
        // The press point is read from the object instead of being fixed, as the prefabs may place
        // their touchable part away from the position given to the root.
        butter->SetIsActive(true);
        Press(Vector2(butter->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo({200, 40}, 0.3f);
        Release();
        // Taps count as cuts only once the butter waits in ADD_INGREDIENTS. A failed wait leaves
        // only this helper, so callers check HasFatalFailure() afterwards.
        ASSERT_TRUE(StepUntil(
            [&] { return butter->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; },
            secondsToWait));
        // Read after the arrival, because the butter need not wait at the point where it was let
        // go. The same point serves for all four taps.
        const Vector2 at(butter->GetTouchableObject()->GetObject().GetPosition());
        for (int tap = 0; tap < 4; ++tap) {
            Tap(at);
            // Gives each slice time to fall before the next cut; the extra second after the loop
            // lets the last one settle.
            StepSeconds(0.6f);
        }
        StepSeconds(1);
    }

    // Points to the bowl that Make() hands out next. Items made earlier keep to the one they were
    // given.
    Ref<Bowl> m_Bowl;
    std::shared_ptr<TotalStep> m_Step = std::make_shared<TotalStep>();
    Tally m_Tally;
};

TEST_F(TappableIngredientObjectTest, TheLastTapAddsAllThatIsLeft) {
    const Ref<TappableIngredientObject> shaker = Make<TappableIngredientObject>(R"(
        <Object name="Shaker"><TappableIngredientObject touchableObject="Touch" numberOfTap="3" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject /></Object>
        </Object>)",
                                                                                "Flour", 2, eIngredientUnit::CUP);
    shaker->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return shaker->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
    // The check comes before the tap, so it sees the bowl after 0, 1 and 2 taps and finds no flour
    // each time. The third tap then brings in the whole 2 cups, 2 * 250 = 500.
    for (int tap = 0; tap < 3; ++tap) {
        EXPECT_FALSE(m_Bowl->ContainsIngredient("Flour")) << tap;
        Tap({200, 150});
    }
    EXPECT_EQ(m_Tally.Count("Tapped"), 3);
    // Looks at the last notice heard, which shows that the end is told after the third tap and not
    // before it.
    EXPECT_EQ(m_Tally.Heard.back(), "AllIngredientTapped");
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 500);
    EXPECT_FLOAT_EQ(m_Step->Added, 2);
    // A tap too many: the item is empty, so it must not be told as another tap.
    Tap({200, 150});
    EXPECT_EQ(m_Tally.Count("Tapped"), 3);
}

TEST_F(TappableIngredientObjectTest, EachTapOfFoodColouringSendsADropToTheBowl) {
    const Ref<FoodColoringIngredientObject> bottle =
        Make<FoodColoringIngredientObject>(R"(
        <Object name="Bottle"><FoodColoringIngredientObject touchableObject="Touch" numberOfTap="2" drop="Touch/Drop" />
          <Object name="Touch" position="0 200 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />
            <Object name="Drop" position="0 -60 0" />
          </Object>
        </Object>)",
                                           "FoodColoringBlue", 2, eIngredientUnit::DROP);
    bottle->SetIsActive(true);
    // The bottle is not dragged. This call stands in for its being brought on, after which it
    // takes taps where it is, at y 200.
    bottle->OnItemDisplayed();
    Tap({0, 200});
    Tap({0, 200});
    // Both drops are still on their way here. After 0.6 s they have landed, which empties the list
    // and gives one SplashEnded for each.
    EXPECT_EQ(bottle->GetDrops().size(), 2u);
    // The colouring's notice is spelled AllIngredientsTapped, while the shaker and the salt give
    // AllIngredientTapped. The tally goes by name, so the two are not interchangeable.
    EXPECT_EQ(m_Tally.Count("AllIngredientsTapped"), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(m_Tally.Count("SplashEnded"), 2);
    EXPECT_TRUE(bottle->GetDrops().empty());
    // The step adds the colouring it hears of; the bottle adds nothing itself.
    EXPECT_FALSE(m_Bowl->GetFoodColoringIngredients().contains("FoodColoringBlue"));
}

}

namespace Kelto::Baking::ItemsTests {

// A format string: the number fills both the name and the tens of x, so 2 gives Piece2 at x 20.
// Fall lasts 0.3 s and ends at y -120, where Rest takes over and rocks by 2 units.
constexpr const char* PIECE = R"(
    <Object name="Piece{0}" position="{0}0 0 0">
      <MeltingFallingAnimation animation="." />
      <ClipPlayer>
        <Clip name="Fall" length="0.3"><Track y="0, -120" /></Clip>
        <Clip name="Rest" length="0.5" wrap="Loop"><Track y="-120, -118, -120" /></Clip>
      </ClipPlayer>
    </Object>)";

TEST_F(TappableIngredientObjectTest, MeltingPiecesFallOnePerTapAndAllGoInAtTheEnd) {
    const std::string pieces = fmt::format(PIECE, 1) + fmt::format(PIECE, 2) + fmt::format(PIECE, 3);
    // The formatted pieces go in as an argument, so their text is not read as a format again. The
    // pointer from c_str() stays good because the temporary string lives until the whole statement
    // is done.
    const Ref<MeltingIngredientObject> chocolate = Make<MeltingIngredientObject>(fmt::format(R"(
        <Object name="Chocolate">
          <MeltingIngredientObject touchableObject="Touch" numberOfTap="3" fallingAnimations="Touch/Piece1, Touch/Piece2, Touch/Piece3"
                                   fallingAnimationName="Fall" fellIdleAnimationName="Rest" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />{}</Object>
        </Object>)",
                                                                                             pieces)
                                                                                     .c_str(),
                                                                                 "Flour", 1, eIngredientUnit::CUP);
    // The second piece is the telling one: it must hold still while it is not its turn and has to
    // move on the second tap.
    const Ref<SceneObject> second = chocolate->GetObject().FindDescendant("Piece2");
    chocolate->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return chocolate->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
    // Each piece waits on its first frame until its own tap.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(second->GetLocalPosition().y, 0);
    Tap({200, 150});
    Tap({200, 150});
    // Longer than the 0.3 s fall, so the piece is already in its resting loop between -120 and
    // -118. The margin of 3 covers that rocking.
    StepSeconds(0.5f);
    EXPECT_NEAR(second->GetLocalPosition().y, -120, 3);
    // Two taps of three have been made. Unlike the butter's slices, a melting piece brings no
    // share of its own, so the bowl stays empty until the last tap.
    EXPECT_FALSE(m_Bowl->ContainsIngredient("Flour"));
    Tap({200, 150});
    // The whole cup is in right after the third tap, without waiting for the third piece to finish
    // its 0.3 s fall.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 250);
    EXPECT_FLOAT_EQ(m_Step->Added, 1);
    ASSERT_TRUE(
        StepUntil([&] { return chocolate->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 2));
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(TappableIngredientObjectTest, EachTapSetsOffABurstAndTapsDuringOneCountOnce) {
    const Ref<TappableParticleIngredientObject> salt =
        Make<TappableParticleIngredientObject>(R"(
        <Object name="Salt"><TappableParticleIngredientObject touchableObject="Touch" numberOfTap="3" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />
            <TappableIngredientParticleAnimation />
            <ClipPlayer>
              <Clip name="IngredientTool_Rotate" length="0.1"><Track rotation="0, -40" /></Clip>
              <Clip name="IngredientTool_Shake" length="0.4"><Track rotation="-40, -50, -40" /></Clip>
              <Clip name="IngredientTool_RotateBack" length="0.1"><Track rotation="-40, 0" /></Clip>
            </ClipPlayer>
          </Object>
        </Object>)",
                                               "Flour", 1, eIngredientUnit::TEASPOON);
    salt->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return salt->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
    // Leaves time for the 0.1 s tilt before the first burst is asked for.
    StepSeconds(0.3f);
    // Three taps during the first burst: the first sets it off, one more waits for its end, the last is lost.
    Tap({200, 150});
    Tap({200, 150});
    Tap({200, 150});
    EXPECT_EQ(m_Tally.Count("Tapped"), 1);
    // The shake lasts 0.4 s, so in 0.5 s the first burst ends and the waiting tap sets off the
    // second. Had the third tap been kept as well, the next wait would have brought the count to
    // 3.
    StepSeconds(0.5f);
    EXPECT_EQ(m_Tally.Count("Tapped"), 2);
    StepSeconds(0.5f);
    // The third burst that counts. With numberOfTap at 3 it is the last, and it would not be if
    // the lost tap had been counted.
    Tap({200, 150});
    EXPECT_EQ(m_Tally.Count("AllIngredientTapped"), 1);
    // Being told that all is tapped does not end the item: its last burst still has to play before
    // it may leave.
    EXPECT_NE(salt->GetCurrentState(), IngredientObject::eIngredientObjectState::NONE);
    ASSERT_TRUE(
        StepUntil([&] { return salt->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 2));
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 24.93f);
    // NONE comes before the object is put away, so a further second passes before it has to be
    // inactive.
    StepSeconds(1);
    EXPECT_FALSE(salt->IsActive());
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(TappableIngredientObjectTest, TheButterBlockShrinksByAPiecePerTapAndEachPieceBringsItsShare) {
    const Ref<DoughvaleButter> butter = Make<DoughvaleButter>(R"(
        <Object name="ButterBlock"><DoughvaleButter touchableObject="Touch" numberOfTap="4" asset="Touch/Block"
                                                    smallAssetTemplate="Touch/Piece" pulsingAnimation="Touch/Hint" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />
            <Object name="Block" scale="2 2 1" />
            <Object name="Piece" active="false" />
            <Object name="Hint" template="Prefabs/GameScene/Hints/TapHint" />
          </Object>
        </Object>)",
                                                              "Butter", 1, eIngredientUnit::CUP);
    const Ref<SceneObject> block = butter->GetObject().FindDescendant("Block");
    butter->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return butter->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
    // The block is tapped where it waits, not at the release point.
    const Vector2 at(butter->GetTouchableObject()->GetObject().GetPosition());
    // Over the bowl, the hand shows where to tap at once; a tap puts it away.
    const Ref<SceneObject> hint = butter->GetObject().FindDescendant("Hint");
    EXPECT_TRUE(hint->IsActiveInHierarchy()) << "no hand shows where to tap";
    // Each value is the part of the block left after the tap. The scale runs from the block's own
    // 2 down to 0.25: a part of 0.75 gives 0.25 + 1.75 * 0.75 = 1.5625, then come 1.125, 0.6875
    // and 0.25.
    for (const float t : {0.75f, 0.5f, 0.25f, 0.0f}) {
        Tap(at);
        StepSeconds(0.1f);
        EXPECT_NEAR(block->GetLocalScale().x, 0.25f + 1.75f * t, 0.01f) << t;
        EXPECT_FALSE(hint->IsActiveInHierarchy()) << t;
    }
    // At 0.25 the block would still be seen, so after the last tap it has to be hidden outright.
    EXPECT_FALSE(block->IsActiveSelf());
    // The last slice was cut only 0.1 s ago; the total is read once it has had time to land.
    StepSeconds(0.6f);
    // Four slices of a quarter cup, 4 * 62.5 = 250.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Butter"), 250);
    EXPECT_FLOAT_EQ(m_Step->Added, 1);
    // The test's own total and the butter's, once.
    EXPECT_FLOAT_EQ(m_Manager->GetCurrentRecipeIngredients().at("Butter").GetQuantity(), 2);
    // One entry for each slice, so the bowl holds them as four separate things and not as one
    // lump.
    EXPECT_EQ(m_Bowl->GetBowlContentController()->GetSpecialIngredients().at("Butter").size(), 4u);
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(TappableIngredientObjectTest, TheLastSliceFallsInAfterThePlateHasGoneAndTheEmptyPlateComesBackDown) {
    // Called twice, so that both halves of the test start from a fresh, full plate with two cuts
    // in it.
    const auto makeButter = [&] {
        return Make<DoughvaleButter>(R"(
        <Object name="ButterBlock"><DoughvaleButter touchableObject="Touch" numberOfTap="2" asset="Touch/Block"
                                                    smallAssetTemplate="Touch/Piece" pulsingAnimation="Touch/Hint" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />
            <Object name="Block" />
            <Object name="Piece" active="false" />
            <Object name="Hint" template="Prefabs/GameScene/Hints/TapHint" />
          </Object>
        </Object>)",
                                     "Butter", 1, eIngredientUnit::CUP);
    };
    const auto emptyOverTheBowl = [&](const Ref<DoughvaleButter>& butter) {
        butter->SetIsActive(true);
        Press({-300, 0});
        MoveTo({200, 0}, 0.3f);
        Release();
        // EXPECT is used because this lambda returns a value, and ASSERT works only where the
        // function returns void.
        EXPECT_TRUE(StepUntil(
            [&] { return butter->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
        const Vector2 at(butter->GetTouchableObject()->GetObject().GetPosition());
        Tap(at);
        StepSeconds(0.6f);
        // No time passes after this cut, so the caller takes over while the last slice is still in
        // the air.
        Tap(at);
        return at;
    };
    // Held in a std::function so that the lambda can call itself by name. It gathers the active
    // pieces at any depth, since slices may hang below other objects in the bowl.
    const std::function<void(const SceneObject&, std::vector<Ref<SceneObject>>&)> findPieces =
        [&](const SceneObject& under, std::vector<Ref<SceneObject>>& found) {
            for (const Ref<SceneObject>& child : under.GetChildren()) {
                if (child->GetName().starts_with("Piece") && child->IsActiveSelf()) found.push_back(child);
                findPieces(*child, found);
            }
        };

    // The plate is put away as soon as it is empty, while its last slice is still falling: the slice lands.
    const Ref<DoughvaleButter> hurried = makeButter();
    const Vector2 cut = emptyOverTheBowl(hurried);
    // Hiding the plate also stops what runs on objects below it. A slice still tied to the plate
    // would hang where it was, so its fall must not depend on it.
    hurried->GetObject().SetActive(false);
    StepSeconds(1);
    std::vector<Ref<SceneObject>> pieces;
    findPieces(m_Bowl->GetObject(), pieces);
    // Both slices must be under the bowl by now; with fewer, the height check below would pass
    // over the missing one.
    ASSERT_EQ(pieces.size(), 2u);
    for (const Ref<SceneObject>& piece : pieces)
        EXPECT_LT(piece->GetPosition().y, cut.y - 20) << "a slice hangs where it was cut, over the bowl";

    // Left to go, the empty plate comes back down to where it stood, under the bowl's rim.
    const Ref<DoughvaleButter> butter = makeButter();
    // Noted before the drag, as the plate's place at the start is what it must come back to.
    const Vector3 stood = butter->GetTouchableObject()->GetObject().GetLocalPosition();
    emptyOverTheBowl(butter);
    StepSeconds(2);
    // It stays a little nearer than the counter's items, so that it passes in front of them as it goes.
    EXPECT_LT(glm::distance(Vector2(butter->GetTouchableObject()->GetObject().GetLocalPosition()), Vector2(stood)), 1)
        << "the empty plate leaves at the height of the bowl";
}

TEST_F(TappableIngredientObjectTest, ButterCutIntoTheTallProcessorJarLiesUnderItsRim) {
    m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" position="200 0 0" />)")
                 ->GetComponent<Bowl>();
    // The top edge of the front wall's picture serves as the rim.
    const float rim = m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds().GetMax().y;
    std::vector<float> heights;
    // Three blocks of four slices heap twelve in one jar, so the later ones have to find room on
    // top of the earlier ones and still stay under the rim.
    for (int block = 0; block < 3; ++block) {
        const Ref<DoughvaleButter> butter = Make<DoughvaleButter>(R"(
        <Object name="ButterBlock"><DoughvaleButter touchableObject="Touch" numberOfTap="4" asset="Touch/Block"
                                                    smallAssetTemplate="Touch/Piece" pulsingAnimation="Touch/Hint" />
          <Object name="Touch" position="-300 0 0"><BoxCollider size="100 100 1" /><BakingTouchableObject />
            <Object name="Block" />
            <Object name="Piece" active="false" />
            <Object name="Hint" template="Prefabs/GameScene/Hints/TapHint" />
          </Object>
        </Object>)",
                                                                  "Butter", 1, eIngredientUnit::CUP);
        CutButterIn(butter, 2);
        // An ASSERT that fails in CutButterIn() leaves only that helper, so the test itself has to
        // stop here.
        if (HasFatalFailure()) return;
    }
    const std::function<void(const SceneObject&)> findPieces = [&](const SceneObject& under) {
        for (const Ref<SceneObject>& child : under.GetChildren()) {
            if (child->GetName().starts_with("Piece") && child->IsActiveInHierarchy())
                heights.push_back(child->GetPosition().y);
            findPieces(*child);
        }
    };
    findPieces(m_Bowl->GetObject());
    // With no pieces found the loop below would check nothing and pass, so an empty list is a
    // failure of its own.
    ASSERT_FALSE(heights.empty());
    for (const float height : heights)
        EXPECT_LT(height, rim - 20) << "a cube hangs over the jar, above its rim";
}

/// How far the processor jar's floor, inside its glass, stands above the foot of its picture.
constexpr float FLOOR_ABOVE_FOOT = 17;

/// What a carton or a sack pours into the processor's clear jar is seen running in: in front of the jar's far wall
/// and behind its front, and down to no lower than the jar's floor. The butter waiting for its taps over the jar's
/// rim is drawn whole in front of its glass.
TEST_F(TappableIngredientObjectTest, WhatIsPouredIntoTheProcessorJarRunsBetweenItsWalls) {
    m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" position="200 0 0" />)")
                 ->GetComponent<Bowl>();
    // A smaller z is nearer to the viewer, so the front wall has the smaller value and anything
    // inside the jar lies between the two.
    const float front = m_Bowl->GetObject().FindDescendant("Front")->GetPosition().z;
    const float back = m_Bowl->GetObject().FindDescendant("Back")->GetPosition().z;
    // The jar's floor, inside its glass: its picture's foot, with the glass's thickness and the margin under it.
    const float floor = m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds().GetMin().y +
                        FLOOR_ABOVE_FOOT;
    for (const char* name : {"Flour", "Sugar", "Milk"}) {
        SCOPED_TRACE(name);
        const std::string xml =
            fmt::format(R"(<Object template="Prefabs/GameScene/Ingredient/{}" position="-300 -100 0" />)", name);
        // The three items are poured one after another into the same jar, each as one cup under
        // its own key.
        const Ref<IngredientObject> item = Make<IngredientObject>(xml.c_str(), name, 1, eIngredientUnit::CUP);
        item->SetIsActive(true);
        Press(Vector2(item->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo({200, 40}, 0.3f);
        Release();
        Ref<SceneObject> stream;
        ASSERT_TRUE(StepUntil(
            [&] {
                // Looked up again on each frame, as the stream need not be there, or be active,
                // before the pour begins. The last one found is kept for the checks below.
                stream = item->GetObject().FindDescendant("Stream");
                return stream && stream->IsActiveInHierarchy();
            },
            3))
            << "no stream runs";
        EXPECT_GT(stream->GetPosition().z, front) << "the stream runs in front of the jar's glass";
        EXPECT_LT(stream->GetPosition().z, back) << "the stream runs behind the jar, out of sight";
        // Seen through the glass all the way down, it ends in the jar, above its floor, as it runs.
        float lowest = std::numeric_limits<float>::max();
        // Follows the stream for up to one second, or until it is switched off, and keeps the
        // lowest point reached in any frame. Pictures that are not drawn are left out, as their
        // bounds say nothing about what is seen.
        for (float left = 1; left > 0 && stream->IsActiveInHierarchy(); left -= Time::FRAME) {
            for (const Ref<Renderer>& picture : stream->GetComponentsInChildren<Renderer>())
                if (Testing::IsDrawn(*picture)) lowest = std::min(lowest, picture->GetBounds().GetMin().y);
            Step();
        }
        EXPECT_GT(lowest, floor) << "the stream runs down past the jar's floor, out under it";
        // Lets the item finish and go home before the next one is carried over the same jar.
        StepSeconds(4);
    }
    const Ref<DoughvaleButter> butter =
        Make<DoughvaleButter>(R"(<Object template="Prefabs/GameScene/Ingredient/Butter" position="-300 -100 0" />)",
                              "Butter", 1, eIngredientUnit::CUP);
    butter->SetIsActive(true);
    Press(Vector2(butter->GetTouchableObject()->GetObject().GetPosition()));
    MoveTo({200, 40}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return butter->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 3));
    // The depth is read while the butter waits for its first tap, the moment at which it hangs
    // over the rim.
    const float dish = butter->GetTouchableObject()->GetObject().GetPosition().z;
    EXPECT_LT(dish, front) << "the butter waits drawn behind the jar's glass, as if inside it";
}

// The slices of butter cut into the processor jar lie on its floor or on what is there, never poking out under the
// glass: a slice that landed low lay with its lower half below the jar's floor, over the machine's lid.
TEST_F(TappableIngredientObjectTest, ButterCutIntoTheProcessorJarLiesAboveItsFloor) {
    // Both are kept outside the loop: lowest gathers over all jars, and floor is the same for
    // each, as every jar is built from one template at one place.
    float lowest = std::numeric_limits<float>::max(), floor = 0;
    // Where a slice lands is drawn at random: a few jars give the low ones their chance.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        // A fixed seed for each jar makes the eight landings come out alike on every run, so a
        // failure can be repeated.
        Random::Seed(seed);
        m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/FoodProcessorBowl" position="200 0 0" />)")
                     ->GetComponent<Bowl>();
        floor = m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds().GetMin().y +
                FLOOR_ABOVE_FOOT;
        const Ref<DoughvaleButter> butter =
            Make<DoughvaleButter>(R"(<Object template="Prefabs/GameScene/Ingredient/Butter" position="-300 -100 0" />)",
                                  "Butter", 1, eIngredientUnit::CUP);
        // Allows 3 s to arrive over the bowl, where the test above allows its bare butter 2 s.
        CutButterIn(butter, 3);
        if (HasFatalFailure()) return;
        for (const Ref<SpecialIngredient>& lying :
             m_Bowl->GetBowlContentController()->GetSpecialIngredients().at("Butter"))
            for (const Ref<SceneObject>& slice : lying->GetObject().GetChildren())
                if (slice->GetName().starts_with("Slice") && slice->IsActiveInHierarchy())
                    lowest = std::min(lowest, Testing::GetDrawnBounds(*slice).GetMin().y);
        // Clears the jar away with its butter, so that the next one stands alone in the same
        // place.
        m_Bowl->GetObject().DestroyNow();
        Step();
    }
    // If no slice was found, lowest still has its starting value, which would pass the floor check
    // below.
    ASSERT_LT(lowest, std::numeric_limits<float>::max()) << "no slice of butter lies in the jar";
    // Within the glass's outline, 4 units thick, a slice's foot is seen on the floor.
    EXPECT_GE(lowest, floor - 4) << "a slice of butter pokes out under the jar's floor";
}
}

namespace Kelto::Baking::ItemsTests {

// The game's butter, left over the bowl untapped, keeps showing its tapping hand: a child who looked away a moment
// sees it again before long, and never waits long with nothing to tell it what to do.
TEST_F(TappableIngredientObjectTest, TheButterWaitingOverTheBowlShowsItsHandAgainBeforeLong) {
    const Ref<DoughvaleButter> butter =
        Make<DoughvaleButter>(R"(<Object template="Prefabs/GameScene/Ingredient/Butter" position="-300 0 0" />)",
                              "Butter", 1, eIngredientUnit::CUP);
    butter->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil(
        [&] { return butter->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 2));
    // This hand is found by its own name inside the prefab, and it has to exist before it can be
    // watched.
    const Ref<SceneObject> hand = butter->GetObject().FindDescendant("TapHint");
    ASSERT_TRUE(hand);
    // Nothing is tapped while the 12 s are stepped through. Both limits are needed: a hand that
    // flickers often could keep the gaps short and still be seen for too little time.
    const auto [longestGap, shown] = Testing::WatchHandShowing(*hand, 12, [this] { Step(); });
    EXPECT_LT(longestGap, 2.5f) << "the butter waited that long, in seconds, with no hand";
    EXPECT_GT(shown, 4) << "the hand showed only that long, in seconds, in 12";
}

// So does each colour's dropper, waiting beside the bowl for its first drop.
TEST_F(TappableIngredientObjectTest, EachDropperWaitingForItsDropShowsItsHandAgainBeforeLong) {
    for (const char* color : {"Pink", "Purple", "Blue", "Yellow", "Green"}) {
        const std::string key = std::string("FoodColoring") + color;
        // Only the prefab changes with the colour. The ingredient's key stays FoodColoringBlue for
        // all five, as the hand is what is being looked at.
        const Ref<FoodColoringIngredientObject> dropper = Make<FoodColoringIngredientObject>(
            fmt::format(R"(<Object template="Prefabs/GameScene/FoodColoringIngredientObject/{}" />)", key).c_str(),
            "FoodColoringBlue", 3, eIngredientUnit::DROP);
        dropper->TakeTapsWhileSliding();
        dropper->SetIsActive(true);
        // Starts the hand directly, in place of the course of play that would bring the dropper
        // beside the bowl.
        dropper->StartPulsing();
        const Ref<SceneObject> hand = dropper->GetObject().FindDescendant("Hint");
        ASSERT_TRUE(hand) << key;
        const auto [longestGap, shown] = Testing::WatchHandShowing(*hand, 12, [this] { Step(); });
        EXPECT_LT(longestGap, 2.5f) << key << " waited that long, in seconds, with no hand";
        EXPECT_GT(shown, 4) << key << "'s hand showed only that long, in seconds, in 12";
        // Removes the dropper before the next is built, so that only one is on the scene at a
        // time.
        dropper->GetObject().DestroyNow();
    }
}

}

namespace Kelto::Baking::ItemsTests {

/// Poured out, a carton or a sack stands up again clear of the bowl, and goes home, with its foot no lower than the
/// rim while it is over the bowl, rather than down in the bowl on what it poured.
TEST_F(TappableIngredientObjectTest, WhatHasPouredStandsUpAgainOverTheBowlsRim) {
    for (const char* container : {"MixingBowl", "FoodProcessorBowl"}) {
        m_Bowl =
            Build(
                fmt::format(R"(<Object template="Prefabs/GameScene/Bowl/{}" position="200 0 0" />)", container).c_str())
                ->GetComponent<Bowl>();
        // Back and front together give the bowl's full outline. Its left and right edges decide
        // what counts as over the bowl, and its top is the rim.
        Bounds walls = m_Bowl->GetObject().FindDescendant("Back")->GetComponent<Renderer>()->GetBounds();
        walls.Encapsulate(m_Bowl->GetObject().FindDescendant("Front")->GetComponent<Renderer>()->GetBounds());
        for (const char* name : {"Milk", "Sugar", "Flour"}) {
            SCOPED_TRACE(fmt::format("{} into {}", name, container));
            const std::string xml =
                fmt::format(R"(<Object template="Prefabs/GameScene/Ingredient/{}" position="-300 -100 0" />)", name);
            const Ref<IngredientObject> item = Make<IngredientObject>(xml.c_str(), name, 1, eIngredientUnit::CUP);
            item->SetIsActive(true);
            // A reference into the item's own object, good for as long as the item stands; it ends
            // with this turn of the loop.
            SceneObject& held = item->GetTouchableObject()->GetObject();
            Press(Vector2(held.GetPosition()));
            MoveTo({200, 40}, 0.3f);
            Release();
            // Starts the watch at the pour itself, so the item's upright pose on the way to the
            // bowl is not measured.
            ASSERT_TRUE(StepUntil(
                [&] {
                    return item->GetIngredientAnimation()->GetAddIngredientState() ==
                           IngredientAnimation::eAddIngredientState::ADDING;
                },
                3));
            // From the pour until it is home, whenever it is drawn upright with any of it over the bowl.
            std::optional<float> lowest;
            // The tilting is done by this child, so both the angle and the drawn outline are taken
            // from it and not from the object that is dragged.
            const Ref<SceneObject> tilt = held.FindChild("Tilt");
            for (float left = 5; left > 0; left -= Time::FRAME) {
                const Bounds drawn = tilt->GetComponent<Renderer>()->GetBounds();
                // Upright means within 3 degrees. The item is over the bowl if the two outlines
                // share any stretch of x, so even a corner above the edge counts, while frames
                // spent tilted or clear of the bowl are passed over.
                if (std::abs(tilt->GetEulerAngles().z) < 3 && drawn.GetMax().x > walls.GetMin().x &&
                    drawn.GetMin().x < walls.GetMax().x)
                    lowest = std::min(lowest.value_or(drawn.GetMin().y), drawn.GetMin().y);
                Step();
            }
            // The optional stays empty if no frame qualified, and that fails the test rather than
            // counting as a foot held high enough.
            ASSERT_TRUE(lowest) << "it never stood up again over the bowl";
            // The foot may dip at most 2 units below the rim at its lowest.
            EXPECT_GE(*lowest, walls.GetMax().y - 2) << "it stands down in the bowl, its foot under the rim";
        }
        // Both containers are built at the same place, so the first must be gone before the second
        // is measured.
        m_Bowl->GetObject().DestroyNow();
    }
}

}
