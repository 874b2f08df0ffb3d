/*
 * Tests the hints that show a player what to do: hands that tap, drag and hold, turning and
 * pointing marks, idle nudges and a circle that darkens the screen around a spot. A hint is loaded
 * from a prefab or built from inline markup, started, and then watched as the clock is stepped, by
 * asking which objects are active, where they stand or what is drawn. Many checks rest on the
 * hints' timing, a wait, a showing and a gap before the next, so the order and sizes of the steps
 * matter. The managers are shared instances, so tests that use InactivityManager clear its list
 * first.
 */
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/presentation/touch/TouchHandlerBehaviour.h"
#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/prompts/InactivityObject.h"
#include "support/Drawn.h"
#include "support/EngineTest.h"
#include "support/Pictures.h"

#include <algorithm>
#include <cfloat>

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class HintsTest : public Testing::EngineTest, public Tracked {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    // Makes a copy of a prefab by name and places it in the world. T selects which component of
    // the root is returned; the default base type is enough for starting and stopping.
    template <class T = HintAnimation>
    Ref<T> AddHint(const char* name, Vector3 position) {
        const Ref<SceneObject> hint =
            Instantiate(Resources::Load<SceneObject>(fmt::format("Prefabs/GameScene/Hints/{}", name)));
        hint->SetPosition(position);
        return hint->GetComponent<T>();
    }

    // Looks at the direct child named Hand and asks for its state in the hierarchy, so a hand
    // under an inactive parent counts as hidden too.
    static bool IsHandShown(const Ref<HintAnimation>& hint) {
        return hint->GetObject().FindChild("Hand")->IsActiveInHierarchy();
    }
};

/// A step as the child meets it: a hand shows where to tap, another where to drag, and the bowl nudges now and then.
/// The counter behind them plays the step screen's part: a touch stops every hint and prompt, and letting go brings
/// them back.
TEST_F(HintsTest, LeftAloneTheHintsAndPromptsStartOnTimeStopAtATouchAndComeBack) {
    // At depth 100 the counter lies behind the hints at -10 and the bowl at 0, and its collider of
    // 2000 by 2000 catches a touch beside them.
    const Ref<TouchHandlerBehaviour> counter =
        Build(
            R"(<Object name="Counter" position="0 0 100"><BoxCollider size="2000 2000 0" /><TouchHandlerBehaviour /></Object>)")
            ->GetComponent<TouchHandlerBehaviour>();
    const Ref<SceneObject> bowl = Build(R"(<Object name="Bowl" position="250 60 0">
        <KeltoSprite sprite="Hints/TurnRing" /><InactivityObject inactivityAnimation="SHAKE_ANIMATION" /></Object>)");
    const Ref<HintAnimation> tap = AddHint("TapHint", {-250, 150, -10});
    const Ref<DoughvaleDragHint> drag = AddHint<DoughvaleDragHint>("DragHint", {0, 0, -10});
    drag->SetDraggingPositions({-300, -200, -10}, {{250, -200, -10}});
    InactivityManager* prompts = InactivityManager::Instance();
    // Emptying the list leaves the bowl as the sole object the manager can pick, which makes the
    // nudge times below certain.
    prompts->ClearList();
    prompts->AddInactivityObject(bowl);

    const auto arm = [&] {
        tap->StartAnimation();
        drag->StartAnimation();
        prompts->StartInactivityObject();
    };
    counter->TouchStarted.Add(this, [&](ITouchHandler&, const TouchEvent&) {
        tap->StopAnimation();
        drag->StopAnimation();
        prompts->StopAllInactivityObjects();
    });
    counter->TouchEnded.Add(this, [&](ITouchHandler&, const TouchEvent&) { arm(); });
    arm();

    // The hands wait a second, then show; the tap hand taps twice (1.8 s) and is gone for four seconds.
    StepSeconds(0.9f);
    EXPECT_FALSE(IsHandShown(tap));
    EXPECT_FALSE(IsHandShown(drag));
    StepSeconds(0.2f);
    EXPECT_TRUE(IsHandShown(tap));
    EXPECT_TRUE(IsHandShown(drag));
    // The clock stands at 2.3 s after this step, 1.3 s into both showings, and the drag is then
    // between its ends at x -300 and 250.
    StepSeconds(1.2f);
    Testing::Screenshot("hints-tap-and-drag");
    const float dragX = drag->GetObject().GetPosition().x;
    EXPECT_GT(dragX, -300) << "the drag hand is on its way";
    EXPECT_LT(dragX, 250);
    StepSeconds(0.7f);
    EXPECT_FALSE(IsHandShown(tap));
    EXPECT_TRUE(IsHandShown(drag));
    // The bowl's first nudge comes five seconds after arming.
    const Vector3 rest = bowl->GetPosition();
    // Stepping to 4.8 s must find the bowl still; the nudge then has to begin within 0.3 s, that
    // is by 5.1 s.
    StepSeconds(1.8f);
    EXPECT_EQ(bowl->GetPosition(), rest);
    EXPECT_TRUE(StepUntil([&] { return bowl->GetPosition() != rest; }, 0.3f)) << "at 5 s";
    StepSeconds(0.2f);
    Testing::Screenshot("hints-bowl-nudged");
    EXPECT_FALSE(IsHandShown(tap));
    EXPECT_TRUE(StepUntil([&] { return IsHandShown(tap); }, 2)) << "back four seconds after it went";

    // A touch in mid-nudge stops everything at once and puts the bowl back where it rests.
    EXPECT_TRUE(StepUntil([&] { return bowl->GetPosition() != rest; }, 5))
        << "the next nudge, 5 s after the first ended";
    // Press must reach the counter's handler before it returns, because the hints and the bowl are
    // checked without another step.
    Press({0, -300});
    EXPECT_FALSE(IsHandShown(tap));
    EXPECT_FALSE(IsHandShown(drag));
    EXPECT_EQ(bowl->GetPosition(), rest);
    // Eight seconds exceed the hands' first wait, the tap's four-second gap and the bowl's
    // five-second wait, so a timer left running would show itself.
    StepSeconds(8);
    EXPECT_FALSE(IsHandShown(tap)) << "nothing comes back while the finger is down";
    EXPECT_EQ(bowl->GetPosition(), rest);

    Release();
    StepSeconds(0.9f);
    EXPECT_FALSE(IsHandShown(tap));
    StepSeconds(0.2f);
    EXPECT_TRUE(IsHandShown(tap)) << "a second after letting go";
    StepSeconds(3.7f);
    EXPECT_EQ(bowl->GetPosition(), rest);
    EXPECT_TRUE(StepUntil([&] { return bowl->GetPosition() != rest; }, 0.4f)) << "five seconds after letting go";
    EXPECT_TRUE(StepUntil([&] { return bowl->GetPosition() == rest; }, 1)) << "a whole nudge ends where it began";
}

