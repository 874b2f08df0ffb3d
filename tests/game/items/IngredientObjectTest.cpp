/*
 * Carries a plain ingredient from the counter to a mixing bowl with a simulated finger, and checks
 * how much arrives and which events are sent. A jar is entered in the recipe, built, bound to
 * bowl, step and log, and activated one frame later. Dragging it over the bowl starts its tilt,
 * pour and tilt back; a drag that ends elsewhere sends it home. Amounts are checked on both sides:
 * what the bowl holds, and what the step records in the recipe's unit.
 */
#include "game/items/IngredientObject.h"

#include "ItemsFixture.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/props/BakingTouchableObject.h"
#include "support/Heard.h"

namespace Kelto::Baking::ItemsTests {

using Event = IngredientObject::eIngredientObjectEvent;
using testing::ElementsAre;

/// A jar that tilts in, shakes while it pours, and tilts back.
constexpr const char* JAR = R"(
    <Object name="Jar">
      <IngredientObject touchableObject="Touch" />
      <Object name="Touch" position="-300 0 0">
        <BoxCollider size="100 100 1" />
        <BakingTouchableObject />
        <GenericDropIngredientAnimation />
        <ClipPlayer>
          <Clip name="IngredientTool_Rotate" length="0.2"><Track rotation="0, -60" /></Clip>
          <Clip name="IngredientTool_Shake" length="0.25" wrap="Loop"><Track rotation="-60, -70, -60" /></Clip>
          <Clip name="IngredientTool_RotateBack" length="0.2"><Track rotation="-60, 0" /></Clip>
        </ClipPlayer>
      </Object>
    </Object>)";

class IngredientObjectTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        CameraManager::Init();
        Step();
        m_Bowl = Build(MIXING_BOWL)->GetComponent<Bowl>();
    }

    // The key, quantity and unit go both into the recipe and into the jar, and must agree. The jar
    // pours into whatever m_Bowl holds now, so a test that wants a fresh bowl sets it first.
    Ref<IngredientObject> MakeJar(const std::string& key, float quantity, eIngredientUnit unit) {
        m_Manager->AddIngredientToRecipe(key, quantity, unit);
        const Ref<IngredientObject> jar = Build(JAR)->GetComponent<IngredientObject>();
        jar->InitIngredient(RecipeIngredient(key, quantity, unit));
        jar->SetIngredientParameters(m_Bowl, m_Step, false);
        jar->RegisterObserver(&m_Log);
        Step();
        jar->SetIsActive(true);
        return jar;
    }

    // Both signs are required: the last event is SEQUENCE_FINISHED and the state is back to NONE.
    // The empty check comes first because back() on an empty vector is undefined.
    bool IsOver(const Ref<IngredientObject>& jar) const {
        return !m_Log.Events.empty() && m_Log.Events.back() == Event::SEQUENCE_FINISHED &&
               jar->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE;
    }

    Ref<Bowl> m_Bowl;
    std::shared_ptr<RecordingStep> m_Step = std::make_shared<RecordingStep>();
    Testing::Heard<Event> m_Log;
};

