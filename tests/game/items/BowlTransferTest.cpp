/*
 * Drives a pour from one bowl into another with simulated drags, taps and tilts, and checks the
 * ingredients, the states, the sounds and where things end up. The base fixture writes a one-step
 * recipe and a tilt hint prefab, boots the flow to that step, then builds a source bowl, a
 * destination bowl and the anchor the source returns to. The source's controller must be
 * initialised and enabled before a drag can lead to a pour. From there a test drags the source
 * over the destination, tilts, and waits for events gathered in m_Heard. Derived fixtures change
 * the source's XML alone and reuse the rest of the set-up.
 */
#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IBowlTransferStep.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/TiltButton.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStepBuilder.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Heard.h"
#include "support/HeardClips.h"
#include "support/Pictures.h"

namespace Kelto::Baking {

/// A step that keeps the three tables of a pour.
class TestTransferRecipeStep : public RecipeStep, public IBowlTransferStep {
public:
    // Running totals by table and then by ingredient. Amounts keep their sign: a whole pour of 250
    // leaves about 250 under ADDED_TO_BOWL and about -250 under REMOVED_FROM_BOWL.
    std::map<eTable, IngredientQuantities> Tables;

    void AddIngredient(eTable table, const std::string& ingredientType, float quantity) override {
        // A missing table or ingredient is created on first use, and += sums what follows, so the
        // totals come out the same however many portions a pour is split into.
        Tables[table][ingredientType] += quantity;
    }
};
// SetUp reaches this class through the TestTransfer element of its recipe and then casts the
// current step to it, so the class name, that element and the flow's action key have to be changed
// together.
REGISTER_STEP(TestTransferRecipeStep);

namespace BowlTransferTests {

using Event = BowlTransferController::eBowlObjectEvent;
using State = BowlTransferController::eBowlTransferState;

/// A small grey pan of milk that tilts over its left lip.
constexpr const char* PAN = R"(
    <Object name="Pan" position="-320 -200 0">
      <Bowl />
      <BowlContentController bowlContents="Body/Content" />
      <BowlTransferController touchableObject="Body" anchorRotation="0 0 70" />
      <Object name="Body">
        <BoxCollider size="240 160 1" />
        <BakingTouchableObject />
        <Object name="Content">
          <DynamicSolidMixture pouringAnimation="." pouringInAnimation="In" pouringOutAnimation="Out" refPath="Left"
                               facingPath="Right" pouringTilt="." ratioMultiplier="0.8" />
          <DoughvalePouringTilt tiltHintTemplate="@Prefabs/Test/TiltHint" />
          <ClipPlayer>
            <Clip name="In" length="0.4"><Track of="Lip" rotation="0, 20" /></Clip>
            <Clip name="Out" length="0.4"><Track of="Lip" rotation="20, 0" /></Clip>
          </ClipPlayer>
          <Object name="Lip" />
          <Object name="Left"><EdgeCollider2D points="-110 60, -100 -60" /></Object>
          <Object name="Right"><EdgeCollider2D points="110 60, 100 -60" /></Object>
        </Object>
      </Object>
    </Object>)";

class BowlTransferTest : public Testing::FlowTest {
protected:
    // The hook for derived fixtures. SetUp calls it after construction, so the override is the one
    // that runs. The XML must carry a Bowl with its transfer controller on the root, and a child
    // named Body resting at (-320, -200), because the drag presses there and the final check looks
    // Body up by name.
    virtual std::string GetSourceXml() const { return PAN; }