TEST_F(HintsTest, TheDragHandGlidesEachSegmentInItsShareOfTheTimeAndWaitsOnAPathWithoutLength) {
    const Ref<DoughvaleDragHint> drag = AddHint<DoughvaleDragHint>("DragHint", {0, 0, 0});
    drag->SetAnimationDuration(2);
    std::vector<Vector3> points{{100, 0, 0}, {100, 300, 0}};
    drag->SetDraggingPositions({0, 0, 0}, points);
    points.clear();
    EXPECT_EQ(drag->GetPositions().size(), 2u) << "a copy";
    // A showing is a rest of 0.7 s at the start, the 2 s glide and a rest of 0.8 s at the end, 3.5
    // s together; SetAnimationDuration sets the glide alone.
    EXPECT_FLOAT_EQ(drag->GetAnimationDuration(), 0.7f + 2 + 0.8f);

    drag->StartAnimation();
    // The legs are 100 and 300 units long, so of the 2 s the first gets 2 x 100 / 400 = 0.5 s and
    // the second 1.5 s. With the first wait of 1 s and the rest of 0.7 s the corner is reached at
    // 2.2 s, and this looks at 2.25 s.
    StepSeconds(1 + 0.7f + 0.5f + 0.05f);
    EXPECT_NEAR(drag->GetObject().GetPosition().x, 100, 0.01f) << "the first 100 units in 0.5 s";
    EXPECT_LT(drag->GetObject().GetPosition().y, 30) << "and the next has just begun";
    StepSeconds(0.75f);
    EXPECT_GT(drag->GetObject().GetPosition().y, 100);
    EXPECT_LT(drag->GetObject().GetPosition().y, 290);
    // Now at 3.8 s: the glide ended at 3.7 s and the closing rest lasts until 4.5 s, so the hand
    // stands at its last point.
    StepSeconds(0.8f);
    EXPECT_NEAR(drag->GetObject().GetPosition().y, 300, 0.01f) << "the next 300 in 1.5 s";

    drag->StopAnimation();
    // Start and target differ only in depth, which does not count as length here. Without the 2 s
    // glide the showing is 0.7 + 0.8 = 1.5 s after the first wait of 1 s, and the hand has gone by
    // the end of the loop.
    drag->SetDraggingPositions({40, 40, 0}, {{40, 40, 5}});
    drag->StartAnimation();
    for (int i = 0; i < 50; ++i) {
        Step(6);
        const Vector3 at = drag->GetObject().GetPosition();
        ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << "no glide times to divide by zero";
        ASSERT_EQ(Vector2(at), Vector2(40, 40));
    }
    EXPECT_FALSE(IsHandShown(drag)) << "the showing ended after its two waits";
}

