#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"

#include <optional>
#include <vector>

namespace Kelto::Baking::DynamicIngredientsStepTests {

/// A count rule, and what the child sees along the way: whether the next button shows when the tray first opens
/// and after each pick, with "end" once the step has finished by itself.
struct Rule {
    const char* Name;
    const char* Attributes;
    std::vector<const char*> Picks;
    std::vector<const char*> NextButton;
};

class DynamicIngredientsStepTest : public Testing::StepRecipeTest, public testing::WithParamInterface<Rule> {
protected:
    void SetUp() override {
        StartRecipe("Dynamic", fmt::format(R"(
            <recipe>
              <Components><Component name="Bowl" prefabName="MixingBowl" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <AddDynamicIngredients stepNickName="Picks" prefabPath="Ingredient" {}>
                  <components><component name="Bowl" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="Ingredients">
                    <ScrollItem name="Sugar" /><ScrollItem name="Flour" /><ScrollItem name="Butter" />
                    <ScrollItem name="Milk" /></ScrollData></Tray>
                </AddDynamicIngredients>
                <Empty stepNickName="After"><components><component name="Bowl" /></components></Empty>
              </steps>
            </recipe>)",
                                           GetParam().Attributes));
        m_View = GetFlow()->GetCurrentView().As<AddDynamicIngredientsStepViewBase>();
        ASSERT_TRUE(m_View);
    }

    bool IsOver() const { return !m_View || m_View->GetRecipeStep()->GetStepNickName() != "Picks"; }

    /// "end" once the step is over, else whether the next button shows, once the tray is open.
    std::string Seen() {
        if (!StepUntil(
                [&] {
                    return IsOver() ||
                           m_View->GetTrayController()->GetTrayState() == BakingTrayController::eState::OPENED;
                },
                6))
            return "stuck";
        if (IsOver()) return "end";
        return m_View->GetNextButton()->GetObject().IsActiveInHierarchy() ? "next" : "-";
    }

    void PickAndPour(const std::string& id) {
        StepSeconds(0.6f);
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        const auto find = [&] {
            std::optional<Vector2> found;
            for (int i = 0; i < scroller->GetContainerCount(); ++i)
                if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                    found = Vector2(container->GetObject().GetPosition());
            return found;
        };
        std::optional<Vector2> at = find();
        ASSERT_TRUE(at) << id;
        // An ingredient past the tray's end takes no touch: the list is swept along until it shows.
        const float end =
            std::max(scroller->BeginClippingPoint->GetPosition().x, scroller->EndClippingPoint->GetPosition().x);
        for (int sweep = 0; sweep < 3 && at->x > end - 40; ++sweep) {
            const Vector2 strip(scroller->GetObject().GetPosition());
            Press(strip);
            MoveTo(strip - Vector2(250, 0), 0.4f);
            Release();
            StepSeconds(1.5f);
            at = find();
        }
        Tap(*at);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2)) << id;
        const Ref<IngredientObject> picked = m_View->GetSelectedIngredientObject();
        ASSERT_TRUE(StepUntil([&] { return picked->IsActive(); }, 5));
        Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Vector2(m_View->BowlInView()->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return !picked; }, 10)) << id << " never went";
    }

    Ref<AddDynamicIngredientsStepViewBase> m_View;
};

TEST_P(DynamicIngredientsStepTest, TheNextButtonAndTheEndFollowTheCountRule) {
    std::vector<std::string> seen{Seen()};
    for (const char* pick : GetParam().Picks) {
        ASSERT_NO_FATAL_FAILURE(PickAndPour(pick));
        seen.push_back(Seen());
    }
    EXPECT_EQ(seen, std::vector<std::string>(GetParam().NextButton.begin(), GetParam().NextButton.end()));
}

/// The tray slides away while the picked ingredient goes into the bowl, all the way out of sight, smaller as it is
/// beside the bowl.
TEST_P(DynamicIngredientsStepTest, TheTrayLeavesTheScreenWhileThePickGoesIn) {
    ASSERT_EQ(Seen().find("stuck"), std::string::npos);
    StepSeconds(0.6f);
    const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    const auto container = scroller->GetItemContainer(0);
    ASSERT_TRUE(container);
    Tap(Vector2(container->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2));
    StepSeconds(1);
    ASSERT_EQ(m_View->GetTrayController()->GetTrayState(), BakingTrayController::eState::CLOSED);
    EXPECT_THAT(Testing::FindClosedTraysInSight(), testing::IsEmpty());
}

