/*
 * Checks how a spoonful leaves the spoon, falls into the bowl and brings its quantity with it.
 * Spoon() writes the XML around the animation and ingredient under test, MakeSpoon() builds and
 * activates it, and DragIn() carries it over the bowl until the spoonful is falling. From there
 * the tests step time and compare the falling object, the count of add starts, the bowl's contents
 * and the step's record. Bowl, step and counts live in the fixture, so MakeSpoon() needs the bowl
 * that SetUp() built.
 */
#include "game/items/animations/SpoonAnimation.h"

#include "ItemsFixture.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/SpoonIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"

namespace Kelto::Baking::ItemsTests {

namespace {

/// What the spoon's animation told.
class Counts : public Tracked {
public:
    int AddStarts = 0;
    int Ended = 0;
};

// The bowl's content has no bottom of its own, so the spoonful falls to the middle of the zone: 300 below the
// spoon once it sits at the anchor.
constexpr const char* SPOON_BOWL = R"(
    <Object name="Bowl" position="200 0 0">
      <Bowl addIngredientAnchor="Anchor" draggingZone="Zone" />
      <BowlContentController bowlContents="Content" />
      <Object name="Anchor" position="0 300 0" />
      <Object name="Zone"><BoxCollider size="300 300 1" /></Object>
      <Object name="Content"><BowlContent /></Object>
    </Object>)";

// Both arguments are spliced in right after an opening angle bracket, so each is an element name
// followed by its attributes, without brackets. The clips set the timing the tests lean on: 0.1 s
// to tilt, 2 s to shake, 0.1 s to tilt back.
std::string Spoon(const std::string& animation, const std::string& object) {
    return R"(<Object name="Spoon"><)" + object + R"( touchableObject="Touch" />
      <Object name="Touch" position="-300 0 0">
        <BoxCollider size="100 100 1" /><BakingTouchableObject />
        <)" +
           animation +
           R"( />
        <ClipPlayer>
          <Clip name="IngredientTool_Rotate" length="0.1"><Track rotation="0, -40" /></Clip>
          <Clip name="IngredientTool_Shake" length="2"><Track rotation="-40, -40" /></Clip>
          <Clip name="IngredientTool_RotateBack" length="0.1"><Track rotation="-40, 0" /></Clip>
        </ClipPlayer>
        <Object name="Spoonful"><KeltoSprite /></Object>
      </Object>
    </Object>)";
}

}

class SpoonAnimationTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        CameraManager::Init();
        Step();
        m_Bowl = Build(SPOON_BOWL)->GetComponent<Bowl>();
    }

    // The ingredient joins the recipe first; then the spoon is built, told the same quantity and
    // given the bowl and the step, and a frame passes before it is made active.
    Ref<SpoonIngredientObject> MakeSpoon(const std::string& animation, const std::string& object, float cups) {
        m_Manager->AddIngredientToRecipe("Flour", cups, eIngredientUnit::CUP);
        const Ref<SpoonIngredientObject> spoon = Build(Spoon(animation, object))->GetComponent<SpoonIngredientObject>();
        spoon->InitIngredient(RecipeIngredient("Flour", cups, eIngredientUnit::CUP));
        spoon->SetIngredientParameters(m_Bowl, m_Step, false);
        Step();
        spoon->SetIsActive(true);
        // The listener is added after activation, so it counts from the drag on. The lambda keeps
        // a plain pointer to a fixture member, which outlives the test body.
        Counts* counts = &m_Counts;
        spoon->GetSpoonAnimation()->m_OnAddAnimationStarted.Add(counts, [counts] { ++counts->AddStarts; });
        return spoon;
    }

    /// Drags the spoon over the bowl and waits for the spoonful to start falling.
    void DragIn(const Ref<SpoonIngredientObject>& spoon) {
        // The press lands in the middle of Touch. The release point is the centre of the bowl's
        // zone, which is 300 wide around x 200 and so reaches from 50 to 350.
        Press({-300, 0});
        MoveTo({200, 0}, 0.3f);
        Release();
        // Returns as soon as the fall is seen, so the caller's own steps measure time from about
        // its first frame.
        ASSERT_TRUE(StepUntil([&] { return spoon->GetSpoonAnimation()->IsDropping(); }, 3));
    }

    // Searches by name below the spoon, so a test that moves the spoonful under the bowl has to
    // fetch it first.
    Ref<SceneObject> Spoonful(const Ref<SpoonIngredientObject>& spoon) const {
        return spoon->GetObject().FindDescendant("Spoonful");
    }

    Ref<Bowl> m_Bowl;
    // Keeps what was added in the recipe's unit: 1 for one cup, where the bowl counts 250.
    std::shared_ptr<RecordingStep> m_Step = std::make_shared<RecordingStep>();
    Counts m_Counts;
};