/// The way a hand lifts an item up beside a tall bowl, over its wall and down onto it, then bobs back up: round each
/// corner the hand keeps its pace, where it slowed to a stop at each and was taken for one that had arrived; it comes
/// to rest only where its path turns back and at the end.
TEST_F(HintsTest, TheDragHandKeepsGoingRoundTheCornersOfItsPathAndRestsWhereItTurnsBack) {
    const Ref<DoughvaleDragHint> drag = AddHint<DoughvaleDragHint>("DragHint", {0, 0, 0});
    drag->SetAnimationDuration(2);
    drag->SetDraggingPositions({0, 0, 0}, {{0, 200, 0}, {300, 200, 0}, {300, 100, 0}, {300, 150, 0}});
    // The legs measure 200 + 300 + 100 + 50 = 650 units in 2 s, a mean of 325 units a second or
    // about 5.4 a frame. Strides are judged against half of that, about 2.7.
    const float frameAtMeanSpeed = 650.0f / 2 * Time::FRAME;
    drag->StartAnimation();
    ASSERT_TRUE(StepUntil([&] { return drag->GetObject().GetPosition() != Vector3(0); }, 3))
        << "the hand never set off";
    const Vector3 end(300, 150, 0);
    // Recording starts with the first place that differs from the start, so the standing still
    // before it adds no zero strides. The limit of 600 places, 10 s, ends the loop if the hand
    // never reaches the end exactly.
    std::vector<Vector3> way{drag->GetObject().GetPosition()};
    while (way.back() != end && way.size() < 600) {
        Step();
        way.push_back(drag->GetObject().GetPosition());
    }
    ASSERT_EQ(way.back(), end) << "the hand ends where its path does";

    // Up, across and a good way down, past both corners; then the last strides before the lowest point.
    const size_t lowest =
        std::ranges::min_element(way, {}, [](Vector3 at) { return at.x < 300 ? FLT_MAX : at.y; }) - way.begin();
    // In the search for lowest, places with x below 300 count as FLT_MAX, because the first leg
    // starts near y 0 and would otherwise win. What is left is the way down from 200 to 100 and up
    // to 150, whose minimum is the turning point.
    float slowestOnTheWay = FLT_MAX, slowestAtTheTurn = FLT_MAX;
    for (size_t i = 1; i <= lowest; ++i) {
        const float stride = glm::distance(way[i - 1], way[i]);
        // The stretch at x 300 from y 130 down is left out, since the hand may slow there for its
        // stop at y 100.
        if (way[i].y > 130 || way[i].x < 300) slowestOnTheWay = std::min(slowestOnTheWay, stride);
        // True for the last three strides up to the turn. Adding 3 to i avoids subtracting from an
        // unsigned index, which would wrap round if lowest were below 3.
        if (i + 3 > lowest) slowestAtTheTurn = std::min(slowestAtTheTurn, stride);
    }
    EXPECT_GT(slowestOnTheWay, 0.5f * frameAtMeanSpeed) << "the hand slowed down round a corner";
    EXPECT_LT(slowestAtTheTurn, 0.5f * frameAtMeanSpeed) << "the hand turned back without stopping";
}

/// A drag's hand goes down on the item, carries it off and rests on the target, pressed all along and never with the
/// marks of a tap, its ring or the rays round its fingertip: a hand that showed them on the item before it moved read
/// as a tap there, which carries nothing.
TEST_F(HintsTest, TheDragHandGoesDownAndCarriesWithoutTheMarksOfATap) {
    const Ref<DoughvaleDragHint> drag = AddHint<DoughvaleDragHint>("DragHint", {0, 0, 0});
    drag->SetDraggingPositions({0, 0, 0}, {{300, 0, 0}});
    const Ref<SceneObject> ring = drag->GetObject().FindChild("Hand")->FindChild("Root")->FindChild("Ring");
    const Ref<SceneObject> finger = drag->GetObject().FindChild("Hand")->FindChild("Root")->FindChild("Finger");
    ASSERT_TRUE(ring && finger);
    const auto ringDrawn = [&] {
        const Ref<Renderer> renderer = ring->GetComponent<Renderer>();
        return renderer && Testing::IsDrawn(*renderer);
    };
    // The finger's pose is told by the name of the sprite it shows: HandDown is the plain press,
    // while HandPressed counts below as a mark of a tap.
    const auto picture = [&] { return finger->GetComponent<Kelto::Sprites::KeltoSprite>()->GetCurrentSprite(); };
    const auto pressed = [&] { return picture() == "HandDown"; };
    drag->StartAnimation();
    ASSERT_TRUE(StepUntil([&] { return IsHandShown(drag); }, 3));
    bool rang = false;
    float pressedStill = 0;
    // Watches from the first shown frame until the hand is within 0.1 of the target at x 300 or
    // hides. One frame with a tap's mark sets rang for good, while pressedStill adds up the time
    // spent pressed before the hand has moved at all.
    while (IsHandShown(drag) && drag->GetObject().GetPosition().x < 299.9f) {
        rang = rang || ringDrawn() || picture() == "HandPressed";
        if (pressed() && drag->GetObject().GetPosition().x == 0) pressedStill += Time::FRAME;
        Step();
    }
    EXPECT_FALSE(rang) << "the hand showed a tap";
    EXPECT_GT(pressedStill, 0.1f) << "the finger is seen going down on the item";
    StepSeconds(0.3f);
    ASSERT_TRUE(IsHandShown(drag));
    EXPECT_TRUE(pressed()) << "resting on the target still pressed";
    EXPECT_FALSE(ringDrawn());
}

