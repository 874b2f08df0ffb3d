/*
 * Drives the voice-over manager through stepped game time and checks it from two sides: the tones
 * present in the output and the order of the callbacks. Lines differ in frequency and carry it in
 * their name, so a tone and its entries in `Calls` can be matched. The tests ask for a line, step
 * past or just short of a boundary such as its end or its cool-down, then look at both sides. The
 * steps between requests matter, as a line has to be playing before another can wait for it or
 * interrupt it.
 */
#include "framework/audio/voiceovers/VoiceoverManager.h"

#include "engine/platform/Application.h"
#include "framework/audio/AudioManagerFixture.h"
#include "framework/audio/voiceovers/assets/RandomVoiceover.h"
#include "framework/audio/voiceovers/assets/Voiceover.h"
#include "framework/audio/voiceovers/assets/VoiceoverSequence.h"

#include <set>

namespace Testing {

using namespace Kelto;
using namespace Kelto::Audio::Voiceovers;

namespace {

/// Lines are tones, so the output tells which one is heard.
class Voiceovers : public AudioManagerFixture {
protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        Manager = VoiceoverManager::Instance();
    }

    static std::shared_ptr<Voiceover> Line(float hertz, float seconds) {
        auto line = Asset::Create<Voiceover>();
        line->SetName("Line" + std::to_string(static_cast<int>(hertz)));
        line->SetAudioClip(MakeTone(hertz, seconds));
        return line;
    }

    /// Plays it with callbacks that write what happened into `Calls`, as "<name>:<what>".
    void Play(const VoiceoverPtr& line, Ref<AudioSource> source = nullptr) {
        // The name and the event are captured by copy, because the handlers run on later steps,
        // when Play has long returned.
        const auto record = [this, name = line->GetName()](std::string what) {
            return ManagedVoiceover::Handler(
                Unowned([this, name, what](const VoiceoverPtr&) { Calls.push_back(name + ":" + what); }));
        };
        // The six handlers have one type and are told apart by position alone, so the compiler
        // would not notice two of them swapped.
        Manager->Play(line, record("start"), record("end"), record("pause"), record("resume"), record("interrupt"),
                      record("ignore"), std::move(source));
    }

    Ref<VoiceoverManager> Manager;
    std::vector<std::string> Calls;
};

using Texts = std::vector<std::string>;

}

TEST_F(Voiceovers, AQueueableLineWaitsForTheOneThatPlaysAndTheQueueReportsWhenItIsEmpty) {
    const auto first = Line(300, 0.5f);
    const auto second = Line(600, 0.5f);
    second->SetQueueable(true);
    int emptied = 0;
    Manager->OnQueueEmpty.Add(Unowned([&] { ++emptied; }));

    Play(first);
    Step(2);
    Play(second);
    StepSeconds(0.2f);
    EXPECT_HEARD(300, 1);
    EXPECT_HEARD(600, 0);
    EXPECT_EQ(Manager->GetQueuedVoiceovers().size(), 1);
    // About 0.6 s after the first start: the first line ended at 0.5 and the second runs until
    // about 1.0.
    StepSeconds(0.4f);
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 1);
    // Taking the last line out of the queue does not count as empty; the report comes once that
    // line has ended too.
    EXPECT_EQ(emptied, 0);
    StepSeconds(0.5f);
    EXPECT_EQ(emptied, 1);
    EXPECT_EQ(Calls, (Texts{"Line300:start", "Line300:end", "Line600:start", "Line600:end"}));
}

TEST_F(Voiceovers, ALineOfEqualPriorityIsIgnoredButStillStartsAndEnds) {
    Play(Line(300, 1));
    Step(2);
    // Not queueable and of the same priority, it can neither wait nor interrupt. It still gets
    // start and end, so a caller that waits for the end is not left hanging.
    Play(Line(600, 1));
    Step();
    EXPECT_EQ(Calls, (Texts{"Line300:start", "Line600:ignore", "Line600:start", "Line600:end"}));
    EXPECT_HEARD(600, 0);
}

