/*
 * Drives slicing sequences with simulated fingers and checks where the knife goes, what is drawn
 * and which events are heard. The first four tests build desserts and knives from inline markup,
 * and the last one loads a slab and a cake knife from prefabs. Each follows the same order: build
 * the dessert, register the listener, run a frame, report the dessert as displayed, and only then
 * hand over the knife, which sends it to the first cut. From there a drag past a cut's end tip
 * completes it and moves the sequence on. Waits are in simulated seconds, so the expected values
 * depend on the durations and distances given here.
 */
#include "game/steps/slicing/SlicingSequence.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "game/steps/slicing/CuttingTool.h"
#include "support/EngineTest.h"
#include "support/Heard.h"

namespace Kelto::Baking::SlicingSequenceTests {

using eSlicingEvent = SlicingSequence::eSlicingEvent;

// The empty braces take the knife's component name, so one template serves both kinds of knife.
// The blade hangs 60 units below the knife's origin and is 4 wide; the pan test works out the
// blade's reach from these two numbers, so changing them here changes what it must expect.
constexpr const char* KNIFE = R"(<Object name="Knife" position="400 -200 -25">
    <{} itemID="Knife" touchableObject="." sprite="Blade" bladeWidth="4" />
    <BakingTouchableObject isDraggable="false" /><BoxCollider size="120 120 1" />
    <Object name="Blade" position="0 -60 0"><KeltoSprite atlasData="SpriteAtlas/Props/PropsData" currentSprite="DialHand" /></Object>
  </Object>)";

/// A cut of 300 units, with the overlay that shows what is left of it.
std::string Cut(const std::string& name, Vector2 start, Vector2 end, bool horizontal, const std::string& type,
                const std::string& more = "", const std::string& children = "") {
    // `more` lands among the cut's attributes and `children` inside its object, after the overlay.
    // The boolean prints as true or false, as the attribute needs, and also picks the Width or
    // Height shader, so that the overlay is clipped along the same axis as the cut.
    return fmt::format(
        R"(<Object name="{0}"><{4} startTip="Start" endTip="End" isHorizontal="{3}" overlayLayer="Overlay"
        depthTransform="Depth" {5} />
      <Object name="Start" position="{1} -2" /><Object name="End" position="{2} -2" /><Object name="Depth" position="0 0 -3" />
      <Object name="Overlay"><MeshRenderer mesh="Quad"><material><Material shader="Kelto Studios/Generic Clip {6} Color" />
        </material></MeshRenderer></Object>{7}</Object>)",
        name, fmt::format("{} {}", start.x, start.y), fmt::format("{} {}", end.x, end.y), horizontal, type, more,
        horizontal ? "Width" : "Height", children);
}

// Holds the knife and the event listener for the whole test, since the helpers and the test bodies
// share them.
class SlicingSequenceTest : public Testing::EngineTest {
protected:
    // The managers are set up before anything is built, and after the engine's own set-up. The
    // audio manager's call is made for its effect alone; its result is dropped.
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        AudioManager::Instance();
        InactivityManager::Init();
    }

    // Builds the dessert, then the knife, but leaves SetTool to the caller, so a test can look at
    // the untouched cuts before the knife sets off. The template argument picks which kind of
    // sequence is fetched from the cake, and it must match the tag in `sequence`.
    template <class Sequence>
    Ref<Sequence> BuildDessert(const std::string& sequence, const std::string& cuts,
                               const std::string& knife = "FineKnife") {
        const Ref<SceneObject> cake = Build(fmt::format(R"(<Object name="Cake">{}{}</Object>)", sequence, cuts));
        m_Knife = Build(fmt::format(fmt::runtime(KNIFE), knife))->GetComponent<CuttingTool>();
        const Ref<Sequence> slicing = cake->GetComponent<Sequence>();
        slicing->RegisterObserver(&m_Heard);
        Step();
        // The dessert is in place: the cuts stop following it.
        slicing->DisplayCompleted();
        return slicing;
    }
    /// Drags the knife from where it stands to that point, as a finger does.
    void Drag(Vector2 to, float seconds = 0.4f) {
        // The press lands on the knife's own origin, so the knife must already have arrived at its
        // cut: pressed while it is still gliding, the drag would start from somewhere along the
        // way.
        Press(Vector2(m_Knife->GetObject().GetPosition()));
        MoveTo(to, seconds);
        Release();
    }
    // Reads the clipping edge from the overlay's material, so the tests check what is drawn. For a
    // horizontal cut the edges are x positions, for a vertical one y positions.
    static float Bound(const Ref<SliceSection>& section, const char* property) {
        return section->GetOverlayLayer()->GetMaterial()->GetFloat(property);
    }

    Ref<CuttingTool> m_Knife;
    // Sequences are given its address, so it belongs to the fixture and not to the helper that
    // registers it. It is not cleared between builds: a test that builds twice hears both
    // sequences in one list.
    Testing::Heard<eSlicingEvent> m_Heard;
};

