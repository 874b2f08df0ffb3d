/*
 * Tests animations that move, turn and scale objects or resize cameras over time, along with
 * pausing and tween paths. An interpolation is created by a static factory, does nothing until
 * StartAnimation, and then advances with each step. The fixture collects the objects whose end
 * callback ran, so a test can tell a reported end from a silent stop. Most tests halt halfway,
 * where a linear move has round values that are easy to check.
 */
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "framework/foundation/pausing/AnimationPauseHandler.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/tweening/TweenPath.h"
#include "framework/presentation/animation/tweening/TweenPauseHandler.h"
#include "support/EngineTest.h"

using namespace Kelto;
using enum InterpolationEaseInOutType;

namespace {

class InterpolationAnimationTest : public Testing::EngineTest {
protected:
    Ref<InterpolationAnimation> Begin(Ref<SceneObject> object, float duration, bool canPause = true) {
        // The shared target is x = 100, an angle of 10 and a scale of 3. The callback records the
        // object itself, so the list also shows the order in which animations ended.
        const auto animation = InterpolationAnimation::InterpolateObject(
            object, {100, 0, 0}, {0, 0, 10}, Vector3(3), duration, Linear,
            Unowned([this](Ref<SceneObject> ended) { m_Ended.push_back(ended); }), canPause);
        animation->StartAnimation();
        return animation;
    }