/// The hand that shows a hold keeps its finger down while a ring round its fingertip fills clockwise like a clock,
/// full as the finger lifts; the tap's ring, which bursts out whole at once, never shows, so that no one picture of
/// the hold reads as a tap.
TEST_F(HintsTest, TheHoldHandFillsAClockRingRoundItsFingerAndShowsNoTapRing) {
    const Ref<DoughvaleHoldHint> hold = AddHint<DoughvaleHoldHint>("ButtonHoldHint", {0, 0, 0});
    ASSERT_TRUE(hold);
    hold->SetHoldDuration(2);
    const Ref<SceneObject> root = hold->GetObject().FindDescendant("Root");
    // The lookups pass a missing parent on as null, so a prefab without these children fails the
    // assertion below and does not crash on the way.
    const Ref<SceneObject> fill = root ? root->FindChild("Fill") : nullptr;
    const Ref<SceneObject> ring = root ? root->FindChild("Ring") : nullptr;
    ASSERT_TRUE(fill && ring) << "the hold hand has no ring that fills";
    const Ref<Renderer> fillRenderer = fill->GetComponent<Renderer>();
    const auto drawn = [](const Ref<SceneObject>& object) {
        const Ref<Renderer> renderer = object->GetComponent<Renderer>();
        return renderer && Testing::IsDrawn(*renderer);
    };
    hold->StartAnimation();
    ASSERT_TRUE(StepUntil([&] { return IsHandShown(hold); }, 3));
    bool tapRing = false;
    std::vector<float> filled;
    // Each frame is sampled before the step, so the first shown frame is included; the 4 s limit
    // is twice the hold and ends the loop if the hand never hides.
    for (float t = 0; IsHandShown(hold) && t < 4; t += Time::FRAME) {
        tapRing = tapRing || drawn(ring);
        // The fill's _Cutoff runs from 1 for an empty ring to 0 for a full one, so a cutoff of
        // 0.75 is a quarter filled.
        if (drawn(fill)) filled.push_back(1 - fillRenderer->GetMaterial()->GetFloat("_Cutoff"));
        Step();
    }
    EXPECT_FALSE(tapRing) << "the hold hand shows the tap's ring";
    // At 60 frames a second a 2 s hold gives 120 samples, and more than that are asked for. The
    // assertion also keeps front, back and the middle index from reading an empty list.
    ASSERT_GT(filled.size(), 60u * 2) << "the clock ring shows only " << filled.size() << " frames of a 2 s hold";
    EXPECT_LT(filled.front(), 0.05f) << "the clock starts full, as a tap's ring";
    EXPECT_NEAR(filled[filled.size() / 2], 0.5f, 0.15f) << "half way through the hold the clock is not half full";
    EXPECT_GT(filled.back(), 0.99f) << "the clock is not full as the finger lifts";
    EXPECT_TRUE(std::ranges::is_sorted(filled)) << "the clock goes back";
    StepSeconds(0.1f);
    EXPECT_FALSE(drawn(fill)) << "the clock stays once the hand has gone";
}

TEST_F(HintsTest, TheBatterBowlsHandStaysTheSizeOfEveryOtherHandAsTheBowlShrinksUnderIt) {
    const Ref<SceneObject> bowl = Instantiate(Resources::Load<SceneObject>("Prefabs/GameScene/Bowl/BatterBowl"));
    ASSERT_TRUE(bowl);
    const Ref<SceneObject> hand = bowl->FindChild("Body/Hint");
    ASSERT_TRUE(hand && hand->GetComponent<DoughvaleDragHint>());
    hand->GetComponent<DoughvaleDragHint>()->StartAnimation();
    // Set down at its anchor's size, then shrinking further as it is carried over the cups.
    for (const float scale : {0.6f, 0.45f, 0.6f}) {
        bowl->SetLocalScale({scale, scale, 1});
        // The hand sits below the bowl and would shrink with it, so its scale has to make up for
        // the bowl's by the inverse, about 1.67 at 0.6 and 2.22 at 0.45. It gets one frame to do
        // so, and the last value checks that it also follows a bowl that grows again.
        Step();
        const Vector3 size = hand->GetWorldScale();
        EXPECT_NEAR(size.x, 1, 0.01f) << "in a bowl at " << scale;
        EXPECT_NEAR(size.y, 1, 0.01f) << "in a bowl at " << scale;
    }
}

TEST_F(HintsTest, TheBaseCycleRestartsHidesAndFollowsThePause) {
    const Ref<SceneObject> object =
        Build(R"(<Object><CircularHintAnimation hintPlane="Plane" /><Object name="Plane" active="false">
            <KeltoSprite sprite="Hints/TurnRing" /></Object></Object>)");
    const Ref<CircularHintAnimation> hint = object->GetComponent<CircularHintAnimation>();
    const Ref<SceneObject> plane = object->FindChild("Plane");
    const auto alpha = [&] { return plane->GetComponent<Renderer>()->GetMaterial()->GetColor().a; };

    hint->StartAnimation();
    StepSeconds(0.15f);
    EXPECT_TRUE(plane->IsActiveSelf());
    int opaqueFrames = 0;
    // 130 frames take the clock from 0.15 s to about 2.3 s, past the end of the showing at 2.1 s.
    // Alpha turns round at its peak, so it may touch full strength for a single frame at most.
    for (int i = 0; i < 130; ++i) {
        Step();
        if (plane->IsActiveSelf() && alpha() > 0.99f) ++opaqueFrames;
    }
    EXPECT_LE(opaqueFrames, 1) << "fading in for 1 s and out for 1 s, it never holds full opacity";
    EXPECT_FALSE(plane->IsActiveSelf());

    // A restart in mid-showing hides it and shows it again 0.1 s later.
    hint->StartAnimation();
    // After 0.1 s of waiting this is 0.4 s into the showing; the restart must hide the plane in
    // the call itself, not on the next frame.
    StepSeconds(0.5f);
    ASSERT_TRUE(hint->IsAnimating());
    hint->StartAnimation();
    EXPECT_FALSE(plane->IsActiveSelf());
    StepSeconds(0.15f);
    EXPECT_TRUE(plane->IsActiveSelf());

    // A pause freezes the showing; when it outlasts the wait, the next showing comes on the first frame after it.
    const Vector3 turned = plane->GetLocalEulerAngles();
    // The plane turns while it shows, so an unchanged angle proves that the showing stands still.
    PauseManager::Instance()->Pause();
    StepSeconds(1);
    EXPECT_EQ(plane->GetLocalEulerAngles(), turned);
    hint->StopAnimation();
    hint->StartAnimation();
    // The 0.1 s wait runs out during the pause and the showing is only held back. If the pause
    // froze the wait as well, the single frame after Resume, 0.017 s, would not bring the plane
    // back.
    StepSeconds(1);
    EXPECT_FALSE(plane->IsActiveSelf());
    PauseManager::Instance()->Resume();
    Step();
    EXPECT_TRUE(plane->IsActiveSelf());
}