    // The order matters: the recipe, prefab and view scene are written before Boot, the recipe is
    // loaded before its quantities are added, and the bowls are filled before the controller is
    // told about the pour.
    void SetUp() override {
        WriteContent("resources/XML/Recipes/PourTest.xml",
                     R"(<recipe><steps><TestTransfer stepNickName="Pour" /></steps></recipe>)");
        WriteContent("resources/Prefabs/Test/TiltHint.xml", R"(
            <Object name="TiltHint"><TiltHint tiltObject="Phone" />
              <Object name="Phone" />
              <Object name="Button" position="380 -280 -60"><BoxCollider size="140 140 1" /><TiltButton /></Object>
            </Object>)");
        WriteViewScene("TestStep");
        Boot(R"(<flow><view key="STEP" name="TestStep" trackTelemetry="false" />
                  <action key="GO_TO_TEST_TRANSFER_RECIPE_STEP" view="STEP" /></flow>)");
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        ASSERT_TRUE(manager->LoadRecipe("PourTest"));
        WaitForFlow();
        // These count as 250 of milk and 2 of colouring, so the recipe's liquids total 252. The
        // reset test divides by that sum when it works out the expected fill.
        manager->AddIngredientToRecipe("Milk", 1, eIngredientUnit::CUP);
        manager->AddIngredientToRecipe("FoodColoringPink", 2, eIngredientUnit::DROP);
        // The cast gives null when the flow has not arrived at the test's step, and the assertion
        // below then ends the set-up before the bowls are built.
        m_Step = std::dynamic_pointer_cast<TestTransferRecipeStep>(manager->GetCurrentRecipeStep());
        ASSERT_TRUE(m_Step);

        m_Source = Build(GetSourceXml())->GetComponent<Bowl>();
        m_Destination = Build(R"(<Object template="Prefabs/GameScene/Bowl/MixingBowl" position="150 -150 0" />)")
                            ->GetComponent<Bowl>();
        // Stands at the same point as the source bowl, so a bowl that has gone back to its anchor
        // is also back where the next drag presses.
        m_Anchor = Build(R"(<Object name="PanAnchor" position="-320 -200 0" />)");
        Step();
        m_Source->AddIngredient("Milk", 250, true);
        m_Source->AddFoodColoring("FoodColoringPink", 2);
        m_Controller = m_Source->GetBowlTransferController();
        // Registered ahead of InitBowlTransfer, so events sent from the initialisation onwards are
        // recorded too.
        m_Controller->RegisterObserver(&m_Heard);
        // A share of 1 moves the whole 250. It is set before InitBowlTransfer, and the cereal test
        // keeps that order when it lowers the share to 0.7.
        m_Controller->SetTransferPercentage(1);
        m_Controller->InitBowlTransfer(m_Anchor, m_Destination);
        m_Controller->EnableBowlTransfer(true);
        Step();
    }

    // Reads the milk alone. A bowl without milk has no entry in its table, and at() would throw
    // there, so absence counts as 0.
    float Held(const Ref<Bowl>& bowl) const {
        const auto& table = bowl->GetCurrentIngredientsInBowl();
        return table.contains("Milk") ? table.at("Milk") : 0;
    }

    // Lets go 100 above the destination's own position of (150, -150) and returns once the source
    // is ready to pour. A failed assertion leaves this helper but not the test that called it.
    void DragOntoDestination() {
        Press({-320, -200});
        MoveTo({150, -50}, 0.4f);
        Release();
        // Has also finds events from earlier on, so a test that pours twice must clear the
        // recorder before its second drag, or this wait would end at once.
        ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::READY_TO_POUR); }, 2));
    }

    // Waits for the pour to finish and the bowl to return, then compares both bowls, the step's
    // tables and the resting place. The step's totals run from the start of the test, so the
    // figures fit a single pour, with or without pauses.
    void ExpectWholePourMoved() {
        ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::BACK_TO_IDLE); }, 6));
        EXPECT_NEAR(Held(m_Destination), 250, 0.01f);
        // What one bowl loses the other gains, to the last digits of a float.
        EXPECT_NEAR(Held(m_Source) + Held(m_Destination), 250, 1e-3f);
        // Colouring is held in a table of its own, so it is checked apart from the milk; both
        // drops must have gone across.
        EXPECT_FLOAT_EQ(m_Destination->GetFoodColoringIngredients().at("FoodColoringPink"), 2);
        using eTable = IBowlTransferStep::eTable;
        EXPECT_NEAR(m_Step->Tables[eTable::ADDED_TO_BOWL].at("Milk"), 250, 0.01f);
        EXPECT_NEAR(m_Step->Tables[eTable::REMOVED_FROM_BOWL].at("Milk"), -250, 0.01f);
        EXPECT_EQ(m_Controller->GetBowlTransferState(), State::IDLE);
        // The controller moves Body, its touchable object, so Body is what has to be home again.
        // Going through Vector2 leaves depth out of the comparison.
        EXPECT_EQ(Vector2(m_Source->GetObject().FindChild("Body")->GetPosition()), Vector2(-320, -200));
    }

    std::shared_ptr<TestTransferRecipeStep> m_Step;
    Ref<Bowl> m_Source;
    Ref<Bowl> m_Destination;
    Ref<SceneObject> m_Anchor;
    Ref<BowlTransferController> m_Controller;
    // Keeps events for the whole test, the ones raised during SetUp included, until a test clears
    // them.
    Testing::Heard<Event> m_Heard;
};

