/*
 * Pours ingredients from tilting objects into a bowl and checks the amounts, the events and the
 * timing. MakeJug does the work most tests share: it fills in the JUG markup, drags the jug over
 * the bowl and returns once the drag has been reported. From there a test tilts the device, taps
 * the button or just waits, then reads the outcome from the bowl's table through Milk, from the
 * step's Added and from the events kept in m_Heard. The table holds 250 for a cup where Added
 * holds 1.
 */
#include "game/items/TiltableIngredientObject.h"

#include "ItemsFixture.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/items/IAddIngredientsStep.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "support/Heard.h"

namespace Kelto::Baking::ItemsTests {

using Event = IngredientObject::eIngredientObjectEvent;
using testing::Contains;

/// A jug that tilts in, pours while its shake loops, and tilts back; its hint holds the tilt button.
constexpr const char* JUG = R"(
    <Object name="Jug">
      <{} touchableObject="Touch" tilt="." {} />
      <DoughvalePouringTilt {} />
      <Object name="Touch" position="-300 0 0">
        <BoxCollider size="100 100 1" />
        <BakingTouchableObject />
        <GenericDropIngredientAnimation />
        <ClipPlayer>
          <Clip name="IngredientTool_Rotate" length="0.2"><Track rotation="0, -60" /></Clip>
          <Clip name="IngredientTool_Shake" length="0.25" wrap="Loop"><Track rotation="-60, -70, -60" /></Clip>
          <Clip name="IngredientTool_RotateBack" length="0.2"><Track rotation="-60, 0" /></Clip>
        </ClipPlayer>
        <Object name="Level" />
        <Object name="LevelEmpty" scale="0 0 1" />
        <Object name="LevelFull" position="0 40 0" />
        <Object name="Content"><Volume volume="../Level" full="../LevelFull" empty="../LevelEmpty" emptyTransfer="../LevelEmpty" /></Object>
      </Object>
    </Object>)";

class TiltableIngredientObjectTest : public ItemsTest {
protected:
    void SetUp() override {
        // MakeJug names this hint by default as @Prefabs/Test/TiltHint. Its button sits at 300,
        // -250, the point that the button test taps, so the two have to move together.
        WriteContent("resources/Prefabs/Test/TiltHint.xml", R"(
            <Object name="TiltHint"><TiltHint tiltObject="Phone" />
              <Object name="Phone" />
              <Object name="Button" position="300 -250 -50"><BoxCollider size="120 120 1" /><TiltButton /></Object>
            </Object>)");
        ItemsTest::SetUp();
        CameraManager::Init();
        Step();
        m_Bowl = Build(MIXING_BOWL)->GetComponent<Bowl>();
    }

    // The type, settings and tilt fill the three gaps of JUG in that order: the component's name,
    // its further attributes and the attributes of the pouring tilt. A tilt that is passed in
    // replaces the default whole, hint template included.
    template <class T = TiltableIngredientObject>
    Ref<T> MakeJug(const char* type, float quantity, eIngredientUnit unit, const char* settings = "",
                   const char* tilt = R"(tiltHintTemplate="@Prefabs/Test/TiltHint")") {
        m_Manager->AddIngredientToRecipe("Milk", quantity, unit);
        const Ref<T> jug = Build(fmt::format(JUG, type, settings, tilt))->GetComponent<T>();
        jug->InitIngredient(RecipeIngredient("Milk", quantity, unit));
        jug->SetIngredientParameters(m_Bowl, m_Step, false);
        // Registered before the drag, because the wait below counts the events that the drag
        // sends.
        jug->RegisterObserver(&m_Heard);
        Step();
        jug->SetIsActive(true);
        // The press lands on the jug's touch box, centred at x = -300 in JUG, and the release is
        // over the bowl. A change to that layout has to be carried over to these points.
        Press({-300, 0});
        MoveTo({200, 0}, 0.3f);
        Release();
        // The count is exact and covers whatever m_Heard already holds, so a test that makes a
        // second jug must clear the events first.
        EXPECT_TRUE(StepUntil([&] { return m_Heard.Count(Event::DRAG_SUCCESSFUL) == 2; }, 3));
        return jug;
    }

