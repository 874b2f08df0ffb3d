/*
 * Drives touchable props with a scripted finger and checks each gesture by where the prop ends up
 * and by the notices it sends. AddProp builds a prop from template settings, lets a frame pass and
 * registers the shared log; a test then presses, moves and releases, and reads the newest notice
 * or a count. Gestures that need a target or a centre are given it through BehaviourOf before the
 * finger goes down. The crank test builds its own object, as CrankingBehaviour takes touches
 * without a TouchController.
 */
#include "game/props/touch/TouchController.h"

#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/touch/CircleAnywhereBehaviour.h"
#include "game/props/touch/CrankFlickBehaviour.h"
#include "game/props/touch/CrankingBehaviour.h"
#include "game/props/touch/DragBehaviour.h"
#include "game/props/touch/DragLimitedBehaviour.h"
#include "game/props/touch/FlickBehaviour.h"
#include "support/EngineTest.h"
#include "support/NoticeLog.h"

namespace Kelto::Baking::TouchControllerTests {

using testing::ElementsAre;
using Log = Testing::NoticeLog<TouchableComponentState, TouchController::eTouchBehaviourSuccessEvent,
                               DragLimitedBehaviour::eDragEvent, CrankingBehaviour::eStates>;

/// A point `degrees` round a circle of that radius, counter-clockwise from the right.
Vector2 OnCircle(Vector2 centre, float radius, float degrees) {
    // A falling angle is a clockwise turn, so the sweeps to negative angles below run clockwise,
    // and angles beyond a full turn simply go round again.
    const float radians = degrees * Math::PI / 180;
    return centre + radius * Vector2(std::cos(radians), std::sin(radians));
}

class TouchControllerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        Step();
    }

    Ref<TouchController> AddProp(std::string_view settings, Vector2 at = {0, 0}) {
        const Ref<SceneObject> object = Build(fmt::format(
            R"(<Object name="Whisk" position="{} {} 5"><BoxCollider size="120 120 1" /><TouchController {} /></Object>)",
            at.x, at.y, settings));
        Step();
        const Ref<TouchController> controller = object->GetComponent<TouchController>();
        // Registered after the first frame, so the log holds nothing that the prop sent while it
        // was being set up.
        controller->RegisterObserver(&m_Log);
        return controller;
    }

    /// Moves the finger round a circle in steps of ten degrees, over that much time: by default one frame a step.
    void Sweep(Vector2 centre, float radius, float fromDegrees, float toDegrees, float seconds = 0) {
        // A sweep from 0 to 110 makes 11 moves. One of under five degrees rounds to no steps, and
        // then the loop, with its divisions by the step count, does not run.
        const int steps = static_cast<int>(std::round(std::abs(toDegrees - fromDegrees) / 10));
        for (int i = 1; i <= steps; ++i) {
            const float degrees = fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / steps;
            MoveTo(OnCircle(centre, radius, degrees), seconds / static_cast<float>(steps));
        }
    }

    template <class T>
    static T& BehaviourOf(const Ref<TouchController>& controller) {
        // The cast is to a reference, so a prop holding another kind of gesture throws
        // std::bad_cast here instead of giving a null to check.
        return dynamic_cast<T&>(controller->GetTouchBehaviour());
    }

    static Vector3 PositionOf(const Ref<TouchController>& controller) { return controller->GetObject().GetPosition(); }

    Log m_Log;
};

TEST_F(TouchControllerTest, AnInactivePropIgnoresTouchesAndAnActiveOneReportsEveryPhase) {
    const auto prop = AddProp(R"(touchBehaviourType="Drag")");
    prop->SetIsActive(false);
    Drag({0, 0}, {80, 0});
    EXPECT_TRUE(m_Log.Heard.empty());
    EXPECT_EQ(PositionOf(prop), Vector3(0, 0, 5));

    prop->SetIsActive(true);
    // Pressed 10 units right of the middle, the prop follows to 50 when the finger is at 60, while
    // the end position checked below is the finger's 60.
    Press({10, 0});
    MoveTo({60, 20});
    EXPECT_LT(glm::distance(PositionOf(prop), Vector3(50, 20, 5)), 0.01f) << "it keeps its offset and its depth";
    Release();
    EXPECT_THAT(m_Log.Heard, ElementsAre("TouchBegan", "TouchMoved", "TouchEnded"));
    EXPECT_NEAR(prop->GetEndPosition().x, 60, 0.01f);
}

