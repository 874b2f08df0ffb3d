/*
 * Plays the mixing bowl and a glass with simulated fingers and tilts, then judges the result by
 * the bowl's state and by pixels of screenshots. The fixture builds one bowl; ingredients are
 * registered with the recipe, stood in the scene and dragged over it, and the tests step frames
 * until a ratio or a state is reached before they take a picture. Pictures are compared with
 * earlier ones, over a rectangle or at a point, so the order in which they are taken is part of
 * each check. Where the gesture does not matter, tests add to the bowl and stir it by direct calls
 * instead.
 */
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/IngredientEgg.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::MixingBowlShotsTests {

// Compares red, green and blue and leaves alpha out. White against the yolk colour (1, 0.7, 0.1)
// gives sqrt(0.09 + 0.81), about 0.95, far beyond the 0.35 that the tests take as a match.
float ColorDistance(Color a, Color b) { return glm::distance(Vector3(a.ToVector()), Vector3(b.ToVector())); }

// Gives ingredients a step to report to, but keeps nothing: it knows no added amount and drops
// what it is told. The tests therefore read quantities from the bowl itself.
class CountingStep : public IAddIngredientsStep {
public:
    std::optional<float> GetAddedIngredientForInstructions(const std::string&) const override { return std::nullopt; }
    void AddIngredientsForStep(const std::string&, float, eIngredientUnit) override {}
};

/// The real kitchen: the mixing bowl and the ingredients' own templates and drawings.
class MixingBowlShotsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        // The backdrop stands at z 20, behind the bowl at z 0, because a smaller z is drawn nearer
        // the viewer.
        Build(
            R"(<Object position="0 0 20"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
        m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/MixingBowl" position="120 -140 0" />)")
                     ->GetComponent<Bowl>();
        Step();
    }

    // Stands an ingredient ready to be dragged. The template is named after the key unless
    // templateName is given, which lets one ingredient wear another's template, as the jug of milk
    // does. The recipe learns of the ingredient before its object is built, and a frame runs
    // before it is initialised.
    Ref<IngredientObject> Place(const std::string& key, float quantity, eIngredientUnit unit, Vector2 at,
                                std::string templateName = {}) {
        RecipeManager::Instance()->AddIngredientToRecipe(key, quantity, unit);
        const Ref<IngredientObject> item = Build(fmt::format(R"(<Object template="Prefabs/GameScene/Ingredient/{}" />)",
                                                             templateName.empty() ? key : templateName))
                                               ->GetComponent<IngredientObject>();
        Step();
        // It is the touchable part that moves, not the root, so a later Press has to land on this
        // same point. At z -10 it stands in front of the bowl.
        item->GetTouchableObject()->GetObject().SetPosition({at, -10});
        item->InitIngredient(RecipeIngredient(key, quantity, unit));
        item->SetIngredientParameters(m_Bowl, m_Step, false);
        item->SetIsActive(true);
        return item;
    }

    // Expects the point that was given to Place. The drag ends straight above the bowl, whose x is
    // 120, and the pour itself happens in the frames stepped afterwards, so callers must wait for
    // it.
    void DragIntoBowl(Vector2 from) {
        Press(from);
        MoveTo({120, -30}, 0.4f);
        Release();
    }

    Ref<Bowl> m_Bowl;
    // One step is shared by the ingredients a test places, and the fixture holds it until the test
    // ends.
    std::shared_ptr<CountingStep> m_Step = std::make_shared<CountingStep>();
};

