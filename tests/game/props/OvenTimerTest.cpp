/*
 * Turns the oven's dial with simulated fingers and checks its angles, notices and sounds. Angles
 * are 0 at the top and run clockwise down through negative degrees, six to the minute. Init places
 * the mark, a touch winds the knob toward the finger at a limited speed, and the release reports
 * whether the mark was reached. The fixture's dial sits at the origin and logs its notices in
 * order, so tests look at the last one or at the whole list. The separate far dial is turned by a
 * ratio and not by touch.
 */
#include "framework/audio/AudioManager.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "game/props/oven/BakingConventionnalTimerHandle.h"
#include "game/props/oven/BakingConventionnalTimerVisual.h"
#include "support/EngineTest.h"
#include "support/NoticeLog.h"
#include "support/Pictures.h"

namespace Kelto::Baking::OvenTimerTests {

using Handle = BakingConventionnalTimerHandle;
using testing::ElementsAre;

// Angles are rounded to whole degrees and brought into the turn from 0 down to just above -360: 45
// becomes 45 - 360 = -315, and -400 becomes -40. A half goes to the even degree, so both -89.5 and
// -90.5 give -90. A full turn either way is 0.
TEST(OvenTimerAngles, StandardAnglesLieInOneClockwiseTurn) {
    struct Case {
        float Angle;
        float Standard;
    };
    for (const Case& angle : {Case{45, -315}, Case{-400, -40}, Case{0, 0}, Case{-360, 0}, Case{-89.5f, -90},
                              Case{-90.5f, -90}, Case{360, 0}, Case{-0.4f, 0}})
        EXPECT_EQ(Handle::GetStandardAngle(angle.Angle), angle.Standard) << angle.Angle;
    // An angle of -350 is 10 degrees from zero across the top but 100 from the mark at -90. The
    // next one, -100, is 10 from the mark and 100 from zero.
    EXPECT_TRUE(Handle::IsAngleCloserToLeft(-350, -90)) << "nearer zero, from the far side";
    EXPECT_FALSE(Handle::IsAngleCloserToLeft(-100, -90));
}

class OvenTimerTest : public Testing::EngineTest {
protected:
    // The collider reaches 150 units from the centre, so touches at radius 120 land on the dial
    // and a tap at (400, 300) misses it. The object serves as its own knob, and one test builds
    // this markup again for each finger.
    static constexpr const char* DIAL = R"(<Object name="Dial"><BoxCollider size="300 300 1" />
            <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Star" />
            <BakingConventionnalTimerHandle timerHandleAsset="." sfxCrank="Audio/SFX/CrankLoop"
              crankSFX="Audio/SFX/DialClick" /></Object>)";

    void SetUp() override {
        EngineTest::SetUp();
        CameraManager::Init();
        AudioManager::Instance();
        Step();
        const Ref<SceneObject> dial = Build(DIAL);
        Step();
        m_Handle = dial->GetComponent<Handle>();
        m_Handle->RegisterObserver(&m_Log);
    }

    bool IsCranking() const { return AudioManager::Instance()->IsLoopingSFXPlaying(Handle::CRANKING_TAG); }

    Ref<Handle> m_Handle;
    Testing::NoticeLog<Handle::events> m_Log;
};

TEST_F(OvenTimerTest, TheMarkIsTheTimeOnASixtyMinuteDial) {
    // At six degrees a minute, 75 minutes is -450, which is one whole turn and -90. Sixty is a
    // full turn, and so 0.
    for (const auto& [minutes, angle] :
         std::vector<std::pair<float, float>>{{15, -90}, {75, -90}, {45, -270}, {60, 0}}) {
        m_Handle->Init(minutes);
        EXPECT_EQ(m_Handle->GetBakeAngle(), angle) << minutes;
    }
    // The knob already stands at the top, where the mark for sixty is, so a touch and release set
    // the timer without any winding.
    Tap({0, 120});
    EXPECT_THAT(m_Log.Heard, ElementsAre("TIMER_TOUCHED", "TIMER_SET")) << "sixty needs no turn";
}

