/*
 * Follows looping sounds, which are addressed by name, through begin, loop and end clips, fades,
 * pauses and mutes. The tests start a sound, change its state partway and measure the output some
 * frames later. Counting the AudioSource components shows whether a sound left its sources behind
 * or took a second one.
 */
#include "framework/audio/AudioManagerFixture.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Testing {

using namespace Kelto;

namespace {

class LoopingSounds : public AudioManagerFixture {
protected:
    size_t CountSources() const { return Audio->GetObject().GetComponents<AudioSource>().size(); }

    AudioManager::Clip Hum = MakeTone(600, 0.1f);
};

}

TEST_F(LoopingSounds, BeginLoopAndEndFollowEachOtherAcrossAPause) {
    // Constant levels make the joins visible in the samples. A gap would put a 0 after 0.1, and an
    // overlap would add up to 0.3 before falling to 0.2, so either would break the rising order.
    const auto level = [](int samples, float value) { return MakeClip(samples, [=](int) { return value; }); };
    const size_t sources = CountSources();
    Audio->PlayLoopingSFX("Mixer", level(5000, 0.1f), level(300, 0.2f), MakeTone(900, 0.5f), 1, false);
    Step(2);
    Audio->PauseAllLoopingSFX();
    Step(20);
    EXPECT_EQ(Output.GetPeak(0.3f), 0);
    Audio->ResumeAllLoopingSFX();
    Step();
    // Drops what was recorded up to the resume, so that the silence of the pause is not taken for
    // a gap.
    Output.Clear();
    Step(10);
    EXPECT_TRUE(std::ranges::is_sorted(Output.Left)) << "a gap or an overlap";
    EXPECT_FLOAT_EQ(Output.Left.front(), 0.1f);
    EXPECT_FLOAT_EQ(Output.Left.back(), 0.2f);

    Audio->StopLoopingSFX("Mixer", false);
    StepSeconds(0.4f);
    EXPECT_HEARD(900, 1);
    // The end clip lasts 0.5 s. At 0.4 s the name still counts as playing, and at 0.6 s the sound
    // and its sources must be gone.
    EXPECT_TRUE(Audio->IsLoopingSFXPlaying("Mixer"));
    StepSeconds(0.2f);
    EXPECT_EQ(Output.GetPeak(), 0);
    EXPECT_FALSE(Audio->IsLoopingSFXPlaying("Mixer"));
    EXPECT_EQ(CountSources(), sources);
}

TEST_F(LoopingSounds, FadesStandStillInTheGlobalPauseAndEndInRemoval) {
    Audio->PlayLoopingSFX("Oven", Hum, 0.8f, true);
    StepSeconds(0.5f);
    PauseManager::Instance()->Pause();
    StepSeconds(1);
    // Half of a one-second fade to 0.8 gives 0.4, and the paused second must not move it.
    EXPECT_HEARD(600, 0.4);
    PauseManager::Instance()->Resume();
    StepSeconds(0.6f);
    EXPECT_HEARD(600, 0.8);

    Audio->StopLoopingSFX("Oven", true);
    StepSeconds(0.5f);
    // A second stop must not start the fade again: a new one-second fade would still be running
    // 0.6 s later, when the sound has to be gone.
    Audio->StopLoopingSFX("Oven", true);
    Step();
    EXPECT_HEARD(600, 0.4);
    StepSeconds(0.6f);
    EXPECT_FALSE(Audio->IsLoopingSFXPlaying("Oven"));
}

TEST_F(LoopingSounds, ARestartDuringTheFadeOutIsAtFullVolumeAndCanBeStopped) {
    Audio->PlayLoopingSFX("Pour", Hum, 1, false);
    const size_t sources = CountSources();
    Audio->StopLoopingSFX("Pour", true);
    StepSeconds(0.7f);
    Audio->PlayLoopingSFX("Pour", Hum, 1, false);
    // The name is still taken during the fade-out, so the call logs this, yet it also brings the
    // old sound back to full volume on the same source.
    EXPECT_EQ(TakeLog("Can't play the looping SFX, \"Pour\" already exists in the AudioManager."), 1);
    // Runs well past the point where the fade-out would have removed the sound.
    StepSeconds(1);
    EXPECT_HEARD(600, 1);
    EXPECT_EQ(CountSources(), sources);
    Audio->StopLoopingSFX("Pour", false);
    Step();
    EXPECT_FALSE(Audio->IsLoopingSFXPlaying("Pour"));
}

TEST_F(LoopingSounds, WhatIsStoppedOrStartedDuringAPauseStaysSilent) {
    Audio->PlayLoopingSFX("Stopped", Hum, 1, false);
    Step(3);
    Audio->PauseAllLoopingSFX();
    Audio->StopLoopingSFX("Stopped", false);
    // Started under the pause, it is registered as playing but stays silent even after the resume.
    Audio->PlayLoopingSFX("Started", Hum, 1, false);
    Step();
    Audio->ResumeAllLoopingSFX();
    Step(2);
    EXPECT_EQ(Output.GetPeak(), 0);
    EXPECT_FALSE(Audio->IsLoopingSFXPlaying("Stopped"));
    EXPECT_TRUE(Audio->IsLoopingSFXPlaying("Started"));
}

TEST_F(LoopingSounds, AMuteSilencesFadingAndNewSoundsUntilItEnds) {
    Audio->PlayLoopingSFX("Fading", Hum, 1, true);
    StepSeconds(0.3f);
    Audio->MuteSFX(true);
    Audio->PlayLoopingSFX("New", MakeTone(900, 0.1f), 0.5f, true);
    StepSeconds(1);
    EXPECT_LT(Output.GetPeak(0.9f), 1e-6);
    Audio->MuteSFX(false);
    // Two frames are far too short for the rest of a one-second fade, so the volumes must already
    // be at their targets when the mute ends.
    Step(2);
    EXPECT_HEARD(600, 1);
    EXPECT_HEARD(900, 0.5);
}

}
