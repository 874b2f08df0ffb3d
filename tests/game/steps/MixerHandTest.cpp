#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/mixtures/ScalableMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/processing/MixingStepView.h"
#include "game/steps/processing/MixingTool.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::MixerHandTests {

/// The screen of a laptop, and a tall phone's.
class MixerHandTest : public Testing::StepRecipeTest, public testing::WithParamInterface<Engine::Vector2Int> {};

// The electric mixer mixes while it is only held, so the hand that shows it presses the mixer's picture and keeps
// its finger down there, as a hold and not a tap or a loop, while the mixer shakes as it runs and the ring round its
// button fills, full as the finger lifts; a child who presses where the finger is and as long as it stays down
// finishes the mixing.
TEST_P(MixerHandTest, AChildWhoHoldsTheMixerAsTheHandDoesFinishesTheMixing) {
    Options.WindowSize = GetParam();
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CrispySquares"));
    WaitForFlow();
    NextStep();
    StepSeconds(0.5f);
    const auto buttons = GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>();
    ASSERT_EQ(buttons.size(), 2u) << "no choice of the whisk and the mixer";
    Tap(Vector2(buttons.back()->GetObject().GetPosition()));
    WaitForFlow();
    const Ref<RecipeStepViewBase> view = WaitForScreen<RecipeStepViewBase>();
    ASSERT_TRUE(view);
    const Ref<AutomaticMixingTool> mixer = view->GetCurrentApplianceTool().As<AutomaticMixingTool>();
    ASSERT_TRUE(mixer) << "the mixer was not chosen";

    const auto pressedFinger = [&]() -> Ref<SceneObject> {
        for (const auto& sprite : mixer->GetObject().GetComponentsInChildren<Sprites::KeltoSprite>())
            if (sprite->GetCurrentSprite() == "HandPressed" && sprite->GetObject().IsActiveInHierarchy() &&
                sprite->GetObject().GetComponent<Renderer>() &&
                Testing::IsDrawn(*sprite->GetObject().GetComponent<Renderer>()))
                return &sprite->GetObject();
        return nullptr;
    };
    Ref<SceneObject> finger;
    ASSERT_TRUE(StepUntil([&] { return (finger = pressedFinger()) != nullptr; }, 8)) << "no hand presses the mixer";
    const Vector2 fingertip(finger->GetParent()->GetPosition());
    const Ref<SceneObject> picture = mixer->GetObject().FindDescendant("Picture");
    ASSERT_TRUE(picture);
    const Engine::Bounds drawn = Testing::GetDrawnBounds(*picture);
    const float pressedAt = Time::Now();
    StepSeconds(0.5f);
    const float ringLanded = mixer->GetShownProgress().value_or(0);
    float ringAtLift = ringLanded;
    float moved = 0;
    float beside = 0;
    float lowest = FLT_MAX, highest = -FLT_MAX;
    // The filling ring is the mixer's own: a whole ring of the hand's beside it reads as a tap.
    bool handRing = false;
    const auto drawsHandRing = [&] {
        for (const char* name : {"Ring", "Fill"})
            if (const Ref<SceneObject> ring = finger->GetParent()->FindChild(name))
                if (const Ref<Renderer> renderer = ring->GetComponent<Renderer>();
                    renderer && ring->IsActiveInHierarchy() && Testing::IsDrawn(*renderer))
                    return true;
        return false;
    };
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!pressedFinger()) return true;
            handRing = handRing || drawsHandRing();
            ringAtLift = mixer->GetShownProgress().value_or(0);
            lowest = std::min(lowest, picture->GetPosition().y);
            highest = std::max(highest, picture->GetPosition().y);
            const Vector2 tip(finger->GetParent()->GetPosition());
            moved = std::max(moved, glm::length(tip - fingertip));
            const Vector2 outside = glm::max(glm::abs(tip - Vector2(drawn.Center)) - Vector2(drawn.Size) / 2.0f, 0.0f);
            beside = std::max(beside, glm::length(outside));
            return false;
        },
        12))
        << "the hand never lets go";
    const float held = Time::Now() - pressedAt;
    EXPECT_GT(held, 1.0f) << "the hand only taps";
    EXPECT_GT(ringAtLift, 0.95f) << "the ring round the button is " << ringAtLift << " full as the hand lets go";
    EXPECT_LT(ringLanded, 0.5f) << "the ring is full from the start of the hold, as for a tap";
    EXPECT_FALSE(handRing) << "the hand draws a ring of its own beside the mixer's, as for a tap";
    EXPECT_GT(highest - lowest, 3.0f) << "the mixer stands still while the hand holds it";
    StepSeconds(0.2f);
    EXPECT_FALSE(mixer->GetShownProgress()) << "the ring stays once the hand has gone, with nothing mixed";
    EXPECT_LT(moved, 1.0f) << "the finger went " << moved << " units while it held the mixer";
    EXPECT_EQ(beside, 0) << "the hand pressed " << beside << " units beside the mixer's picture";
    if (beside > 0) Testing::Screenshot("mixer-hand-off");

    Press(fingertip);
    StepSeconds(held);
    Release();
    StepSeconds(0.1f);
    EXPECT_GE(mixer->MixedRatio(), 1.0f) << "held " << held << " s where the hand held, and the mixing is not done";
}

