/*
 * Plays generated and real sounds through mixer channels and checks the mixed samples, levels and
 * positions. A test sets up a channel, steps frames of 1/60 s, each of which mixes FRAME_SAMPLES
 * samples for the recorder, and then compares. Ramps show exact positions, and tones show the
 * level at one frequency. Tests that want another recorder, or none, first take the fixture's off
 * with SetListener({}).
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/SoundRecorder.h"

#include <cstdlib>
#include <thread>

namespace Testing {

using namespace Engine;

namespace {

constexpr int FRAME_SAMPLES = AudioMixer::SAMPLE_RATE / 60;

double ToSeconds(int samples) { return static_cast<double>(samples) / AudioMixer::SAMPLE_RATE; }

/// Every sample of a ramp tells where in the clip it lies.
float RampAt(int index) { return static_cast<float>(index + 1) / 20000; }

class Mixer : public EngineTest {
protected:
    SoundRecorder Output;
    AudioChannel Channel;
};

}

TEST_F(Mixer, AScheduledStartAndAMovedEndAreExactToTheSample) {
    // RampAt begins at 1 / 20000 and not at 0, so even the first sample differs from silence, and
    // 9000 samples rise to no more than 0.45.
    Channel.SetClip(MakeClip(9000, RampAt));
    Channel.PlayScheduled(ToSeconds(1000));
    Channel.SetScheduledEndTime(ToSeconds(1500));
    Step();
    EXPECT_TRUE(Channel.IsPlaying());
    // The end moves while the start is still ahead: at 44100 samples a second one step mixes 735,
    // short of 1000. A channel counts as playing while it waits.
    Channel.SetScheduledEndTime(ToSeconds(2500));
    Step(4);

    for (int i = 0; i < 5 * FRAME_SAMPLES; ++i)
        ASSERT_FLOAT_EQ(Output.Left[i], i >= 1000 && i < 2500 ? RampAt(i - 1000) : 0) << i;
    EXPECT_FALSE(Channel.IsPlaying());
    EXPECT_EQ(Channel.GetTimeSamples(), 0);
    EXPECT_DOUBLE_EQ(AudioMixer::GetTime(), 5.0 / 60);
}

TEST_F(Mixer, ALoopHasNoSeamAndEndsWithItsPassOnceLoopingIsOff) {
    Channel.SetClip(MakeClip(1000, RampAt));
    Channel.SetLooping(true);
    Channel.Play();
    Step(3);
    // Three steps are 2205 samples at 44100 a second, inside the third pass of 1000, so the sound
    // must run on to 3000 and stop there.
    Channel.SetLooping(false);
    Step(3);
    for (int i = 0; i < 6 * FRAME_SAMPLES; ++i)
        ASSERT_FLOAT_EQ(Output.Left[i], i < 3000 ? RampAt(i % 1000) : 0) << i;
}

TEST_F(Mixer, PlayResumesAPauseAndRestartsOtherwise) {
    Channel.SetClip(MakeClip(9000, RampAt));
    Channel.UnPause();
    EXPECT_FALSE(Channel.IsPlaying());
    Channel.Play();
    Step(2);
    Channel.Pause();
    EXPECT_FALSE(Channel.IsPlaying());
    Step(10);
    // Ten steps last 0.167 s, so looking back 0.14 s leaves out the first moments after the pause,
    // when the sound may still be fading.
    EXPECT_EQ(Output.GetPeak(0.14f), 0);
    const int position = Channel.GetTimeSamples();
    EXPECT_NEAR(position, 2 * FRAME_SAMPLES, 100);

    Channel.Play();
    Step();
    EXPECT_NEAR(Output.Left.back(), RampAt(position + FRAME_SAMPLES - 1), 1e-5);
    // On the paused channel Play went on from its position; on one that is playing it goes back to
    // the start.
    Channel.Play();
    Step();
    EXPECT_FLOAT_EQ(Output.Left.back(), RampAt(FRAME_SAMPLES - 1));
    Channel.SetTimeSamples(5000);
    Step();
    EXPECT_FLOAT_EQ(Output.Left.back(), RampAt(5000 + FRAME_SAMPLES - 1));
    Channel.SetClip(nullptr);
    EXPECT_FALSE(Channel.IsPlaying());
}

TEST_F(Mixer, PitchChangesToneAndLength) {
    Channel.SetClip(MakeTone(600, 1));
    Channel.SetPitch(1.5f);
    Channel.Play();
    // One second at pitch 1.5 lasts 0.667 s, or 40 steps: after 39 it still sounds, after 41 it is
    // over.
    Step(39);
    EXPECT_NEAR(Output.GetLevel(900), 0.2, 0.001);
    Step(2);
    EXPECT_FALSE(Channel.IsPlaying());
}

TEST_F(Mixer, OneShotsOverlapAndFollowVolumeAndMute) {
    Channel.PlayOneShot(MakeTone(300, 1));
    Channel.PlayOneShot(MakeTone(600, 1));
    Step();
    Channel.SetVolume(0.5f);
    Step(2);
    EXPECT_NEAR(Output.GetLevel(300), 0.1, 0.001);
    EXPECT_NEAR(Output.GetLevel(600), 0.1, 0.001);
    Channel.SetMuted(true);
    Step(2);
    EXPECT_LT(Output.GetPeak(), 1e-6);
    EXPECT_TRUE(Channel.IsPlaying());
}

TEST_F(Mixer, TheLowPassFilterTakesOutHighTones) {
    const auto filter = std::make_shared<LowPassFilter>();
    filter->SetCutoffFrequency(600);
    filter->SetResonanceQ(2);
    Channel.AddFilter(filter);
    for (const float hertz : {60, 600, 6000})
        Channel.PlayOneShot(MakeTone(hertz, 1, 0.1f));
    Step();
    // The filter has no effect until it is enabled, so the high tone passes whole at first.
    EXPECT_NEAR(Output.GetLevel(6000), 0.1, 0.001);
    filter->SetEnabled(true);
    Step(5);
    EXPECT_NEAR(Output.GetLevel(60), 0.1, 0.002);
    // At the cutoff the gain equals the resonance, 0.1 * 2, while the tone ten times higher keeps
    // less than a fiftieth.
    EXPECT_NEAR(Output.GetLevel(600), 0.2, 0.002);
    EXPECT_LT(Output.GetLevel(6000), 0.002);
}

TEST_F(Mixer, APileOfSoundsDoesNotClipAndADestroyedSourceDoesNotClick) {
    const auto source = SceneObject::Create("Speaker")->AddComponent<AudioSource>();
    for (int i = 0; i < 4; ++i)
        source->PlayOneShot(MakeClip(9000, [](int) { return 0.3f; }));
    Step();
    // Four sounds of 0.3 add up to 1.2, and the output is held just under 1.
    EXPECT_THAT(Output.GetPeak(), testing::AllOf(testing::Gt(0.9), testing::Lt(1)));
    source->GetObject().DestroyNow();
    Step(2);
    // With at most 0.03 between neighbours, falling silent from 0.9 takes 30 samples or more in
    // place of one jump.
    for (size_t i = 1; i < Output.Left.size(); ++i)
        ASSERT_NEAR(Output.Left[i], Output.Left[i - 1], 0.03) << i;
    EXPECT_EQ(Output.GetPeak(), 0);
}

TEST_F(Mixer, AStreamIsResampledAndSurvivesRunningDry) {
    const auto stream = std::make_shared<AudioStream>(AudioMixer::SAMPLE_RATE / 2, 2000);
    const auto tone = MakeTone(1200, 1);
    Channel.SetStream(stream);
    // The second round writes to a stream that has run dry, and the channel picks it up with no
    // new call.
    for (int round = 0; round < 2; ++round) {
        // The stream takes 2000 of the tone's frames, its full capacity. At half the mixer's rate
        // they last 4000 output samples, between 5 and 6 steps at 44100, and 1200 Hz sounds as
        // 600.
        EXPECT_EQ(stream->Write(tone->GetFrames()), 2000u);
        Step(3);
        EXPECT_NEAR(Output.GetLevel(600), 0.2, 0.001);
        Step(5);
        EXPECT_EQ(Output.GetPeak(), 0);
    }
}

TEST_F(Mixer, StreamedMusicMatchesItsFileAcrossTheLoopPoint) {
    const auto music = Resources::Load<AudioClip>("Audio/Music/Music_IG_Music");
    ASSERT_TRUE(music->IsStreamed());
    const int start = music->GetSamples() - 2 * AudioMixer::SAMPLE_RATE;
    Channel.SetClip(music);
    Channel.SetLooping(true);
    Channel.SetTimeSamples(start);
    Channel.Play();
    AudioMixer::SetListener({});
    Step(60);
    const SoundRecorder late;
    Step(200);

    // Recording began one second after start, so the loop point comes one second into it. The
    // remainder below wraps the index to the beginning of the file.
    const auto frames = music->GetFrames();
    for (size_t i = 0; i < late.Right.size(); ++i)
        ASSERT_NEAR(late.Right[i], frames[(start + AudioMixer::SAMPLE_RATE + i) % frames.size()].Right, 1e-5) << i;
}

TEST_F(Mixer, AStreamedVoiceLineSoundsAsTheSameLineDecodedWhole) {
    const auto streamed = Resources::Load<AudioClip>("Audio/VO/CakePops_Batter_Intro");
    ASSERT_TRUE(streamed->IsStreamed());
    const auto frames = streamed->GetFrames();
    const auto whole =
        std::make_shared<AudioClip>(std::vector<AudioFrame>(frames.begin(), frames.end()), streamed->GetFrequency());
    const int steps = static_cast<int>(streamed->GetLength() * 60) + 10;
    const auto record = [&](const std::shared_ptr<AudioClip>& clip) {
        const SoundRecorder heard;
        AudioChannel channel;
        channel.SetClip(clip);
        channel.Play();
        Step(steps);
        return heard.Left;
    };
    AudioMixer::SetListener({});
    const auto fromStream = record(streamed);
    const auto fromWhole = record(whole);
    ASSERT_EQ(fromStream.size(), fromWhole.size());
    double energy = 0;
    for (size_t i = 0; i < fromWhole.size(); ++i) {
        energy += static_cast<double>(fromWhole[i]) * fromWhole[i];
        ASSERT_NEAR(fromStream[i], fromWhole[i], 1e-5) << i;
    }
    // Two silent recordings would match as well, so this makes sure that something was heard.
    EXPECT_GT(energy, 1.0);
}

TEST_F(Mixer, ASoundNotStartedForAWhileGoesBackAndIsDecodedAgainWhilePlaysGoOn) {
    const auto loop = Resources::Load<AudioClip>("Audio/SFX/PourLoop");
    const auto once = Resources::Load<AudioClip>("Audio/SFX/Plop");
    // GetFrames gives a view, which is not to be relied on once the sound is given back, so the
    // frames are copied, into pairs that compare with ==.
    const auto copyOf = [](std::span<const AudioFrame> frames) {
        std::vector<std::pair<float, float>> copy;
        for (const AudioFrame& frame : frames)
            copy.emplace_back(frame.Left, frame.Right);
        return copy;
    };
    const auto heardLoop = copyOf(loop->GetFrames());
    const auto heardOnce = copyOf(once->GetFrames());
    Channel.SetClip(loop);
    Channel.SetLooping(true);
    Channel.Play();
    Step(2);
    // The limit lies after the loop's start and before the other sound's, which is what makes the
    // count 1.
    const int frame = Time::Frame() + 1;
    Step();
    AudioChannel other;
    other.SetClip(once);
    other.Play();
    Step();
    EXPECT_EQ(AudioClip::GiveBackUnheardSounds(frame), 1) << "the loop's, started before; not the one just started";
    Step(30);
    EXPECT_GT(Output.GetPeak(), 0.01f) << "the loop plays on with its own hold on its sound";
    EXPECT_EQ(copyOf(loop->GetFrames()), heardLoop) << "decoded again from its file";
    EXPECT_EQ(copyOf(once->GetFrames()), heardOnce);
}

TEST_F(Mixer, AFileThatIsNoSoundIsAnError) {
    // OggS is the mark an Ogg page begins with, so the error has to come from what follows it.
    WriteContent("resources/Broken.ogg", "OggS and nothing else");
    EXPECT_THROW(Resources::Load<AudioClip>("Broken"), Error);
}

TEST_F(Mixer, WithoutADeviceSoundsStillRunTheirCourse) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    EXPECT_FALSE(AudioMixer::OpenDevice());
    AudioMixer::SetListener({});
    Channel.SetClip(MakeTone(600, 1));
    Channel.PlayDelayed(0.5);
    Step(60);
    // With no device and no listener, steps alone move time: 1 s less the 0.5 s delay. Another 30
    // steps finish the one-second tone.
    EXPECT_FLOAT_EQ(Channel.GetTime(), 0.5f);
    Step(30);
    EXPECT_FALSE(Channel.IsPlaying());
}

TEST_F(Mixer, ADevicePlaysBetweenFramesButNotInTheBackground) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(AudioMixer::OpenDevice());
    Channel.SetClip(Resources::Load<AudioClip>("Audio/Music/Music_IG_Music"));
    Channel.Play();
    EXPECT_TRUE(StepUntilReal([&] {
        // Each poll starts another short sound while the device is mixing, so new sounds arrive
        // between its requests for samples.
        Channel.PlayOneShot(MakeTone(600, 0.01f));
        return Channel.GetTime() > 0.2f;
    }));

    Application::SetPaused(true);
    const double time = AudioMixer::GetTime();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // The equality is exact: real time passes during the pause, but the mixer's clock must not
    // move at all.
    EXPECT_EQ(AudioMixer::GetTime(), time);
    Application::SetPaused(false);
    EXPECT_TRUE(StepUntilReal([&] { return AudioMixer::GetTime() > time; }));
}

}