// Runs one cut along x and one along y. Only the second moves a piece, so the end of the sequence
// has to wait for that slide and not just for the knife.
TEST_F(SlicingSequenceTest, TheKnifeGoesFromCutToCutTheLastPieceSlidesAwayAndALateKnifeGoesNowhere) {
    const Ref<SlicingSequence> sequence =
        BuildDessert<SlicingSequence>(R"(<SlicingSequence sliceSections="Across, Down" />)",
                                      Cut("Across", {-150, 50}, {150, 50}, true, "DoughvaleSliceSection") +
                                          Cut("Down", {0, 150}, {0, -150}, false, "DoughvaleSliceSection",
                                              R"(moveOnCut="true" slicePiece="../Piece" cutDisplacement="80 0 0")") +
                                          R"(<Object name="Piece" position="100 0 0" />)");
    const auto& sections = sequence->GetSliceSections();
    ASSERT_EQ(sections.size(), 2u);
    sequence->SetTool(m_Knife);
    StepSeconds(0.3f);
    EXPECT_EQ(Vector2(m_Knife->GetObject().GetPosition()), Vector2(-150, 50)) << "at the first cut's start";
    EXPECT_NEAR(m_Knife->GetObject().GetLocalEulerAngles().z, 270, 0.5f) << "turned for a cut along x";
    EXPECT_EQ(m_Heard.Events, std::vector{eSlicingEvent::SECTION_STARTED});
    EXPECT_TRUE(sections[0]->IsEnabled());

    // Ten units past the end tip at 150, so the cut is surely complete.
    Drag({160, 50});
    StepSeconds(0.3f);
    EXPECT_FALSE(sections[0]->IsEnabled());
    EXPECT_EQ(Bound(sections[0], "_PositionMax"), SliceSection::NO_BOUND) << "nothing left of the first cut";
    EXPECT_EQ(Vector2(m_Knife->GetObject().GetPosition()), Vector2(0, 150));
    // Repeat brings the angle into one turn, so that -180 and 180 degrees count as the same.
    EXPECT_NEAR(Math::Repeat(m_Knife->GetObject().GetLocalEulerAngles().z, 360), 180, 0.5f);

    Drag({0, -160});
    StepSeconds(0.2f);
    EXPECT_NE(m_Heard.Events.back(), eSlicingEvent::SEQUENCE_FINISHED) << "the piece is still sliding";
    StepSeconds(0.5f);
    EXPECT_EQ(m_Heard.Events.back(), eSlicingEvent::SEQUENCE_FINISHED);
    // The piece started at x 100 and the cut displaces it by 80, which gives 180.
    EXPECT_NEAR(sections[1]->GetObject().GetParent()->FindChild("Piece")->GetPosition().x, 180, 0.01f);
    EXPECT_TRUE(sequence->IsSequenceDone());

    // A knife picked after the last cut is kept and goes to no cut.
    const Ref<CuttingTool> late = Build(fmt::format(fmt::runtime(KNIFE), "FineKnife"))->GetComponent<CuttingTool>();
    Step();
    // Counted after the late knife is built and has had its frame, so a difference later can only
    // come from SetTool and the time after it.
    const size_t heard = m_Heard.Events.size();
    sequence->SetTool(late);
    StepSeconds(0.3f);
    EXPECT_EQ(sequence->GetCuttingTool(), late);
    EXPECT_EQ(Vector2(late->GetObject().GetPosition()), Vector2(400, -200));
    EXPECT_EQ(m_Heard.Events.size(), heard);
}

