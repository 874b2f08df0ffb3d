#include "game/steps/appliances/SlushMachine.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/foundation/patterns/IObserver.h"
#include "framework/presentation/geometry/HSLColor.h"
#include "game/items/ItemsFixture.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushFlowMovementController.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/items/slush/SlushMixture.h"
#include "support/Heard.h"

namespace Kelto::Baking::SlushMachineTests {

using eSlushEvent = SlushMachineController::eSlushEvent;

/// Three flavour bowls whose streams run 60 units down to the nozzle; the nozzle's stream runs 60 more, and its
/// particles fly 150 units a second to the glass's surface, 150 below.
constexpr const char* MACHINE = R"(
    <Object name="Machine">
      <SlushMachineController slushOutputController="Nozzle:SlushOutputController" />
      <Object name="Red"><SlushContainer color="#FF0000" lineController="Stream:SlushLineController" />
        <Object name="Stream"><SlushLineController lineTemplate="@Prefabs/Test/Line" linePoints="A, B" />
          <Object name="A" position="-100 60 0" /><Object name="B" position="0 0 0" /></Object>
      </Object>
      <Object name="Blue"><SlushContainer color="#0000FF" lineController="Stream:SlushLineController" />
        <Object name="Stream"><SlushLineController lineTemplate="@Prefabs/Test/Line" linePoints="A, B" />
          <Object name="A" position="0 60 0" /><Object name="B" position="0 0 0" /></Object>
      </Object>
      <Object name="Yellow"><SlushContainer color="#FFFF00" lineController="Stream:SlushLineController" />
        <Object name="Stream"><SlushLineController lineTemplate="@Prefabs/Test/Line" linePoints="A, B" />
          <Object name="A" position="100 60 0" /><Object name="B" position="0 0 0" /></Object>
      </Object>
      <Object name="Nozzle">
        <SlushOutputController lineTemplate="@Prefabs/Test/Line" linePoints="A, B" particleSystem="Spray:ParticleSystem" />
        <Object name="A" position="0 0 0" /><Object name="B" position="0 -60 0" />
        <Object name="Spray" position="0 -60 0"><ParticleSystem rate="30" loop="true" speed="1" speedMultiplier="150" /></Object>
      </Object>
    </Object>)";

// The numbers fit those of the machine above: Top lies at -400 + 190 = -210 and the spray starts
// at -60, which gives the 150 units of flight. Moving the glass, Top or Spray changes the
// one-second delay that the tests count on. The two edge colliders are the glass's walls, 200
// units high and 200 apart.
constexpr const char* GLASS = R"(
    <Object name="Glass" position="0 -400 0">
      <SlushBowl mixtureTop="Top" />
      <BowlContentController bowlContents="Slush:SlushMixture" />
      <Object name="Top" position="0 190 0" />
      <Object name="Slush">
        <SlushMixture pouringAnimation="." refPath="Left" facingPath="Right" liquidTopObject="Point"
                      liquidTopAsset="Surface" liquidAsset="Body" slushCanvas="Canvas" />
        <ClipPlayer />
        <Object name="Left"><EdgeCollider2D points="-100 200, -100 0" /></Object>
        <Object name="Right"><EdgeCollider2D points="100 200, 100 0" /></Object>
        <Object name="Point" />
        <Object name="Surface"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Body"><KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Dot" /></Object>
        <Object name="Canvas"><SlushCanvas renderer="Picture:MeshRenderer" collider2D="Picture:BoxCollider2D" canvasSize="32" />
          <Object name="Picture" scale="200 200 1"><MeshRenderer mesh="Quad"><material><Material /></material></MeshRenderer><BoxCollider2D size="1 1" /></Object>
        </Object>
      </Object>
    </Object>)";

// Gives each test a freshly built machine, already joined to an empty glass and watched for its
// events.
class SlushMachineTest : public ItemsTests::ItemsTest {
protected:
    void SetUp() override {
        // The templates form a chain: the machine's lines name Line, and Line names LinePiece for
        // its moving parts. Both have to be written before the machine is built from them.
        WriteContent("resources/Prefabs/Test/LinePiece.xml",
                     R"(<Object><LineRenderer /><SlushLineRenderer /></Object>)");
        WriteContent(
            "resources/Prefabs/Test/Line.xml",
            R"(<Object><SlushLineMovementController movingLineTemplate="@Prefabs/Test/LinePiece" /></Object>)");
        ItemsTest::SetUp();
        m_Machine = Build(MACHINE)->GetComponent<SlushMachineController>();
        m_Glass = Build(GLASS)->GetComponent<SlushBowl>();
        Step();
        // Registered before Init, so that an event raised while the glass is being joined would be
        // counted too.
        m_Machine->RegisterObserver(&m_Heard);
        m_Machine->Init(m_Glass);
        m_Output = m_Machine->GetSlushOutputController();
        for (const char* name : {"Red", "Blue", "Yellow"})
            m_Bowls.push_back(m_Machine->GetObject().FindChild(name)->GetComponent<SlushContainer>());
    }

