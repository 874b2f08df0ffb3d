/*
 * Runs tweens frame by frame and checks positions and the order of callbacks at exact times. A
 * plain Step is a sixtieth of a second, so half a second is 30 frames. Callbacks add a word to
 * m_Notes, and the tests compare that list, which shows order, repeats and omissions at once. Most
 * movements go through Slide, whose even rate lets each expected position be worked out by hand.
 */
#include "engine/tween/Tween.h"

#include "engine/core/FrameLoop.h"
#include "engine/render/Material.h"
#include "support/EngineTest.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

class TweenTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        Start();
        m_Object = SceneObject::Create("Spoon");
    }

    Callback<> Note(std::string text) {
        // Tied to no owner, so no object's death can silence the note.
        return Unowned([this, text] { m_Notes.push_back(text); });
    }
    Tween Slide(float x, Tween::Pace pace) { return Tween::Move(m_Object, {x, 0, 0}, pace).Ease(eEase::LINEAR); }
    float GetX() const { return m_Object->GetPosition().x; }

    Ref<SceneObject> m_Object;
    std::vector<std::string> m_Notes;
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (const eEase ease : EnumValues<eEase>()) {
        // STEP is a jump by design.
        if (ease == eEase::STEP) continue;
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.0f), Eased(ease, (i + 1) / 1000.0f), 0.02f)
                << EnumName(ease) << " at " << i;
    }
    // 2 * 0.25 * 0.25; the next is 1 - 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Eased(eEase::IN_OUT_QUAD, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Eased(eEase::OUT_QUAD, 0.5f), 0.75f);
    // This ease overshoots its end before settling.
    EXPECT_GT(Eased(eEase::OUT_BACK, 0.6f), 1.05f);
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsOnceOnTime) {
    Slide(400, PerSecond(600)).Delay(0.5f).WhenBegun(Note("begun")).Then(Note("ended"));
    Step(29);
    EXPECT_THAT(m_Notes, ElementsAre());
    // Moved during the delay, so the way is 300 and takes 30 frames at 600 a second. Of the next
    // 16 frames one ends the delay and 15 cover half the way: 100 + 150.
    m_Object->SetPosition({100, 0, 0});
    Step(16);
    EXPECT_NEAR(GetX(), 250, 0.01f);
    Step(14);
    EXPECT_THAT(m_Notes, ElementsAre("begun"));
    Step(1);
    EXPECT_EQ(GetX(), 400);
    EXPECT_THAT(m_Notes, ElementsAre("begun", "ended"));
    Step(5);
    EXPECT_EQ(m_Notes.size(), 2u);
}

TEST_F(TweenTest, OneOfNoLengthEndsInALaterFrame) {
    const auto step =
        FrameLoop::Append(ePhase::UPDATE, typeid(int), Unowned([&] { Slide(0, PerSecond(650)).Then(Note("ended")); }));
    Step();
    FrameLoop::Remove(step);
    EXPECT_THAT(m_Notes, ElementsAre());
    Step();
    EXPECT_THAT(m_Notes, ElementsAre("ended"));
}

TEST_F(TweenTest, StopsByHandleTargetAndTagWithoutCallingBack) {
    const Ref<SceneObject> other = SceneObject::Create("Other");
    const auto wait = [&](const char* name) { return Tween::After(0.1f, Note(name)); };
    wait("handle").Stop();
    wait("text").Tag("Inactivity");
    // Tagged with the object itself, so stopping by object reaches this one as well as the tween
    // that targets it. The text "Other" below equals only the object's name and doesn't count.
    wait("object").Tag(&*other);
    Tween::Scale(other, Vector3(2), 0.1f).Then(Note("target"));
    wait("spared").Tag("Other");

    Tween::StopAll("Inactivity");
    Tween::StopAll(other);
    // An empty reference must match nothing, not every tween without a target.
    Tween::StopAll(Ref<SceneObject>());
    StepSeconds(0.2f);
    EXPECT_THAT(m_Notes, ElementsAre("spared"));
    EXPECT_EQ(other->GetLocalScale(), Vector3(1));
}

TEST_F(TweenTest, FinishingJumpsToTheEndAndCallsBackAtOnceAndOnce) {
    Tween tween = Slide(100, 1.0f).Delay(5).Forever();
    // Both callbacks call Finish while it is already at work; the end must still be told once.
    tween.EachStep(Unowned([&] { tween.Finish(); })).Then(Unowned([&] {
        m_Notes.push_back("ended");
        tween.Finish();
    }));
    // Takes effect despite the delay of 5 seconds and the endless repeats.
    Tween::FinishAll(m_Object);
    EXPECT_EQ(GetX(), 100);
    EXPECT_FALSE(tween.IsRunning());
    StepSeconds(7);
    EXPECT_THAT(m_Notes, ElementsAre("ended"));
}

TEST_F(TweenTest, DiesWithItsTargetAndSkipsTheCallbackOfADeadOwner) {
    auto material = std::make_shared<Material>();
    Tween::Fade(material, 0, 0.1f).Then(Note("material"));
    // Destroys the target from within its own tween.
    Slide(100, 0.1f).EachStep(Unowned([&] { m_Object->DestroyNow(); })).Then(Note("object"));
    const Ref<SceneObject> other = SceneObject::Create("Other");
    // The target lives on, so the scale still reaches 2, but the callback belongs to the spoon
    // destroyed above and is skipped.
    Tween::Scale(other, Vector3(2), 0.1f).Then({m_Object, [this] { m_Notes.push_back("owner"); }});
    material.reset();
    StepSeconds(0.2f);
    EXPECT_THAT(m_Notes, ElementsAre());
    EXPECT_EQ(other->GetLocalScale(), Vector3(2));
}

