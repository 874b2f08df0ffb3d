/*
 * Tests the controller that plays spoken cues one after another, keeps a queue and tells its
 * caller when the queue has run out. The first fixture runs it without sound, so that the order of
 * cues and callbacks can be followed in a few frames. The second adds the audio and save managers
 * and the animated puppet, and writes down which line starts in which pose. The tests read the
 * controller's state through CanPlayVO, which is false while a cue plays or waits.
 */
#include "game/recipe/voice/BakingVOController.h"

#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/gates/settings/UserPreferences.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "game/presentation/instructor/VOAnimation.h"
#include "support/EngineTest.h"

namespace Kelto::Baking::BakingVOControllerTests {

using Cue = BakingVOController::sVOInfo;

/// Without an audio manager every cue is silent, so each one ends on the frame after it starts.
class BakingVOControllerTest : public Testing::EngineTest {
protected:
    // The counter is static and outlives each test, so it starts again from zero here.
    void SetUp() override {
        EngineTest::SetUp();
        m_Voice = BakingVOController::Instance();
        s_Ended = 0;
    }

    // Static, so that its plain address can be given to PlayVO as a callback.
    static void CountEnd() { ++s_Ended; }

    static inline int s_Ended = 0;
    Ref<BakingVOController> m_Voice;
};

TEST_F(BakingVOControllerTest, ACueWithoutSoundEndsAtOnceAndTellsWhoWaits) {
    // A cue takes its sound, its animation, whether it may queue and whether it is forced. Even a
    // silent one keeps the controller busy until the next frame.
    m_Voice->PlayVO(Cue("", "", false, false), &CountEnd);
    EXPECT_FALSE(m_Voice->CanPlayVO());
    Step();
    EXPECT_TRUE(m_Voice->CanPlayVO());
    EXPECT_EQ(s_Ended, 1);
    Step(5);
    EXPECT_EQ(s_Ended, 1);
}

TEST_F(BakingVOControllerTest, QueuedCuesWaitTheirTurnAndOthersAreDroppedWhileBusy) {
    m_Voice->PlayVO(Cue("First", "", false, false));
    m_Voice->PlayVO(Cue("Queued", "", true, false));
    // The cue is dropped but its callback is kept. CountEnd is passed with this call alone, and it
    // is called once when "First" and "Queued" are over.
    m_Voice->PlayVO(Cue("Dropped", "", false, false), &CountEnd);
    EXPECT_FALSE(m_Voice->CanPlayVO());
    // The queue goes one cue at a time, after the pause between cues; the last caller hears of its end.
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 2));
    EXPECT_EQ(s_Ended, 1);

    m_Voice->PlayVO(Cue("Busy", "", false, false), &CountEnd);
    // The forced cue comes without a callback and so replaces CountEnd with none, which leaves the
    // count at 1.
    m_Voice->PlayVO(Cue("Forced", "", false, true));
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 2));
    EXPECT_EQ(s_Ended, 1) << "every PlayVO drops the earlier end-of-queue callbacks";
}

TEST_F(BakingVOControllerTest, StoppingFreesItAndEndsTheWaitAtOnce) {
    m_Voice->PlayVO(Cue("Long", "", false, true), &CountEnd);
    // Both calls pass CountEnd, but the second replaces the first, so the stop counts one end and
    // not two. The ten frames that follow show that the queued cue does not count another.
    m_Voice->PlayVO(Cue("Next", "", true, false), &CountEnd);
    m_Voice->StopVO();
    EXPECT_TRUE(m_Voice->CanPlayVO());
    EXPECT_EQ(s_Ended, 1);
    Step(10);
    EXPECT_EQ(s_Ended, 1);
}

/// With the game's sound and Pomette: a spoken line that lasts about a second.
class BakingVOControllerPuppetTest : public BakingVOControllerTest, public Tracked {
protected:
    using eType = SpriteVOAnimation::eType;
    static constexpr const char* LINE = "Recipes_Common_Overmix";

    void SetUp() override {
        BakingVOControllerTest::SetUp();
        AudioManager::Instance();
        SaveManager::Instance();
        Settings::Configurations::UserPreferences::SetVoiceoversEnabledKey("isVOSFXOn");
        // The handler runs as a line starts and notes the pose the puppet is heading for at that
        // moment. An entry such as "line:REACT_NORMAL" thus proves that the animation was asked
        // for before the sound; "none" means that there was no puppet.
        m_Voice->OnStartPlayVO.Add(this, [this](const std::string& path) {
            const auto puppet = m_Voice->GetVOAnimation().As<SpriteVOAnimation>();
            m_Diary += fmt::format("{}:{} ", path, puppet ? EnumName(puppet->GetToAnimationType()) : "none");
        });
    }

