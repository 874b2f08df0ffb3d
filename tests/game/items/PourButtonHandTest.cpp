#include "engine/render/Renderer.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/steps/StepRecipeFixture.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::PourButtonHandTests {

/// A dessert's first step, whose ingredients are carried into the bowl one by one, one of them poured by the round
/// button that a hand shows: on the counter's bottom edge, or by the stove's right edge.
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
    const float halfWidth = Testing::SCREEN_HALF_HEIGHT * GetParam().Screen.x / GetParam().Screen.y;
    // Through a rock of the tablet, and while it rests.
    for (int look = 0; look < 8; ++look) {
        StepSeconds(0.25f);
        std::optional<Engine::Bounds> drawn;
        for (const Ref<Engine::Renderer>& picture : hand->GetComponentsInChildren<Engine::Renderer>())
            if (Testing::IsDrawn(*picture)) {
                if (!drawn) drawn = picture->GetBounds();
                drawn->Encapsulate(picture->GetBounds());
            }
        ASSERT_TRUE(drawn) << "the hand went";
        if (drawn->GetMin().y < -Testing::SCREEN_HALF_HEIGHT || drawn->GetMax().x > halfWidth)
            Testing::Screenshot(std::string("pour-hand-") + GetParam().Recipe);
        ASSERT_GE(drawn->GetMin().y, -Testing::SCREEN_HALF_HEIGHT) << "the hand's wrist lies below the screen";
        ASSERT_LE(drawn->GetMax().x, halfWidth) << "the hand's cuff lies beyond the screen's side";
    }
}

INSTANTIATE_TEST_SUITE_P(Desserts, PourButtonHandTest,
                         testing::Values(PourStep{"RainbowSlush", {1024, 768}}, PourStep{"RainbowSlush", {1560, 720}},
                                         PourStep{"CrispySquares", {1024, 768}}),
                         [](const testing::TestParamInfo<PourStep>& info) {
                             return fmt::format("{}_{}x{}", info.param.Recipe, info.param.Screen.x,
                                                info.param.Screen.y);
                         });

}