TEST_F(BowlTransferTest, TheTiltKeyPoursItAllAcrossAndPausesWhenLevel) {
    DragOntoDestination();
    // A second of hovering without a tilt must move nothing, which shows that being ready does not
    // start the pour by itself.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Held(m_Source), 250);

    SetTilted(true);
    // Waiting for 60 of the 250 makes sure the pour is under way with plenty left, so levelling
    // the bowl interrupts it and does not coincide with its end.
    ASSERT_TRUE(StepUntil([&] { return Held(m_Destination) > 60; }, 2));
    Testing::Screenshot("items-transfer-pouring");
    SetTilted(false);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::POURING_STOPPED); }, 1));
    // The pan's Out clip lasts 0.4 s, so after 0.6 s the stream has had time to end and the amount
    // read next can serve as the baseline for the pause.
    StepSeconds(0.6f);
    const float paused = Held(m_Destination);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Held(m_Destination), paused);
    EXPECT_NEAR(Held(m_Source) + Held(m_Destination), 250, 1e-3f);

    // Tilting again must carry on from the paused amount: the totals checked next are still 250,
    // not 250 on top of what had already gone across.
    SetTilted(true);
    ExpectWholePourMoved();
    SetTilted(false);
    Testing::Screenshot("items-transfer-done");
}

TEST_F(BowlTransferTest, TheTiltButtonPoursItAllAcross) {
    DragOntoDestination();
    // Gives the hint two frames to come up before its button is looked for.
    Step(2);
    const Ref<TiltButton> button = m_Controller->GetMixtureController()->GetPouringTilt()->GetTiltButton();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->GetObject().IsActiveInHierarchy());
    // The point is the Button's position in the TiltHint prefab written by SetUp, so the two have
    // to move together. This one tap must carry the entire pour, as no tilt is held afterwards.
    Tap({380, -280});
    EXPECT_TRUE(button->GetButtonFired());
    ExpectWholePourMoved();
}

TEST_F(BowlTransferTest, AResetTakesBackWhatThePourMoved) {
    DragOntoDestination();
    SetTilted(true);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::BACK_TO_IDLE); }, 6));
    SetTilted(false);
    using eTable = IBowlTransferStep::eTable;
    // The table holds the milk as about -250, the amount this pour took out, and the reset uses it
    // to bring the source back from empty to 250.
    m_Controller->ResetBowl(m_Anchor, &m_Step->Tables[eTable::REMOVED_FROM_BOWL], nullptr);
    EXPECT_NEAR(Held(m_Source), 250, 0.01f);
    // Back to where the pour began: the milk's share of the recipe's liquids, at the pan's fill.
    EXPECT_FLOAT_EQ(m_Controller->GetMixtureController()->GetCurrentMixtureRatio(), 250.0f / 252 * 0.8f);

    // A second pour from the same bowl moves the same again, and nothing twice.
    m_Destination->CopyContentFrom(*Build("<Object><Bowl /><BowlContentController /></Object>")->GetComponent<Bowl>());
    // Without this the READY_TO_POUR and BACK_TO_IDLE events of the first pour would satisfy the
    // waits below before the second had begun.
    m_Heard.Events.clear();
    m_Controller->InitBowlTransfer(m_Anchor, m_Destination);
    m_Controller->EnableBowlTransfer(true);
    Step();
    DragOntoDestination();
    SetTilted(true);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::BACK_TO_IDLE); }, 6));
    // Amounts left over from the first pour would show here as more than 250, and as more than 2
    // drops below.
    EXPECT_NEAR(Held(m_Destination), 250, 0.01f);
    EXPECT_FLOAT_EQ(m_Destination->GetFoodColoringIngredients().at("FoodColoringPink"), 2);
}

TEST_F(BowlTransferTest, TheFirstTiltHintEverAlsoSaysHowToTilt) {
    std::vector<std::string> said;
    // Records the path of each voice-over as it starts, so the test can count how often one line
    // was spoken.
    BakingVOController::Instance()->OnStartPlayVO.Add(Unowned([&](const std::string& path) { said.push_back(path); }));
    DragOntoDestination();
    StepSeconds(0.5f);
    EXPECT_EQ(std::ranges::count(said, "DVQS_FTUX_TiltPour"), 1);
    // Shown again, on this pour or another, it keeps quiet.
    m_Controller->GetMixtureController()->GetPouringTilt()->ActivateHint();
    StepSeconds(0.5f);
    // The list is never cleared, so a count that is still 1 means the second hint added nothing.
    EXPECT_EQ(std::ranges::count(said, "DVQS_FTUX_TiltPour"), 1);
}