TEST_F(MixingBowlShotsTest, APourAndAStirLookRight) {
    // The colouring is entered in the recipe here, well before it is dropped into the bowl by a
    // direct call further down.
    RecipeManager::Instance()->AddIngredientToRecipe("FoodColoringPink", 2, eIngredientUnit::DROP);
    const Ref<IngredientObject> milk = Place("Milk", 1, eIngredientUnit::CUP, {-400, -130});
    const Ref<IngredientObject> flour = Place("Flour", 1, eIngredientUnit::CUP, {-220, -140});
    const Ref<ScalableMixture> mixture = m_Bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
    ASSERT_TRUE(mixture);
    const Testing::ScreenPicture empty = Testing::Screenshot("items-1-empty");

    DragIntoBowl({-400, -130});
    StepSeconds(0.7f);
    Testing::Screenshot("items-2-milk-tilts");
    // Waiting for a ratio instead of a fixed time catches the stream in mid-pour, whatever the
    // length of the tilt before it.
    ASSERT_TRUE(StepUntil([&] { return m_Bowl->GetRatio(eIngredientCategory::LIQUID) > 0.4f; }, 3));
    Testing::Screenshot("items-3-milk-pours");
    // The state NONE marks the ingredient as finished, so the picture and the exact ratio below
    // are taken after the last of the milk.
    ASSERT_TRUE(
        StepUntil([&] { return milk->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 4));
    const Testing::ScreenPicture milky = Testing::Screenshot("items-4-milk-in");
    // A cup counts as 250 in the bowl, as the quantities at the end of this test show. 250 / 252
    // is about 0.99206, so the liquid stops just short of 1.
    EXPECT_NEAR(mixture->GetLiquidVolume()->GetRatio(), 250.0f / 252, 1e-5f);
    // The step slides a finished ingredient away.
    milk->GetObject().Destroy();
    // The rectangle spans x 0 to 240, centred on the bowl, and y -260 to -140, so the change is
    // measured in the bowl and not where the carton stood.
    EXPECT_GT(milky.GetChangeFrom(empty, {0, -260, 240, 120}), 0.05f);

    DragIntoBowl({-220, -140});
    ASSERT_TRUE(StepUntil([&] { return m_Bowl->GetRatio(eIngredientCategory::POWDER) > 0.5f; }, 4));
    Testing::Screenshot("items-5-flour-pours");
    ASSERT_TRUE(
        StepUntil([&] { return flour->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 4));
    flour->GetObject().Destroy();
    // Taken before the colouring goes in, so the later comparison with the stirred bowl covers
    // both the pink and the stirring.
    const Testing::ScreenPicture heaped = Testing::Screenshot("items-6-flour-in");
    m_Bowl->AddFoodColoring("FoodColoringPink", 2);
    Testing::Screenshot("items-7-two-pink-drops");

    // Stirs without a finger: the mixture and its controller are given the same progress in each
    // frame. It runs from 0 to 89 / 90, about 0.989, and so ends just below a full stir.
    for (int frame = 0; frame < 90; ++frame) {
        const float progress = frame / 90.0f;
        mixture->Mix(300, 5, progress);
        m_Bowl->GetBowlContentController()->OnMixingAction(progress);
        Step();
        if (frame == 30) Testing::Screenshot("items-8-stirring");
    }
    const Testing::ScreenPicture stirred = Testing::Screenshot("items-9-stirred");
    EXPECT_GT(stirred.GetChangeFrom(heaped, {0, -260, 240, 200}), 0.02f);
    // Stirring and colouring change the look but not the amounts: both cups still count 250.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Milk"), 250);
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 250);
}

TEST_F(MixingBowlShotsTest, TheBrownieSpoonAndTheJuiceJugLookRight) {
    using enum IngredientObject::eIngredientObjectState;
    const Ref<IngredientObject> spoon = Place("BrowniesFlour", 2, eIngredientUnit::UNIT, {-400, -130});
    // The jug holds milk here: no recipe of the kitchen has a juice yet.
    const Ref<IngredientObject> jug = Place("Milk", 1, eIngredientUnit::CUP, {-220, -130}, "Juice");
    DragIntoBowl({-400, -130});
    // The falling powder is pictured 0.4 seconds after this state begins, so the time spent
    // tipping the spoon does not shift the shot.
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == ADD_INGREDIENTS; }, 3));
    StepSeconds(0.4f);
    Testing::Screenshot("items-brownie-1-falling");
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == NONE; }, 4));
    // Two units weigh in as 100, so one unit of this ingredient counts 50.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("BrowniesFlour"), 100);
    spoon->GetObject().Destroy();
    Testing::Screenshot("items-brownie-2-in");

    DragIntoBowl({-220, -130});
    // The jug is tilted after it has been let go over the bowl and held so until its state is
    // NONE. The tilt is then taken back.
    SetTilted(true);
    ASSERT_TRUE(StepUntil([&] { return m_Bowl->GetRatio(eIngredientCategory::LIQUID) > 0.3f; }, 3));
    Testing::Screenshot("items-juice-1-pours");
    ASSERT_TRUE(StepUntil([&] { return jug->GetCurrentState() == NONE; }, 4));
    SetTilted(false);
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Milk"), 250, 0.01f);
    jug->GetObject().Destroy();
    Testing::Screenshot("items-juice-2-in");
}

