/*
 * Plays the star payoff over a short timeline and records its two callbacks in one list, which
 * shows both how often and in which order they come. The second play uses the same payoff object,
 * because the count it keeps between plays is what is tested.
 */
#include "engine/animation/TimelinePlayer.h"
#include "game/menu/mainmenu/MainMenuPayoffSequences.h"
#include "support/EngineTest.h"

namespace Doughvale::MainMenu {

namespace {

class StarMeterTest : public Testing::EngineTest {};

TEST_F(StarMeterTest, RepeatsItsTimelineAndCountsOnAcrossPlays) {
    const Ref<SceneObject> meter =
        Build(R"(<Object><TimelinePlayer /><MainMenuStarToMeterPayoff director=".:TimelinePlayer" />
        <Object name="Star"><KeltoSprite sprite="Hints/Checkmark" /></Object>
        <KeltoSpriteFadeAsset start="0" duration="0.5" keltoSprite="Star" startAlpha="0" endAlpha="1" /></Object>)");
    const auto payoff = meter->GetComponent<MainMenuStarToMeterPayoff>();
    std::vector<std::string> calls;
    // The fade makes one run 0.5 seconds long. Runs end at 0.5, 1.0 and 1.5 seconds: the first two
    // call loop, the third only done.
    payoff->Play(3, Engine::Unowned([&] { calls.push_back("loop"); }),
                 Engine::Unowned([&] { calls.push_back("done"); }));
    StepSeconds(0.45f);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.1f);
    EXPECT_THAT(calls, testing::ElementsAre("loop"));
    EXPECT_TRUE(meter->GetComponent<TimelinePlayer>()->IsPlaying()) << "played again from its start";
    StepSeconds(1);
    EXPECT_THAT(calls, testing::ElementsAre("loop", "loop", "done"));
    StepSeconds(1);
    EXPECT_EQ(calls.size(), 3u) << "the end is told once";

    // A second play goes on with the count of the first, so it ends after one run.
    calls.clear();
    // The number is a total, not a count of further runs: 3 are done, so 4 leaves one.
    payoff->Play(4, Engine::Unowned([&] { calls.push_back("loop"); }),
                 Engine::Unowned([&] { calls.push_back("done"); }));
    StepSeconds(0.55f);
    EXPECT_THAT(calls, testing::ElementsAre("done"));
}

}

}
