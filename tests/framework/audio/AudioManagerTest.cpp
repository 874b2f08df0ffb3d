/*
 * Checks which of the audio manager's six channels stay audible under muting, pausing, focus loss
 * and the global pause, and tests two extras, simulated stereo and the audio route listener. Each
 * channel plays a tone of its own pitch, and Listen turns the recorded output back into the list
 * of pitches still heard. A typical test starts the tones, changes one state and compares that
 * list.
 */
#include "framework/audio/AudioInitializer.h"
#include "framework/audio/AudioManagerFixture.h"
#include "framework/audio/extras/AudioRouteListener.h"
#include "framework/audio/extras/SimulatedStereoAudio.h"
#include "framework/foundation/pausing/PauseManager.h"

namespace Testing {

using namespace Kelto;

namespace {

class AudioManagerTest : public AudioManagerFixture {
protected:
    static constexpr float MUSIC = 300, UI_MUSIC = 600, EFFECT = 900, CLICK = 1200, VOICE = 1500, LOOP = 1800;

    void PlayOnEveryChannel() {
        const auto tone = [](float hertz) { return MakeTone(hertz, 1, 0.1f); };
        Audio->PlayMusic(tone(MUSIC), false);
        Audio->PlayUIMusic(tone(UI_MUSIC), false);
        Audio->PlaySFX(tone(EFFECT));
        Audio->PlayUISFX(tone(CLICK));
        Audio->PlayVOSFX(tone(VOICE));
        Audio->PlayLoopingSFX("Hum", tone(LOOP), 1, false);
    }

