/*
 * Checks the sound layer above AudioManager: which voice-over callbacks run, how a chain of random
 * sounds is stopped, how a jingle takes over from the music and how a pour drives a sequence of
 * clips. Generated tones of known length serve as the sounds, so the moments at which they end can
 * be worked out beforehand and compared after stepping the clock. Results are read from a diary of
 * callbacks, from counters and from what AudioManager says is playing.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioManager.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/presentation/audio/CustomAudioManager.h"
#include "support/EngineTest.h"
#include "support/SoundRecorder.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class GameAudioTest : public Testing::EngineTest, public Tracked {
protected:
    void SetUp() override {
        Start();
        AudioManager::Instance();
    }

    Callback<> Note(std::string word) {
        return {this, [this, word] { m_Diary += fmt::format("{}@{:.1f} ", word, Time::Now() - m_Start); }};
    }

    float m_Start = Time::Now();
    std::string m_Diary;
};

TEST_F(GameAudioTest, OnlyTheMostRecentVoiceOverCallsBackAndOnce) {
    BakingAudioManager* layer = BakingAudioManager::Instance();
    m_Start = Time::Now();
    // A short line that replaces a long one calls back when it ends itself, and the long one never does.
    layer->PlayVOSFX(Testing::MakeTone(440, 3), Note("long"));
    StepSeconds(0.5f);
    layer->PlayVOSFX(Testing::MakeTone(660, 1), Note("short"));
    // The short line starts at 0.5 s and lasts 1 s, hence 1.5. Waiting until 5.5 s goes well past
    // 3 s, where the long one would have ended.
    StepSeconds(5);
    EXPECT_EQ(m_Diary, "short@1.5 ");

    m_Diary.clear();
    m_Start = Time::Now();
    layer->PlayVOSFX(std::shared_ptr<AudioClip>(), Note("missing"));
    EXPECT_EQ(m_Diary, "missing@0.0 ") << "at once, without a clip";
}

TEST_F(GameAudioTest, AStoppedChainOfRandomSoundsCallsNothingMore) {
    BakingAudioManager* layer = BakingAudioManager::Instance();
    const std::vector<std::shared_ptr<AudioClip>> stirs{Testing::MakeTone(300, 0.5f), Testing::MakeTone(500, 0.5f)};
    int played = 0;
    // Each sound asks for the next from its callback, as the mixing tool's stirring does.
    std::function<void()> next = [&] {
        ++played;
        // The callback is tied to the fixture but reaches next and played by reference, so the
        // chain has to be stopped before these locals go, which the last StopRandomSFX does.
        layer->PlayRandomSFX(stirs, {this, [&] { next(); }});
    };
    next();
    // Sounds of 0.5 s start at 0, 0.5, 1 and 1.5 s, which makes four.
    StepSeconds(1.6f);
    EXPECT_EQ(played, 4) << "one chain, one sound at a time";

    layer->StopRandomSFX();
    next();
    // The new chain adds sounds at 1.6, 2.1 and 2.6 s, three more by 2.7 s. Had the old one gone
    // on from its sound's end at 2 s, the count would be higher.
    StepSeconds(1.1f);
    EXPECT_EQ(played, 7) << "the stopped chain's last completion did not start a second chain";
    layer->StopRandomSFX();
    StepSeconds(2);
    EXPECT_EQ(played, 7);
}

TEST_F(GameAudioTest, AJingleSilencesTheMusicAndTheInGameThemeComesBack) {
    BakingAudioManager* layer = BakingAudioManager::Instance();
    const Ref<AudioManager> audio = AudioManager::Instance();
    layer->PlayBackgroundTheme("DVQS_MM_Music_LOOP");
    Step();
    ASSERT_TRUE(audio->IsPlayingMusic());
    layer->PlayBackgroundTheme("Music_IG_Music");
    EXPECT_EQ(audio->GetPlayingMusicAudioSource()->GetClip(), AudioManager::FindMusic("DVQS_MM_Music_LOOP"))
        << "music that plays is left alone";

    const std::shared_ptr<AudioClip> jingle = Testing::MakeTone(880, 1);
    layer->PlaySFXMuteMusic(jingle);
    // The jingle is over after 1 s, but the payoff state lasts a second longer: still set at 1.5
    // s, cleared by 2.1 s. The music that then starts is the in-game theme, not the piece that
    // played before the jingle.
    StepSeconds(1.5f);
    EXPECT_TRUE(layer->IsPlayingPayoffMusic());
    StepSeconds(0.6f);
    EXPECT_FALSE(layer->IsPlayingPayoffMusic()) << "a second after the jingle";
    EXPECT_TRUE(audio->IsPlayingMusic());
    EXPECT_EQ(audio->GetPlayingMusicAudioSource()->GetClip(), AudioManager::FindMusic("Music_IG_Music"));
}

TEST_F(GameAudioTest, APourPlaysItsClipsInTurnWithASilentBeatAfterTheLast) {
    const Ref<SceneObject> scene = Build(R"(<Object><Object name="Jug"><TiltableIngredientObject /></Object>
        <Object name="Glugs"><DoughvaleSequentialSFX subjectsList="../Jug:TiltableIngredientObject" /></Object></Object>)");
    const Ref<SceneObject> jug = scene->FindChild("Jug");
    const Ref<DoughvaleSequentialSFX> sequence = scene->FindChild("Glugs")->GetComponent<DoughvaleSequentialSFX>();
    const std::vector<std::shared_ptr<AudioClip>> glugs{Testing::MakeTone(300, 0.05f), Testing::MakeTone(400, 0.05f),
                                                        Testing::MakeTone(500, 0.05f)};
    Step();
    // The sequence's clips, as the template would list them.
    sequence->SetClips(glugs);
    const Ref<TiltableIngredientObject> pourer = jug->GetComponent<TiltableIngredientObject>();
    using eEvent = IngredientObject::eIngredientObjectEvent;
    pourer->NotifyObservers(eEvent::POUR_INGREDIENT_START);
    const Ref<AudioManager> audio = AudioManager::Instance();
    std::string heard;
    std::vector<float> starts;
    std::vector<bool> wasPlaying(glugs.size(), false);
    const float begin = Time::Now();
    // A start is a frame in which a clip plays that did not play in the frame before. Each clip
    // fills 0.05 s of a 0.17 s beat, so it falls silent before its next turn and is noticed again.
    // The limit of 3 s ends the loop if the sequence stalls.
    while (starts.size() < 5 && Time::Now() - begin < 3) {
        Step();
        for (size_t i = 0; i < glugs.size(); ++i) {
            const bool isPlaying = audio->IsSFXPlaying(glugs[i]);
            if (isPlaying && !wasPlaying[i]) {
                heard += std::to_string(i + 1);
                starts.push_back(Time::Now() - begin);
            }
            wasPlaying[i] = isPlaying;
        }
    }
    EXPECT_EQ(heard, "12312");
    ASSERT_EQ(starts.size(), 5u);
    const float beat = starts[1] - starts[0];
    EXPECT_NEAR(beat, 0.17f, 0.02f);
    // With a beat of 0.17 s the starts lie at about 0, 0.17, 0.34, 0.68 and 0.85 s after the
    // first.
    EXPECT_NEAR(starts[3] - starts[2], 2 * beat, 0.02f) << "a silent beat after the last clip";
    pourer->NotifyObservers(eEvent::POUR_INGREDIENT_PAUSED);
    EXPECT_FALSE(sequence->IsPlaying());
    StepSeconds(0.5f);
    for (const auto& glug : glugs)
        EXPECT_FALSE(audio->IsSFXPlaying(glug)) << "the pause ends the sequence";
}

}
