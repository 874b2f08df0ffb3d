#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/steps/StepRecipeFixture.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

#include <fstream>
#include <sstream>

namespace Kelto::Baking::PourButtonHandTests {

/// A dessert's first step, whose ingredients are carried into the bowl one by one, one of them, made to wait for the
/// tablet's tilt, poured by the round button that a hand shows: on the counter's bottom edge, or by the stove's right
/// edge.
struct PourStep {
    const char* Recipe;
    Engine::Vector2Int Screen;
    /// The ingredient that waits, and the tilt it is given in place of the pour by itself that the game gives it.
    const char* Prefab;
    const char* Tilt;
};

class PourButtonHandTest : public Testing::StepRecipeTest, public testing::WithParamInterface<PourStep> {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Options.WindowSize = GetParam().Screen;
        const std::string name = fmt::format("resources/Prefabs/GameScene/Ingredient/{}.xml", GetParam().Prefab);
        std::stringstream prefab;
        prefab << std::ifstream(Engine::Application::GetProgramFolder() / "content" / name).rdbuf();
        std::string text = prefab.str();
        const std::string byItself = R"(<DoughvalePouringTilt pourType="AUTO_POUR" />)";
        const size_t at = text.find(byItself);
        ASSERT_NE(at, std::string::npos) << GetParam().Prefab << " does not pour by itself";
        WriteContent(name,
                     text.replace(at, byItself.size(), fmt::format("<DoughvalePouringTilt {} />", GetParam().Tilt)));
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

constexpr const char* ICE_TILT = R"(tiltHintTemplate="@Prefabs/GameScene/Hints/PourTiltHint")";
constexpr const char* STOVE_TILT =
    R"(tiltHintTemplate="@Prefabs/GameScene/Hints/StovePourTiltHint" keepsButtonPlace="true")";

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
                         testing::Values(PourStep{"RainbowSlush", {1024, 768}, "Ice", ICE_TILT},
                                         PourStep{"RainbowSlush", {1560, 720}, "Ice", ICE_TILT},
                                         PourStep{"CrispySquares", {1024, 768}, "Stove/Butter", STOVE_TILT}),
                         [](const testing::TestParamInfo<PourStep>& info) {
                             return fmt::format("{}_{}x{}", info.param.Recipe, info.param.Screen.x,
                                                info.param.Screen.y);
                         });

}