/// Let go halfway, the knife that trails the finger and the one that follows it at once both stop cutting, and the
/// hand comes back to show the rest of the way.
TEST_F(SlicingSequenceTest, TheOverlayRunsFromTheSmallerTipAndTheHintComesBackASecondAfterTheFingerLeaves) {
    for (const char* knife : {"RegularKnife", "FineKnife"}) {
        SCOPED_TRACE(knife);
        const Ref<SlicingSequence> sequence =
            BuildDessert<SlicingSequence>(R"(<SlicingSequence sliceSections="Back" />)",
                                          Cut("Back", {150, 50}, {-150, 50}, true, "DoughvaleSliceSection"), knife);
        const Ref<SliceSection> section = sequence->GetSliceSections().front();
        // The tips run from 150 down to -150, yet the smaller one must become the lower bound.
        // Taken in the order of the tips, the bounds would be crossed.
        EXPECT_FLOAT_EQ(Bound(section, "_PositionMin"), -150) << "the start tip is on the right";
        EXPECT_FLOAT_EQ(Bound(section, "_PositionMax"), 150);
        sequence->SetTool(m_Knife);
        StepSeconds(0.3f);
        EXPECT_TRUE(section->IsHintPlaying());

        Press({150, 50});
        EXPECT_FALSE(section->IsHintPlaying()) << "the finger on the knife stops the hint";
        MoveTo({0, 50}, 0.3f);
        Release();
        // One of the knives trails the finger, so it is still cutting when the finger lifts. The
        // waits below count from the moment it stops, not from the release.
        ASSERT_TRUE(StepUntil([&] { return !m_Knife->IsSlicing(); }, 2)) << "the knife catches up with the finger";
        EXPECT_GT(m_Knife->GetCuttingRatio(), 0);
        EXPECT_LT(m_Knife->GetCuttingRatio(), 1) << "the cut is not done";
        EXPECT_FALSE(section->IsHintPlaying());
        // Two waits close in on the one-second delay: still hidden at 0.9 seconds, shown by 1.1.
        StepSeconds(0.9f);
        EXPECT_FALSE(section->IsHintPlaying());
        StepSeconds(0.2f);
        EXPECT_TRUE(section->IsHintPlaying()) << "back a second after the finger left halfway";
        Press(Vector2(m_Knife->GetObject().GetPosition()));
        EXPECT_FALSE(section->IsHintPlaying());
        Release();
        // The next pass builds its own cake and knife, and these would otherwise stay in the scene
        // beside them.
        sequence->GetObject().Destroy();
        m_Knife->GetObject().Destroy();
        Step();
    }
}