// Checks by colour that a heap stays visible in a liquid added after it, and that stirring is what
// removes it. Both ingredients go straight into the bowl, without objects to drag.
TEST_F(MixingBowlShotsTest, FlourStandsInThePoolOfPureeInItsOwnColourUntilStirred) {
    const Ref<ScalableMixture> mixture = m_Bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>();
    RecipeManager::Instance()->AddIngredientToRecipe("Flour", 1, eIngredientUnit::CUP);
    RecipeManager::Instance()->AddIngredientToRecipe("StrawberryPuree", 1, eIngredientUnit::CUP);
    const Testing::ScreenPicture empty = Testing::Screenshot("items-heap-1-empty");
    // The top of a full heap, inside the bowl below the far side of its rim; and the heap's flank on the liquid.
    const Rect peak{95, -125, 50, 16};
    const Vector2 flank{120, -112};

    m_Bowl->AddIngredient("Flour", 1, false);
    // Poured, not dropped in at once: a liquid fades in over the first of it.
    for (int part = 0; part < 4; ++part) {
        // Four parts of 0.25 make the one cup entered in the recipe, with a frame after each.
        m_Bowl->AddIngredient("StrawberryPuree", 0.25f, false);
        Step();
    }
    const Testing::ScreenPicture poured = Testing::Screenshot("items-heap-2-in-puree");
    EXPECT_GT(poured.GetChangeFrom(empty, peak), 0.6f) << "the heap sank out of sight";
    const Color heap = poured.At(flank);
    // Green tells the two apart: pale flour is high in it and pink purée is lower. The point must
    // be above 0.8 before the stir and below 0.7 after it.
    EXPECT_GT(heap.g, 0.8f) << "the flour took the purée's pink: " << testing::PrintToString(heap);

    for (int frame = 0; frame < 90; ++frame) {
        // Adding one to the frame makes the progress run from 1 / 90 to exactly 1, a full stir.
        const float progress = (frame + 1) / 90.0f;
        mixture->Mix(300, 5, progress);
        m_Bowl->GetBowlContentController()->OnMixingAction(progress);
        Step();
    }
    const Testing::ScreenPicture stirred = Testing::Screenshot("items-heap-3-stirred");
    EXPECT_GT(stirred.GetChangeFrom(poured, peak), 0.6f) << "the heap outlived the stirring";
    EXPECT_LT(stirred.At(flank).g, 0.7f) << "the stirred bowl is all purée-coloured";
}