    float Milk() const {
        // Before the first drop the table may have no entry for milk, and at() throws on a missing
        // key, so a missing entry reads as 0.
        const auto& table = m_Bowl->GetCurrentIngredientsInBowl();
        return table.contains("Milk") ? table.at("Milk") : 0;
    }
    // A sequence that reports its end twice does not count as over, so a wait on this also catches
    // a repeated event that arrives before it looks.
    bool IsOver() const { return m_Heard.Count(Event::SEQUENCE_FINISHED) == 1; }

    Ref<Bowl> m_Bowl;
    std::shared_ptr<TotalStep> m_Step = std::make_shared<TotalStep>();
    Testing::Heard<Event> m_Heard;
};

TEST_F(TiltableIngredientObjectTest, PoursWhileTiltedAndPausesWhenLevel) {
    const Ref<TiltableIngredientObject> jug = MakeJug("TiltableIngredientObject", 2, eIngredientUnit::CUP);
    StepSeconds(1);
    EXPECT_EQ(Milk(), 0);

    SetTilted(true);
    // It tilts in for 0.2 s, then pours 2 cups over 1.8 s.
    StepSeconds(0.2f + 0.9f);
    // 0.9 s is half of the pour, hence half of 500. Milk flows at about 278 a second, so the
    // tolerance of 10 stands for some 0.036 s of frame rounding.
    EXPECT_NEAR(Milk(), 250, 10);
    SetTilted(false);
    EXPECT_EQ(m_Heard.Count(Event::POUR_INGREDIENT_PAUSED), 1);
    const float paused = Milk();
    StepSeconds(1);
    EXPECT_EQ(Milk(), paused);

    SetTilted(true);
    // One start came from the first tilt and one from this resumption; a pause does not end the
    // sequence.
    EXPECT_EQ(m_Heard.Count(Event::POUR_INGREDIENT_START), 2);
    // A long frame pours no more than is left.
    ASSERT_TRUE(StepUntil([&] { return Milk() > paused; }, 1));
    Step(1, 0.8f);
    ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 3));
    EXPECT_NEAR(Milk(), 500, 0.01f);
    // The step counts in the recipe's unit, 2 cups, while the table above holds the same pour as
    // 500.
    EXPECT_NEAR(m_Step->Added, 2, 1e-4f);
    EXPECT_FALSE(jug->GetTilt()->IsActive());
}

TEST_F(TiltableIngredientObjectTest, TheTiltButtonPoursToTheEndOnALevelDevice) {
    const Ref<TiltableIngredientObject> jug = MakeJug("TiltableIngredientObject", 1, eIngredientUnit::CUP);
    const Ref<TiltButton> button = jug->GetTilt()->GetTiltButton();
    ASSERT_TRUE(button);
    Step();
    ASSERT_TRUE(button->GetObject().IsActiveInHierarchy());
    // The device is never tilted in this test, so the tap alone has to set off the pour.
    Tap({300, -250});
    EXPECT_TRUE(button->GetButtonFired());
    ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 4));
    EXPECT_NEAR(Milk(), 250, 0.01f);
    // A level device would normally pause the pour, as in the test before; after the button it
    // must not.
    EXPECT_EQ(m_Heard.Count(Event::POUR_INGREDIENT_PAUSED), 0);
}

/// A jug whose tilt pours by itself tips and pours once it is over the bowl, to the end, on a level device and with
/// no button to press.
TEST_F(TiltableIngredientObjectTest, AJugThatPoursByItselfPoursToTheEndOnceOverTheBowl) {
    const Ref<TiltableIngredientObject> jug =
        MakeJug("TiltableIngredientObject", 1, eIngredientUnit::CUP, "", R"(pourType="AUTO_POUR")");
    // The tilt attributes given here leave out the hint template, and with it the button.
    EXPECT_FALSE(jug->GetTilt()->GetTiltButton());
    ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 4)) << "the jug waits over the bowl";
    EXPECT_NEAR(Milk(), 250, 0.01f);
    EXPECT_EQ(m_Heard.Count(Event::POUR_INGREDIENT_START), 1);
    EXPECT_EQ(m_Heard.Count(Event::POUR_INGREDIENT_PAUSED), 0);
}

