/*
 * Checks the wrappers that run animations on top of clip and sprite players: a cycle that goes
 * through intro, loop and end, and a component that freezes a clip during a pause. The fixture
 * itself observes the cycle and writes each notification into a diary string, so that the order
 * and number of state changes can be compared as text.
 */
#include "engine/animation/ClipPlayer.h"
#include "framework/foundation/patterns/IObserver.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "support/EngineTest.h"

using namespace Kelto;
using namespace Kelto::Baking;

namespace {

class AnimationWrappersTest : public Testing::EngineTest, public IObserver, public Tracked {
protected:
    void OnNotify(Ref<ISubject>, const std::any& args) override {
        // Keeps the first five letters of the state's name and a space, so a full run reads "INTRO
        // CYCLE END_C ". The cast throws if a notification carries anything but this state type.
        m_Diary += fmt::format("{} ", EnumName(std::any_cast<CycleAnimation::eState>(args)).substr(0, 5));
    }

    std::string m_Diary;
};

TEST_F(AnimationWrappersTest, ACycleLoopsUntilStoppedThenEndsAndHides) {
    // Both players, with clips of a second; the frame-sprite cycle loops, and its intro is missing.
    const std::pair<const char*, const char*> kinds[] = {
        {"ClipCycleAnimation",
         R"(<ClipPlayer><Clip name="start" length="1" wrap="Once" /><Clip name="cycle" length="1" wrap="Loop" />
            <Clip name="end" length="1" wrap="Once" /></ClipPlayer>)"},
        {"KeltoCycleAnimation",
         R"(<KeltoAnimatedSprite sprite="Pomette/EyesOpen" /><KeltoSpriteAnimationData><animationClips>
            <Clip clipName="cycle" fps="2" wrapMode="Loop" clipFrames="Pomette/EyesOpen, EyesShut" />
            <Clip clipName="end" fps="2" wrapMode="Once" clipFrames="Pomette/EyesOpen, EyesShut" /></animationClips>
            </KeltoSpriteAnimationData>)"},
    };
    for (const auto& [kind, player] : kinds) {
        const Ref<SceneObject> object = Build(fmt::format("<Object><{} />{}</Object>", kind, player));
        const Ref<CycleAnimation> cycle = object->GetComponent<CycleAnimation>();
        cycle->RegisterObserver(this);
        // The diary is shared by both kinds, so the first one's entries must go before the second
        // one plays.
        m_Diary.clear();
        // Switched off first, to show that Play switches the object on itself.
        object->SetActive(false);
        cycle->Play();
        EXPECT_TRUE(object->IsActiveSelf()) << kind;
        // Several rounds of the one-second loop. A state is reported as it ends, so only the intro
        // is written, even for the sprite player that has no intro clip.
        StepSeconds(4.5f);
        EXPECT_EQ(m_Diary, "INTRO ") << kind << ": the cycle loops";
        cycle->Stop();
        EXPECT_EQ(m_Diary, "INTRO CYCLE ") << kind;
        StepSeconds(0.5f);
        // Half-way through the one-second end clip. Were this to start the end over, it would not
        // be finished one second later.
        cycle->Stop();
        EXPECT_EQ(m_Diary, "INTRO CYCLE ") << kind << ": a stop during the end changes nothing";
        StepSeconds(1);
        EXPECT_EQ(m_Diary, "INTRO CYCLE END_C ") << kind;
        EXPECT_FALSE(object->IsActiveSelf()) << kind;
        object->Destroy();
    }
}

TEST_F(AnimationWrappersTest, APauseFreezesOnlyThePlayingClipAndGivesBackItsSpeed) {
    const Ref<SceneObject> object =
        Build(R"(<Object><ClipPlayer><Clip name="Melt" length="2" /><Clip name="Drip" length="1" />
        </ClipPlayer><PausableAnimationComponent /></Object>)");
    const Ref<ClipPlayer> player = object->GetComponent<ClipPlayer>();
    // A speed other than the default 1 shows that resuming restores the clip's own speed. At 0.5,
    // one second of stepping reaches 0.5 s of the 2 s clip, so it is still playing when the pause
    // comes.
    player->GetState("Melt")->SetSpeed(0.5f);
    player->Play("Melt");
    StepSeconds(1);
    PauseManager::Instance()->Pause();
    const float time = player->GetState("Melt")->GetTime();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(player->GetState("Melt")->GetTime(), time);
    EXPECT_EQ(player->GetState("Drip")->GetSpeed(), 1);
    PauseManager::Instance()->Resume();
    EXPECT_EQ(player->GetState("Melt")->GetSpeed(), 0.5f);
}

}