TEST_F(TweenTest, AnErrorInOneCallbackStopsNothingElse) {
    Tween::After(0, [] { throw Error("burnt"); });
    Tween::After(0, Note("next"));
    Step(3);
    EXPECT_EQ(TakeLog("burnt"), 1);
    EXPECT_THAT(m_Notes, ElementsAre("next"));
}

TEST_F(TweenTest, ASeriesKeepsItsOrderThroughLongFramesAndLaps) {
    // A lap takes 2 seconds: 0.5 of waiting, 1 to reach 100, and 0.5 back to 50. After 1.75
    // seconds the way back is half done, at 75. At 2.25 the second lap is waiting at 0, at 3 it is
    // halfway to 100, and by 5 both laps are over.
    Tween::Series(m_Object)
        .Wait(0.5f)
        .Add(Slide(100, 1.0f).Then(Note("there")))
        .Call(Note("turn"))
        .Add(Slide(50, 0.5f))
        .CallAt(0.2f, Note("early"))
        .Repeat(2)
        .Then(Note("ended"));
    Step(7, 0.25f);
    EXPECT_FLOAT_EQ(GetX(), 75);
    Step(2, 0.25f);
    EXPECT_EQ(GetX(), 0) << "the second lap starts from the first one's values";
    Step(3, 0.25f);
    EXPECT_FLOAT_EQ(GetX(), 50);
    Step(8, 0.25f);
    EXPECT_THAT(m_Notes, ElementsAre("early", "there", "turn", "early", "there", "turn", "ended"));
}

TEST_F(TweenTest, OnlyItsSeriesStopsAMember) {
    // The slide belongs to the series, so stopping everything on its object passes it by and it
    // reaches 100. The series then stops itself before the next callback and before it can repeat.
    Tween series = Tween::Series(nullptr).Call(Unowned([&] { Tween::StopAll(m_Object); })).Add(Slide(100, 0.1f));
    series.Call(Unowned([&] { series.Stop(); })).Call(Note("too late")).Forever();
    StepSeconds(1);
    EXPECT_EQ(GetX(), 100);
    EXPECT_THAT(m_Notes, ElementsAre());
}

TEST_F(TweenTest, TurnsTheShortWayAtItsRate) {
    m_Object->SetAngle(350);
    const Tween turn = Tween::Turn(m_Object, {0, 0, 40}, PerSecond(100)).Ease(eEase::LINEAR);
    // From 350 to 40 the short way is 50 degrees, or half a second. After 15 frames it has turned
    // 25, which is 375 or 15.
    Step(15);
    EXPECT_NEAR(m_Object->GetAngle(), 15, 0.1f);
    Step(16);
    EXPECT_FALSE(turn.IsRunning());
}

TEST_F(TweenTest, FollowsAPathAtAnEvenRateFacingAhead) {
    Tween::Follow(m_Object, {{0, 0, 0}, {100, 0, 0}, {100, 200, 0}}, PerSecond(300), ePathShape::STRAIGHT,
                  ePathFacing::X_AHEAD)
        .Ease(eEase::LINEAR);
    const Ref<SceneObject> curved = SceneObject::Create("Curved");
    // The path starts where the object stands, at the origin, and bends through the first point.
    Tween::Follow(curved, {{100, 100, 0}, {200, 0, 0}}, 1.0f, ePathShape::SMOOTH).Ease(eEase::LINEAR);
    Step(15);
    // Still on the way to (100, 100), the curve bows above the straight line, where y would equal
    // x.
    EXPECT_GT(curved->GetPosition().y, curved->GetPosition().x + 5);
    Step(15);
    // After 30 frames 150 of the 300 units are done: 100 to the right and 50 up, hence the angle
    // of 90.
    EXPECT_LT(glm::distance(m_Object->GetPosition(), Vector3(100, 50, 0)), 0.01f);
    EXPECT_NEAR(m_Object->GetAngle(), 90, 0.01f);
    EXPECT_LT(glm::distance(curved->GetPosition(), Vector3(100, 100, 0)), 0.01f);
}

TEST_F(TweenTest, PunchesAndShakesSwingBothWaysAndComeToRest) {
    m_Object->SetPosition({7, 0, 0});
    for (const bool isPunch : {true, false}) {
        const Tween tween = isPunch ? Tween::PunchPosition(m_Object, {30, 0, 0}, 0.7f, 10, 0.3f)
                                    : Tween::Shake(m_Object, {30, 30, 0}, 0.8f);
        float low = 0, high = 0;
        for (; tween.IsRunning(); Step()) {
            low = std::min(low, GetX() - 7);
            high = std::max(high, GetX() - 7);
        }
        // A punch swings back by at most 0.3 of its 30, which is 9; a shake may go 30 either way.
        EXPECT_TRUE(low < -3 && low >= (isPunch ? -9 : -30) && high > 3 && high <= 30) << low << " " << high;
        EXPECT_EQ(GetX(), 7);
    }
}

}