// The arrow needs a path and the line a clipped material, so this cut brings both as children.
TEST_F(SlicingSequenceTest, APlainCutsArrowRunsAlongItsPathWithTheLineGrowingBehindAndHidesUnderTheFinger) {
    const Ref<SlicingSequence> sequence = BuildDessert<SlicingSequence>(
        R"(<SlicingSequence sliceSections="Plain" />)",
        Cut("Plain", {-150, 50}, {150, 50}, true, "SliceSection", R"(lineLayer="Line:MeshRenderer")",
            R"(<Object name="Line"><MeshRenderer mesh="Quad"><material>
                 <Material shader="Kelto Studios/Generic Clip Width Color" /></material></MeshRenderer></Object>
               <Object name="Path"><TweenPath pathPoints="-150 50 -4, 150 50 -4" /></Object>)"));
    sequence->SetTool(m_Knife);
    StepSeconds(0.3f);
    const Ref<SceneObject> arrow = SliceSection::GetHintArrow();
    ASSERT_TRUE(arrow) << "made from its template";
    EXPECT_TRUE(arrow->IsActiveInHierarchy());
    // Measured from wherever the arrow is now, not from the path's start. At 300 units a second,
    // half a second covers 150, so the arrow must still be in the first half of its 300-unit path
    // here.
    const float from = arrow->GetPosition().x;
    StepSeconds(0.5f);
    EXPECT_NEAR(arrow->GetPosition().x - from, 150, 12) << "300 units a second along the cut";
    const Ref<SliceSection> section = sequence->GetCurrentSliceSection();
    const auto line = section->GetObject().FindChild("Line")->GetComponent<Renderer>();
    EXPECT_FLOAT_EQ(line->GetMaterial()->GetFloat("_PositionMax"), arrow->GetPosition().x) << "the line grows behind";
    Press(Vector2(m_Knife->GetObject().GetPosition()));
    // Asks for the arrow's own switch, so a hidden parent could not make this pass.
    EXPECT_FALSE(arrow->IsActiveSelf());
    EXPECT_FALSE(line->IsEnabled());
    Release();
}

TEST_F(SlicingSequenceTest, ThePanSwapsItsDrawingAfterTheHorizontalPassAndTheKnifeLeavesUpward) {
    // Two rows leave three strips and one column leaves two, hence the three and two empty
    // children.
    const std::string drawings = R"(<Object name="Horizontal"><Object /><Object /><Object /></Object>
        <Object name="Vertical"><Object /><Object /></Object>)";
    const Ref<PanSlicingSequence> pan = BuildDessert<PanSlicingSequence>(
        R"(<PanSlicingSequence sliceSections="Row1, Row2, Col1" horizontalDessert="Horizontal" verticalDessert="Vertical" />)",
        drawings + Cut("Row1", {-150, 50}, {150, 50}, true, "PanSliceSection", R"(insertionAnchor="../Left1")") +
            Cut("Row2", {-150, -50}, {150, -50}, true, "PanSliceSection") +
            Cut("Col1", {0, 150}, {0, -150}, false, "PanSliceSection") +
            R"(<Object name="Left1" position="-220 50 0" />)");
    EXPECT_EQ(pan->GetTotalHorizontalSlicesCount(), 2);
    const Ref<SceneObject> horizontal = pan->GetObject().FindChild("Horizontal");
    const Ref<SceneObject> vertical = pan->GetObject().FindChild("Vertical");
    EXPECT_TRUE(horizontal->IsActiveSelf());
    EXPECT_FALSE(vertical->IsActiveSelf());

    pan->SetTool(m_Knife);
    // The anchor is only a stop on the way in, 70 units left of the cut's start, so it is caught
    // by polling; a fixed wait could miss it.
    EXPECT_TRUE(
        StepUntil([&] { return glm::distance(Vector2(m_Knife->GetObject().GetPosition()), Vector2(-220, 50)) < 1; }, 1))
        << "it waits beside the pan first";
    ASSERT_TRUE(StepUntil([&] { return pan->IsToolInserted(); }, 1));
    EXPECT_EQ(Vector2(m_Knife->GetObject().GetPosition()), Vector2(-150, 50));
    Drag({160, 50});
    StepSeconds(0.8f);
    EXPECT_TRUE(pan->IsToolInserted());
    EXPECT_EQ(Vector2(m_Knife->GetObject().GetPosition()), Vector2(-150, -50)) << "into the second cut";
    EXPECT_TRUE(horizontal->IsActiveSelf()) << "one horizontal cut is not the pass";
    Drag({160, -50});
    StepSeconds(0.8f);
    EXPECT_EQ(Vector2(m_Knife->GetObject().GetPosition()), Vector2(0, 150));
    EXPECT_FALSE(horizontal->IsActiveSelf()) << "the pan is drawn with all its cuts";
    EXPECT_TRUE(vertical->IsActiveSelf());

    // A vertical cut's upper bound stands the blade's reach below the knife: the knife at 180 degrees reaches its
    // whole distance to the blade's point.
    const Ref<PanSliceSection> column = pan->GetCurrentSliceSection().As<PanSliceSection>();
    ASSERT_TRUE(column);
    Press({0, 150});
    // The blade dips under the landing finger and settles before the cut is measured.
    StepSeconds(CuttingTool::TOUCH_DIP_SECONDS + 0.05f);
    MoveTo({0, 0}, 0.3f);
    // The blade's width and its offset as the two sides of a right triangle: the root of 16 +
    // 3600, about 60.13.
    const float reach = std::sqrt(4.0f * 4 + 60.0f * 60);
    EXPECT_NEAR(column->GetAngleLength(), reach, 0.05f);
    // With the knife at y 0 and turned by 180 degrees, the blade's sprite stands at 60, so the
    // bound comes to about 60 - 60.13 - 4 = -4.13.
    EXPECT_NEAR(Bound(column, "_PositionMax"), m_Knife->GetSprite()->GetObject().GetPosition().y - reach - 4, 0.05f);
    MoveTo({0, -160}, 0.2f);
    Release();
    StepSeconds(0.3f);
    EXPECT_NE(m_Heard.Events.back(), eSlicingEvent::SEQUENCE_FINISHED) << "the knife is still leaving";
    StepSeconds(0.3f);
    EXPECT_EQ(m_Heard.Events.back(), eSlicingEvent::SEQUENCE_FINISHED);
    // The end tip is at y -150, so the knife comes to rest at 50.
    EXPECT_NEAR(m_Knife->GetObject().GetPosition().y, column->GetEndTip()->GetPosition().y + 200, 0.01f);
    EXPECT_NEAR(m_Knife->GetObject().GetPosition().z, -30, 0.01f);
}