INSTANTIATE_TEST_SUITE_P(Screens, MixerHandTest,
                         testing::Values(Engine::Vector2Int{1280, 720}, Engine::Vector2Int{1560, 720}),
                         [](const testing::TestParamInfo<Engine::Vector2Int>& info) {
                             return fmt::format("{}x{}", info.param.x, info.param.y);
                         });

/// A dessert's stirring, in the bowl or pan in which the recipe stirs it.
class StirringTest : public Testing::StepRecipeTest, public testing::WithParamInterface<const char*> {
protected:
    /// Goes to the next step and takes the first tool of its menu, if it offers one.
    void OpenNextStepWithTheFirstTool() {
        NextStep();
        StepSeconds(0.5f);
        const auto buttons = GetFlow()->GetCurrentView()->GetObject().GetComponentsInChildren<ApplianceButton>();
        if (!buttons.empty()) {
            Tap(Vector2(buttons.front()->GetObject().GetPosition()));
            WaitForFlow();
        }
    }
};

/// The first mixing step of a dessert, with its spoon or whisk: a mixing bowl, and a saucepan with a deep wall.
class StirringHandTest : public StirringTest {
protected:
    /// Opens the dessert's first mixing step, with the spoon or whisk if there is a choice, and waits for the hand.
    void Open() {
        Options.WindowSize = {1280, 720};
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(GetParam()));
        WaitForFlow();
        OpenNextStepWithTheFirstTool();
        View = WaitForScreen<MixingStepView>();
        ASSERT_TRUE(View);
        Tool = View->GetMixingTool();
        ASSERT_TRUE(Tool && !Tool.As<AutomaticMixingTool>()) << "no spoon or whisk";
        Hint = Tool->GetObject().GetComponentInChildren<DoughvaleCircularHintAnimation>();
        ASSERT_TRUE(Hint);
        Hand = Hint->GetObject().FindDescendant("Hand");
        ASSERT_TRUE(StepUntil([&] { return Hint->IsAnimating() && Hand->IsActiveInHierarchy(); }, 8)) << "no hand came";
    }

    /// Where the hand's fingertip goes in one showing.
    std::vector<Vector2> WatchLoop() {
        std::vector<Vector2> loop;
        for (int frame = 0; frame < 200 && Hand->IsActiveInHierarchy() && Hint->IsAnimating(); ++frame) {
            loop.emplace_back(Hand->GetPosition());
            StepSeconds(1.0f / 30);
        }
        return loop;
    }

    Ref<MixingStepView> View;
    Ref<MixingTool> Tool;
    Ref<DoughvaleCircularHintAnimation> Hint;
    Ref<SceneObject> Hand;
};

// A child follows the hand: the hand presses the tool where it is drawn and goes round inside the bowl, and a
// finger that goes round as it went takes the tool along all the way, which the rim and the floor of the pan would
// stop on a loop too large or too high.
TEST_P(StirringHandTest, AFingerThatFollowsTheHandInsideTheBowlTakesTheToolRoundWithIt) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<MixingStepView>& view = View;
    const Ref<MixingTool>& tool = Tool;
    const Engine::Bounds tool0 = Testing::GetDrawnBounds(*tool->GetObject().FindDescendant("Picture"));
    const Engine::Bounds inside = Testing::GetDrawnBounds(*view->GetBowl()->GetObject().FindDescendant("Back"));
    const std::vector<Vector2> loop = WatchLoop();
    ASSERT_GT(loop.size(), 20u);
    const Vector2 start = loop.front();
    EXPECT_TRUE(glm::all(glm::greaterThanEqual(start, Vector2(tool0.GetMin()))) &&
                glm::all(glm::lessThanEqual(start, Vector2(tool0.GetMax()))))
        << "the hand began at " << start.x << ", " << start.y << ", off the tool";
    float outside = 0;
    for (const Vector2& point : loop)
        outside = std::max(
            outside,
            glm::length(glm::max(glm::max(Vector2(inside.GetMin()) - point, point - Vector2(inside.GetMax())), 0.0f)));
    EXPECT_EQ(outside, 0) << "the hand's loop went " << outside << " units out of the bowl";

    // The child keeps going round the hand's way a few times.
    SceneObject& foot = tool->GetTouchableObject()->GetObject();
    const Vector2 foot0(foot.GetPosition());
    Press(start);
    float lag = 0;
    for (int pass = 0; pass < 3; ++pass)
        for (const Vector2& point : loop) {
            MoveTo(point, 1.0f / 30);
            lag = std::max(lag, glm::distance(Vector2(foot.GetPosition()) - foot0, point - start));
        }
    EXPECT_LT(lag, 6) << "the tool stayed up to " << lag << " units behind the finger";
    EXPECT_GT(tool->GetTotalAngle(), 2.5f * 360) << "going round as the hand did hardly stirred";
    Release();
}