TEST_F(HintsTest, TheTapHandTapsInGroupsAndTheMultipleTapHandMovesOn) {
    const Ref<SceneObject> object = Build(R"(<Object>
        <Object name="Hint"><DoughvaleMultipleTapsHint animator="Hand" clipName="Tap" loopsVisible="1"
                                                       inactivityDelay="3" tapAnchors="../A, ../B, ../C" />
          <Object name="Hand" template="Prefabs/GameScene/Hints/Hand" position="0 0 0" active="false" /></Object>
        <Object name="A" position="-100 0" /><Object name="B" position="0 100" /><Object name="C" position="100 0" />
      </Object>)");
    const Ref<DoughvaleMultipleTapsHint> hint = object->GetComponentInChildren<DoughvaleMultipleTapsHint>();
    const Ref<SceneObject> hand = object->FindDescendant("Hand");
    std::string places;
    // A place where no anchor lies, so that the first sight of the hand is recorded.
    Vector3 last{1e9f};
    hint->StartAnimation();
    for (int i = 0; i < 60 * 12; ++i) {
        Step();
        // Only a shown hand at a new place is written down, so repeated taps at one anchor give
        // one entry, and the list keeps the order of visits. The fourth entry shows that after C
        // the round begins again at A.
        if (hand->IsActiveInHierarchy() && hand->GetPosition() != last) {
            last = hand->GetPosition();
            places += fmt::format("{},{} ", last.x, last.y);
        }
    }
    // Each anchor gets a group of two taps 1 s apart, then the hand hides for 3 s.
    EXPECT_THAT(places, testing::StartsWith("-100,0 0,100 100,0 -100,0 "));
}

TEST_F(HintsTest, StoppingANudgePutsEachObjectBackAndPicksNoNewOne) {
    // Pairs the kind of nudge with the way it shows: a shake moves the object and keeps its scale,
    // a pulse scales it and keeps its place.
    struct Case {
        const char* Kind;
        bool Shifts;
    };
    for (const Case c : {Case{"SHAKE_ANIMATION", true}, Case{"PULSE_ANIMATION", false}}) {
        InactivityManager* prompts = InactivityManager::Instance();
        prompts->ClearList();
        // Both the position and the scale of 2 differ from the defaults, so a stop that reset an
        // object to 0 or 1 would be noticed.
        const auto add = [&](float x) {
            const Ref<SceneObject> object = Build(fmt::format(
                R"(<Object position="{} 20 0" scale="2"><InactivityObject inactivityAnimation="{}" firstWaitDelay="1" inactivityDelay="1" /></Object>)",
                x, c.Kind));
            prompts->AddInactivityObject(object);
            return object;
        };
        const Ref<SceneObject> a = add(-100), b = add(100);
        const Vector3 scale = a->GetLocalScale();
        prompts->AddInactivityObject(Build("<Object />"));
        EXPECT_EQ(prompts->GetObjects().size(), 2u) << "an object without a prompt is ignored";

        prompts->StartInactivityObject();
        const Ref<InactivityObject> armed = a->GetComponent<InactivityObject>()->IsPlaying()
                                                ? a->GetComponent<InactivityObject>()
                                                : b->GetComponent<InactivityObject>();
        EXPECT_NE(a->GetComponent<InactivityObject>()->IsPlaying(), b->GetComponent<InactivityObject>()->IsPlaying())
            << "one at a time";
        // An object armed by hand nudges too, so two nudges run at once.
        const Ref<InactivityObject> other = armed == a->GetComponent<InactivityObject>()
                                                ? b->GetComponent<InactivityObject>()
                                                : a->GetComponent<InactivityObject>();
        other->StartInactivityAnimation();
        StepSeconds(1.3f);
        const bool moved = a->GetPosition() != Vector3(-100, 20, 0) || b->GetPosition() != Vector3(100, 20, 0);
        const bool grew = a->GetLocalScale() != scale || b->GetLocalScale() != scale;
        EXPECT_EQ(moved, c.Shifts) << c.Kind;
        EXPECT_EQ(grew, !c.Shifts) << c.Kind;

        // Stopping one object's prompt ends every nudge, and neither object stays shifted or enlarged.
        other->StopAnimation();
        for (const auto& [object, x] : {std::pair{a, -100.0f}, std::pair{b, 100.0f}}) {
            EXPECT_EQ(object->GetPosition(), Vector3(x, 20, 0)) << c.Kind;
            EXPECT_EQ(object->GetLocalScale(), scale) << c.Kind;
        }
        prompts->StopAllInactivityObjects();
        // Six seconds are far longer than both delays of 1 s, so a newly picked object would be
        // playing or displaced by now.
        StepSeconds(6);
        EXPECT_FALSE(a->GetComponent<InactivityObject>()->IsPlaying());
        EXPECT_FALSE(b->GetComponent<InactivityObject>()->IsPlaying()) << "no new object was picked";
        EXPECT_EQ(a->GetPosition(), Vector3(-100, 20, 0));
        a->Destroy();
        b->Destroy();
        Step();
    }
}

