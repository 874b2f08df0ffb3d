/*
 * Lets two adjoining clips write down the callbacks they get from the timeline player, then
 * compares the diaries with the expected order. Times and durations in them are local to the clip.
 */
#include "engine/animation/TimelinePlayer.h"

#include "engine/reflection/Fields.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class DiaryBehaviour : public TimelineBehaviour {
public:
    explicit DiaryBehaviour(std::string& diary) : m_Diary(diary) {}

    void OnGraphStart(const TimelineFrame& frame) override { m_Diary += fmt::format("graph({}) ", frame.Duration); }
    void OnClipPlay(const TimelineFrame&) override { m_Diary += "play "; }
    void OnFrame(const TimelineFrame& frame) override {
        m_Diary += fmt::format("{} ", frame.Time);
        m_LastFrame = frame.FrameId;
    }
    void OnClipPause(const TimelineFrame& frame) override {
        // Tells how many frames after the last OnFrame the pause came: 1 when the clip ran out on
        // the next frame, 0 when the player was paused in the frame just played.
        m_Diary += fmt::format("pause+{} ", frame.FrameId - m_LastFrame);
    }

private:
    std::string& m_Diary;
    std::uint64_t m_LastFrame = 0;
};

}

namespace Testing {

class DiaryClip : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour() override { return std::make_unique<DiaryBehaviour>(Diary); }

    // Must outlast the behaviour, which holds a reference to it.
    std::string Diary;
};

REGISTER_TYPE(DiaryClip, TimelineClip);

using TimelinePlayerTest = EngineTest;

TEST_F(TimelinePlayerTest, TellsEachClipOfItsMoments) {
    const auto object = Build(
        R"(<Object><TimelinePlayer /><DiaryClip duration="0.5" /><DiaryClip start="0.5" duration="0.75" /></Object>)");
    const auto player = object->GetComponent<TimelinePlayer>();
    const auto clips = object->GetComponents<DiaryClip>();
    EXPECT_EQ(player->GetDuration(), 1.25);

    player->Play();
    Step(3, 0.25f);
    player->Pause();
    Step(3, 0.25f);
    player->Play();
    Step(4, 0.25f);
    EXPECT_FALSE(player->IsPlaying());
    player->Evaluate();
    // The first clip's end is not part of it: at 0.5 it pauses and the second plays at local 0.
    // Evaluate after the end starts a new graph at time 0.
    EXPECT_EQ(clips[0]->Diary, "graph(0.5) play 0.25 pause+1 graph(0.5) play 0 ");
    EXPECT_EQ(clips[1]->Diary, "graph(0.75) play 0 0.25 pause+0 play 0.5 pause+1 graph(0.75) ");
}

}
