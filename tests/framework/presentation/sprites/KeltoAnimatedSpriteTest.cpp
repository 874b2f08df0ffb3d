/*
 * Steps a sprite through short clips and compares two strings: the sprite ids on show after each
 * step, and a log of frame events and completions. Both listeners write to the same log, so it
 * also shows their order, as in 0123 end0. The clips have ids 0 to 2 in the order of the markup.
 */
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"

#include "framework/foundation/pausing/PauseManager.h"
#include "support/EngineTest.h"

namespace Testing {
namespace {

using namespace Kelto;
using enum KeltoSpriteAnimationWrapMode;

/// Every frame of the first clip reports an event.
class KeltoAnimatedSpriteTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Sprite = Build(R"(<Object><KeltoAnimatedSprite /><KeltoSpriteAnimationData><animationClips>
            <Clip clipName="Count" fps="4" clipFrames="Test/Blocks/Block0, Block1, Block2, Block3" />
            <Clip clipName="Other" fps="4" clipFrames="Test/Icons/Sky, Test/Blocks/Block1*" />
            <Clip clipName="Empty" />
        </animationClips></KeltoSpriteAnimationData></Object>)")
                     ->GetComponent<KeltoAnimatedSprite>();
        // Play finds this same clip object, so tests change its speed and wrap mode through the
        // pointer.
        Clip = Sprite->GetAnimationData()->GetAnimationClips()[0];
        for (KeltoSpriteAnimationFrame& frame : Clip->GetClipFrames())
            frame.SetTriggerEvent(true);
        Sprite->AnimationEvent.Add(Unowned([this](auto, auto&, auto&, int index) { Events += std::to_string(index); }));
        Sprite->AnimationComplete.Add(Unowned([this](auto, int id) { Events += fmt::format(" end{}", id); }));
    }

    /// The sprite id shown after each of so many steps.
    std::string Watch(int steps, float framesPerStep = 1) {
        std::string shown;
        for (int i = 0; i < steps; ++i) {
            // Dividing by the frame rate makes a step a number of frames. At 16 or 64 frames per
            // second the division is exact, so whole steps land precisely on frame borders.
            Step(1, framesPerStep / Clip->GetFPS());
            shown += std::to_string(Sprite->GetSpriteId());
        }
        return shown;
    }

    Ref<KeltoAnimatedSprite> Sprite;
    std::shared_ptr<KeltoSpriteAnimationClip> Clip;
    std::string Events;
};

// Events include the frames a step jumps over: three frames per step show 3 and then 2, yet
// 0123012 is reported. PingPong turns without repeating an end frame, 0 1 2 3 2 1, so after five
// frames it shows 1. Reversed playback reports 0 first and goes on with 3.
TEST_F(KeltoAnimatedSpriteTest, EachWrapModeShowsItsFramesAndReportsOnlyThoseItPasses) {
    const struct {
        KeltoSpriteAnimationWrapMode Mode;
        bool IsReversed;
        float FramesPerStep;
        std::string Shown, Events;
    } cases[] = {
        {Loop, false, 1, "123012", "0123012"},
        {Loop, false, 3, "32", "0123012"},
        {Loop, true, 0.5f, "3221100332", "0321032"},
        {Once, false, 1, "12333", "0123 end0"},
        {Once, true, 0.5f, "3221100", "03210 end0"},
        {Single, false, 1, "00", "0 end0"},
        {PingPong, false, 1.0625f, "123210123", "0123210123"},
        {PingPong, false, 2.5f, "21", "012321"},
        {PingPongOnce, false, 1.0625f, "12321000", "0123210 end0"},
    };
    Clip->SetFPS(16);
    for (const auto& test : cases) {
        SCOPED_TRACE(EnumName(test.Mode) + (test.IsReversed ? " reversed" : ""));
        Events.clear();
        Clip->SetCurrentWrapMode(test.Mode);
        Sprite->Play("Count", test.IsReversed);
        EXPECT_EQ(Watch(test.Shown.size(), test.FramesPerStep), test.Shown);
        EXPECT_EQ(Events, test.Events);
    }
}

TEST_F(KeltoAnimatedSpriteTest, BadClipsCompleteAtOnceAndBadFramesAreClamped) {
    Sprite->Play("Missing");
    Sprite->Play("Empty");
    Step();
    // An unknown name completes with id -1, a clip without frames with its own id.
    EXPECT_EQ(Events, " end-1 end2");
    EXPECT_FALSE(Sprite->IsPlaying());

    Sprite->PlayFromFrame("Count", 99);
    EXPECT_EQ(Sprite->GetCurrentSprite(), "Block3");
    // A quarter of four frames is frame 1.
    Sprite->SetRatio(0.25f);
    EXPECT_EQ(Sprite->GetCurrentSprite(), "Block1");
}

TEST_F(KeltoAnimatedSpriteTest, AClipStartedOnCompletionPlaysAndFollowsTheGlobalPause) {
    Clip->SetCurrentWrapMode(Single);
    Sprite->AnimationComplete.Add([](Ref<KeltoAnimatedSprite> sprite, int) { sprite->Play("Other"); });
    Sprite->Play("Count");
    Step();
    EXPECT_TRUE(Sprite->IsPlaying());
    EXPECT_EQ(Sprite->GetCurrentSprite(), "Sky");

    PauseManager::Instance()->Pause();
    StepSeconds(1);
    EXPECT_EQ(Sprite->GetClipTime(), 0);
    PauseManager::Instance()->Resume();
    // 0.6 s at 4 frames per second is 2.4, so the third frame shows; Block1* stands for Block1 and
    // then Block10.
    StepSeconds(0.6f);
    EXPECT_EQ(Sprite->GetCurrentSprite(), "Block10");

    Sprite->Pause();
    PauseManager::Instance()->Pause();
    PauseManager::Instance()->Resume();
    EXPECT_FALSE(Sprite->IsPlaying()) << "the game's own pause stays";
}

TEST_F(KeltoAnimatedSpriteTest, AListenerMayTakeOverInTheMiddleOfAStep) {
    Clip->SetFPS(64);
    Clip->SetCurrentWrapMode(Once);
    Sprite->AnimationEvent.Add([](Ref<KeltoAnimatedSprite> sprite, auto&, auto&, int index) {
        if (index == 2) sprite->Play("Other");
    });
    Sprite->Play("Count");
    // This one step is long enough to pass all four frames and complete. Once frame 2 has started
    // Other, the rest of the step must neither report frame 3 or the end nor move Other past its
    // first frame.
    Watch(1, 5);
    EXPECT_EQ(Events, "012");
    EXPECT_EQ(Sprite->GetCurrentSprite(), "Sky");
    EXPECT_TRUE(Sprite->IsPlaying());
}

}
}