TEST_F(TiltableIngredientObjectTest, ACountedPourGoesInWholeAndLastsItsTime) {
    m_Manager->AddIngredientToRecipe("Butter", 2, eIngredientUnit::UNIT);
    MakeJug<UnitTiltableIngredientObject>("UnitTiltableIngredientObject", 3, eIngredientUnit::UNIT);
    SetTilted(true);
    ASSERT_TRUE(StepUntil([&] { return Milk() > 0; }, 1));
    // Three units make 150, 50 each. The wait ends at the first milk seen, so finding the full
    // amount there shows that it went in at one stroke.
    EXPECT_FLOAT_EQ(Milk(), 150);
    StepSeconds(1.5f);
    // The sequence goes on although the bowl already has everything: its length does not follow
    // from the amount still to be added.
    EXPECT_FALSE(IsOver());
    ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 3));
    EXPECT_FLOAT_EQ(Milk(), 150);
}

TEST_F(TiltableIngredientObjectTest, AVolumeShowsWhatIsLeftFromItsStartRatio) {
    const Ref<VolumeTiltableIngredientObject> jug = MakeJug<VolumeTiltableIngredientObject>(
        "VolumeTiltableIngredientObject", 2, eIngredientUnit::CUP, R"(volume="Touch/Content" volumeStartRatio="0.5")");
    const Ref<Volume> volume = jug->GetObject().FindDescendant("Content")->GetComponent<Volume>();
    // Read before any tilt: the picture starts at the ratio from the markup, not at 1.
    EXPECT_FLOAT_EQ(volume->GetRatio(), 0.5f);
    SetTilted(true);
    StepSeconds(0.2f + 0.9f);
    SetTilted(false);
    // What is left scales the start ratio: half of the pour gone gives 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(volume->GetRatio(), 0.25f, 0.02f);
    SetTilted(true);
    Step();
    // Tilting again must go on from 0.25 and not jump back to the start ratio of 0.5.
    EXPECT_NEAR(volume->GetRatio(), 0.25f, 0.02f);
    ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 4));
    EXPECT_EQ(volume->GetRatio(), 0);
}

}

namespace Kelto::Baking::ItemsTests {

TEST_F(TiltableIngredientObjectTest, AMeltingPieceFallsAtTheFirstTiltAndLevellingDoesNotStopIt) {
    m_Manager->AddIngredientToRecipe("Butter", 2, eIngredientUnit::CUP);
    // JUG has no piece to fall, so the pot brings its own markup. The falling clip moves the piece
    // 150 down in 0.6 s.
    const Ref<MeltingTiltableIngredientObject> pot = Build(R"(
        <Object name="Pot">
          <MeltingTiltableIngredientObject touchableObject="Touch" tilt="." fallingAnimation="Touch/Piece"
                                           fallingAnimationName="Fall" />
          <DoughvalePouringTilt tiltHintTemplate="@Prefabs/Test/TiltHint" />
          <Object name="Touch" position="-300 0 0">
            <BoxCollider size="100 100 1" />
            <BakingTouchableObject />
            <Object name="Piece">
              <MeltingFallingAnimation animation="." />
              <ClipPlayer><Clip name="Fall" length="0.6"><Track y="0, -150" /></Clip></ClipPlayer>
            </Object>
          </Object>
        </Object>)")
                                                         ->GetComponent<MeltingTiltableIngredientObject>();
    pot->InitIngredient(RecipeIngredient("Butter", 2, eIngredientUnit::CUP));
    pot->SetIngredientParameters(m_Bowl, m_Step, false);
    Step();
    pot->SetIsActive(true);
    Press({-300, 0});
    MoveTo({200, 0}, 0.3f);
    Release();
    const Ref<SceneObject> piece = pot->GetObject().FindDescendant("Piece");
    ASSERT_TRUE(StepUntil([&] { return pot->GetTilt()->IsActive(); }, 2));
    StepSeconds(0.5f);
    // The tilt is active here but the device is still level, so half a second must leave the piece
    // where it was.
    EXPECT_FLOAT_EQ(piece->GetLocalPosition().y, 0);

    SetTilted(true);
    Step(3);
    SetTilted(false);
    StepSeconds(0.3f);
    // At an even pace the clip passes -30 after 0.12 s, well inside the 0.3 s spent level, so the
    // fall must have gone on after the device was levelled.
    EXPECT_LT(piece->GetLocalPosition().y, -30);
    // This pot has no observer, so its return to the state NONE stands in for the finished event.
    ASSERT_TRUE(StepUntil([&] { return pot->GetCurrentState() == IngredientObject::eIngredientObjectState::NONE; }, 2));
    EXPECT_FLOAT_EQ(m_Bowl->GetCurrentIngredientsInBowl().at("Butter"), 500);
    EXPECT_FLOAT_EQ(m_Step->Added, 2);
}

}