TEST_F(HintsTest, APromptOfNoKindNeverNudgesAndInactiveObjectsAreNotPicked) {
    InactivityManager* prompts = InactivityManager::Instance();
    prompts->ClearList();
    const Ref<SceneObject> still =
        Build(R"(<Object><InactivityObject inactivityAnimation="NONE" firstWaitDelay="0.5" /></Object>)");
    const Ref<SceneObject> away = Build(R"(<Object active="false"><InactivityObject firstWaitDelay="0.5" /></Object>)");
    prompts->AddInactivityObject(still);
    prompts->AddInactivityObject(away);
    prompts->StartInactivityObject();
    // An object of kind NONE is armed like any other and counts as playing; it just has no
    // movement to show when its 0.5 s are over.
    EXPECT_TRUE(still->GetComponent<InactivityObject>()->IsPlaying());
    EXPECT_FALSE(away->GetComponent<InactivityObject>()->IsPlaying());
    StepSeconds(3);
    EXPECT_EQ(still->GetPosition(), Vector3(0));
    EXPECT_EQ(still->GetLocalScale(), Vector3(1));
    still->Destroy();
    Step();
    // The inactive object is still listed after this, so being inactive bars it from being picked
    // but not from the list.
    prompts->StopAllInactivityObjects();
    EXPECT_EQ(prompts->GetObjects().size(), 1u) << "the destroyed entry is dropped";
}

/// Every hint of the game in mid-showing, for looking at.
TEST_F(HintsTest, EveryHintShows) {
    const Ref<HintAnimation> tap = AddHint("TapHint", {-330, 200, -10});
    const Ref<DoughvaleDragHint> drag = AddHint<DoughvaleDragHint>("DragHint", {0, 0, -10});
    drag->SetDraggingPositions({-100, 200, -10}, {{250, 200, -10}});
    const auto circle = AddHint<DoughvaleCircularHintAnimation>("CircleHint", {-300, -150, -10});
    const auto turning = circle->GetObject().GetComponent<CircularHintAnimation>();
    const auto eight = AddHint<DoughvaleFigureEightHintAnimation>("FigureEightHint", {120, -180, -10});
    const auto tilt = AddHint<TiltHint>("TiltHint", {290, -170, -10});
    const auto line = AddHint<LineHintAnimation>("LineHint", {-150, 20, -10});
    Step();
    for (const Ref<HintAnimation>& hint : std::vector<Ref<HintAnimation>>{tap, drag, circle, turning, eight, line})
        hint->StartAnimation();
    tilt->StartAnimation();
    StepSeconds(1.7f);
    Testing::Screenshot("hints-every-kind");
    for (const char* name : {"Hand"}) {
        EXPECT_TRUE(tap->GetObject().FindChild(name)->IsActiveInHierarchy());
        EXPECT_TRUE(circle->GetObject().FindChild(name)->IsActiveInHierarchy());
        EXPECT_TRUE(eight->GetObject().FindChild(name)->IsActiveInHierarchy());
    }
    EXPECT_TRUE(tilt->GetObject().FindChild("Tablet")->IsActiveInHierarchy());
    EXPECT_TRUE(line->GetObject().FindChild("Arrow")->IsActiveInHierarchy());
}