TEST_F(SpoonAnimationTest, TheSpoonfulFallsFasterAndFadesThenTheQuantityGoesIn) {
    const Ref<SpoonIngredientObject> spoon = MakeSpoon(
        R"(SpoonAnimation asset="Spoonful" dropSpeed="600" fadeDropPourcentage="0.8")", "SpoonIngredientObject", 1);
    DragIn(spoon);
    const Ref<SpoonAnimation> animation = spoon->GetSpoonAnimation();
    const Ref<SceneObject> spoonful = Spoonful(spoon);
    const float top = 300;
    // 300 units at a dropSpeed of 600 take 300 / 600 = 0.5 s.
    EXPECT_NEAR(animation->GetDropTime(), 0.5f, 1e-3f);
    // If the distance grows with the square of the time, 0.25 s out of 0.5 s gives 300 * 0.5 * 0.5
    // = 75.
    StepSeconds(0.25f);
    // A fall that speeds up: a quarter of the way after half the time (give or take the frame it began in), still
    // opaque. An even fall would be half way.
    EXPECT_NEAR(top - spoonful->GetPosition().y, 75, 12);
    const Ref<Sprites::KeltoSprite> sprite = spoonful->GetComponent<Sprites::KeltoSprite>();
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1);
    EXPECT_EQ(m_Counts.AddStarts, 0);
    // 0.25 + 0.26 = 0.51 s, just past the end of the fall, so the fade that had not begun at half
    // time must now be complete.
    StepSeconds(0.26f);
    EXPECT_NEAR(sprite->GetColor().a, 0, 1e-3f);
    // The add clip lasts longer than the fall, the add phase starts once.
    EXPECT_EQ(m_Counts.AddStarts, 1);
    // Lets the shake and the tilt back run out; the count is then read again to catch a second
    // start on the way out.
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == eIngredientObjectState::NONE; }, 5));
    EXPECT_EQ(m_Counts.AddStarts, 1);
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 250, 0.01f);
    EXPECT_NEAR(m_Step->Added.at("Flour"), 1, 1e-4f);
    EXPECT_FALSE(spoonful->IsActiveSelf());
}

TEST_F(SpoonAnimationTest, AnEarlierTargetStartsAddingMidFall) {
    const Ref<SpoonIngredientObject> spoon =
        MakeSpoon(R"(SpoonAnimation asset="Spoonful" dropSpeed="600" preStartTime="0.5")", "SpoonIngredientObject", 1);
    DragIn(spoon);
    // The fall takes 0.5 s as in the test above, which still counted no start at 0.25 s. Here
    // preStartTime has brought the start forward to before 0.26 s.
    StepSeconds(0.26f);
    EXPECT_EQ(m_Counts.AddStarts, 1);
    EXPECT_TRUE(spoon->GetSpoonAnimation()->IsDropping());
    const float fallen = Spoonful(spoon)->GetPosition().y;
    // One more frame of 0.01 s shows that the spoonful keeps falling after the add phase has
    // begun.
    Step(1, 1.0f / 100);
    EXPECT_LT(Spoonful(spoon)->GetPosition().y, fallen);
}

TEST_F(SpoonAnimationTest, ASpoonfulLeftInTheBowlStaysThereAndTheSpoonGoesHome) {
    const Ref<SpoonIngredientObject> spoon =
        MakeSpoon(R"(SpoonAnimation asset="Spoonful" dropSpeed="600" fadeDropPourcentage="0.99")",
                  R"(SpoonIngredientObject isMultiComponent="true" hideIngredientOnDrop="true")", 2);
    DragIn(spoon);
    ASSERT_TRUE(StepUntil(
        [&] {
            // Accepting NONE too keeps the wait from running out if the spoon is already past
            // EXIT.
            return spoon->GetCurrentState() == eIngredientObjectState::EXIT ||
                   spoon->GetCurrentState() == eIngredientObjectState::NONE;
        },
        4));
    EXPECT_EQ(m_Counts.AddStarts, 1);
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 500, 0.01f);
    EXPECT_NEAR(m_Step->Added.at("Flour"), 2, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == eIngredientObjectState::NONE; }, 2));
    EXPECT_EQ(Vector2(spoon->GetTouchableObject()->GetObject().GetPosition()), Vector2(-300, 0));
    // No step names a bowl here, so the spoonful has nowhere to stay and goes.
    EXPECT_FALSE(Spoonful(spoon)->IsActiveSelf());
}

TEST_F(SpoonAnimationTest, WithoutAnAssetNothingFallsAndNoAddStarts) {
    const Ref<SpoonIngredientObject> spoon = MakeSpoon("SpoonAnimation", "SpoonIngredientObject", 1);
    // DragIn() waits for a fall and would fail here, so the gesture is made by hand and 3 s pass,
    // as long as DragIn() would have waited.
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    StepSeconds(3);
    EXPECT_FALSE(spoon->GetSpoonAnimation()->IsDropping());
    EXPECT_EQ(m_Counts.AddStarts, 0);
}