    // Steps first, because Heard measures the last frame and a change has to reach the output
    // before it. The result keeps the order of the list below, so tests can compare it element by
    // element.
    std::vector<float> Listen() {
        Step(2);
        std::vector channels{MUSIC, UI_MUSIC, EFFECT, CLICK, VOICE, LOOP};
        std::erase_if(channels, [&](float hertz) { return Heard(hertz) < 0.01f; });
        return channels;
    }
};

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

}

TEST_F(AudioManagerTest, ASecondManagerStaysInertAndTheFirstNeverComesBack) {
    EXPECT_TRUE(SceneObject::Find("AudioManager/MusicSources/UIMusic"));
    // Destroying the surplus manager must not clear the instance that the first one holds.
    Build("<Object name='Other'><AudioManager /></Object>")->DestroyNow();
    EXPECT_EQ(AudioManager::Instance(), Audio);

    PlayOnEveryChannel();
    Audio->GetObject().DestroyNow();
    EXPECT_THAT(Listen(), IsEmpty());
    EXPECT_TRUE(AudioManager::IsInstanceNull());
    // Asking for the instance after its destruction must give null and not create a new manager.
    EXPECT_FALSE(AudioManager::Instance());
}

TEST_F(AudioManagerTest, EachSwitchSilencesItsChannelsAndReportsOnlyChanges) {
    std::vector<bool> reports;
    // The same callback is added twice, yet each change is reported once, so the second
    // registration must have no effect. The repeated MuteSFX(true) adds no report either.
    const Callback<void(bool)> report = Unowned([&](bool isMuted) { reports.push_back(isMuted); });
    Audio->OnSFXStatusChanged.Add(report);
    Audio->OnSFXStatusChanged.Add(report);
    PlayOnEveryChannel();

    Audio->MuteSFX(true);
    Audio->MuteSFX(true);
    EXPECT_THAT(Listen(), ElementsAre(MUSIC, UI_MUSIC));
    Audio->MuteSFX(false);
    Audio->MuteMusic(true);
    EXPECT_THAT(Listen(), ElementsAre(EFFECT, CLICK, VOICE, LOOP));
    EXPECT_THAT(reports, ElementsAre(true, false));
    Audio->MuteMusic(false);
    Audio->StopAllAudio();
    // StopAllAudio leaves interface clicks and voices playing, despite its name.
    EXPECT_THAT(Listen(), ElementsAre(CLICK, VOICE));
}

TEST_F(AudioManagerTest, LostFocusIsSilentAndItsReturnResumesOnlyWhatItPaused) {
    PlayOnEveryChannel();
    Application::SetFocused(false);
    EXPECT_THAT(Listen(), IsEmpty());
    Application::SetFocused(true);
    EXPECT_THAT(Listen(), SizeIs(6));

    // These three are paused by hand before the focus goes, so its return must leave them paused
    // and only the other three are heard.
    Audio->PauseMusic();
    Audio->PauseUIMusic();
    Audio->PauseLoopingSFX("Hum");
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_THAT(Listen(), ElementsAre(EFFECT, CLICK, VOICE));
}

TEST_F(AudioManagerTest, FocusIsLeftAloneInTheGlobalPauseAndWhenSwitchedOff) {
    int changes = 0;
    Audio->ApplicationFocusChanged.Add(Unowned([&](bool) { ++changes; }));
    PlayOnEveryChannel();
    // No AudioInitializer has run in this test, so the global pause silences nothing by itself and
    // all six tones play on.
    PauseManager::Instance()->Pause();
    Application::SetFocused(false);
    EXPECT_THAT(Listen(), SizeIs(6));
    Application::SetFocused(true);
    PauseManager::Instance()->Resume();

    Audio->SetShouldHandleFocusChange(false);
    Application::SetFocused(false);
    EXPECT_THAT(Listen(), SizeIs(6));
    // The focus changes three times in this test, but only two changes reach the event.
    EXPECT_EQ(changes, 2);
}

TEST_F(AudioManagerTest, StartUpAppliesTheSwitchesAndTiesEffectsToTheGlobalPause) {
    // The settings are written before the module reads them. They switch off music alone, so the
    // other four channels stay audible.
    WriteContent(
        "resources/Initialization/FrameworkSettings.xml",
        "<FrameworkSettings><settings><AudioSettings isMusicEnabled='false' /></settings></FrameworkSettings>");
    const auto module = Asset::Create<AudioInitializer>();
    module->Initialize();
    EXPECT_TRUE(module->IsInitialized());
    PlayOnEveryChannel();
    EXPECT_THAT(Listen(), ElementsAre(EFFECT, CLICK, VOICE, LOOP));

    Audio->MuteMusic(false);
    PauseManager::Instance()->Pause();
    // Once the module has run, the global pause stops effects, voices and loops, while both kinds
    // of music and the interface clicks continue.
    EXPECT_THAT(Listen(), ElementsAre(MUSIC, UI_MUSIC, CLICK));
    PauseManager::Instance()->Resume();
    EXPECT_THAT(Listen(), SizeIs(6));
}

TEST_F(AudioManagerTest, SimulatedStereoDelaysTheRightEarByABlock) {
    const auto speaker = Build("<Object name='Speaker'><SimulatedStereoAudio />"
                               "<AudioSource clip='Audio/SFX/Ding' playWhenEnabled='true' /></Object>");
    Step(3);
    const size_t block = Output.Left.size() / 3;
    // The first block is the same in both ears, and from then on the right ear repeats the left
    // one block late. If a block had 512 samples, right sample 100 would equal left sample 100,
    // and right sample 600 would equal left sample 88.
    for (size_t i = 0; i < 3 * block; ++i)
        ASSERT_EQ(Output.Right[i], Output.Left[i < block ? i : i - block]) << i;
    EXPECT_GT(Output.GetPeak(), 0.05);

    Output.Clear();
    Step(1, 0.02f);
    EXPECT_EQ(Output.Right, Output.Left) << "a longer block passes unchanged";
    speaker->GetComponent<SimulatedStereoAudio>()->AssignIsEnabled(false);
    Step(1, 0.02f);
    EXPECT_EQ(Output.Right, Output.Left);
}

TEST_F(AudioManagerTest, TheRouteListenerReportsEachChangeOnce) {
    std::vector<std::string> routes;
    const auto listener = AudioRouteListener::Instance();
    listener->OnAudioRouteChanged.Add(Unowned([&](const std::string& route) { routes.push_back(route); }));
    // The repeated "Headphones" is no change, so three calls must give two reports.
    for (const char* route : {"Headphones", "Headphones", "Speaker"})
        SceneObject::Find("AudioRouteListener")->CallMethod("AudioRouteChangedCallback", route);
    EXPECT_THAT(routes, ElementsAre("Headphones", "Speaker"));
}

}