TEST_F(OvenTimerTest, WindingToTheMarkSetsTheTimerAndTheWindingSoundStopsOnEveryRelease) {
    m_Handle->Init(15);
    Press({0, 120});
    MoveTo({120, 20});
    // The finger is now at three o'clock, which is -90, but the knob lags behind it: at 200
    // degrees a second a quarter turn takes 0.45 seconds. Letting go after about 0.25 therefore
    // leaves it short.
    MoveTo({120, 0});
    EXPECT_TRUE(IsCranking());
    StepSeconds(0.25f);
    EXPECT_LT(m_Handle->GetHandleAngle(), -30);
    EXPECT_GE(m_Handle->GetHandleAngle(), -57) << "no faster than 200 degrees a second over 17 frames";
    Release();
    EXPECT_EQ(m_Log.Heard.back(), "TIMER_RELEASED");
    EXPECT_FALSE(IsCranking()) << "let go short of the mark";
    const float stoppedAt = m_Handle->GetHandleAngle();
    Step(10);
    EXPECT_EQ(m_Handle->GetHandleAngle(), stoppedAt) << "it stops where it is let go";

    // Dial angles start at the top and cosine and sine start at the right, hence the 90 added. A
    // knob stopped at -50 is at 40 degrees there, so the finger goes to about (92, 77).
    const Vector2 tip =
        120.0f * Vector2(std::cos((stoppedAt + 90) * Math::PI / 180), std::sin((stoppedAt + 90) * Math::PI / 180));
    Press(tip);
    // The finger goes on to the bottom, at -180, well past the mark, while the knob must stop at
    // -90.
    MoveTo({0, -120}, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return m_Handle->GetHandleAngle() == -90; }, 1));
    Step(5);
    EXPECT_EQ(m_Handle->GetHandleAngle(), -90) << "an overshoot snaps back to the mark";
    Release();
    EXPECT_EQ(m_Log.Heard.back(), "TIMER_SET");
    EXPECT_FALSE(IsCranking());

    m_Log.Heard.clear();
    Tap({400, 300});
    EXPECT_TRUE(m_Log.Heard.empty()) << "nowhere near the dial";
}

/// A finger that stops on the drawn mark stops a degree or two short of it as often as on it: the knob then stands on
/// the mark. Let go further short, it stays where it is.
TEST_F(OvenTimerTest, LetGoOnTheDrawnMarkAHairShortOfItSetsTheTimer) {
    struct Case {
        float DegreesShort;
        const char* Heard;
        float StandsAt;
    };
    // One and three degrees short count as on the mark and six does not, so the limit lies
    // somewhere between three and six. The last knob stays at -90 + 6 = -84.
    for (const Case& row : {Case{1, "TIMER_SET", -90}, Case{3, "TIMER_SET", -90}, Case{6, "TIMER_RELEASED", -84}}) {
        // A fresh dial, at the top, for each finger.
        m_Handle->UnregisterObserver(&m_Log);
        // The log is taken off the old dial before it is destroyed and then joined to the new one.
        // Its earlier notices are kept, which does no harm because just the last is read.
        m_Handle->GetObject().Destroy();
        Step();
        m_Handle = Build(DIAL)->GetComponent<Handle>();
        m_Handle->RegisterObserver(&m_Log);
        Step();
        m_Handle->Init(15);
        const float finger = row.DegreesShort * Math::PI / 180;
        Press({0, 120});
        MoveTo({120, 60}, 0.2f);
        // The mark for fifteen minutes points right along the x axis, so a finger raised by some
        // degrees above that axis is that many degrees short of it.
        MoveTo(120.0f * Vector2(std::cos(finger), std::sin(finger)), 0.2f);
        // The knob needs 0.45 seconds for a quarter turn at its top speed, so this wait lets it
        // catch up with the finger before the release.
        StepSeconds(0.5f);
        Release();
        EXPECT_EQ(m_Log.Heard.back(), row.Heard) << row.DegreesShort << " degrees short";
        Step(5);
        EXPECT_EQ(m_Handle->GetHandleAngle(), row.StandsAt) << row.DegreesShort << " degrees short";
    }
}

