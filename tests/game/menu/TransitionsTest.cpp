#include "game/menu/transitions/CircleTransitionManager.h"
#include "game/menu/transitions/SceneTransitionManager.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Testing {

using namespace Doughvale::Transitions;

namespace {

constexpr Engine::Color COCOA = Engine::Color::FromBytes(0x4A, 0x2B, 0x18);

class TransitionsTest : public FlowTest {
protected:
    void SetUp() override { Boot(); }

    static Engine::Ref<SceneTransitionManager> Manager() { return SceneTransitionManager::Instance(); }
};

TEST_F(TransitionsTest, TheMaskCoversThenRevealsAndCallsBackOnlyItsLastCaller) {
    ASSERT_TRUE(Manager()->GetTransition()) << "start-up prepared the mask";
    EXPECT_FALSE(Manager()->IsScreenHidden());
    int first = 0, second = 0, shown = 0;
    Manager()->HideScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++first; }));
    Manager()->HideScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++second; }));
    StepSeconds(0.5f);
    EXPECT_FALSE(Manager()->IsScreenHidden());
    EXPECT_THAT(Screenshot("Transition_Closing").At({0, 0}), testing::Not(IsColor(COCOA)))
        << "still open in the middle";
    StepSeconds(0.6f);
    EXPECT_TRUE(Manager()->IsScreenHidden());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    const ScreenPicture covered = Screenshot("Transition_Covered");
    EXPECT_THAT(covered.At({0, 0}), IsColor(COCOA));
    EXPECT_THAT(covered.At({-500, 370}), IsColor(COCOA));

    Manager()->ShowScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++shown; }));
    StepSeconds(1.1f);
    EXPECT_FALSE(Manager()->IsScreenHidden());
    EXPECT_EQ(shown, 1);
    EXPECT_THAT(Screenshot("Transition_Revealed").At({-500, 370}), testing::Not(IsColor(COCOA)));

    // Revealing what is not covered, and covering what is, end at once.
    Manager()->ShowScreenPomette(Engine::Vector3(0), Engine::Unowned([&] { ++shown; }));
    EXPECT_EQ(shown, 2);
}

}

}

namespace Testing {

namespace {

TEST_F(TransitionsTest, TheSpotlightDarkensAllButItsCircleAndTheIrisOpensItAgain) {
    const auto circle = CircleTransitionManager::Instance();
    CircleTransitionManager::Parameters spotlight;
    spotlight.Origin = {200, 0};
    spotlight.Radius = 100;
    spotlight.Alpha = 0.6f;
    int hidden = 0, shown = 0;
    circle->HideScreen(spotlight, Engine::Unowned([&] { ++hidden; }));
    StepSeconds(1);
    EXPECT_EQ(circle->GetState(), CircleTransitionManager::eTransitionState::FADED_IN);
    EXPECT_EQ(hidden, 1);
    const ScreenPicture dark = Screenshot("Spotlight");
    const ScreenPicture reference = [&] {
        circle->ShowScreenImmediate();
        return Screenshot("Spotlight_Off");
    }();
    EXPECT_THAT(dark.At({200, 0}), IsColor(reference.At({200, 0}))) << "the circle is left clear";
    EXPECT_LT(dark.At({-400, 0}).r, reference.At({-400, 0}).r - 0.3f) << "and the rest is darkened";

    circle->HideScreen(spotlight, nullptr);
    StepSeconds(1);
    circle->ShowScreen(Engine::Unowned([&] { ++shown; }));
    StepSeconds(1);
    EXPECT_EQ(circle->GetState(), CircleTransitionManager::eTransitionState::FADED_OUT);
    EXPECT_EQ(shown, 1);
    circle->ShowScreen(Engine::Unowned([&] { ++shown; }));
    EXPECT_EQ(shown, 2) << "opening what is open ends at once";
}

}

}