// A child copies the hand's circles over the bowl without starting on the tool: a finger that lands on the batter
// beside the tool and goes round the bowl there takes the tool under it and stirs, where the tool stayed still and
// the hand kept coming back.
TEST_P(StirringHandTest, CirclesCopiedFromTheHandAwayFromTheToolStir) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<Vector2> loop = WatchLoop();
    ASSERT_GT(loop.size(), 20u);
    Vector2 middle(0);
    for (const Vector2& point : loop)
        middle += point / static_cast<float>(loop.size());
    SceneObject& foot = Tool->GetTouchableObject()->GetObject();
    // Where the tool takes a touch of its own, as it leans in the bowl.
    const Engine::Bounds own = foot.GetComponent<Engine::BoxCollider>()->GetBounds();
    const Engine::Bounds inside = Testing::GetDrawnBounds(*View->GetBowl()->GetObject().FindDescendant("Back"));
    // Just beside the tool, left and then right of it, at the height of the hand's loop.
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        const Vector2 landing(side < 0 ? own.GetMin().x - 15 : own.GetMax().x + 15, middle.y);
        ASSERT_TRUE(landing.x > inside.GetMin().x && landing.x < inside.GetMax().x) << "that is beside the bowl";
        const float before = Tool->GetTotalAngle();
        const Vector2 rest(foot.GetPosition());
        Press(landing);
        Step();
        EXPECT_GT(glm::distance(Vector2(foot.GetPosition()), rest), 20) << "the tool did not come to the finger";
        // Twice round the hand's loop's middle, the hand's way, through where the finger landed.
        const float radius = glm::distance(landing, middle);
        const float from = std::atan2(landing.y - middle.y, landing.x - middle.x);
        const float turn =
            loop.size() > 2 &&
                    (loop[0] - middle).x * (loop[2] - middle).y - (loop[0] - middle).y * (loop[2] - middle).x < 0
                ? -1.0f
                : 1.0f;
        for (int degrees = 10; degrees <= 720; degrees += 10)
            MoveTo(middle + radius * Vector2(std::cos(from + turn * glm::radians(float(degrees))),
                                             std::sin(from + turn * glm::radians(float(degrees)))),
                   1.0f / 30);
        Release();
        EXPECT_GT(Tool->GetTotalAngle() - before, 1.5f * 360) << "going round the bowl beside the tool hardly stirred";
        StepSeconds(0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Desserts, StirringHandTest,
                         testing::Values("CakePops", "CrispySquares", "BrowniesSundae2", "ChocolateCake2"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

/// The cake pops' white chocolate, melted in the rose saucepan and stirred with the spoon: before and after its colour.
class PotStirringTest : public StirringTest {};

// The chocolate shows only as a band over the near rim of the tall saucepan: the spoon stands in it with its bowl in
// the pan, never drawn over the near wall, and the hand goes round on the spoon over the chocolate, where the spoon's
// bowl stood up over the rim and the hand pressed the wall below it; a finger that goes round as the hand does stirs.
TEST_P(PotStirringTest, TheSpoonStaysInThePotAndTheHandStirsOverTheChocolate) {
    Options.WindowSize = {1280, 720};
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("CakePops"));
    WaitForFlow();
    while (GetNickName() != "Melt")
        NextStep();
    const Ref<Bowl> pot = RecipeManager::Instance()->GetRecipeItem<Bowl>("Pot", BakingEnums::eComponentTypes::BOWL);
    ASSERT_TRUE(pot);
    pot->AddIngredient("WhiteChocolate", 1);
    pot->AddIngredient("Butter", 0.25f);
    // The melting stir is played out with the spoon by the test; the one after the colour begins with the chocolate
    // melted.
    Ref<MixingStepView> view;
    for (bool isThere = false; !isThere;) {
        OpenNextStepWithTheFirstTool();
        ASSERT_TRUE(view = WaitForScreen<MixingStepView>()) << GetNickName();
        isThere = GetNickName() == GetParam();
        if (!isThere) {
            const Ref<MixingTool> spoon = view->GetMixingTool();
            const auto stirring = spoon->GetObject().GetComponentInChildren<DoughvaleCircularHintAnimation>();
            ASSERT_TRUE(StepUntil([&] { return stirring->IsAnimating() && stirring->IsHandShown(); }, 8));
            const Vector2 middle(view->GetBowl()->GetObject().FindDescendant("Back")->GetPosition());
            Press(Vector2(stirring->GetHandPosition()));
            for (int degrees = 10; degrees <= 1.2f * spoon->GetDegreesAmountCompletion(); degrees += 10)
                MoveTo(middle + 60.0f * Vector2(std::cos(glm::radians(float(degrees))),
                                                0.5f * std::sin(glm::radians(float(degrees)))),
                       1.0f / 60);
            Release();
            ASSERT_TRUE(StepUntil([] { return GetNickName() == "Color"; }, 5));
            WaitForFlow();
            StepSeconds(1);
        }
    }
    const Ref<MixingTool> tool = view->GetMixingTool();
    const auto hint = tool->GetObject().GetComponentInChildren<DoughvaleCircularHintAnimation>();
    ASSERT_TRUE(hint);
    const Ref<SceneObject> hand = hint->GetObject().FindDescendant("Hand");
    ASSERT_TRUE(StepUntil([&] { return hint->IsAnimating() && hand->IsActiveInHierarchy(); }, 8)) << "no hand came";
    SceneObject& bowl = view->GetBowl()->GetObject();
    // The near rim is the lower edge of the round of the pan's mouth; the spoon's bowl lies under its fading start.
    const Engine::Bounds mouth = Testing::GetDrawnBounds(*bowl.FindDescendant("Back"));
    const auto rimAt = [&](float x) { return MixingTool::NearRimAt(mouth, x); };
    const Ref<Volume> chocolate = tool->GetScalableMixture()->GetLiquidVolume();
    const SceneObject& spoonsBowl = *tool->GetFadingStartAnchor();
    float overRim = -FLT_MAX;
    const auto watchSpoon = [&] {
        overRim = std::max(overRim, spoonsBowl.GetPosition().y - rimAt(spoonsBowl.GetPosition().x));
    };
    std::vector<Vector2> loop;
    for (int frame = 0; frame < 300 && hint->IsAnimating(); ++frame) {
        if (hand->IsActiveInHierarchy()) loop.emplace_back(hand->GetPosition());
        watchSpoon();
        Step();
    }
    ASSERT_GT(loop.size(), 20u);
    Testing::Screenshot(fmt::format("pot-stirring-{}", GetParam()));
    // Over the chocolate is over the near rim and inside the round of the chocolate's picture, where it is drawn.
    const Engine::Bounds drawn = chocolate->GetRenderer()->GetBounds();
    const bool isMelted = chocolate->GetRenderer()->IsEnabled();
    float offChocolate = 0;
    for (const Vector2& point : loop) {
        const float under = rimAt(point.x) - point.y;
        const Vector2 from = (point - Vector2(drawn.Center)) / (Vector2(drawn.Size) / 2.0f);
        const float outside = isMelted ? std::max(glm::length(from) - 1, 0.0f) * drawn.Size.y / 2 : 0;
        offChocolate = std::max({offChocolate, under, outside});
    }
    EXPECT_EQ(offChocolate, 0) << "the hand went " << offChocolate << " units off the chocolate";
    EXPECT_LE(overRim, 0) << "the spoon's bowl stood " << overRim << " units over the near rim as the hand showed it";

    Press(loop.front());
    for (int pass = 0; pass < 3; ++pass)
        for (const Vector2& point : loop) {
            MoveTo(point, 1.0f / 30);
            watchSpoon();
        }
    EXPECT_GT(tool->GetTotalAngle(), 2 * 360) << "going round as the hand did hardly stirred";
    Release();
    StepSeconds(0.5f);
    watchSpoon();
    EXPECT_LE(overRim, 0) << "the spoon's bowl stood " << overRim << " units over the near rim as the child stirred";
}

INSTANTIATE_TEST_SUITE_P(Steps, PotStirringTest, testing::Values("StirAgain"));

}