TEST_F(OvenTimerTest, AFingerRestingOnTheHandleIsHeardAtOnceWithAClick) {
    m_Handle->Init(15);
    // The clip is the one named by the dial's crankSFX; the winding loop is a different sound and
    // is checked separately.
    const auto click = AudioManager::LoadSFXClip("DialClick", false);
    ASSERT_TRUE(click);
    Press({0, 120});
    EXPECT_FALSE(IsCranking()) << "a still finger winds nothing";
    EXPECT_TRUE(AudioManager::Instance()->IsSFXPlaying(click)) << "the handle under a still finger was silent";
    Release();
    // Cuts off the click from the first press, which could otherwise still be playing and be taken
    // for one from the tap beside the dial.
    AudioManager::Instance()->StopSFX();
    Tap({400, 300});
    EXPECT_FALSE(AudioManager::Instance()->IsSFXPlaying(click)) << "a tap beside the dial clicked";
}

TEST_F(OvenTimerTest, EndWindsItselfAndTheFarDialRunsBackToZero) {
    m_Handle->Init(30);
    // No finger is involved: End winds the knob by itself over several frames to the mark for
    // thirty minutes, -180.
    m_Handle->End();
    StepSeconds(0.5f);
    EXPECT_LT(m_Handle->GetHandleAngle(), -60);
    EXPECT_GT(m_Handle->GetHandleAngle(), -180);
    StepSeconds(1);
    EXPECT_EQ(m_Handle->GetHandleAngle(), -180);

    const Ref<SceneObject> farDial = Build(R"(<Object name="FarDial">
        <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Star" />
        <BakingConventionnalTimerVisual timerHandle="." /></Object>)");
    const Ref<BakingConventionnalTimerVisual> visual = farDial->GetComponent<BakingConventionnalTimerVisual>();
    // Brought into the dial's own range, because the same turn may be read back as 270 or as -90.
    const auto hand = [&] { return Handle::GetStandardAngle(farDial->GetLocalEulerAngles().z); };
    visual->Init(15);
    EXPECT_EQ(hand(), -90);
    // The hand stands at the starting angle times one minus the ratio, so half way is -45. Ratios
    // outside 0 to 1 are held to the nearer end.
    for (const auto& [ratio, angle] : std::vector<std::pair<float, float>>{{0.5f, -45}, {1, 0}, {3, 0}, {-1, -90}}) {
        visual->UpdateRatio(ratio);
        EXPECT_EQ(hand(), angle) << ratio;
    }
}

}

namespace Kelto::Baking::OvenTimerTests {

TEST_F(OvenTimerTest, TheOvensDialTemplateWindsByTouch) {
    Build(R"(<Object name="Kitchen" position="0 0 50">
        <KeltoSprite atlasData="SpriteAtlas/Kitchen/KitchenData" currentSprite="Backdrop" /></Object>)");
    const Ref<SceneObject> dial =
        Build(R"(<Object name="Oven" position="-340 0 0" template="Prefabs/GameScene/Oven/TimerDial" />)");
    Build(R"(<Object name="Tilt" position="300 -250 -5" template="Prefabs/GameScene/TiltButton/TiltButton" />)");
    const Ref<SceneObject> far =
        Build(R"(<Object name="Far" position="300 150 0" template="Prefabs/GameScene/Oven/TimerVisual" />)");
    Step();
    const Ref<Handle> handle = dial->GetComponentInChildren<Handle>();
    Testing::NoticeLog<Handle::events> log;
    handle->RegisterObserver(&log);
    handle->Init(15);
    far->GetComponent<BakingConventionnalTimerVisual>()->Init(15);
    // Away from the fixture's own dial in the middle.
    Press({-340, 100});
    MoveTo({-230, 10}, 0.2f);
    MoveTo({-240, 0}, 0.2f);
    // The knob is slower than the finger, so the release waits until the mark is reached; an early
    // one would report TIMER_RELEASED.
    ASSERT_TRUE(StepUntil([&] { return handle->GetHandleAngle() == -90; }, 2));
    Testing::Screenshot("oven-dial");
    Release();
    EXPECT_EQ(log.Heard.back(), "TIMER_SET");
}

}