// A frame of 0.5 s is longer than any of the jar's clips, at 0.2 and 0.25 s, so a whole phase can
// pass within one frame; the amount must still come out the same.
TEST_F(IngredientObjectTest, PoursExactlyItsQuantityWhateverTheFrames) {
    struct Case {
        const char* Name;
        float FrameSeconds;
        bool PausesMidway;
    };
    for (const Case& row : {Case{"even frames", 1.0f / 60, false}, Case{"long frames", 0.5f, false},
                            Case{"paused and resumed", 1.0f / 60, true}}) {
        SCOPED_TRACE(row.Name);
        // Step and log are shared by the rows, so amounts and events of the row before would
        // otherwise be counted again.
        m_Step->Added.clear();
        m_Log.Events.clear();
        const Ref<Bowl> bowl = m_Bowl = Build(MIXING_BOWL)->GetComponent<Bowl>();
        const Ref<IngredientObject> jar = MakeJar("Milk", 2, eIngredientUnit::CUP);

        Press({-300, 0});
        // Over the bowl's zone it drops in at once, without waiting for the finger to lift.
        MoveTo({200, 0}, 0.3f);
        Release();
        // Waiting for the first milk puts the pause in the middle of the pour, with some of it in
        // the bowl and some still to come.
        ASSERT_TRUE(StepUntil([&] { return bowl->ContainsIngredient("Milk"); }, 3));
        if (row.PausesMidway) {
            PauseManager::Instance()->Pause();
            const float before = bowl->GetCurrentIngredientsInBowl().at("Milk");
            StepSeconds(1);
            EXPECT_FLOAT_EQ(bowl->GetCurrentIngredientsInBowl().at("Milk"), before);
            PauseManager::Instance()->Resume();
        }
        bool isOver = false;
        for (int frame = 0; frame < 600 && !isOver; ++frame) {
            Step(1, row.FrameSeconds);
            isOver = IsOver(jar);
        }
        ASSERT_TRUE(isOver);
        // Float sums of many frames may stray in the last digits, never by a frame's share.
        EXPECT_NEAR(bowl->GetCurrentIngredientsInBowl().at("Milk"), 500, 0.01f);
        // The step counts 2 cups where the bowl holds 500, so a cup is 250 in the bowl.
        EXPECT_NEAR(m_Step->Added.at("Milk"), 2, 1e-4f);
        EXPECT_THAT(m_Log.Events, ElementsAre(Event::DRAG_BEGAN, Event::DRAG_SUCCESSFUL, Event::ADD_INGREDIENTS_START,
                                              Event::SEQUENCE_FINISHED));
        jar->GetObject().DestroyNow();
    }
}

TEST_F(IngredientObjectTest, ACountedIngredientGoesInAtOnceAndLeavesItsPieces) {
    const Ref<IngredientObject> butter = MakeJar("Butter", 3, eIngredientUnit::UNIT);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return m_Bowl->ContainsIngredient("Butter"); }, 3));
    // Read at the first moment the bowl has any butter, the amount is already whole: 3 pieces at
    // 50 each. A pour would show only a part of it here.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Butter"), 150);
    EXPECT_EQ(m_Bowl->GetBowlContentController()->GetSpecialIngredients().at("Butter").size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return IsOver(butter); }, 3));
    EXPECT_FLOAT_EQ(m_Step->Added.at("Butter"), 3);
}

TEST_F(IngredientObjectTest, GlidesBackWhenDroppedAwayFromTheBowl) {
    const Ref<IngredientObject> jar = MakeJar("Milk", 1, eIngredientUnit::CUP);
    const Ref<SceneObject> touch = &jar->GetTouchableObject()->GetObject();
    Press({-300, 0});
    MoveTo({-300, 350}, 0.2f);
    Release();
    EXPECT_THAT(m_Log.Events, ElementsAre(Event::DRAG_BEGAN, Event::DRAG_RELEASE_OUTSIDE_TARGET_ZONE));
    // 350 units at 700 a second.
    StepSeconds(0.4f);
    // After 0.4 s it has covered 280 of the 350 units, so 70 are left; 0.2 s later it must be
    // home.
    EXPECT_GT(touch->GetPosition().y, 1);
    StepSeconds(0.2f);
    EXPECT_EQ(Vector2(touch->GetPosition()), Vector2(-300, 0));
    EXPECT_EQ(m_Log.Events.back(), Event::BACK_TO_IDLE);
    EXPECT_FALSE(m_Bowl->ContainsIngredient("Milk"));

    // It can be taken again.
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return IsOver(jar); }, 4));
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Milk"), 250);
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(IngredientObjectTest, AnAddPhaseShorterThanTheFlowStillAddsItAll) {
    // The shake plays once, for a third of the flow's time.
    std::string jar = JAR;
    const std::string loop = R"( wrap="Loop")";
    // If the jar's markup ever loses this attribute, find returns npos and erase throws, so the
    // test cannot quietly run with a looping shake.
    jar.erase(jar.find(loop), loop.size());
    m_Manager->AddIngredientToRecipe("Milk", 2, eIngredientUnit::CUP);
    const Ref<IngredientObject> item = Build(jar)->GetComponent<IngredientObject>();
    item->InitIngredient(RecipeIngredient("Milk", 2, eIngredientUnit::CUP));
    item->SetIngredientParameters(m_Bowl, m_Step, false);
    item->RegisterObserver(&m_Log);
    Step();
    item->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return IsOver(item); }, 4));
    // One shake of 0.25 s covers a third of the pour, so the remaining two thirds must still be
    // added before the sequence ends.
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Milk"), 500);
    EXPECT_FLOAT_EQ(m_Step->Added.at("Milk"), 2);
}

}