TEST_F(TouchControllerTest, TheAxisLockKeepsTheOtherCoordinate) {
    struct Case {
        const char* Lock;
        Vector3 Expected;
    };
    for (const Case& lock : {Case{"X_AND_Y", {70, 40, 5}}, Case{"X_ONLY", {70, 0, 5}}, Case{"Y_ONLY", {0, 40, 5}}}) {
        const auto prop = AddProp(fmt::format(R"(touchBehaviourType="Drag" lockAxis="{}")", lock.Lock));
        Drag({0, 0}, {70, 40});
        EXPECT_LT(glm::distance(PositionOf(prop), lock.Expected), 0.01f) << lock.Lock;
        // The next case builds its prop at the same place, so this one must be gone before the
        // next press.
        prop->GetObject().Destroy();
        Step();
    }
}

TEST_F(TouchControllerTest, AMoveWithoutTimeMovesNothing) {
    for (const char* type : {"Drag", "DragLimited"}) {
        const auto prop = AddProp(fmt::format(R"(touchBehaviourType="{}" isDraggable="true")", type));
        if (std::string_view(type) == "DragLimited")
            BehaviourOf<DragLimitedBehaviour>(prop).SetTargetPosition({300, 0, 5});
        Press({0, 0});
        // An ordinary move first, so that there is a shifted position, a last touch and a positive
        // time for the timeless move to leave alone.
        MoveTo({50, 0});
        const Vector3 before = PositionOf(prop);
        const Vector3 lastTouch = prop->GetLastTouchWorldPosition();
        // Handed straight to the controller, because MoveTo with no time given still takes a
        // frame.
        prop->OnTouchMoved(TouchEvent{.Position = ToPixels({120, 0}), .DeltaTime = 0, .Phase = eFingerPhase::MOVED});
        EXPECT_EQ(PositionOf(prop), before) << type;
        EXPECT_EQ(prop->GetLastTouchWorldPosition(), lastTouch) << type;
        // The time kept is still that of the earlier move, not the zero just passed in.
        EXPECT_GT(prop->GetDeltaTime(), 0) << type;
        Release();
        prop->GetObject().Destroy();
        Step();
    }
}

TEST_F(TouchControllerTest, AFlickSucceedsWhenQuickAndAimedAtItsTarget) {
    struct Case {
        float Seconds;
        float DegreesOff;
        const char* Outcome;
    };
    // Each failure breaks one condition only: 50 degrees is too far off at a speed that passes,
    // and 1.2 seconds is too slow with a perfect aim. The 40 degrees pass on either side of the
    // target.
    for (const Case& flick :
         {Case{0.6f, 40, "SUCCESS"}, Case{0.6f, 50, "FAIL"}, Case{1.2f, 0, "FAIL"}, Case{0.6f, -40, "SUCCESS"}}) {
        const auto prop = AddProp(R"(touchBehaviourType="Flick")");
        // The target lies straight up from the prop's middle, so it counts from there whatever the finger's offset.
        BehaviourOf<FlickBehaviour>(prop).SetTargetPosition({0, 300, 99});
        m_Log.Heard.clear();
        Press({30, 0});
        // Straight up is 90 degrees, so 40 off gives an angle of 50 and the finger ends near (159,
        // 153), having travelled 200 units whatever the angle.
        MoveTo(Vector2(30, 0) + OnCircle({0, 0}, 200, 90 - flick.DegreesOff), flick.Seconds);
        Release();
        EXPECT_EQ(m_Log.Heard.back(), flick.Outcome) << flick.Seconds << " s, " << flick.DegreesOff << " degrees off";
        prop->GetObject().Destroy();
        Step();
    }
}

TEST_F(TouchControllerTest, ACircleCountsOnlyTheRequiredDirection) {
    const auto prop = AddProp(R"(touchBehaviourType="CircleAnywhere")");
    auto& circle = BehaviourOf<CircleAnywhereBehaviour>(prop);
    const Vector2 start(0, 0);

    Press(start);
    // The press is at the circle's middle, and this move only brings the finger out to its edge;
    // it adds nothing to the angle, as the 60 degrees counted further down come from the sweep
    // alone.
    MoveTo(OnCircle(start, 150, 0));
    Sweep(start, 150, 0, 110);
    EXPECT_EQ(circle.GetCurrentAngle(), 0) << "counter-clockwise counts nothing";
    Release();
    EXPECT_EQ(m_Log.Heard.back(), "FAIL");

    Press(start);
    MoveTo(OnCircle(start, 150, 0));
    Sweep(start, 150, 0, -60);
    EXPECT_NEAR(circle.GetCurrentAngle(), 60, 0.1f);
    Sweep(start, 150, -60, -30);
    EXPECT_NEAR(circle.GetCurrentAngle(), 30, 0.1f) << "turning back takes off";
    // Another 110 degrees clockwise on top of the 30 left makes 140, which is enough for the
    // success at release.
    Sweep(start, 150, -30, -140);
    Release();
    EXPECT_EQ(m_Log.Heard.back(), "SUCCESS");

    Press(start);
    // Read before the finger moves, so the 140 degrees of the last touch must already be gone at
    // the press.
    EXPECT_EQ(circle.GetCurrentAngle(), 0) << "each touch starts again";
    Release();
}