#include "game/items/IFruitPopMold.h"

namespace Kelto::Baking::ItemsTests {

/// A mould that keeps the juices it was told about.
class JuiceMold : public Bowl, public IFruitPopMold {
public:
    // Nothing is described, so Juices cannot be set from markup and starts empty.
    static void Describe(Fields<JuiceMold>&) {}

    std::vector<std::string> Juices;

    void OnAddIngredient(const std::string& ingredientType) override { Juices.push_back(ingredientType); }
};

// Registering the type lets the test below write JuiceMold as an element in its markup, in the
// place of Bowl.
REGISTER_TYPE(JuiceMold, Bowl);

TEST_F(TiltableIngredientObjectTest, JuiceIsFiledOnceByAMouldAndPoursWholeIntoAnyBowl) {
    for (const char* kind : {"Bowl", "JuiceMold"}) {
        SCOPED_TRACE(kind);
        // The observer and the step serve both passes. Without this reset the second pass would
        // add its events and its cup to those of the first.
        m_Heard.Events.clear();
        m_Step->Added = 0;
        m_Bowl = Build(fmt::format(R"(
            <Object name="Bowl" position="200 0 0">
              <{} addIngredientAnchor="Anchor" draggingZone="Zone" />
              <BowlContentController bowlContents="Content" />
              <Object name="Anchor" position="0 150 0" />
              <Object name="Zone"><BoxCollider size="300 300 1" /></Object>
              <Object name="Content"><BowlContent /></Object>
            </Object>)",
                                   kind))
                     ->GetComponent<Bowl>();
        const Ref<TiltableIngredientObject> jug = MakeJug("JuiceIngredientObject", 1, eIngredientUnit::CUP);
        SetTilted(true);
        StepSeconds(0.2f + 0.5f);
        SetTilted(false);
        StepSeconds(0.5f);
        SetTilted(true);
        // The pour was broken off by a level spell and is finished here, which gives the mould a
        // chance to be told twice.
        ASSERT_TRUE(StepUntil([&] { return IsOver(); }, 4));
        SetTilted(false);
        EXPECT_NEAR(Milk(), 250, 0.01f);
        EXPECT_NEAR(m_Step->Added, 1, 1e-4f);
        // Only the mould has a list to check; in the pass with the plain bowl this block is
        // skipped.
        if (const Ref<JuiceMold> mold = m_Bowl.As<JuiceMold>()) {
            EXPECT_EQ(mold->Juices, std::vector<std::string>{"Milk"});
        }
        // Jug and bowl go before the next pass puts new ones in the same places.
        jug->GetObject().DestroyNow();
        m_Bowl->GetObject().DestroyNow();
    }
}

}