TEST_F(SpoonAnimationTest, AScoopTakesASpoonfulOnlyWhenTheSpoonIsEmpty) {
    const Ref<SpoonIngredientObject> spoon =
        MakeSpoon(R"(SpoonTransferAnimation asset="Spoonful")", "SpoonIngredientObject", 1);
    const Ref<SpoonTransferAnimation> animation = spoon->GetSpoonAnimation().As<SpoonTransferAnimation>();
    Counts* counts = &m_Counts;
    animation->m_OnAnimationSequenceEnded.Add(counts, [counts] { ++counts->Ended; });
    // The spoonful is still on the spoon, so the sequence ends within the call: no frame is
    // stepped before the check.
    animation->StartScoopAnimation();
    EXPECT_EQ(m_Counts.Ended, 1);

    const Ref<SceneObject> spoonful = Spoonful(spoon);
    const Ref<Sprites::KeltoSprite> sprite = spoonful->GetComponent<Sprites::KeltoSprite>();
    // Puts the spoonful in the state of one already used: faded, hidden and held by the bowl. The
    // scoop has to undo all three and set it back at the touchable object's origin.
    sprite->SetColor(sprite->GetColor().WithAlpha(0.2f));
    spoonful->SetActive(false);
    spoonful->SetParent(&m_Bowl->GetObject());
    animation->OnScoopIngredients();
    EXPECT_TRUE(spoonful->IsActiveSelf());
    EXPECT_EQ(spoonful->GetParent(), Ref<SceneObject>(&spoon->GetTouchableObject()->GetObject()));
    EXPECT_EQ(spoonful->GetLocalPosition(), Vector3(0));
    EXPECT_FLOAT_EQ(sprite->GetColor().a, 1);
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(SpoonAnimationTest, BrownieMixPoursInAFifthOfASecondAndWaitsThatLong) {
    const Ref<SpoonIngredientObject> spoon =
        MakeSpoon(R"(SpoonAnimation asset="Spoonful" dropSpeed="600")", "BrowniesFlour", 2);
    DragIn(spoon);
    ASSERT_TRUE(StepUntil([&] { return m_Counts.AddStarts == 1; }, 2));
    // Half of the fifth of a second, so about 250 of the 500 should be in; the limits 150 and 400
    // leave room for whole frames.
    StepSeconds(0.1f);
    const float halfway = m_Bowl->GetCurrentIngredientsInBowl().at("Flour");
    EXPECT_GT(halfway, 150);
    EXPECT_LT(halfway, 400);
    EXPECT_FALSE(spoon->GetIngredientAnimation()->IsAddingCompleted());
    StepSeconds(0.12f);
    EXPECT_TRUE(spoon->GetIngredientAnimation()->IsAddingCompleted());
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 500, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == eIngredientObjectState::NONE; }, 3));
    // Read again at the end, since a second helping added on the way out would show as more than
    // 500.
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 500, 0.01f);
    EXPECT_NEAR(m_Step->Added.at("Flour"), 2, 1e-4f);
    EXPECT_EQ(m_Counts.AddStarts, 1);
}

TEST_F(SpoonAnimationTest, BrownieMixWhoseAddClipEndsFirstStillGoesInWhole) {
    // No spoonful falls, so the add phase is only the one-shot shake; it ends before the pour would have started.
    const Ref<SpoonIngredientObject> spoon = MakeSpoon("SpoonAnimation", "BrowniesFlour", 2);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return spoon->GetCurrentState() == eIngredientObjectState::NONE; }, 5));
    EXPECT_NEAR(m_Bowl->GetCurrentIngredientsInBowl().at("Flour"), 500, 0.01f);
}

}

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"

namespace Kelto::Baking::ItemsTests {

TEST_F(SpoonAnimationTest, OrderedDropSoundsPlayInTurnAndTheLastRepeats) {
    const std::vector<std::string> keys = {"Audio/SFX/Chop1", "Audio/SFX/Chop2", "Audio/SFX/Chop3",
                                           "Audio/SFX/Crunch1"};
    const Ref<SpoonIngredientObject> spoon = MakeSpoon(
        R"(SpoonAnimation asset="Spoonful" dropSpeed="3000" orderedDropSFX="Audio/SFX/Chop1, Audio/SFX/Chop2, Audio/SFX/Chop3, Audio/SFX/Crunch1")",
        "SpoonIngredientObject", 1);
    const Ref<SpoonAnimation> animation = spoon->GetSpoonAnimation();
    animation->InitAnimatedIngredient(m_Bowl);
    const Ref<AudioManager> audio = AudioManager::Instance();
    std::vector<std::shared_ptr<AudioClip>> clips;
    clips.reserve(keys.size());
    for (const std::string& key : keys)
        clips.push_back(Resources::Load<AudioClip>(key));
    std::vector<int> heard;
    for (int spoonful = 0; spoonful < 6; ++spoonful) {
        // Silences what is left of the last round, so that a clip found playing below belongs to
        // this drop.
        audio->StopSFX();
        animation->StartAnimation();
        ASSERT_TRUE(StepUntil([&] { return animation->IsDropping(); }, 1));
        for (size_t index = 0; index < clips.size(); ++index)
            if (audio->IsSFXPlaying(clips[index])) heard.push_back(static_cast<int>(index) + 1);
        ASSERT_TRUE(StepUntil(
            [&] { return animation->GetAddIngredientState() == IngredientAnimation::eAddIngredientState::IDLE; }, 4));
    }
    // Six rounds over four keys: rounds 1 to 4 take one each, rounds 5 and 6 stay on the fourth.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 4, 4}));
}

}