/// Where the tray's hand is drawn now, by its finger.
std::optional<Vector2> FindTrayHand() {
    for (const Ref<DoughvaleDragHint>& hint : Engine::FindComponents<DoughvaleDragHint>())
        for (const Ref<Engine::Renderer>& renderer : hint->GetComponentsInChildren<Engine::Renderer>())
            if (renderer->GetObject().GetName() == "Finger" && Testing::IsDrawn(*renderer))
                return Vector2(renderer->GetObject().GetPosition());
    return std::nullopt;
}

/// A child who waits sees a hand take an item out of the tray to the bowl, also while the next button already
/// shows; copying its way picks the item under its first point, and the hand is gone while the pick goes in.
TEST_P(DynamicIngredientsStepTest, AHandTakesAnItemFromTheTrayToTheBowl) {
    ASSERT_EQ(Seen(), GetParam().NextButton.front());
    ASSERT_TRUE(StepUntil([] { return FindTrayHand().has_value(); }, 5)) << "no hand came";
    std::vector<Vector2> way;
    for (float left = 4; left > 0 && way.size() < 400; left -= 1.0f / 60) {
        if (const std::optional<Vector2> hand = FindTrayHand())
            way.push_back(*hand);
        else if (way.size() > 10)
            break;
        Step();
    }
    ASSERT_GT(way.size(), 10u);
    const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    float nearest = 1e9f;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i))
            nearest = std::min(nearest, glm::distance(way.front(), Vector2(container->GetObject().GetPosition())));
    EXPECT_LT(nearest, 80) << "the hand starts off the tray's items";
    const Bounds bowl = m_View->BowlInView()->GetDraggingZone()->GetBounds();
    EXPECT_TRUE(bowl.Contains({way.back().x, way.back().y, bowl.Center.z})) << "the hand ends off the bowl";

    Press(way.front());
    for (size_t index = 0; index < way.size(); index += 4)
        MoveTo(way[index], 0.03f);
    MoveTo(way.back(), 0.1f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2)) << "no pick";
    StepSeconds(0.5f);
    EXPECT_FALSE(FindTrayHand()) << "the hand stays while the pick goes in";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, DynamicIngredientsStepTest,
    testing::Values(
        Rule{"NoNumber", "", {"Sugar", "Flour"}, {"next", "next", "next"}},
        Rule{"TwoToAdd", R"(numberToAdd="2")", {"Sugar", "Sugar", "Flour"}, {"next", "-", "-", "end"}},
        Rule{"OneToThree",
             R"(minNumberOfIngredientToAdd="1" maxNumberOfIngredientToAdd="3")",
             {"Sugar", "Flour", "Milk"},
             {"-", "next", "next", "end"}},
        Rule{"ThreeAtMost", R"(maxNumberOfIngredientToAdd="3")", {"Sugar", "Flour", "Milk"}, {"-", "-", "-", "end"}}),
    [](const testing::TestParamInfo<Rule>& info) { return info.param.Name; });

/// The doughnuts' flavour as the game has it: there is no going on before a purée is in, or the dough would stay
/// plain while the card named no flavour; the purée poured ends the step by itself.
class DoughnutFlavourTest : public Testing::StepRecipeTest {};

TEST_F(DoughnutFlavourTest, TheDoughnutsGoOnOnlyOnceAPureeIsIn) {
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("BerryDoughnuts"));
    WaitForFlow();
    NextStep();
    const Ref<AddDynamicIngredientsStepViewBase> view = WaitForScreen<AddDynamicIngredientsStepViewBase>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil(
        [&] { return view->GetTrayController()->GetTrayState() == BakingTrayController::eState::OPENED; }, 6));
    StepSeconds(1);
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveInHierarchy()) << "the arrow shows before any purée";
    const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    const auto container = scroller->GetItemContainer(0);
    ASSERT_TRUE(container);
    Tap(Vector2(container->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return view->GetSelectedIngredientObject() != nullptr; }, 2));
    const Ref<IngredientObject> picked = view->GetSelectedIngredientObject();
    ASSERT_TRUE(StepUntil([&] { return picked->IsActive(); }, 5));
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveInHierarchy()) << "the arrow shows with the purée unpoured";
    Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
    MoveTo(Testing::GetDrawnCentre(view->BowlInView()->GetObject()), 0.5f);
    Release();
    EXPECT_TRUE(StepUntil([] { return GetNickName() == "Mix"; }, 12)) << "the purée poured does not end the step";
}

