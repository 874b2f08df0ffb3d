#include "engine/render/Renderer.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/steps/StepRecipeFixture.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::PourButtonHandTests {

/// A dessert's first step, whose ingredients are carried into the bowl one by one, one of them poured by the round
/// button on the counter's bottom edge, which a hand shows.
struct PourStep {
    const char* Recipe;
    Engine::Vector2Int Screen;
};

class PourButtonHandTest : public Testing::StepRecipeTest, public testing::WithParamInterface<PourStep> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Options.WindowSize = GetParam().Screen;
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(GetParam().Recipe));
        WaitForFlow();
        ASSERT_TRUE(WaitForScreen<RecipeStepViewBase>());
    }

    /// The pour button's hand, once it shows.
    static Ref<DoughvaleTiltHint> ShownPourHand() {
        for (const Ref<DoughvaleTiltHint>& hint : Engine::FindComponents<DoughvaleTiltHint>())
            for (const Ref<Engine::Renderer>& picture : hint->GetComponentsInChildren<Engine::Renderer>())
                if (picture->GetObject().GetName() == "Finger" && Testing::IsDrawn(*picture)) return hint;
        return nullptr;
    }

    /// Carries what the step's hand carries, where it carries it.
    void FollowTheDragHand() {
        for (const Ref<DoughvaleDragHint>& hint : Engine::FindComponents<DoughvaleDragHint>()) {
            if (!hint->IsAnimating() || hint->GetPositions().empty()) continue;
            Press(Vector2(hint->GetStartPosition()));
            MoveTo(Vector2(hint->GetPositions().back()), 0.6f);
            Release();
            return;
        }
        Step();
    }
};

TEST_P(PourButtonHandTest, ThePourButtonsHandIsSeenWholeOnTheScreen) {
    Ref<DoughvaleTiltHint> hand;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!(hand = ShownPourHand())) FollowTheDragHand();
            return static_cast<bool>(hand);
        },
        60))
        << "no pour button's hand came";
    // Through a rock of the tablet, and while it rests.
    for (int look = 0; look < 8; ++look) {
        StepSeconds(0.25f);
        float lowest = 0;
        for (const Ref<Engine::Renderer>& picture : hand->GetComponentsInChildren<Engine::Renderer>())
            if (Testing::IsDrawn(*picture)) lowest = std::min(lowest, picture->GetBounds().GetMin().y);
        if (lowest < -Testing::SCREEN_HALF_HEIGHT) Testing::Screenshot(std::string("pour-hand-") + GetParam().Recipe);
        ASSERT_GE(lowest, -Testing::SCREEN_HALF_HEIGHT) << "the hand's wrist lies below the screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Desserts, PourButtonHandTest,
                         testing::Values(PourStep{"RainbowSlush", {1024, 768}}, PourStep{"RainbowSlush", {1560, 720}}),
                         [](const testing::TestParamInfo<PourStep>& info) {
                             return fmt::format("{}_{}x{}", info.param.Recipe, info.param.Screen.x,
                                                info.param.Screen.y);
                         });

}