TEST_F(Voiceovers, AForcedLineInterruptsAndTheQueueGoesOnAfterIt) {
    const auto playing = Line(300, 1);
    const auto queued = Line(600, 0.3f);
    queued->SetQueueable(true);
    const auto forced = Line(900, 0.3f);
    forced->SetForced(true);
    // The low priority leaves forcing as the reason for the interruption.
    forced->SetPriority(static_cast<int>(VoiceoverInterruptPriority::Low));

    Play(playing);
    Step(2);
    Play(queued);
    Step(2);
    Play(forced);
    StepSeconds(0.1f);
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 0) << "the queue started under the newcomer";
    EXPECT_HEARD(900, 1);
    EXPECT_EQ(Manager->GetCurrentVoiceover()->GetResource()->GetName(), "Line900");
    StepSeconds(0.4f);
    EXPECT_HEARD(600, 1);
    StepSeconds(0.4f);
    // The interrupted line gets its end as well, before the newcomer starts; the queued line waits
    // until the forced one is over.
    EXPECT_EQ(Calls, (Texts{"Line300:start", "Line300:interrupt", "Line300:end", "Line900:start", "Line900:end",
                            "Line600:start", "Line600:end"}));
}

TEST_F(Voiceovers, ALineCoolsDownForItsLengthAndItsDisableDuration) {
    const auto line = Line(300, 2);
    // The cool-down runs from the start: 2 s of length plus 5 s make 7 s. The tries at about 2.5,
    // 4.5 and 6.9 s are refused and the one at about 7.1 s plays, so a refused try does not start
    // the wait anew.
    line->SetDisableDuration(5);
    Play(line);
    StepSeconds(2.5f);
    for (const float seconds : {0.0f, 2.0f, 2.4f}) {
        StepSeconds(seconds);
        Play(line);
        Step(2);
        EXPECT_HEARD(300, 0) << "after " << seconds;
    }
    StepSeconds(0.2f);
    Play(line);
    Step(3);
    EXPECT_HEARD(300, 1);
    EXPECT_EQ(std::ranges::count(Calls, "Line300:ignore"), 3);
}

TEST_F(Voiceovers, ASequencePlaysItsItemsByPositionUnderOneRequestDespiteItsCoolDown) {
    const auto sequence = Asset::Create<VoiceoverSequence>();
    sequence->SetName("Story");
    // The same asset stands first and last. A sequence that looked its place up by asset would
    // find the first position again after the third item and never finish.
    const auto once = Line(300, 0.3f);
    sequence->SetVoiceovers({once, Line(600, 0.3f), once});
    sequence->SetDisableDuration(10);

    Play(sequence);
    std::vector<float> heard;
    // Samples 0.15 s apart over items of 0.3 s give two readings for each item.
    for (int i = 0; i < 6; ++i) {
        StepSeconds(0.15f);
        heard.push_back(Heard(300) > 0.5f ? 300 : Heard(600) > 0.5f ? 600 : 0);
    }
    EXPECT_EQ(heard, (std::vector<float>{300, 300, 600, 600, 300, 300}));
    StepSeconds(0.2f);
    // Start comes once for each item, end only once for the whole sequence.
    EXPECT_EQ(Calls, (Texts{"Story:start", "Story:start", "Story:start", "Story:end"}));

    Calls.clear();
    // Only about 1.1 s have passed since the first request, well inside the 10 s.
    Play(sequence);
    StepSeconds(0.5f);
    EXPECT_EQ(Calls, (Texts{"Story:ignore", "Story:start", "Story:end"})) << "the cool-down holds for the whole";
    EXPECT_EQ(Output.GetPeak(0.5f), 0);
}

