/*
 * Measures how music pieces take over from each other: cross-fades, stops, pauses, mutes, ducking,
 * the low-pass filter and playing by name. Old and New are tones of different pitch, so both sides
 * of a cross-fade can be told apart in one output. The timings rest on fades of one second, so a
 * wait of 1.1 s is past the end of one.
 */
#include "framework/audio/AudioManagerFixture.h"

namespace Testing {

using namespace Kelto;

namespace {

class Music : public AudioManagerFixture {
protected:
    // Old starts at full volume without a fade, then New fades in over it. After 0.5 s both stand
    // at half volume, and Old is on its way out.
    void StartHalfOfACrossFade() {
        Audio->PlayMusic(Old, false);
        Audio->PlayMusic(New);
        StepSeconds(0.5f);
    }

    AudioManager::Clip Old = MakeTone(300, 6);
    AudioManager::Clip New = MakeTone(600, 6);
};

}

TEST_F(Music, CrossFadesAndDoesNotRestartWhatPlays) {
    StartHalfOfACrossFade();
    EXPECT_HEARD(300, 0.5);
    EXPECT_HEARD(600, 0.5);
    StepSeconds(0.6f);
    Audio->PlayMusic(New);
    Step();
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 1);
    EXPECT_FALSE(Audio->GetMusicAudioSource1()->GetClip());
    // New has run for about 1.1 s by now. A restart would have put the time back near 0.
    EXPECT_GT(Audio->GetPlayingMusicAudioSource()->GetTime(), 1);
}

TEST_F(Music, APieceComesBackDuringItsFadeOutButAnOldFadeOutDoesNotCount) {
    Audio->PlayMusic(Old, false);
    Audio->StopMusic();
    StepSeconds(0.5f);
    Audio->PlayMusic(Old);
    // The fade-out begun before the piece came back would have ended by now, so full volume shows
    // that it was cancelled.
    StepSeconds(1.1f);
    EXPECT_HEARD(300, 1);

    Audio->StopMusic(false);
    Audio->PlayMusic(Old);
    StepSeconds(1.1f);
    // Asked for again while it plays, the piece must run on. The earlier stop must not make it
    // look like one that is fading out.
    Audio->PlayMusic(Old);
    EXPECT_GT(Audio->GetPlayingMusicAudioSource()->GetTime(), 1);
}

TEST_F(Music, AMuteHoldsThroughAFadeAndUnmutingBringsBackTheCustomVolume) {
    Audio->PlayMusic(New, 0.5f);
    StepSeconds(0.3f);
    Audio->MuteMusic(true);
    StepSeconds(1);
    EXPECT_LT(Output.GetPeak(0.9f), 1e-6);
    Audio->MuteMusic(false);
    Step(2);
    // The volume to come back to is the 0.5 asked for in PlayMusic, not 1, although the mute fell
    // in the middle of the fade-in.
    EXPECT_HEARD(600, 0.5);
}

TEST_F(Music, APauseHoldsBothSidesOfACrossFade) {
    StartHalfOfACrossFade();
    Audio->PauseMusic();
    Step(2);
    EXPECT_EQ(Output.GetPeak(), 0);
    // Without a clip this resumes what was paused, here both sides of the cross-fade.
    Audio->PlayMusic();
    Step(2);
    EXPECT_GT(Heard(300), 0.3);
    EXPECT_GT(Heard(600), 0.3);
}

TEST_F(Music, APieceAskedForDuringThePauseStartsWithItsEndAndAStoppedOneDoesNot) {
    StartHalfOfACrossFade();
    StepSeconds(1);
    Audio->PauseMusic();
    Audio->StopMusic();
    // Stopping during the pause also drops the piece from what a resume brings back.
    Audio->PlayMusic();
    EXPECT_FALSE(Audio->IsPlayingMusic());

    Audio->PauseMusic();
    // The request is kept but stays silent while the pause lasts. After the resume it is at full
    // volume within one frame.
    Audio->PlayMusic(Old);
    Step(2);
    EXPECT_EQ(Output.GetPeak(), 0);
    Audio->PlayMusic();
    Step();
    EXPECT_HEARD(300, 1);
}