    Ref<SlushMachineController> m_Machine;
    Ref<SlushOutputController> m_Output;
    Ref<SlushBowl> m_Glass;
    // In the order red, blue, yellow, which the tests rely on when they pick a bowl by its index.
    std::vector<Ref<SlushContainer>> m_Bowls;
    Testing::Heard<eSlushEvent> m_Heard;
};

TEST_F(SlushMachineTest, TwoBowlsPourAtOnceAndTheNozzleRunsInTheirAverageColourOnTheColourWheel) {
    m_Bowls[0]->StartSlush();
    m_Bowls[1]->StartSlush();
    m_Bowls[2]->StartSlush();
    EXPECT_TRUE(m_Bowls[0]->IsPouring());
    EXPECT_TRUE(m_Bowls[1]->IsPouring());
    EXPECT_FALSE(m_Bowls[2]->IsPouring()) << "a third waits";
    m_Bowls[1]->StartSlush();
    EXPECT_EQ(m_Machine->GetActiveContainers().size(), 2u) << "the same bowl is not let in twice";

    // Both streams reach the nozzle after 60 / 150 s: red and blue make magenta, not green.
    ASSERT_TRUE(StepUntil([&] { return m_Output->GetActiveOutputs().size() == 2; }, 2));
    // On the colour wheel red lies at 0 degrees, or 360, and blue at 240. The plain mean is 120,
    // which is green; going the shorter way round, the middle is 300, which is magenta: red and
    // blue equal and hardly any green.
    const Color mixed = m_Output->GetSlushColor();
    EXPECT_NEAR(mixed.r, mixed.b, 0.02f);
    EXPECT_GT(mixed.r, 0.5f);
    EXPECT_LT(mixed.g, 0.1f);
    ASSERT_TRUE(m_Output->GetActiveLine());
    EXPECT_NEAR(m_Output->GetActiveLine()->GetColor().r, mixed.r, 0.01f) << "a stream in the new colour took over";

    // No frame passes between these calls, so the place has to be free as soon as the first bowl
    // is let go, although its stream is still on the way. The third bowl asks again here; the test
    // does not count on its refused request being remembered.
    m_Bowls[0]->StopSlush();
    m_Bowls[2]->StartSlush();
    EXPECT_TRUE(m_Bowls[2]->IsPouring()) << "a place is free again";
}

TEST_F(SlushMachineTest, ABowlLetGoEarlyStillDeliversAndTheGlassFillsOnlyWhileTheSprayReachesIt) {
    m_Bowls[0]->StartSlush();
    Step(3);
    m_Bowls[0]->StopSlush();
    // Its stream still reaches the nozzle, which takes it and recolours, and drains off again.
    ASSERT_TRUE(StepUntil([&] { return m_Output->GetActiveOutputs().size() == 1; }, 2));
    EXPECT_NEAR(m_Output->GetSlushColor().r, 1, 0.01f);
    // The order of the waits matters: the list is empty before the stream arrives as well, so this
    // one means something only after the wait for one output. The two waits on IsPouring below are
    // paired for the same reason.
    ASSERT_TRUE(StepUntil([&] { return m_Output->GetActiveOutputs().empty(); }, 3));

    // The spray flies 150 units at 150 a second: the glass starts a second after the nozzle's stream arrives.
    ASSERT_TRUE(StepUntil([&] { return m_Output->IsPouring(); }, 3));
    EXPECT_EQ(m_Glass->GetSlushMixture()->GetLiquidTopCurrentColor().r, 1);
    ASSERT_TRUE(StepUntil([&] { return !m_Output->IsPouring(); }, 5));
    // Taken once the spray has stopped and compared exactly a second later, so even a tiny late
    // addition fails the test.
    const float landed = m_Output->GetCurrentFillRatio();
    EXPECT_GT(landed, 0);
    StepSeconds(1);
    EXPECT_EQ(m_Output->GetCurrentFillRatio(), landed) << "nothing lands once the spray has stopped";
}