    std::vector<Ref<SceneObject>> m_Ended;
};

TEST_F(InterpolationAnimationTest, RatiosFollowTheirCurvesAndAnEmptyRangeIsAStep) {
    // Each case holds the end, the current time, the curve and the expected ratio. Expo at half
    // way gives 0.5 * 0.5 = 0.25, and Quad at a quarter gives (1 - cos 45°) / 2 = 0.14645. Times
    // outside the range clamp to 0 or 1. An end at or below zero acts as a step: time 0 gives 1
    // and time -1 gives 0.
    const std::tuple<float, float, InterpolationEaseInOutType, float> cases[] = {
        {2, 0.5f, Quad, 0.14645f}, {2, 1, Expo, 0.25f}, {2, 1, QuadEaseOut, 0.75f}, {2, 1, Cubique, 0.125f},
        {2, -1, Expo, 0},          {2, 3, Quad, 1},     {0, 0, Linear, 1},          {-5, -1, Linear, 0},
    };
    for (const auto& [end, current, type, ratio] : cases)
        EXPECT_NEAR(InterpolationAnimation::GetInterpolationRatio(0, end, current, type), ratio, 1e-4f)
            << EnumName(type);
    // The start angle is shifted by full turns until it lies within half a turn of the end: 350
    // towards 10 becomes -10, and -90 towards 200 becomes 270.
    EXPECT_EQ(InterpolationAnimation::GetUniversalAngles({350, 10, -90}, {10, 350, 200}), Vector3(-10, 370, 270));
}

TEST_F(InterpolationAnimationTest, TurnsTheShortWayAndEndsAFrameAfterArriving) {
    const auto object = Build(R"(<Object rotation="330" />)");
    Begin(object, 1);
    Step(2, 0.25f);
    EXPECT_EQ(object->GetPosition().x, 50);
    // From 330 to 10 the short way is 40 degrees, so half of it gives 350; the long way round
    // would give 170.
    EXPECT_NEAR(object->GetAngle(), 350, 0.01f);
    Step(2, 0.25f);
    EXPECT_EQ(object->GetLocalScale(), Vector3(3));
    // The target is reached after one second, but the callback waits for the next step. The helper
    // child is gone by then too.
    EXPECT_TRUE(m_Ended.empty());
    Step();
    EXPECT_THAT(m_Ended, testing::ElementsAre(object));
    EXPECT_EQ(object->GetChildCount(), 0);
}

TEST_F(InterpolationAnimationTest, NoDurationJumpsWithoutScalingAndStoppingStaysPut) {
    const auto jumper = SceneObject::Create("Jumper"), quiet = SceneObject::Create("Quiet"),
               loud = SceneObject::Create("Loud");
    Begin(jumper, 0);
    const auto quietly = Begin(quiet, 1), loudly = Begin(loud, 1);
    Step(1, 0.25f);
    // The argument decides whether the end callback runs. "Quiet" is therefore missing from the
    // list, and stopping "Loud" twice reports it once.
    quietly->StopAnimation(false);
    loudly->StopAnimation(true);
    loudly->StopAnimation(true);
    Step(5, 0.25f);
    EXPECT_THAT(m_Ended, testing::ElementsAre(jumper, loud));
    EXPECT_EQ(jumper->GetPosition().x, 100);
    // With no duration the position jumps to the target, but the scale stays at 1 rather than 3.
    EXPECT_EQ(jumper->GetLocalScale(), Vector3(1));
    EXPECT_EQ(loud->GetPosition().x, 25);
}

TEST_F(InterpolationAnimationTest, AnAnchoredRectangleMovesByItsAnchoredPosition) {
    const auto panel = Build(R"(<Object name="Panel"><RectTransform sizeDelta="400 400" />
        <Object name="Card" position="0 0 -2"><RectTransform anchorMin="1 1" anchorMax="1 1" sizeDelta="50 50" /></Object>
        </Object>)");
    const auto card = panel->FindChild("Card");
    const auto animation = InterpolationAnimation::InterpolateObject(card, {100, 40, -5}, {}, Vector3(1), 1, Linear);
    // Set before StartAnimation, so x and y drive the anchored position while z still moves
    // locally, from -2 to -3.5 at half way.
    animation->IsAnchored = true;
    animation->StartAnimation();
    Step(2, 0.25f);
    const auto rectangle = card->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(rectangle->GetAnchoredPosition(), Vector2(50, 20));
    EXPECT_EQ(card->GetLocalPosition().z, -3.5f);
    Step(3, 0.25f);
    EXPECT_EQ(rectangle->GetAnchoredPosition(), Vector2(100, 40));

    // Without a rectangle there is nothing to anchor.
    const auto bare =
        InterpolationAnimation::InterpolateObject(SceneObject::Create("Bare"), {1, 0, 0}, {}, Vector3(1), 1, Linear);
    bare->IsAnchored = true;
    bare->StartAnimation();
    Step(2);
    // Two frames have run, yet the message must be logged once.
    EXPECT_EQ(TakeLog("has no RectTransform to anchor"), 1);
}

TEST_F(InterpolationAnimationTest, AHolderLeftForThisMomentIsTakenUp) {
    const auto target = SceneObject::Create("Tray");
    // The name is the target's name, a fixed suffix and the current time as text. It matches
    // because no step runs between this line and Begin, so the clock stands still.
    const auto left = SceneObject::Create("Tray_interpolation_" + Engine::Strings::ToText(Time::Now()));
    Begin(target, 1);
    EXPECT_TRUE(left->GetComponent<InterpolationAnimation>());
    EXPECT_EQ(left->GetParent(), target);
    Step();
    // Time has moved on, so no holder fits and a new one is made with the plain name.
    EXPECT_EQ(Begin(target, 1)->GetObject().GetName(), "Tray_interpolation") << "a later moment";
}

TEST_F(InterpolationAnimationTest, ACameraChangesItsSize) {
    const auto camera = Build("<Object><Camera /></Object>")->GetComponent<Camera>();
    InterpolationAnimation::InterpolateCamera(camera, {0, 80, 0}, {}, 184, 1, Linear)->StartAnimation();
    Step(2, 0.25f);
    // Halfway between the starting size of 384 and the target of 184.
    EXPECT_EQ(camera->GetOrthographicSize(), 284);
    Step(3, 0.25f);
    EXPECT_EQ(camera->GetObject().GetPosition().y, 80);
    EXPECT_EQ(camera->GetObject().GetChildCount(), 0);
}

TEST_F(InterpolationAnimationTest, TheGlobalPauseHoldsInterpolationsTweensAndClips) {
    // Both handlers are set up before the pause, so that clips and tweens are held along with
    // interpolations.
    AnimationPauseHandler::Initialize();
    TweenPauseHandler::Initialize();
    const auto held = SceneObject::Create("Held"), free = SceneObject::Create("Free"),
               tweened = SceneObject::Create("Tweened");
    const auto clipped = Build(R"(<Object><ClipPlayer playAutomatically="true">
        <Clip name="Go" ease="linear"><Track x="0, 1: 100" /></Clip></ClipPlayer></Object>)");
    Begin(held, 1);
    Begin(free, 1, false);
    Tween::Move(tweened, {100, 0, 0}, 1.0f).Ease(eEase::LINEAR);
    Step(1, 0.25f);
    PauseManager::Instance()->Pause();
    // Two seconds pass while paused. "Free" was started with canPause false and finishes; the
    // others would reach 100 if the pause did not hold them.
    Step(8, 0.25f);
    EXPECT_THAT(m_Ended, testing::ElementsAre(free));
    PauseManager::Instance()->Resume();
    Step(1, 0.25f);
    // A quarter second before the pause and another after it make 50 for each of the three.
    for (const auto& object : {held, tweened, clipped})
        EXPECT_EQ(object->GetPosition().x, 50) << object->GetName();
}

using TweenPathTest = Testing::EngineTest;

TEST_F(TweenPathTest, OnlyALocalPathMovesWithItsObject) {
    const auto path = Build(R"(<Object position="10 0" scale="2"><TweenPath pathPoints="1 2, 3 4" /></Object>)")
                          ->GetComponent<TweenPath>();
    // Without the local flag the points are taken as written, and the object's position and scale
    // have no effect.
    EXPECT_THAT(path->GetWorldSpaceNodes(), testing::ElementsAre(Vector3(1, 2, 0), Vector3(3, 4, 0)));
    path->SetIsLocal(true);
    // Each point is scaled by 2 and moved by 10 in x, so (1, 2) becomes (12, 4).
    EXPECT_THAT(path->GetWorldSpaceNodes(), testing::ElementsAre(Vector3(12, 4, 0), Vector3(16, 8, 0)));
}

}