TEST_F(TouchControllerTest, ALimitedDragOnlyApproachesItsTargetAndHitsItOnce) {
    const auto prop = AddProp(R"(touchBehaviourType="DragLimited" isDraggable="true")", {-200, 0});
    auto& drag = BehaviourOf<DragLimitedBehaviour>(prop);
    drag.SetTargetPosition({200, 0, 5});
    // Of the 400 units between start and target, x = 150 is 0.875 of the way and x = 190 is 0.975,
    // so in the second touch the hit comes at 190.
    drag.SetHitTargetThreshold(0.9f);

    Press({-200, 0});
    MoveTo({-100, 60});
    EXPECT_LT(glm::distance(PositionOf(prop), Vector3(-100, 0, 5)), 0.5f) << "the finger's sideways part is dropped";
    MoveTo({-300, 0});
    // The finger has gone back to -300 and comes forward 200 units again. The prop must not add
    // that up and slide on to 100: what counts is how far along the line the finger is, not how
    // much it moved.
    MoveTo({-100, -300});
    EXPECT_LT(glm::distance(PositionOf(prop), Vector3(-100, 0, 5)), 0.5f) << "never back, nor off to the side";
    Release();
    EXPECT_EQ(m_Log.Heard.back(), "Pause");

    Press({-100, 0});
    for (const float x : {100.0f, 150.0f, 190.0f, 195.0f, 199.0f})
        MoveTo({x, 0});
    Release();
    EXPECT_EQ(m_Log.Count("HitTarget"), 1);
    EXPECT_TRUE(drag.IsTargetHit());
    // The finger went on to 195 and 199 after the hit, and the prop did not follow.
    EXPECT_LT(glm::distance(PositionOf(prop), Vector3(190, 0, 5)), 0.5f) << "moves stop once it is hit";
    EXPECT_NE(m_Log.Heard.back(), "Pause");

    // The new target lies the other way, so the slide must turn round, and the earlier hit must no
    // longer hold the prop still.
    drag.SetTargetPosition({-200, 0, 5});
    Press({190, 0});
    MoveTo({0, 0});
    EXPECT_LT(PositionOf(prop).x, 10) << "a new target starts a new slide";
    Release();
}

TEST_F(TouchControllerTest, TypesWithoutAGestureOfTheirOwnTouchPlainly) {
    for (const char* type : {"Swipe", "Crank"}) {
        const auto prop = AddProp(fmt::format(R"(touchBehaviourType="{}")", type));
        Drag({0, 0}, {40, 30});
        EXPECT_NEAR(prop->GetEndPosition().x, 40, 0.01f) << type;
        // The touch is followed, as the end position shows, but the prop itself stays where it was
        // built.
        EXPECT_EQ(PositionOf(prop), Vector3(0, 0, 5)) << type;
        prop->GetObject().Destroy();
        Step();
    }

    const auto prop = AddProp(R"(touchBehaviourType="Drag" lockAxis="X_ONLY")");
    prop->SetTouchBehaviourType(TouchController::eTouchBehaviour::Swipe);
    EXPECT_NE(dynamic_cast<DragBehaviour*>(&prop->GetTouchBehaviour()), nullptr) << "a swipe keeps the gesture it had";
    // Unlike Swipe, Flick has a gesture of its own, so the drag is replaced here and the X_ONLY
    // lock has to reach the new one.
    prop->SetTouchBehaviourType(TouchController::eTouchBehaviour::Flick);
    EXPECT_EQ(prop->GetLockAxis(), TouchBehaviour::eAxis::X_ONLY) << "a new gesture takes the template's lock";
}