TEST_F(SlushMachineTest, TheGlassIsReportedFullOnceAfterAllItTakesAndNoBowlIsLetInAfterwards) {
    m_Bowls[0]->StartSlush();
    // 1.14 at 0.1 a second are admitted in 11.4 s; then every bowl stops for good.
    ASSERT_TRUE(StepUntil([&] { return !m_Bowls[0]->IsPouring(); }, 12));
    // When the bowl is cut off, part of the slush has landed and the rest is still in flight, so
    // only the sum shows what was admitted. The tolerance of 0.01 is a tenth of a second of
    // pouring.
    EXPECT_NEAR(m_Output->GetCurrentFillRatio() + m_Output->GetFutureFillRatio(), 1.14f, 0.01f);
    EXPECT_FALSE(m_Bowls[0]->IsActive());
    // The red bowl is no longer active, so both pouring places are free: this refusal comes from
    // the glass's limit and not from the limit of two bowls.
    m_Bowls[1]->StartSlush();
    EXPECT_FALSE(m_Bowls[1]->IsPouring());
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eSlushEvent::GlassFull) > 0; }, 15));
    EXPECT_NEAR(m_Output->GetCurrentFillRatio(), 1.14f, 0.01f) << "all it was given has landed";
    EXPECT_FALSE(m_Glass->GetSlushMixture()->IsFilling());
    // Time for a second report to show itself, should the machine repeat it while the glass stays
    // full.
    StepSeconds(2);
    EXPECT_EQ(m_Heard.Count(eSlushEvent::GlassFull), 1);
}

// The hint changes after each five seconds of waiting, and the tenth of a second on top keeps the
// check clear of the boundary. With three hints the index runs 0, 1, 2 and back to 0.
TEST_F(SlushMachineTest, HintsTakeTurnsWhileTheChildWaits) {
    EXPECT_EQ(m_Machine->GetCurrentHint(), 0);
    StepSeconds(5.1f);
    EXPECT_EQ(m_Machine->GetCurrentHint(), 1);
    m_Bowls[0]->StartSlush();
    // Longer than the five-second turn, so a timer that kept running would show. At 0.1 a second
    // it pours about 0.8, short of the 1.14 at which the machine would cut the bowl off by itself.
    StepSeconds(8);
    EXPECT_EQ(m_Machine->GetCurrentHint(), 1) << "frozen while a bowl pours";
    m_Bowls[0]->StopSlush();
    StepSeconds(5.1f);
    EXPECT_EQ(m_Machine->GetCurrentHint(), 2);
    StepSeconds(5);
    EXPECT_EQ(m_Machine->GetCurrentHint(), 0);
}

TEST_F(SlushMachineTest, NoHintAsksForMoreOnceTheGlassTakesNoMore) {
    // Waited long enough that the next hint is due a second after the pouring stops.
    StepSeconds(4);
    m_Bowls[0]->StartSlush();
    ASSERT_TRUE(StepUntil([&] { return !m_Bowls[0]->IsPouring(); }, 12));
    ASSERT_TRUE(StepUntil([&] { return m_Heard.Count(eSlushEvent::GlassFull) > 0; }, 15));
    // One more second of waiting would bring the next hint after the four above, so six are ample
    // to reveal a timer that still runs.
    StepSeconds(6);
    EXPECT_EQ(m_Machine->GetCurrentHint(), 0) << "a hand came back to pour into the full glass";
}

TEST_F(SlushMachineTest, TheMachinesStandInGoesFromGlassToGlassAndBackToTheFirst) {
    const Ref<SlushMachineBowl> machine = Build(R"(
        <Object name="Stand" position="0 100 0"><SlushMachineBowl slushBowls="One:Bowl, Two:Bowl, Three:Bowl" />
          <Object name="One" position="-100 0 0"><Bowl addIngredientAnchor="In" /><Object name="In" /></Object>
          <Object name="Two" position="0 0 0"><Bowl addIngredientAnchor="In" /><Object name="In" /></Object>
          <Object name="Three" position="100 0 0"><Bowl addIngredientAnchor="In" /><Object name="In" /></Object>
        </Object>)")
                                              ->GetComponent<SlushMachineBowl>();
    std::vector<std::string> visited;
    // Four rounds for three glasses: the last one shows the index wrapping. The name is read
    // before the index moves on, so the list begins with the starting glass.
    for (int i = 0; i < 4; ++i) {
        visited.push_back(machine->GetSlushBowl()->GetObject().GetName());
        EXPECT_EQ(machine->GetAddIngredientAnchor(), machine->GetSlushBowl()->GetAddIngredientAnchor());
        machine->IncrementBowlIndex();
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"One", "Two", "Three", "One"}));
    // The loop's fourth step left the second glass current, and this one makes it the third, at x
    // = 100. The offset points from the glass to the machine, 0 - 100 = -100, and the stand's own
    // height of 100 drops out of it.
    machine->IncrementBowlIndex();
    EXPECT_EQ(machine->GetContainerOffset(), Vector3(-100, 0, 0)) << "from the third glass to the machine";
}

}