/// The crispy squares' cut from back to front, with the cake knife standing upright in the slab's back edge: taken by
/// its handle and pulled down only part of the way, as a child does, it finishes by itself. Pushed up, it refuses.
TEST_F(SlicingSequenceTest, TheCrispySlabsSecondCutTakenByTheHandleFinishesFromHalfWayAndRefusesAPushUp) {
    const Ref<SceneObject> slab = Instantiate(Resources::Load<SceneObject>("Prefabs/GameScene/Dessert/CrispySlab"));
    const Ref<SceneObject> knife =
        Instantiate(Resources::Load<SceneObject>("Prefabs/GameScene/ApplianceTool/CakeKnife"));
    ASSERT_TRUE(slab && knife);
    // Moved before DisplayCompleted, because after it the cuts no longer follow the dessert.
    slab->SetPosition({0, -100, 0});
    m_Knife = knife->GetComponent<CuttingTool>();
    const Ref<PanSlicingSequence> pan = slab->GetComponent<PanSlicingSequence>();
    ASSERT_TRUE(pan && m_Knife);
    pan->RegisterObserver(&m_Heard);
    Step();
    pan->DisplayCompleted();
    pan->SetTool(m_Knife);
    ASSERT_TRUE(StepUntil([&] { return pan->IsToolInserted(); }, 2));
    Drag(Vector2(pan->GetCurrentSliceSection()->GetEndTip()->GetPosition()) + Vector2(10, 0));
    ASSERT_TRUE(StepUntil([&] { return pan->GetCurrentSliceSection() != pan->GetSliceSections().front(); }, 3));
    const Ref<SliceSection> down = pan->GetCurrentSliceSection();
    // Being inserted does not say in which cut, so the distance to the new cut's tip is checked as
    // well.
    ASSERT_TRUE(StepUntil(
        [&] {
            return pan->IsToolInserted() && glm::distance(Vector2(m_Knife->GetObject().GetPosition()),
                                                          Vector2(down->GetCurrentTip()->GetPosition())) < 1;
        },
        3))
        << "the knife never reached the cut from back to front";
    // Positive because this cut runs downward, from the back edge to the front.
    const float length = down->GetCurrentTip()->GetPosition().y - down->GetEndTip()->GetPosition().y;
    const Vector2 tip(m_Knife->GetObject().GetPosition());
    // The handle, above the blade.
    const Vector2 handle = tip + Vector2(0, 300);
    const Engine::Bounds touchArea = m_Knife->GetObject().GetComponent<BoxCollider>()->GetBounds();
    // The box's own depth is used for the point, so only x and y decide.
    ASSERT_TRUE(touchArea.Contains({handle, touchArea.Center.z})) << "the handle is not on the knife";
    Press(handle);
    StepSeconds(CuttingTool::TOUCH_DIP_SECONDS + 0.05f);
    MoveTo(handle + Vector2(0, 60), 0.2f);
    StepSeconds(0.1f);
    // One push counts once, even though the finger stays up for a while afterwards.
    EXPECT_EQ(m_Knife->GetRefusals(), 1) << "pushed up, against the cut";
    EXPECT_EQ(m_Knife->GetCuttingRatio(), 0);
    // Measured from where the handle was pressed, not from the raised finger: for a cut of 300
    // units the finger travels 240 and ends 180 below the press.
    MoveTo(handle - Vector2(0, 0.6f * length), 0.3f);
    Release();
    // The list is checked for being empty first, since back() on an empty vector is undefined.
    EXPECT_TRUE(StepUntil(
        [&] { return !m_Heard.Events.empty() && m_Heard.Events.back() == eSlicingEvent::SEQUENCE_FINISHED; }, 3))
        << "pulled six tenths of the way, the cut stays unfinished";
}

}