/// The oven dial's arrow and minute badge, the curve, the pulsing glow and the dark overlay, for looking at.
TEST_F(HintsTest, TheDialsArrowAndBadgeTheCurveThePulseAndTheOverlayShow) {
    const Ref<SceneObject> scene = Build(R"(<Object>
        <Object name="Overlay" position="0 0 20" scale="2000 2000 1"><MeshRenderer mesh="Quad"><material><Material _Color="#00000000" /></material>
          </MeshRenderer><FadingHint hint=".:MeshRenderer" /></Object>
        <Object name="Dial" position="-250 60 0"><KeltoSprite sprite="Hints/TurnRing" /></Object>
        <Object name="A90" position="-380 60" /><Object name="A180" position="-250 200" /><Object name="A270" position="-110 60" />
        <Object name="A330" position="-170 -50" /><Object name="A360" position="-250 -90" />
        <Object name="Arrow"><HintArrowPointing anglePositions="../A90, ../A180, ../A270, ../A330, ../A360" pointingArrow="Head" />
          <Object name="Head" position="0 60 -2" rotation="-90" scale="0.5" active="false"><KeltoSprite sprite="Hints/LineArrow" /></Object></Object>
        <Object name="Badge" position="-250 60 -4"><NumberHintAnimation numbers="N15, N30, N45, N60" sparkles="Sparkles" />
          <Object name="N15" position="124 103" active="false"><TextMesh text="15" font="Fonts/Reading" fontSize="64" color="#4A2B18" anchor="MiddleCenter" /></Object>
          <Object name="N30" active="false"><TextMesh text="30" font="Fonts/Reading" fontSize="64" color="#4A2B18" anchor="MiddleCenter" /></Object>
          <Object name="N45" position="-124 103" active="false"><TextMesh text="45" font="Fonts/Reading" fontSize="64" color="#4A2B18" anchor="MiddleCenter" /></Object>
          <Object name="N60" position="0 244" active="false"><TextMesh text="60" font="Fonts/Reading" fontSize="64" color="#4A2B18" anchor="MiddleCenter" /></Object>
          <Object name="Sparkles" scale="2"><KeltoSprite sprite="Kitchen/Sparkle" /></Object></Object>
        <Object name="Curve" position="220 160 -6"><KeltoSprite sprite="Hints/LineArrow" /><CurveHint sprite=".:MeshRenderer" animation=".:ClipPlayer" />
          <ClipPlayer><Clip name="CurveHint" length="1.5" wrap="Loop"><Track rotation="20, 0.75: -20, 1.5: 20" /></Clip></ClipPlayer></Object>
        <Object name="Glow" position="220 -150 -6"><PulsingHintAnimation animation="Ring:ClipPlayer" inactivityDelay="2" />
          <Object name="Ring" active="false"><KeltoSprite sprite="Hints/TapRing" /><ClipPlayer>
            <Clip name="Pulse" length="1.2"><Track scale="1, 0.6: 1.6 outQuad, 1.2: 1" opacity="1, 0.6: 0.5, 1.2: 1" /></Clip></ClipPlayer></Object></Object>
      </Object>)");
    const auto arrow = scene->FindChild("Arrow")->GetComponent<HintArrowPointing>();
    const auto badge = scene->FindChild("Badge")->GetComponent<NumberHintAnimation>();
    const auto curve = scene->FindChild("Curve")->GetComponent<CurveHint>();
    const auto pulse = scene->FindChild("Glow")->GetComponent<PulsingHintAnimation>();
    EXPECT_FLOAT_EQ(pulse->GetAnimationDuration(), 1.2f) << "a showing is one pulse";
    Step();

    // The dial's angles: whole turns removed, nothing for 0 but a full turn.
    for (const auto& [asked, kept] : {std::pair{0.0f, 360.0f}, {720.0f, 360.0f}, {450.0f, 90.0f}, {270.0f, 270.0f}}) {
        // 450 keeps 450 - 360 = 90, and 720 comes down to 0, which is read as a full turn of 360.
        // The order of the cases matters: 270 comes last and is the angle the arrow is then
        // started with.
        arrow->SetMaxAngle(asked);
        EXPECT_FLOAT_EQ(arrow->GetMaxAngle(), kept) << asked;
    }
    arrow->StartAnimation();
    EXPECT_EQ(arrow->GetObject().GetLocalPosition(), Vector3(-110, 60, 0)) << "on the anchor of 270 degrees";
    EXPECT_EQ(arrow->GetAnimationVector(), Vector3(1, 0, 0));
    std::string order;
    // The callback is set before the badge is shown and notes whether the number is still active
    // at that moment, which tells a report before the hiding from one after it.
    badge->m_OnNumberAnimationOver = {this, [&] {
                                          order += badge->GetObject().FindChild("N45")->IsActiveSelf()
                                                       ? "called-while-shown "
                                                       : "called-after-hiding ";
                                      }};
    // Sixty minutes go round 360 degrees, 6 degrees a minute, so 270 degrees is the number 45.
    badge->ShowAnimation(270, true);
    curve->StartAnimation();
    pulse->StartAnimation();
    scene->FindChild("Overlay")->GetComponent<FadingHint>()->StartHint();
    StepSeconds(0.4f);
    Testing::Screenshot("hints-dial-curve-pulse-overlay");
    EXPECT_TRUE(arrow->GetObject().FindChild("Head")->IsActiveSelf());
    EXPECT_TRUE(curve->IsActiveHint());
    StepSeconds(0.5f);
    EXPECT_EQ(order, "called-while-shown ") << "the badge reports before its numbers hide";
    EXPECT_FALSE(badge->GetObject().FindChild("N45")->IsActiveSelf());

    // A badge for 330 degrees pops its sparkles but shows no number.
    badge->ShowAnimation(330, true);
    EXPECT_TRUE(badge->GetObject().FindChild("Sparkles")->IsActiveSelf());
    for (const char* number : {"N15", "N30", "N45", "N60"})
        EXPECT_FALSE(badge->GetObject().FindChild(number)->IsActiveSelf());
}