TEST_F(TouchControllerTest, ACrankFlickTurnsFarEnoughQuicklyEnoughAndTheRightWay) {
    struct Case {
        float Degrees;
        float Seconds;
        const char* Outcome;
    };
    // The first case meets all three conditions and each of the others misses one: too slow, the
    // wrong way round, and too short a turn.
    for (const Case& flick :
         {Case{-140, 1.5f, "SUCCESS"}, Case{-140, 2.5f, "FAIL"}, Case{140, 0.5f, "FAIL"}, Case{-100, 0.2f, "FAIL"}}) {
        const auto prop = AddProp(R"(touchBehaviourType="CrankFlick")", {150, 0});
        // The prop sits 150 units right of this centre, so the finger presses on the prop and then
        // circles the centre, not the prop.
        BehaviourOf<CrankFlickBehaviour>(prop).SetCenterPosition({0, 0, 0});
        m_Log.Heard.clear();
        Press({150, 0});
        // For 140 degrees in 1.5 seconds this is 14 moves of about 0.107 seconds each.
        Sweep({0, 0}, 150, 0, flick.Degrees, flick.Seconds);
        Release();
        EXPECT_EQ(m_Log.Heard.back(), flick.Outcome) << flick.Degrees << " degrees in " << flick.Seconds << " s";
        prop->GetObject().Destroy();
        Step();
    }
}

TEST_F(TouchControllerTest, ACrankCountsItsTurnsOnceAndMovesItsKnob) {
    // The box reaches 200 units each way, so the finger's circle of radius 150 stays on the crank
    // all the way round.
    const Ref<SceneObject> crank = Build(R"(<Object name="Crank"><BoxCollider size="400 400 1" />
        <CrankingBehaviour handle="Knob" centerPositionAnchor="Centre" numRevolutionsToComplete="3" />
        <Object name="Centre" /><Object name="Knob" position="150 0 -1" /></Object>)");
    Step();
    const Ref<CrankingBehaviour> cranking = crank->GetComponent<CrankingBehaviour>();
    cranking->RegisterObserver(&m_Log);
    const Ref<SceneObject> knob = crank->FindChild("Knob");

    Press({150, 0});
    Sweep({0, 0}, 150, 0, 60);
    EXPECT_EQ(m_Log.Count("MOVING_CLOCKWISE"), 0);
    // Sixty degrees are six moves of ten, each sending its own STOPPED.
    EXPECT_EQ(m_Log.Count("STOPPED"), 6) << "the wrong way is a stop at every move";
    EXPECT_EQ(knob->GetPosition(), Vector3(150, 0, -1));
    // From 60 to -90 is 150 degrees clockwise. The knob stood still during the wrong turn, so it
    // goes from 0 to -150 and stays 60 degrees ahead of the finger.
    Sweep({0, 0}, 150, 60, -90);
    EXPECT_LT(glm::distance(knob->GetPosition(), Vector3(OnCircle({0, 0}, 150, -150), -1)), 0.5f)
        << "the knob turns as far as the finger did";
    // Three revolutions are 1080 degrees, so 150 of them give a ratio of about 0.139; the wrong
    // turn took nothing off.
    EXPECT_NEAR(cranking->CompletionRatio(), 150.0f / 1080, 0.01f);
    // This adds 900 degrees to the 150, which leaves the crank 30 short of completion.
    Sweep({0, 0}, 150, -90, -990);
    EXPECT_EQ(m_Log.Count("COMPLETED_REQUIRED_REVOLUTIONS"), 0) << "1050 degrees turned the right way";
    // The finger rests at -990 and the first point of this sweep is -1090, so that one move turns
    // 100 degrees and takes the total to 1150, past 1080. The 410 degrees that follow, more than a
    // full turn, must not complete the crank again.
    Sweep({0, 0}, 150, -1080, -1500);
    Release();
    EXPECT_EQ(m_Log.Count("COMPLETED_REQUIRED_REVOLUTIONS"), 1);
    // The finger has turned 1560 degrees the right way, over four revolutions, yet the remainder
    // stops at zero and does not go negative.
    EXPECT_EQ(cranking->GetRemainingRevolutions(), 0);
    EXPECT_EQ(m_Log.Heard.back(), "STOPPED");

    cranking->SetEnable(false);
    m_Log.Heard.clear();
    // A clockwise drag begun on the crank, which would count if it were enabled.
    Drag({150, 0}, {0, -150});
    EXPECT_TRUE(m_Log.Heard.empty()) << "a disabled crank takes no touch";
}

}