// Runs the two orders in turn, and in the first also drops a second egg on the flour. One point,
// where the yolk came to rest, is compared with the yolk's colour to tell which of the two lies in
// front.
TEST_F(MixingBowlShotsTest, WhatGoesInLastLiesOnTopTheEggAndTheFlourHeap) {
    using enum IngredientObject::eIngredientObjectState;
    RecipeManager::Instance()->AddIngredientToRecipe("Flour", 1.5f, eIngredientUnit::CUP);
    // Six parts of 0.25 make the 1.5 cups of the recipe. The half second afterwards lets the heap
    // settle before a picture.
    const auto pourFlour = [&] {
        for (int part = 0; part < 6; ++part) {
            m_Bowl->AddIngredient("Flour", 0.25f, false);
            Step();
        }
        StepSeconds(0.5f);
    };
    // The yolk where it came to rest; none when the egg never lay down in the bowl.
    const auto crackEgg = [&]() -> Ref<SceneObject> {
        const Ref<IngredientObject> egg = Place("EGG", 1, eIngredientUnit::UNIT, {-300, -170}, "EGG");
        Press({-300, -170});
        MoveTo({60, -40}, 0.4f);
        MoveTo({120, -50}, 0.2f);
        Release();
        // An ASSERT cannot be used in a lambda that returns a value, so each wait that runs out
        // returns null and the caller's ASSERT_TRUE reports it.
        if (!StepUntil([&] { return egg.As<IngredientEgg>()->IsTapEnabled(); }, 3)) return nullptr;
        Tap(Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
        // Asks the bowl afresh on each call for the egg added last, so after a second egg it finds
        // the new yolk and not the first one.
        const auto lying = [&] {
            const Ref<SpecialIngredient> piece =
                m_Bowl->GetBowlContentController()->GetLastAddedSpecialIngredient("EGG");
            return piece ? piece->GetObject().FindDescendant("Yolk") : nullptr;
        };
        // Both are needed: the piece must be in the bowl and the egg must have finished its own
        // motion.
        if (!StepUntil([&] { return lying() && egg->GetCurrentState() == NONE; }, 4)) return nullptr;
        StepSeconds(1.5f);
        return lying();
    };
    const Color yolk(1, 0.7f, 0.1f);
    const auto mixture = [&] { return m_Bowl->GetBowlContentController()->CurrentBowlContent().As<ScalableMixture>(); };
    for (const bool eggFirst : {true, false}) {
        SCOPED_TRACE(eggFirst ? "the egg, then the flour" : "the flour, then the egg");
        // The second round needs a bowl without the first round's eggs and flour, so the old one
        // is destroyed at once and m_Bowl is pointed at a new one.
        if (!eggFirst) {
            m_Bowl->GetObject().DestroyNow();
            m_Bowl = Build(R"(<Object template="Prefabs/GameScene/Bowl/MixingBowl" position="120 -140 0" />)")
                         ->GetComponent<Bowl>();
            Step();
            pourFlour();
        }
        const Ref<SceneObject> lying = crackEgg();
        ASSERT_TRUE(lying) << "the egg never lay in the bowl";
        // Fixed before any flour is poured over the egg, so the pictures with and without the
        // flour are sampled at the same spot.
        const Vector2 middle(lying->GetPosition());
        if (eggFirst) {
            const Testing::ScreenPicture alone = Testing::Screenshot("items-egg-flour-1-egg");
            // Proves that the point shows yolk to begin with. Without this, the later check that
            // the flour hides it could pass on a wrong point.
            EXPECT_LT(ColorDistance(alone.At(middle), yolk), 0.35f) << "no yolk to cover";
            pourFlour();
        }
        const Testing::ScreenPicture both =
            Testing::Screenshot(eggFirst ? "items-egg-flour-2-flour-over" : "items-egg-flour-3-egg-over");
        const float fromYolk = ColorDistance(both.At(middle), yolk);
        if (!eggFirst) {
            EXPECT_LT(fromYolk, 0.35f) << "the flour heap covers the egg dropped on it: "
                                       << testing::PrintToString(both.At(middle));
            continue;
        }
        EXPECT_GT(fromYolk, 0.35f) << "the yolk shows through the flour poured over it: "
                                   << testing::PrintToString(both.At(middle));
        // A second egg lies on the heap that covers the first.
        const Ref<SceneObject> second = crackEgg();
        ASSERT_TRUE(second) << "the second egg never lay in the bowl";
        const Testing::ScreenPicture onTop = Testing::Screenshot("items-egg-flour-4-second-egg");
        EXPECT_LT(ColorDistance(onTop.At(Vector2(second->GetPosition())), yolk), 0.35f)
            << "the heap covers the egg dropped on it after it covered the first";
        // Its white too, which is as pale as the flour: all of it is drawn in front of the heap.
        const float heap = mixture()->GetPowderVolume()->GetPicture()->GetPosition().z;
        // Starting from the yolk's parent takes in the white and the other drawn parts of the egg.
        // Each must have a smaller z than the heap's picture.
        for (const Ref<Renderer>& part : second->GetParent()->GetComponentsInChildren<Renderer>())
            EXPECT_LT(part->GetObject().GetPosition().z, heap) << part->GetObject().GetName() << " lies under the heap";
    }
}

TEST_F(MixingBowlShotsTest, AFingerOnTheBowlSquashesItWithAClinkUnlessAnIngredientTakesIt) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto clink = AudioManager::LoadSFXClip("PlaceBowl", false);
    const Ref<SceneObject> front = m_Bowl->GetObject().FindChild("Front");
    // Read before the first touch, as the measure for both the widening and the return.
    const Vector3 rest = front->GetLocalScale();

    Press({120, -200});
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(clink)) << "the empty bowl is silent";
    float widest = 0;
    // The squash swings over several frames, so the widest of six is kept. One frame alone could
    // fall on a moment when the scale is near its rest.
    for (int frame = 0; frame < 6; ++frame) {
        widest = std::max(widest, front->GetLocalScale().x);
        Step();
    }
    EXPECT_GT(widest, rest.x * 1.02f) << "the bowl stays still";
    Release();
    StepSeconds(0.6f);
    // Compared exactly: the animation has to end on the resting scale itself, since a small
    // remainder would add up over touches.
    EXPECT_EQ(front->GetLocalScale(), rest) << "the bowl keeps its squash";

    // A carton standing in front of the bowl takes the finger for itself.
    audio->StopSFX();
    Place("Milk", 1, eIngredientUnit::CUP, {120, -200});
    Press({120, -200});
    Step();
    EXPECT_TRUE(audio->IsSFXPlaying(AudioManager::LoadSFXClip("PickUp", false)));
    EXPECT_FALSE(audio->IsSFXPlaying(clink)) << "the bowl answers a touch that the carton took";
}

