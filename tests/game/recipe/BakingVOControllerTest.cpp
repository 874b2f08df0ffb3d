#include "game/recipe/voice/BakingVOController.h"

#include "support/EngineTest.h"

namespace Kelto::Baking::BakingVOControllerTests {

using Cue = BakingVOController::sVOInfo;

/// Without an audio manager every cue is silent, so each one ends on the frame after it starts.
class BakingVOControllerTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Voice = BakingVOController::Instance();
        s_Ended = 0;
    }

    static void CountEnd() { ++s_Ended; }

    static inline int s_Ended = 0;
    Ref<BakingVOController> m_Voice;
};

TEST_F(BakingVOControllerTest, ACueWithoutSoundEndsAtOnceAndTellsWhoWaits) {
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
    m_Voice->PlayVO(Cue("Dropped", "", false, false), &CountEnd);
    EXPECT_FALSE(m_Voice->CanPlayVO());
    // The queue goes one cue at a time, after the pause between cues; the last caller hears of its end.
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 2));
    EXPECT_EQ(s_Ended, 1);

    m_Voice->PlayVO(Cue("Busy", "", false, false), &CountEnd);
    m_Voice->PlayVO(Cue("Forced", "", false, true));
    ASSERT_TRUE(StepUntil([&] { return m_Voice->CanPlayVO(); }, 2));
    EXPECT_EQ(s_Ended, 1) << "every PlayVO drops the earlier end-of-queue callbacks";
}

TEST_F(BakingVOControllerTest, StoppingFreesItAndEndsTheWaitAtOnce) {
    m_Voice->PlayVO(Cue("Long", "", false, true), &CountEnd);
    m_Voice->PlayVO(Cue("Next", "", true, false), &CountEnd);
    m_Voice->StopVO();
    EXPECT_TRUE(m_Voice->CanPlayVO());
    EXPECT_EQ(s_Ended, 1);
    Step(10);
    EXPECT_EQ(s_Ended, 1);
}

}
