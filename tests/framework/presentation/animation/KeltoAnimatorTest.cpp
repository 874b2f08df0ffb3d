/*
 * Plays one-second clips through a KeltoAnimator and checks the order of its notifications and the
 * position the clips give the child object. The fixture observes the animator and appends a mark
 * per notification to a text diary, into which the clip-ended callbacks write too, so one string
 * shows what happened and in which order. Tests advance time in quarter seconds, which a float
 * holds exactly, so positions need no tolerance. Load must come first, since it builds the
 * animator that the other helpers use.
 */
#include "framework/presentation/animation/KeltoAnimator.h"

#include "engine/animation/Animator.h"
#include "support/EngineTest.h"

using namespace Kelto;

namespace {

class KeltoAnimatorTest : public Testing::EngineTest, public IObserver, public Tracked {
protected:
    /// Every clip lasts a second.
    void Load(std::string_view fields = "") {
        // The object starts inactive so that the observer is in place before activation, which may
        // already start a clip. A moves x and B moves y, so the position tells which of them plays
        // and how far a crossfade has come.
        const auto object = Build(fmt::format(R"(<Object active="false"><KeltoAnimator {} />
            <Object name="Root"><Animator><controller><AnimatorController spareSlots="2">
              <Clip name="A" length="1" ease="linear"><Track x="0, 100" /></Clip>
              <Clip name="B" length="1" ease="linear"><Track y="0, 100" /></Clip>
              <Clip name="Idle" length="1" /><Clip name="Blink" length="1" />
            </AnimatorController></controller></Animator></Object></Object>)",
                                              fields));
        m_Animator = object->GetComponent<KeltoAnimator>();
        m_Animator->RegisterObserver(this);
        m_Diary.clear();
        object->SetActive(true);
    }

    void OnNotify(Ref<ISubject>, const std::any& args) override {
        const auto& notification = std::any_cast<const Notification&>(args);
        const std::string name = std::any_cast<std::string>(notification.Args.at(1));
        m_Diary += (notification.Key == "ON_PLAY_ANIMATION"    ? "+"
                    : notification.Key == "ON_ANIMATION_ENDED" ? "-"
                                                               : "x") +
                   name + " ";
    }

    // The brackets set a callback apart from a notification: (A) -A means that the callback ran
    // before the observers heard of the end.
    Callback<void(const std::string&)> NoteEnd() {
        return {this, [this](const std::string& name) { m_Diary += "(" + name + ") "; }};
    }
    void Quarters(int count) { Step(count, 0.25f); }
    Vector2 GetPosition() const { return m_Animator->GetObject().GetChild(0)->GetPosition(); }

    Ref<KeltoAnimator> m_Animator;
    std::string m_Diary;
};

TEST_F(KeltoAnimatorTest, TheWrapModeAndTheQueueDecideWhatFollowsAClip) {
    struct Case {
        eWrapMode Wrap;
        bool QueuesB;
        const char* Diary;
        float X;
    };
    // Five quarters end 0.25 s after the first pass: Loop is back at 25, PingPong is returning at
    // 75 and Once holds 100. With B queued, a looping clip finishes its pass and gives way, and x
    // is 0 because B has no x track. ClampForever reports its end but keeps the queue waiting.
    const Case cases[] = {
        {eWrapMode::Once, false, "+A (A) -A ", 100},        {eWrapMode::Once, true, "+A (A) -A +B ", 0},
        {eWrapMode::ClampForever, true, "+A (A) -A ", 100}, {eWrapMode::Loop, false, "+A ", 25},
        {eWrapMode::Loop, true, "+A (A) -A +B ", 0},        {eWrapMode::PingPong, false, "+A ", 75},
        {eWrapMode::PingPong, true, "+A (A) -A +B ", 0},
    };
    for (const Case& c : cases) {
        Load(R"(playAutomatically="false")");
        m_Animator->Play("A", {.WrapMode = c.Wrap, .ClipEndedCallback = NoteEnd()});
        if (c.QueuesB) m_Animator->Play("B", {.Queue = true});
        Quarters(5);
        EXPECT_EQ(m_Diary, c.Diary) << EnumName(c.Wrap);
        EXPECT_EQ(GetPosition().x, c.X) << EnumName(c.Wrap);
        m_Animator->GetObject().DestroyNow();
    }
}

TEST_F(KeltoAnimatorTest, DefaultsTakeTurnsAndReturnAfterOtherAnimations) {
    Load(R"(defaultAnimations="Idle, Blink")");
    Quarters(5);
    EXPECT_TRUE(m_Animator->IsPlaying("Blink"));
    m_Animator->Play("A", {.Queue = true});
    EXPECT_EQ(m_Diary, "+Idle -Idle +Blink ") << "a queued animation waits for a default one";
    Quarters(7);
    EXPECT_EQ(m_Diary, "+Idle -Idle +Blink -Blink +A -A +Idle ");
    EXPECT_THROW(Load(R"(defaultAnimations="Nap")"), LoadError);
}

