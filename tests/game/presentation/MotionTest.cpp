/*
 * Builds each motion component from markup, steps time and reads back transforms, flags and
 * callbacks. The tests share no members, and each makes its own objects. The moments they check
 * follow from the durations written in the markup or passed to the start call, so changing one of
 * those numbers means recalculating the steps after it.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Window.h"
#include "game/items/mixtures/BowlTransferAnimation.h"
#include "game/presentation/motion/MotionComponents.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class MotionTest : public Testing::EngineTest, public Tracked {};

TEST_F(MotionTest, ABounceEasesThroughItsStepsAndEndsOnTheLast) {
    const Ref<BouncyScale> bounce = Build(R"(<Object><BouncyScale itemToScale="." startScale="1 1 1">
        <bounceValues><Item scale="1.2 1.2 1" timeToBounce="0.1" easing="Linear" /><Item scale="1 1 1" timeToBounce="0.2" />
        </bounceValues></BouncyScale></Object>)")
                                        ->GetComponent<BouncyScale>();
    int done = 0;
    // Half a second of delay comes before the first step. The first callback is the one counted at
    // the end; the second is left empty.
    bounce->StartBounce(0.5f, {this, [&] { ++done; }}, {});
    // Stops one frame short of the delay's end, when the scale must still be untouched.
    StepSeconds(0.5f - Time::FRAME);
    EXPECT_EQ(bounce->GetObject().GetLocalScale(), Vector3(1)) << "the delay";
    // Around 0.6 seconds, where the first step reaches 1.2; the tolerance allows for frames that
    // miss the exact peak.
    StepSeconds(0.1f);
    EXPECT_NEAR(bounce->GetObject().GetLocalScale().x, 1.2f, 0.02f);
    // Now about 0.85 seconds in, past the end at 0.5 + 0.1 + 0.2 = 0.8.
    StepSeconds(0.25f);
    EXPECT_EQ(bounce->GetObject().GetLocalScale(), Vector3(1));
    EXPECT_EQ(done, 1);
    // The total is the sum of the steps, 0.1 + 0.2, without the delay.
    EXPECT_FLOAT_EQ(bounce->GetTotalTime(), 0.3f);
}

TEST_F(MotionTest, ARandomHoverVariesOnlyTheSwingAndStoppingReturnsToTheStart) {
    const Ref<SceneObject> object = Build(R"(<Object position="300 -200 5">
        <Hover useRandom="true" horizontalFloatDistance="10" verticalFloatDistance="10" /></Object>)");
    const Ref<Hover> hover = object->GetComponent<Hover>();
    // Moved after creation so that two positions can be told apart: hovering swings around the
    // current one, while stopping goes back to the created one.
    object->SetLocalPosition({320, -180, 5});
    hover->SetHovering(true);
    for (int i = 0; i < 200; ++i) {
        Step();
        const Vector3 at = object->GetLocalPosition();
        // Checked on every step, because the random swing may come near its limit at any time; the
        // extra 0.01 absorbs rounding.
        ASSERT_LE(std::abs(at.x - 320), 10.01f) << "it floats around where it began, never across the scene";
        ASSERT_LE(std::abs(at.y + 180), 10.01f);
        ASSERT_EQ(at.z, 5);
    }
    hover->SetHovering(false);
    // No step comes between, so the return happens inside SetHovering(false).
    EXPECT_EQ(object->GetLocalPosition(), Vector3(300, -200, 5)) << "where it was created";
}

TEST_F(MotionTest, ARotatorTurnsEveryThreeSecondsAndStaysStillOnceStopped) {
    const Ref<SceneObject> object =
        Build(R"(<Object><ObjectRotator targets="Rays" rotateLength="2" delay="1" easeType="LINEAR" />
        <Object name="Rays" /></Object>)");
    const Ref<ObjectRotator> rotator = object->GetComponent<ObjectRotator>();
    const Ref<SceneObject> rays = object->FindChild("Rays");
    rotator->StartRotation();
    StepSeconds(1);
    // One second of a two-second linear turn is half of it, 180 degrees.
    EXPECT_NEAR(rays->GetLocalAngle(), 180, 2);
    // At 2.5 seconds the turn has ended at 2 and the next is due at 3, after the one-second delay.
    StepSeconds(1.5f);
    EXPECT_FALSE(rotator->IsRotating()) << "the wait between turns";
    StepSeconds(1);
    EXPECT_TRUE(rotator->IsRotating()) << "the next turn, three seconds after the first";

    rotator->StopRotation(false);
    // Longer than a whole cycle of turn and wait, so a wait left running would have started a turn
    // by now.
    StepSeconds(4);
    EXPECT_FALSE(rotator->IsRotating()) << "a stop also stops the wait that would start another turn";
    rotator->StartRotation();
    StepSeconds(0.5f);
    EXPECT_FALSE(rotator->IsRotating()) << "and a stopped rotator does not start again";

    // Stopped and completed mid-turn, the rays come to rest at the turn's end and no wait leads to another turn.
    const Ref<SceneObject> other =
        Build(R"(<Object><ObjectRotator targets="Rays" rotateLength="2" playOnAwake="true" easeType="LINEAR" />
        <Object name="Rays" /></Object>)");
    const Ref<ObjectRotator> playing = other->GetComponent<ObjectRotator>();
    StepSeconds(0.5f);
    EXPECT_TRUE(playing->IsRotating()) << "a rotator that plays when made";
    playing->StopRotation(true);
    // Half a second in, the turn was only a quarter done, so reaching the end shows that
    // StopRotation(true) completed it at once.
    EXPECT_NEAR(InterpolationAnimation::GetUniversalAngle(other->FindChild("Rays")->GetLocalAngle()), 0, 0.01f);
    StepSeconds(2);
    EXPECT_FALSE(playing->IsRotating());
}

TEST_F(MotionTest, APathHasOneMorePointThanSamplesAndEachFlightStartsAtItsStart) {
    const Ref<SceneObject> flyer = Build("<Object />");
    PathCurve path;
    path.StartPath(flyer, {0, 0, 0}, {400, 0, 0}, 100, 4, Curve::Parse("0, 1, 0"), 1);
    // Four samples give points at x 0, 100, 200, 300 and 400. The curve peaks at 1 halfway, which
    // times the height of 100 puts point 2 at (200, 100, 0).
    ASSERT_EQ(path.GetPath().size(), 5u);
    EXPECT_EQ(path.GetPath()[2], Vector3(200, 100, 0));
    StepSeconds(0.5f);
    // Starts a second flight while the first is half done. The flyer must jump to the new start
    // within the call, and the old flight must not pull it towards 400 afterwards.
    path.StartPath(flyer, {-300, 50, 0}, {0, 50, 0}, 60, 4, Curve::Parse("0, 1, 0"), 1);
    EXPECT_EQ(flyer->GetPosition(), Vector3(-300, 50, 0));
    StepSeconds(1.1f);
    EXPECT_NEAR(flyer->GetPosition().x, 0, 0.01f);
    // Zero samples are refused with a false result and one logged message, which TakeLog counts.
    EXPECT_FALSE(path.BuildPath(0));
    EXPECT_EQ(TakeLog("Cannot send a nbTimes smaller than 1."), 1);
}

TEST_F(MotionTest, ThePourFlowsFromTheParticlesMadeForTheScreensShape) {
    struct Case {
        Vector2Int Screen;
        const char* Kept;
    };
    for (const Case& shape : {Case{{1920, 1080}, "Wide"}, Case{{1440, 960}, "Medium"}, Case{{1024, 768}, "Square"}}) {
        // Resized before the build, so the new shape is already in place when the components are
        // made. The three sizes have ratios of 16:9, 3:2 and 4:3.
        Window::Resize(shape.Screen);
        // The stream is listed first and names a system of its own: the shape's choice takes its place.
        const Ref<SceneObject> pour = Build(R"(<Object>
            <ParticleTransferAnimation transferParticleSystem="Square" />
            <DynamicMixtureParticleDeviceController iPhone_16_9="Wide" iPhone_3_2="Medium" iPad_4_3="Square" />
            <Object name="Wide"><ParticleSystem /></Object>
            <Object name="Medium"><ParticleSystem /><Object name="Drops"><ParticleSystem /></Object></Object>
            <Object name="Square"><ParticleSystem /></Object></Object>)");
        const Ref<ParticleSystem> kept = pour->FindChild(shape.Kept)->GetComponent<ParticleSystem>();
        const Ref<ParticleTransferAnimation> stream = pour->GetComponent<ParticleTransferAnimation>();
        // The markup names Square for the stream, so the Wide and Medium cases are the ones that
        // prove the name was replaced.
        EXPECT_EQ(stream->GetParticleSystem(), kept) << shape.Kept;
        for (const char* other : {"Wide", "Medium", "Square"})
            EXPECT_EQ(pour->FindChild(other)->IsActiveSelf(), std::string_view(other) == shape.Kept) << shape.Kept;

        // The chosen system's own children pour and stop with it.
        const std::vector<Ref<ParticleSystem>> flowing = kept->GetObject().GetComponentsInChildren<ParticleSystem>();
        stream->Initialize();
        // Emission is read straight after the start and stop calls, with no step between. In the
        // Medium case Drops has to follow its parent too.
        stream->StartAnimation();
        for (const Ref<ParticleSystem>& system : flowing)
            EXPECT_TRUE(system->IsEmissionEnabled()) << shape.Kept;
        stream->StopAnimation();
        for (const Ref<ParticleSystem>& system : flowing)
            EXPECT_FALSE(system->IsEmissionEnabled()) << shape.Kept;
        // Removed at once, so the next shape is built without this pour still in the scene.
        pour->DestroyNow();
    }
}

}