/// A spotlight on the dial, then on the bowl as well: the screen darkens around the first circle once its delay has
/// passed, around both once the second has followed, and opens again when the hint is stopped.
TEST_F(HintsTest, TheCircleHintDarkensAroundOneCircleThenTwoAndOpensAgainWhenStopped) {
    using Doughvale::Transitions::CircleTransitionManager;
    using State = CircleTransitionManager::eTransitionState;
    Build(R"(<Object><Object name="Counter" position="0 0 100" scale="2000 2000 1"><MeshRenderer mesh="Quad">
          <material><Material _Color="#F6E7CF" /></material></MeshRenderer></Object>
        <Object name="Dial" position="-250 60 0"><KeltoSprite sprite="Hints/TurnRing" /></Object>
        <Object name="Bowl" position="250 60 0"><KeltoSprite sprite="Hints/TapRing" /></Object></Object>)");
    const Ref<CircleHint> hint =
        Build(R"(<Object name="Spotlight"><CircleHint /></Object>)")->GetComponent<CircleHint>();
    const Ref<CircleTransitionManager> iris = CircleTransitionManager::Instance();
    Step();
    // Taken with the screen fully open, this picture is the reference for the later colour
    // comparisons.
    const Testing::ScreenPicture open = Testing::Screenshot("hints-circle-open");
    // This point is outside both circles, about 470 units from the dial's centre against a radius
    // of 120, so it shows the darkening alone.
    const Vector2 corner{-480, -350};

    CircleHint::TransitionParameters parameters;
    CircleHint::SetupParameters(parameters, {-250, 60}, 120);
    EXPECT_FLOAT_EQ(parameters.Alpha, CircleHint::HINT_ALPHA);
    EXPECT_FLOAT_EQ(parameters.TotalFadeTime, CircleHint::DEFAULT_TRANSITION_TIME);
    int first = 0, done = 0;
    // The first circle closes round the dial after 1 s, and the second follows 0.5 s after it
    // round the bowl with radius 110. Of the two callbacks the first is for the end of the whole
    // hint, the second for the closing of the first circle.
    hint->InitHint("dial", parameters, 1, {250, 60}, 110, 0.5f, Unowned([&] { ++done; }), Unowned([&] { ++first; }));
    EXPECT_EQ(hint->GetHintID(), "dial");
    StepSeconds(0.9f);
    EXPECT_EQ(iris->GetState(), State::FADED_OUT) << "nothing before the first delay";
    StepSeconds(0.7f);
    EXPECT_EQ(first, 1);
    const Testing::ScreenPicture one = Testing::Screenshot("hints-circle-first");
    EXPECT_THAT(one.At({-250, 60}), Testing::IsColor(open.At({-250, 60}))) << "the first circle is clear";
    EXPECT_LT(one.At({250, 60}).r, open.At({250, 60}).r - 0.2f) << "the second is not yet";
    EXPECT_LT(one.At(corner).r, open.At(corner).r - 0.3f);

    StepSeconds(1);
    const Testing::ScreenPicture two = Testing::Screenshot("hints-circle-both");
    EXPECT_THAT(two.At({-250, 60}), Testing::IsColor(open.At({-250, 60})));
    EXPECT_THAT(two.At({250, 60}), Testing::IsColor(open.At({250, 60}))) << "now the second is clear too";
    EXPECT_LT(two.At(corner).r, open.At(corner).r - 0.3f);
    EXPECT_EQ(done, 0) << "both circles stay until the hint is stopped";

    hint->ForceStopHint();
    StepSeconds(0.7f);
    EXPECT_EQ(iris->GetState(), State::FADED_OUT);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(hint->GetHintID().empty());
    EXPECT_FALSE(hint->IsPlayingHint());
    EXPECT_THAT(Testing::Screenshot("hints-circle-reopened").At(corner), Testing::IsColor(open.At(corner)));
}

/// One circle waits closed until a second is added; a hint stopped before its circle closes never closes it.
TEST_F(HintsTest, TheSingleCircleHintWaitsForASecondAndAnEarlyStopClosesNothing) {
    using Doughvale::Transitions::CircleTransitionManager;
    using State = CircleTransitionManager::eTransitionState;
    const Ref<CircleHint> hint =
        Build(R"(<Object name="Spotlight"><CircleHint /></Object>)")->GetComponent<CircleHint>();
    const Ref<CircleTransitionManager> iris = CircleTransitionManager::Instance();
    Step();
    CircleHint::TransitionParameters parameters;
    CircleHint::SetupParameters(parameters, {0, 0}, 100, 0.25f);
    int first = 0, second = 0, done = 0;

    // This form names no second circle; the first closes without delay and then stays, so done
    // remains 0 until the hint is stopped.
    hint->InitHint("oven", parameters, 0, Unowned([&] { ++done; }), 0, Unowned([&] { ++first; }));
    StepSeconds(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(done, 0) << "without a second circle it stays closed";
    EXPECT_EQ(iris->GetState(), State::FADED_IN);
    // The second circle's own delay of 0.5 s counts from this call: not yet closed at 0.4 s,
    // closed by 0.9 s.
    hint->Init2ndHint("", {300, 0}, 80, 0.5f, Unowned([&] { ++second; }), 0);
    StepSeconds(0.4f);
    EXPECT_EQ(second, 0);
    StepSeconds(0.5f);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(hint->GetParameters().PlaySecondCircle);
    hint->ForceStopHint();
    StepSeconds(0.5f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(iris->GetState(), State::FADED_OUT);

    // A second circle of radius 0 means there is none. The stop comes at 0.5 s, before the delay
    // of 1 s, so nothing has closed, and the end is reported within the call.
    hint->InitHint("oven", parameters, 1, {0, 0}, 0, 0, Unowned([&] { ++done; }), Unowned([&] { ++first; }));
    StepSeconds(0.5f);
    hint->ForceStopHint();
    EXPECT_EQ(done, 2);
    // The stopped hint would have closed 0.5 s into the second that follows, so a count of 2 rules
    // it out: one from the start of the test and one from this hint. Here done goes up without a
    // stop, unlike the form used first, which stays closed until stopped.
    hint->InitHint("oven", parameters, 0.2f, {0, 0}, 0, 0, Unowned([&] { ++done; }), Unowned([&] { ++first; }));
    StepSeconds(1);
    EXPECT_EQ(first, 2) << "the stopped circle never closed, and the new one closed once";
    EXPECT_EQ(done, 3) << "with no second circle the hint ends once its circle has closed";
    EXPECT_EQ(iris->GetState(), State::FADED_OUT);
}

}