TEST_F(MixingBowlShotsTest, AFingerOnAnEmptyGlassSquashesItWithAClink) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    const auto clink = AudioManager::LoadSFXClip("PlaceGlass", false);
    const Ref<SceneObject> glass =
        Build(R"(<Object template="Prefabs/GameScene/Bowl/Glass_1" position="-300 -100 0" />)");
    Step();
    const Ref<SceneObject> front = glass->FindChild("Front");
    const Vector3 rest = front->GetLocalScale();
    // Low on the glass, by its foot, and high, under its rim.
    for (const Vector2& at : {Vector2(-300, -220), Vector2(-300, 20)}) {
        // Clears the clink of the round before, which could otherwise satisfy the check at the
        // second point.
        audio->StopSFX();
        Press(at);
        Step();
        EXPECT_TRUE(audio->IsSFXPlaying(clink)) << "the glass is silent at " << at.y;
        float widest = 0;
        for (int frame = 0; frame < 6; ++frame) {
            widest = std::max(widest, front->GetLocalScale().x);
            Step();
        }
        EXPECT_GT(widest, rest.x * 1.02f) << "the glass stays still at " << at.y;
        Release();
        StepSeconds(0.6f);
        EXPECT_EQ(front->GetLocalScale(), rest) << "the glass keeps its squash";
    }
}

}