TEST_F(Voiceovers, AStopDuringASequenceEndsItWithoutTheRest) {
    const auto sequence = Asset::Create<VoiceoverSequence>();
    sequence->SetName("Story");
    sequence->SetVoiceovers({Line(300, 0.3f), Line(600, 0.3f), Line(900, 0.3f)});
    Play(sequence);
    StepSeconds(0.4f);
    Manager->StopCurrent();
    StepSeconds(0.5f);
    // The window is shorter than the 0.5 s just waited, so the sound from before the stop stays
    // out of it.
    EXPECT_EQ(Output.GetPeak(0.45f), 0);
    EXPECT_EQ(Calls, (Texts{"Story:start", "Story:start", "Story:end"}));
}

TEST_F(Voiceovers, APauseHoldsTheEndOffAndFocusDoesNotUndoIt) {
    Play(Line(300, 4));
    StepSeconds(2);
    Manager->Pause();
    Application::SetFocused(false);
    Application::SetFocused(true);
    // The 10 s far exceed the 2 s left to play. After the resume the tone is still heard at 3.5 s
    // of its 4 s and gone at 4.1 s, so paused time does not count.
    StepSeconds(10);
    EXPECT_TRUE(Manager->IsPaused());
    EXPECT_HEARD(300, 0);
    Manager->Resume();
    StepSeconds(1.5f);
    EXPECT_HEARD(300, 1);
    StepSeconds(0.6f);
    EXPECT_HEARD(300, 0);
    EXPECT_EQ(Calls, (Texts{"Line300:start", "Line300:pause", "Line300:resume", "Line300:end"}));

    Play(Line(600, 1));
    Step(2);
    Application::SetFocused(false);
    StepSeconds(1);
    EXPECT_TRUE(Manager->IsPaused());
    Application::SetFocused(true);
    StepSeconds(0.5f);
    EXPECT_HEARD(600, 1) << "the focus loss's own pause ends with it";
}

TEST_F(Voiceovers, SwitchedOffLinesStartAndEndSilently) {
    Manager->SetEnabled(false);
    Play(Line(300, 1));
    // Start and end fall on separate steps even though nothing is played.
    Step();
    EXPECT_EQ(Calls, (Texts{"Line300:start"}));
    Step();
    EXPECT_EQ(Calls, (Texts{"Line300:start", "Line300:end"}));
    EXPECT_EQ(Output.GetPeak(0.1f), 0);
}

TEST_F(Voiceovers, APostPlaybackDelayHoldsBackLaterRequests) {
    const auto first = Line(300, 0.5f);
    first->SetPostPlaybackDelayDuration(1);
    Play(first);
    const auto second = Line(600, 0.5f);
    // The delay counts from the end of the first line, so the timing below begins at its end
    // callback: silent after 0.9 s, heard after 1.1 s.
    ASSERT_TRUE(StepUntil([&] { return !Calls.empty() && Calls.back() == "Line300:end"; }));
    Play(second);
    StepSeconds(0.9f);
    EXPECT_HEARD(600, 0);
    StepSeconds(0.2f);
    EXPECT_HEARD(600, 1);
}

TEST_F(Voiceovers, ARandomLineDrawsEachItemOnceAndPlaysOnAfterTheCacheIsCleared) {
    const auto random = Asset::Create<RandomVoiceover>();
    random->SetName("Cheer");
    random->SetVoiceovers({Line(300, 0.3f), Line(600, 0.3f), Line(900, 0.3f)});
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
        // Each copy yields its own three items, so draining one uses up nothing in the next or in
        // `random` itself.
        const auto copy = Asset::Copy(random);
        drawn.insert(copy->GetNext()->GetName());
        drawn.insert(copy->GetNext()->GetName());
        drawn.insert(copy->GetNext()->GetName());
        EXPECT_FALSE(copy->GetNext());
    }
    EXPECT_EQ(drawn.size(), 3);

    Play(random);
    Step(2);
    // Clearing in mid-play must not cut the line: it is still audible at 0.15 s of its 0.3 s and
    // ends in the normal way.
    Manager->ClearCached();
    StepSeconds(0.15f);
    EXPECT_GT(Output.GetPeak(), 0.1f);
    StepSeconds(0.3f);
    EXPECT_FALSE(Manager->GetCurrentVoiceover());
}

}