TEST_F(KeltoAnimatorTest, AnInterruptionCallsBackAndStopDropsTheCallback) {
    Load(R"(onEnabledAnimation="A" playAutomatically="false")");
    m_Animator->Play("A", {.WrapMode = eWrapMode::Loop, .ClipEndedCallback = NoteEnd()});
    Quarters(6);
    m_Animator->Play("B", {.Crossfade = true, .CrossfadeDuration = 0.5f, .ClipEndedCallback = NoteEnd()});
    Quarters(1);
    // A has looped to 75 and B is at 25. The half-second fade is half done, which gives 37.5 and
    // 12.5.
    EXPECT_EQ(GetPosition(), Vector2(37.5f, 12.5f));
    m_Animator->Stop();
    Quarters(4);
    EXPECT_EQ(GetPosition(), Vector2(0, 100));
    // The first A, begun on enabling, had no callback. The second calls back when B interrupts it.
    // B was given a callback too, but Stop discards it, so no (B) appears.
    EXPECT_EQ(m_Diary, "+A -A +A (A) -A +B -B ");

    m_Diary.clear();
    m_Animator->GetObject().SetActive(false);
    m_Animator->GetObject().SetActive(true);
    m_Animator->GetObject().DestroyNow();
    EXPECT_EQ(m_Diary, "+A -A xA ");
}

TEST_F(KeltoAnimatorTest, AnAnimationStartedByAnEndCallbackPlaysOn) {
    Load(R"(playAutomatically="false")");
    // Play runs here while A is still being ended, and what remains of that ending must not stop
    // B. After 3.5 s B has looped for 2.5 s and stands at 50.
    m_Animator->Play("A", {.ClipEndedCallback = {this, [this](const std::string&) {
                                                     m_Animator->Play("B", {.WrapMode = eWrapMode::Loop});
                                                 }}});
    Quarters(14);
    EXPECT_TRUE(m_Animator->IsPlaying());
    EXPECT_EQ(GetPosition().y, 50);
    EXPECT_EQ(m_Diary, "+A -A +B ");
}

TEST_F(KeltoAnimatorTest, AGivenSpeedStaysButAReversalDoesNot) {
    Load();
    m_Animator->Play("A", {.Speed = 2, .WrapMode = eWrapMode::PingPong});
    // 1.25 s at speed 2 cover two and a half lengths: out, back and half of the way out again.
    // Half a second later the clip is returning, which shows as a negative speed.
    Quarters(5);
    EXPECT_EQ(GetPosition().x, 50) << "on its second way out";
    Quarters(2);
    EXPECT_EQ(m_Animator->GetSpeed(), -2);
    m_Animator->Play("B");
    EXPECT_EQ(m_Animator->GetSpeed(), 2);
}

TEST_F(KeltoAnimatorTest, AddedClipsTakeTheLowestFreeSlot) {
    Load(R"(playAutomatically="false")");
    const auto clip = [](const char* name) { return std::make_shared<AnimationClip>(name, 0.5f); };
    m_Animator->AddAnimationClip(clip("One"));
    EXPECT_THROW(m_Animator->AddAnimationClip(clip("One")), ArgumentError);
    m_Animator->AddAnimationClip(clip("Two"));
    m_Animator->AddAnimationClip(clip("Three"));
    EXPECT_EQ(TakeLog("slots are full (>= 2)"), 1);

    m_Animator->RemoveAnimationClip("One");
    EXPECT_THROW(m_Animator->RemoveAnimationClip("One"), ArgumentError);
    // Removing One freed the first slot, so Three plays as Custom000; notifications carry the
    // slot's name, not the clip's. At 1.25 s its half-second loop is in the third pass, which ends
    // at 1.5 s, and the queued Two is through at 2 s.
    m_Animator->PlayAnimationClip(clip("Three"), {.WrapMode = eWrapMode::Loop}, true);
    Quarters(5);
    EXPECT_EQ(m_Animator->GetAnimationClipLength("Two"), 0.5f);
    m_Animator->Play("Two", {.Queue = true});
    Quarters(3);
    EXPECT_EQ(m_Diary, "+Custom000 -Custom000 +Custom001 -Custom001 ");
}

TEST_F(KeltoAnimatorTest, StopEndsTheReplayOfRecordedStepsAndTheStatesPlayOn) {
    Load(R"(playAutomatically="false")");
    const Ref<Animator> animator = m_Animator->GetObject().GetChild(0)->GetComponent<Animator>();
    m_Animator->Play("A");
    Quarters(1);
    animator->StartRecording(3);
    std::vector<float> shown;
    for (int step = 0; step < 4; ++step) {
        Quarters(1);
        shown.push_back(GetPosition().x);
    }
    animator->StopRecording();
    // The recorder's clock starts with StartRecording: the four steps fall at 0.25, 0.5, 0.75 and
    // 1 s, and a capacity of three drops the first, so shown[1] belongs to 0.5.
    EXPECT_EQ(animator->GetRecorderStartTime(), 0.5f) << "the last three steps are kept";
    EXPECT_EQ(animator->GetRecorderStopTime(), 1.0f);

    // Each step shows the kept one at or before the playback time, held within the recording.
    animator->StartPlayback();
    ASSERT_EQ(animator->GetRecorderMode(), Animator::eRecorderMode::PLAYBACK);
    for (const auto& [time, expected] : std::initializer_list<std::pair<float, float>>{
             {0.6f, shown[1]}, {0.75f, shown[2]}, {0, shown[1]}, {9, shown[3]}}) {
        animator->SetPlaybackTime(time);
        Quarters(1);
        EXPECT_EQ(GetPosition().x, expected) << time;
    }

    m_Animator->Stop();
    EXPECT_EQ(animator->GetRecorderMode(), Animator::eRecorderMode::OFFLINE);
    m_Animator->Play("B");
    Quarters(2);
    EXPECT_EQ(GetPosition().x, 0) << "the state machine shows its own poses again";
    EXPECT_GT(GetPosition().y, 0);
}

}