    Ref<SpriteVOAnimation> Puppet() const { return m_Voice->GetVOAnimation().As<SpriteVOAnimation>(); }
    // True only once the slide has ended, because the sprite must stand exactly on the "Displayed"
    // marker. It needs a puppet to exist.
    bool IsOnScreen() const {
        const Ref<SceneObject> sprite = &Puppet()->GetSprite()->GetObject();
        return sprite->IsActiveSelf() &&
               sprite->GetPosition() == Puppet()->GetObject().FindChild("Displayed")->GetPosition();
    }

    std::string m_Diary;
};

TEST_F(BakingVOControllerPuppetTest, PometteSlidesInActsEachLineBeforeItsSoundAndRestsOnceItEnds) {
    m_Voice->CreateWindow();
    const Ref<SpriteVOAnimation> puppet = Puppet();
    ASSERT_TRUE(puppet) << "made from its template on the first opening";
    StepSeconds(1);
    ASSERT_TRUE(IsOnScreen());

    m_Voice->PlayVO(Cue(LINE, "REACT_NORMAL", false, true), &CountEnd);
    EXPECT_EQ(m_Diary, fmt::format("{}:REACT_NORMAL ", LINE)) << "she is already on her way into the reaction";
    EXPECT_TRUE(AudioManager::Instance()->IsVOSFXPlaying());
    // The pose was only a goal when the line began; after 0.3 seconds it has become the current
    // one.
    StepSeconds(0.3f);
    EXPECT_EQ(puppet->GetCurrentAnimationType(), eType::REACT_NORMAL);
    EXPECT_FALSE(m_Voice->CanPlayVO()) << "busy while the line is heard";

    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 5));
    EXPECT_EQ(s_Ended, 1);
    EXPECT_EQ(puppet->GetToAnimationType(), eType::IDLE) << "back to rest with the queue empty";

    // A line without an animation leaves her pose alone; a queued one follows it with its own.
    m_Diary.clear();
    m_Voice->PlayVO(Cue(LINE, "", false, true));
    m_Voice->PlayVO(Cue("DVQS_Instruction_confirm_arrow", "INSTRUCTION", true, false));
    // The diary has one entry so far, as the queued line is written down when it starts and not
    // when it is asked for. IDLE is the rest the previous line left her in.
    EXPECT_EQ(m_Diary, fmt::format("{}:IDLE ", LINE));
    ASSERT_TRUE(StepUntil([&] { return m_Diary.find("confirm") != std::string::npos; }, 5));
    EXPECT_THAT(m_Diary, testing::EndsWith("DVQS_Instruction_confirm_arrow:INSTRUCTION "));
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 5));
}

TEST_F(BakingVOControllerPuppetTest, AWindowKeptHiddenReturnsOnlyWhenForcedAndIsGoneWithTheRecipe) {
    m_Voice->CreateWindow();
    StepSeconds(1);
    const Ref<SpriteVOAnimation> puppet = Puppet();
    m_Voice->PlayVO(Cue(LINE, "TIP", false, true), &CountEnd);
    // Called this way, the removal also cuts the voice and keeps the window hidden: a plain
    // CreateWindow does not bring it back, while CreateWindow(true) does.
    m_Voice->RemoveWindow(true, true, true);
    EXPECT_EQ(s_Ended, 1) << "stopping the voice ends the wait";
    EXPECT_FALSE(AudioManager::Instance()->IsVOSFXPlaying());
    StepSeconds(1);
    EXPECT_FALSE(puppet->GetSprite()->GetObject().IsActiveSelf()) << "slid out";

    m_Voice->CreateWindow();
    StepSeconds(1);
    EXPECT_FALSE(puppet->GetSprite()->GetObject().IsActiveSelf()) << "kept hidden";
    m_Voice->CreateWindow(true);
    StepSeconds(1);
    EXPECT_TRUE(IsOnScreen());
    EXPECT_EQ(Puppet(), puppet) << "one puppet, made once";

    m_Voice->UnloadVOWindow();
    Step();
    // The reference taken at the first opening reads as empty once its object is destroyed, which
    // is seen after one more frame.
    EXPECT_FALSE(puppet);
    EXPECT_FALSE(m_Voice->GetVOAnimation());
}

TEST_F(BakingVOControllerPuppetTest, WithTheVoicesSwitchedOffLinesPassSilentlyAndPometteStaysAway) {
    Settings::Configurations::UserPreferences::SetVoiceoversEnabled(false);
    m_Voice->CreateWindow(true);
    EXPECT_FALSE(m_Voice->GetVOAnimation());

    m_Voice->PlayVO(Cue(LINE, "", false, true));
    m_Voice->PlayVO(Cue(LINE, "", true, false), &CountEnd);
    EXPECT_FALSE(AudioManager::Instance()->IsVOSFXPlaying());
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 1)) << "no sound to wait for";
    EXPECT_EQ(s_Ended, 1);
    // The start event is not raised for a line that passes without sound.
    EXPECT_EQ(m_Diary, "");
}

}
