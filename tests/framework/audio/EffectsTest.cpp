/*
 * Plays generated tones through the audio manager, steps the frames and measures which tones come
 * out and how loud. Plain effects run on the shared fixture as it is, while voice-over tests use a
 * derived one that counts VOSFXComplete. The lines looked up by address need
 * SyncAddressables::Initialize first, and one test plays a line before that call to see the
 * failure.
 */
#include "framework/audio/AudioManagerFixture.h"
#include "framework/audio/addressables/SyncAddressables.h"

namespace Testing {

using namespace Kelto;

namespace {

using Effects = AudioManagerFixture;

class VoiceOverChannel : public AudioManagerFixture {
protected:
    void SetUp() override {
        AudioManagerFixture::SetUp();
        // Audio is used here, so the base SetUp has to come first.
        Audio->VOSFXComplete.Add(Unowned([this] { ++Completions; }));
    }

    int Completions = 0;
};

}

TEST_F(Effects, ThePoolReusesAnIdleSourceAndTheEleventhCutsTheFirst) {
    Audio->PlaySFX(MakeTone(300, 0.05f));
    // Five frames at 60 a second last about 0.083 s, longer than the 0.05 s tone, so its source is
    // idle and the next sound takes it over.
    Step(5);
    const auto first = MakeTone(300, 1);
    Audio->PlaySFX(first);
    EXPECT_EQ(Audio->GetSFXAudioSourceList().size(), 1u);
    const auto other = MakeTone(600, 1);
    // With the first tone these nine fill ten sources. One more finds none idle and goes back to
    // index 0, where the first tone plays.
    for (int i = 0; i < 9; ++i)
        Audio->PlaySFX(other);
    EXPECT_TRUE(Audio->IsSFXPlaying(first));
    Audio->PlaySFX(other);
    EXPECT_FALSE(Audio->IsSFXPlaying(first));
    EXPECT_EQ(Audio->GetSFXAudioSourceList().size(), 10u);
    EXPECT_EQ(Audio->GetCurrentSFXAudioSource(), 0);
}

TEST_F(Effects, OnlyTheLastDelayedEffectPlays) {
    Audio->SetSFXVolume(0.5f);
    // A volume above 1 has to be ignored, not clamped: the tone below is heard at 0.5, not at 1.
    Audio->SetSFXVolume(1.5f);
    Audio->PlaySFX(MakeTone(300, 1), 0.5f);
    Audio->PlaySFX(MakeTone(600, 1), 0.3f);
    StepSeconds(0.25f);
    EXPECT_EQ(Output.GetPeak(1), 0);
    // At 0.75 s both delays have passed and either one-second tone would still sound, so silence
    // at 300 Hz means the second call cancelled the first.
    StepSeconds(0.5f);
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 0.5);
}

TEST_F(Effects, APauseHoldsEffectsAndClicksAndDropsNewEffects) {
    Audio->PlaySFX(MakeTone(300, 0.5f));
    Audio->PlayUISFX(MakeTone(600, 0.5f));
    StepSeconds(0.3f);
    Audio->PauseAllSFX(true);
    // Lasts 5 s, so it would still be audible in the last check if the pause had merely delayed
    // it.
    Audio->PlaySFX(MakeTone(900, 5));
    StepSeconds(1);
    EXPECT_EQ(Output.GetPeak(0.9f), 0);
    Audio->PauseAllSFX(false);
    // The tones had 0.2 s left at the pause. They sound 0.1 s after it and are over at 0.25 s, so
    // the paused second did not count.
    StepSeconds(0.1f);
    EXPECT_HEARD(300, 1);
    EXPECT_HEARD(600, 1);
    StepSeconds(0.15f);
    EXPECT_EQ(Output.GetPeak(), 0);
}

TEST_F(Effects, APathIsFoundInTheChannelsFolderOrAsItStands) {
    const auto ding = AudioManager::LoadSFXClip("Ding", true);
    ASSERT_TRUE(ding);
    EXPECT_EQ(AudioManager::FindVO("Audio/SFX/Ding", true), ding);
    // Without its folder the name matches neither a voice-over nor a path as it stands.
    EXPECT_FALSE(AudioManager::FindVO("Ding", true));
}

TEST_F(VoiceOverChannel, CompletesWhenStoppedOrReplacedButNotAtAPlainClipsEnd) {
    Audio->MuteSFX(true);
    Audio->PlayVOSFX(MakeTone(300, 1));
    EXPECT_TRUE(Audio->IsVOSFXPlaying());
    Audio->PlayVOSFX(MakeTone(600, 0.2f), 0.5f);
    // Starting a line raises the event too, even with nothing to replace, so two calls make two.
    EXPECT_EQ(Completions, 2);
    Step();
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 0.5);
    StepSeconds(1);
    EXPECT_EQ(Completions, 2);

    Audio->PlayVOSFX(MakeTone(300, 1));
    Audio->EnableVO(false);
    Audio->PlayVOSFX(MakeTone(300, 1));
    EXPECT_EQ(Completions, 4);
    EXPECT_FALSE(Audio->IsVOSFXPlaying());
}

TEST_F(VoiceOverChannel, AnAddressedLineCompletesAtItsEndWhateverTheFramesAddUpTo) {
    const std::string line = "Recipes_Common_Overmix";
    Audio->SetUseAddressableVO(true);
    Audio->PlayVOSFX(line);
    EXPECT_EQ(TakeLog("Voiceover Audio/VO/" + line + " not found"), 1);

    SyncAddressables::Initialize();
    Time::SetScale(0.5f);
    Audio->PlayVOSFX(line);
    // Starting the line has already raised the event, so the count begins again here.
    Completions = 0;
    Step(60);
    Audio->PauseVOSFX();
    Step(600);
    Audio->ResumeVOSFX();
    // For a line of 3 s this steps (3 - 1) * 60 - 2 = 118 frames. The second already played is
    // taken off, the 600 paused frames are not, and the halved time scale must not stretch the
    // wait.
    Step(static_cast<int>((AudioManager::FindVO(line, false)->GetLength() - 1) * 60) - 2);
    EXPECT_EQ(Completions, 0);
    Step(5);
    EXPECT_EQ(Completions, 1);
}

TEST_F(VoiceOverChannel, AnUnknownAddressIsLoggedOnceUntilItIsReleased) {
    SyncAddressables::Initialize();
    EXPECT_FALSE(SyncAddressables::LoadAsset<AudioClip>("Nowhere"));
    EXPECT_FALSE(SyncAddressables::LoadAsset<AudioClip>("Nowhere"));
    EXPECT_EQ(TakeLog("Nowhere"), 1);
    // Releasing the address also forgets the failed load, so the next attempt logs again.
    SyncAddressables::Release("Nowhere");
    EXPECT_FALSE(SyncAddressables::LoadAsset<AudioClip>("Nowhere"));
    EXPECT_EQ(TakeLog("Nowhere"), 1);
}

}