/// The kitchen's own pouring bowl and mixing bowl, as the game shows them.
TEST_F(BowlTransferTest, ASaucepanStaysPutUntilAPourSetsItUp) {
    // A child drags across the cereal pan in a step before its pour: it does not come away.
    const Ref<Bowl> pan = Build(R"(<Object template="Prefabs/GameScene/Bowl/CerealSaucepan" position="300 150 0" />)")
                              ->GetComponent<Bowl>();
    Step();
    // The drag would move Body and not the root, so Body's position is the one to compare.
    const Ref<SceneObject> body = pan->GetObject().FindChild("Body");
    const Vector2 rest(body->GetPosition());
    Press(rest + Vector2(0, -40));
    // Drags 300 to the left and 150 up, far enough that a pan which followed the finger could not
    // be mistaken for one at rest.
    MoveTo(rest + Vector2(-300, 150), 0.3f);
    Release();
    Step();
    EXPECT_EQ(Vector2(body->GetPosition()), rest);
    // Initialising is enough to make the controller active; EnableBowlTransfer is not called on
    // this pan.
    pan->GetBowlTransferController()->InitBowlTransfer(m_Anchor, m_Destination);
    EXPECT_TRUE(pan->GetBowlTransferController()->IsActive()) << "its pour takes it up";
}

class KitchenBowlTransferTest : public BowlTransferTest {
protected:
    std::string GetSourceXml() const override {
        return R"(<Object template="Prefabs/GameScene/Bowl/PourableBowl" position="-320 -200 0" />)";
    }
};

TEST_F(KitchenBowlTransferTest, TheRoseBowlPoursIntoTheMixingBowlByItsButton) {
    // Scenery for the screenshots; none of the checks depends on it.
    Build(
        R"(<Object position="0 0 20"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
    Testing::Screenshot("items-transfer-1-ready");
    DragOntoDestination();
    StepSeconds(1.5f);
    Testing::Screenshot("items-transfer-2-button");
    // This bowl's hint comes from its own prefab, so the button is tapped at another point than
    // the (380, -280) of the test's hint.
    Tap({440, -290});
    ASSERT_TRUE(StepUntil([&] { return Held(m_Destination) > 100; }, 3));
    Testing::Screenshot("items-transfer-3-pouring");
    ExpectWholePourMoved();
    Testing::Screenshot("items-transfer-4-done");
}

/// The crispy squares' small saucepan of cereal, as the game has it.
class CerealPanTransferTest : public BowlTransferTest {
protected:
    std::string GetSourceXml() const override {
        return R"(<Object template="Prefabs/GameScene/Bowl/CerealSaucepan" position="-320 -200 0" />)";
    }
};

/// Poured and set back down, the pan turns upright with its cereal's top level inside it: laid level while the pan
/// still leaned, the pink top turned with the pan as it stood up and showed as a sliver under its bottom.
TEST_F(CerealPanTransferTest, ThePanSetDownAfterItsPourKeepsTheTopOfItsCerealLevelInsideIt) {
    RecipeManager::Instance()->AddIngredientToRecipe("Cereal", 4, eIngredientUnit::CUP);
    m_Source->AddIngredient("Cereal", 250, true);
    // Some cereal stays behind, as in the game's pour: its top then lies across the bottom of the pan.
    m_Controller->SetTransferPercentage(0.7f);
    // SetUp has already initialised the pour once. It is done again because the cereal and the 0.7
    // share were added after that.
    m_Controller->InitBowlTransfer(m_Anchor, m_Destination);
    Step();
    const Ref<SceneObject> front = m_Source->GetObject().FindDescendant("Front");
    const Ref<SceneObject> top = m_Source->GetObject().FindDescendant("Top");
    ASSERT_TRUE(front && top);
    DragOntoDestination();
    SetTilted(true);
    // The tilt is held until the controller itself ends the pour, with part of the content still
    // in the pan. Letting go earlier would only pause it.
    ASSERT_TRUE(StepUntil([&] { return m_Controller->GetBowlTransferState() == State::MOVING_BACK_TO_ANCHOR; }, 6))
        << "its pour never ended";
    SetTilted(false);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::BACK_TO_IDLE); }, 3));
    // Lets the cereal settle after the pan is down, so the bounds are not measured in the middle
    // of a movement.
    StepSeconds(0.5f);
    const Engine::Bounds pan = Testing::GetDrawnBounds(*front);
    const Engine::Bounds cereal = Testing::GetDrawnBounds(*top);
    Testing::Screenshot("items-transfer-cereal-pan-set-down");
    // Angles may be reported from 0 to 360, and remainder folds them around 0: 359.8 becomes -0.2
    // and passes, where a plain comparison would fail.
    EXPECT_NEAR(std::remainder(top->GetEulerAngles().z, 360.0f), 0, 0.5f) << "the cereal's top leans in the pan";
    EXPECT_GE(cereal.GetMin().y, pan.GetMin().y) << "the cereal's top shows under the pan";
}