TEST_F(Music, AnEarlierFadeOutSparesTheNextPiece) {
    StartHalfOfACrossFade();
    // Takes over in the middle of a cross-fade. Neither fade still under way may silence it or
    // clear its clip when it ends.
    Audio->PlayMusic(MakeTone(900, 6), false);
    Audio->PlayUIMusic(Old, false);
    Audio->StopUIMusic();
    Audio->PlayUIMusic(MakeTone(1200, 0.5f));
    StepSeconds(1.2f);
    EXPECT_HEARD(300, 0);
    EXPECT_HEARD(600, 0);
    EXPECT_HEARD(900, 1);
    // The tone lasts 0.5 s and is heard after 1.2 s, so UI music loops.
    EXPECT_HEARD(1200, 1);
    Audio->StopUIMusic();
    StepSeconds(1.1f);
    EXPECT_FALSE(Audio->GetUIMusicAudioSource()->GetClip());
}

TEST_F(Music, DuckingGoesDownHoldsAndComesBackEvenWhenRepeated) {
    Audio->PlayMusic(New, false);
    Audio->DuckMusic(0.2f, 3, 1);
    StepSeconds(1);
    Audio->DuckMusic(0.2f, 3, 1);
    // Measured from the repeated call, the checks fall at 0.4, 0.9, 2.1, 2.6 and 3.1 s. The 0.6 is
    // halfway between 1 and 0.2, and the last 1.0 shows that the repeat does not leave the music
    // ducked.
    for (const auto& [seconds, volume] : {std::pair{0.4f, 0.6}, {0.5f, 0.2}, {1.2f, 0.2}, {0.5f, 0.6}, {0.5f, 1.0}}) {
        StepSeconds(seconds);
        EXPECT_HEARD(600, volume);
    }
}

TEST_F(Music, TheFilterMufflesAndASyncedPieceKeepsThePosition) {
    Audio->PlayMusic(Old, false);
    StepSeconds(1);
    Audio->PlayMusicInSync(New, false);
    // New starts where Old was after one second, not at its beginning.
    EXPECT_FLOAT_EQ(Audio->GetPlayingMusicAudioSource()->GetTime(), 1);
    Audio->EnableMusicLowPassFilter(100, 0);
    Step(5);
    EXPECT_HEARD(600, 0);
    Audio->DisableMusicLowPassFilter();
    Step();
    EXPECT_HEARD(600, 1);
}

TEST_F(Music, BackgroundMusicGoesByNameAndVolumeText) {
    EXPECT_THROW(Audio->PlayBackgroundMusic("Music_IG_Music", "loud"), FormatError);
    // A volume of 1.5 or 0 is replaced by 1, whereas text that is no number throws.
    for (const auto& [text, volume] : {std::pair{"0.5", 0.5f}, {"1.5", 1}, {"0", 1}}) {
        Audio->StopMusic(false);
        Audio->PlayBackgroundMusic("Music_IG_Music", text);
        StepSeconds(1.1f);
        EXPECT_EQ(Audio->GetPlayingMusicAudioSource()->GetVolume(), volume) << text;
    }

    Audio->PlayTwoBackgroundMusic("Music_ShortPayOff", "DVQS_MM_Music_LOOP", "1", "0.25");
    // The first piece is still the playing one at 1.2 s. By 3.2 s the second has followed at its
    // own volume of 0.25.
    StepSeconds(1.2f);
    EXPECT_EQ(Audio->GetPlayingMusicClipName(), "Music_ShortPayOff");
    StepSeconds(2);
    EXPECT_EQ(Audio->GetPlayingMusicClipName(), "DVQS_MM_Music_LOOP");
    EXPECT_EQ(Audio->GetPlayingMusicAudioSource()->GetVolume(), 0.25f);
}

}