/// The fruit pops' juice step as the game has it.
class FruitPopJuicesTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("FruitPops"));
        WaitForFlow();
        NextStep();
        m_View = WaitForScreen<AddDynamicIngredientsStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(WaitForOpenTray());
    }

    bool WaitForOpenTray() {
        return StepUntil(
            [&] {
                return !m_View || m_View->GetTrayController()->GetTrayState() == BakingTrayController::eState::OPENED;
            },
            6);
    }

    /// Taps the juice's jug in the tray and drags the jug that comes onto the mould.
    Ref<IngredientObject> TakeJugToMould(const std::string& juice) {
        StepSeconds(0.6f);
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        std::optional<Vector2> jug;
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == juice)
                jug = Vector2(container->GetObject().GetPosition());
        EXPECT_TRUE(jug) << juice;
        if (!jug) return nullptr;
        Tap(*jug);
        if (!StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2)) return nullptr;
        const Ref<IngredientObject> picked = m_View->GetSelectedIngredientObject();
        if (!StepUntil([&] { return picked->IsActive(); }, 5)) return nullptr;
        Press(Vector2(picked->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Testing::GetDrawnCentre(m_View->BowlInView()->GetObject()), 0.5f);
        Release();
        return picked;
    }

    bool ShowsNextButton() const { return m_View && m_View->GetNextButton()->GetObject().IsActiveInHierarchy(); }

    Ref<AddDynamicIngredientsStepViewBase> m_View;
};

/// Each juice is a band of the pop: there is no going on before the three are poured, or the mould would freeze with
/// fruit alone, and the pop would show bands no juice gave it. The third juice ends the step by itself.
TEST_F(FruitPopJuicesTest, TheStepGoesOnOnlyOnceItsThreeJuicesArePoured) {
    std::vector<std::string> seen{ShowsNextButton() ? "next" : "-"};
    for (const char* juice : {"StrawberryJuice", "LemonSyrup", "BlueberrySyrup"}) {
        const Ref<IngredientObject> jug = TakeJugToMould(juice);
        ASSERT_TRUE(jug) << juice;
        ASSERT_TRUE(StepUntil([&] { return !jug; }, 10)) << juice << " never poured";
        ASSERT_TRUE(WaitForOpenTray());
        seen.push_back(!m_View ? "end" : ShowsNextButton() ? "next" : "-");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "-", "end"}));
}

/// Each juice's jug, picked and dragged onto the mould, waits over the mould's top to pour, clear of it, where its
/// foot was drawn 22 units down the mould's face.
class FruitPopJugTest : public FruitPopJuicesTest, public testing::WithParamInterface<const char*> {};

TEST_P(FruitPopJugTest, TheJugDraggedOntoTheMouldWaitsOverItsTop) {
    const Ref<IngredientObject> picked = TakeJugToMould(GetParam());
    ASSERT_TRUE(picked) << GetParam();
    ASSERT_TRUE(StepUntil(
        [&] { return picked->GetCurrentState() == IngredientObject::eIngredientObjectState::ADD_INGREDIENTS; }, 3));
    StepSeconds(1);
    EXPECT_THAT(Testing::FindPouringItemsOnJarRims(), testing::IsEmpty());
}

/// The hand that shows a jug the way from the counter lifts it beside the mould and carries it over the mould's top,
/// where it waits, and once it has gone the jug is home at once: on the straight way up from the counter, and on its
/// glide back, the jug was drawn across the mould's face, in front of it.
TEST_P(FruitPopJugTest, TheHandCarriesTheJugOverTheMouldsTopAndNotAcrossItsFace) {
    const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    StepSeconds(0.6f);
    std::optional<Vector2> inTray;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == GetParam())
            inTray = Vector2(container->GetObject().GetPosition());
    ASSERT_TRUE(inTray) << GetParam();
    Tap(*inTray);
    ASSERT_TRUE(StepUntil([&] { return m_View->GetSelectedIngredientObject() != nullptr; }, 2));
    const Ref<IngredientObject> jug = m_View->GetSelectedIngredientObject();
    ASSERT_TRUE(StepUntil([&] { return jug->IsActive(); }, 5));
    std::vector<std::string> faults;
    const std::optional<Testing::HandCarry> carry =
        Testing::WatchHandCarry(m_View->GetObject(), jug->GetTouchableObject()->GetObject(), [&] {
            Step();
            for (const std::string& fault : Testing::FindCarriedItemsInFront())
                if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
        });
    ASSERT_TRUE(carry) << "no hand showed the jug the way";
    ASSERT_GT(carry->Furthest, 200) << "the hand did not carry the jug to the mould";
    // Its way home once the hand has gone.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (const std::string& fault : Testing::FindCarriedItemsInFront())
            if (std::ranges::find(faults, fault) == faults.end()) faults.push_back(fault);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Jugs, FruitPopJugTest,
                         testing::Values("StrawberryJuice", "LemonSyrup", "BlueberrySyrup", "BerryJuice"));

}