/// The game's pour, with three liquid sounds in turn.
class LiquidSoundTransferTest : public BowlTransferTest {
protected:
    std::string GetSourceXml() const override {
        std::string pan = PAN;
        const std::string from = "<BowlTransferController ";
        // Changes the tag's name and adds an attribute in one splice. The tag closes itself, so
        // there is no end tag to rename. The searched text must occur in PAN, because replace
        // throws when find comes back with npos.
        pan.replace(
            pan.find(from), from.size(),
            "<DoughvaleBowlTransferController liquidSFX=\"Audio/SFX/Chop1, Audio/SFX/Chop2, Audio/SFX/Chop3\" ");
        return pan;
    }
};

TEST_F(LiquidSoundTransferTest, PlaysTheLiquidSoundsInTurnWithASilentBeat) {
    const Ref<AudioManager> audio = AudioManager::Instance();
    std::vector<std::shared_ptr<AudioClip>> clips;
    // Loaded under the same keys as in the XML, so that the audio manager can be asked about each
    // clip by itself.
    for (const char* key : {"Audio/SFX/Chop1", "Audio/SFX/Chop2", "Audio/SFX/Chop3"})
        clips.push_back(Resources::Load<AudioClip>(key));
    DragOntoDestination();
    SetTilted(true);
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::POURING_STARTED); }, 2));
    // When each sound starts, in frames since the pour began.
    std::vector<std::vector<int>> starts(3);
    std::vector<bool> wasPlaying(3, false);
    // Sixty frames are about a second. Three sounds and a silent beat take 4 x 11 = 44 frames, so
    // the first sound has time to start twice.
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        for (size_t index = 0; index < clips.size(); ++index) {
            const bool isPlaying = audio->IsSFXPlaying(clips[index]);
            // Notes only the frame on which a clip goes from silent to playing. A sound lasting
            // several frames would otherwise be counted on each of them.
            if (isPlaying && !wasPlaying[index]) starts[index].push_back(frame);
            wasPlaying[index] = isPlaying;
        }
    }
    // The lists are indexed below, so a sound that never started has to stop the test here.
    ASSERT_FALSE(starts[0].empty());
    ASSERT_FALSE(starts[1].empty());
    ASSERT_FALSE(starts[2].empty());
    // 0.17 s apart: eleven frames, give or take the one on which the 0.1 s delay before each sound falls.
    const int beat = starts[2][0] - starts[1][0];
    EXPECT_NEAR(beat, 11, 1);
    EXPECT_NEAR(starts[1][0] - starts[0][0], beat, 1);
    // After the third comes a silent beat, then the first again.
    ASSERT_GE(starts[0].size(), 2u);
    // The silent beat doubles the gap: about 22 frames from the third sound to the first one's
    // return, with the tolerance doubled as well.
    EXPECT_NEAR(starts[0][1] - starts[2][0], 2 * beat, 2);
}

/// The game's pour bowl, heard the moment it is let go.
class LetGoSoundTransferTest : public BowlTransferTest {
protected:
    std::string GetSourceXml() const override {
        std::string pan = PAN;
        const std::string from = "<BowlTransferController ";
        pan.replace(pan.find(from), from.size(), "<DoughvaleBowlTransferController letGoSFX=\"Audio/SFX/PlaceBowl\" ");
        return pan;
    }
};

TEST_F(LetGoSoundTransferTest, TheBowlLetGoAwayFromTheOtherOrOverItIsHeardAtOnce) {
    Testing::HeardClips heard;
    Press({-320, -200});
    // Goes 450 straight up, well away from the destination, so letting go sends the bowl home
    // without a pour.
    MoveTo({-320, 250}, 0.3f);
    EXPECT_FALSE(heard.Has("PlaceBowl")) << "heard before it is let go";
    Release();
    // A single frame is allowed, so a sound that waited for the bowl to glide home would come too
    // late.
    Step();
    EXPECT_TRUE(heard.Has("PlaceBowl")) << "let go away from the other bowl, it glides back in silence";
    // The next drag presses at the resting place, so the bowl must be back there first.
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Has(Event::BACK_TO_IDLE); }, 3));
    // Forgets the first sound, or the last check would pass on it without a second one being
    // played.
    heard.Clear();
    DragOntoDestination();
    EXPECT_TRUE(heard.Has("PlaceBowl")) << "taken by the other bowl, it glides there in silence";
}

}
}
