#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Documents.h"
#include "framework/presentation/sprites/animation/KeltoAnimatedSprite.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContent.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

namespace Kelto::Baking::CupcakeTransferStepTests {

constexpr const char* FLOW = R"(
    <flow>
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
      <action key="TEST_STEP_BACK"><parameter key="STEP_NAVIGATION_KEY">PREVIOUS_STEP</parameter></action>
    </flow>)";

/// Stirred batter in the mint bowl, poured from its pouring copy into the six cups of the tray.
class CupcakeTransferStepTest : public Testing::FlowTest {
protected:
    /// The prefab of the bowl that pours.
    virtual std::string GetPouringBowl() const { return "BatterBowl"; }

    void SetUp() override {
        WriteContent("resources/XML/Recipes/Filling.xml", fmt::format(R"(
            <recipe>
              <Components>
                <Component name="Bowl" prefabName="MixingBowl" type="BOWL" />
                <Component name="Tray" prefabName="CupcakeTray" type="BOWL" />
                <Component name="BatterBowl" prefabName="{}" type="BOWL" copyFrom="Bowl" />
              </Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Bowl" /></components></Empty>
                <CupcakeBowlTransfer stepNickName="Fill" bowlFromBeforeFill="1">
                  <components><component name="BatterBowl" tag="BowlFrom" /><component name="Tray" tag="BowlTo" /></components>
                  <Actions><Action type="Copy" itemID="BatterBowl" actionTime="START" /></Actions>
                </CupcakeBowlTransfer>
                <Empty stepNickName="After"><components><component name="Tray" /></components></Empty>
              </steps>
            </recipe>)",
                                                                      GetPouringBowl()));
        Boot(FLOW);
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        ASSERT_TRUE(manager->LoadRecipe("Filling"));
        WaitForFlow();
        m_Batter = manager->GetRecipeItem<Bowl>("Bowl", BakingEnums::eComponentTypes::BOWL);
        ASSERT_TRUE(m_Batter);
        for (const auto& [key, quantity] : {std::pair{"Milk", 120.0f}, {"Flour", 180.0f}}) {
            manager->AddIngredientToRecipe(key, quantity, eIngredientUnit::ML);
            m_Batter->AddIngredient(key, quantity);
        }
        manager->AddIngredientToRecipe("FoodColoringBlue", 3, eIngredientUnit::DROP);
        m_Batter->AddFoodColoring("FoodColoringBlue", 3);
        manager->GoToNextStep();
        WaitForFlow();
        m_View = GetFlow()->GetCurrentView().As<BowlTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        m_Source = m_View->GetBowlFrom();
        ASSERT_TRUE(m_Source);
        m_Tray = m_View->GetBowlTo()->GetComponent<CupcakesBowl>();
        ASSERT_TRUE(m_Tray);
    }

    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }

    static float Held(const Ref<Bowl>& bowl, const std::string& key) {
        const auto& held = bowl->GetCurrentIngredientsInBowl();
        return held.contains(key) ? held.at(key) : 0;
    }

    Ref<TiltButton> GetShownButton() const {
        const Ref<TiltButton> button = m_Source->GetMixtureController()->GetPouringTilt()->GetTiltButton();
        return button && button->GetObject().IsActiveInHierarchy() ? button : nullptr;
    }

    void DragBowlOverTray() {
        ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
        Drag(Vector2(m_Source->GetTouchableObject()->GetObject().GetPosition()),
             Vector2(m_Tray->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
    }

    /// The batter of the cup that fills at a turn of the pour, and the place of that cup.
    std::pair<Ref<Volume>, Engine::Bounds> CupAtTurn(int turn) const {
        const Ref<BowlContent> cup = m_Tray->GetBowlContentController()->GetBowlContentAtTurn(turn);
        return {cup->GetObject().FindChild("Batter")->GetComponent<Volume>(),
                cup->GetObject().GetComponent<BoxCollider>()->GetBounds()};
    }

    /// Drags the bowl over the tray and lets it pour by itself until the step has ended: it fills the cups one after
    /// another, each full before the next begins, and every drop falls into a cup, never between two or beside the
    /// tray, nor on down the front of the cup below its mouth. No button is ever shown to press.
    void PourIntoEveryCup() {
        ASSERT_NO_FATAL_FAILURE(DragBowlOverTray());
        const int count = m_Tray->GetSubContainerCount();
        ASSERT_EQ(count, 6);
        size_t filling = 0;
        size_t over = 0;
        bool strayDrop = false;
        bool sunkDrop = false;
        for (float waited = 0; waited < 40 && m_Source && GetNickName() == "Fill"; waited += 1.0f / 60) {
            ASSERT_FALSE(GetShownButton()) << "the bowl waits for a press on its button at turn " << filling;
            Step();
            if (!m_Source) break;
            for (size_t later = filling + 1; later < static_cast<size_t>(count); ++later)
                if (CupAtTurn(static_cast<int>(later)).first->GetRatio() > 0.02f) {
                    ASSERT_GT(CupAtTurn(static_cast<int>(filling)).first->GetRatio(), 0.9f)
                        << "turn " << later << " began before turn " << filling << " was full";
                    filling = later;
                }
            // The last drops of a cup may still fall into it once the bowl is on its way to the next; once the last cup
            // is full the tray counts from the first again.
            over = std::max(over, static_cast<size_t>(std::min(m_Tray->GetSubContainerIndex(), count - 1)));
            const auto isOver = [&](size_t turn, float x) {
                const Engine::Bounds place = CupAtTurn(static_cast<int>(turn)).second;
                return x >= place.GetMin().x && x <= place.GetMax().x;
            };
            for (const Ref<ParticleSystem>& drops : m_Source->GetObject().GetComponentsInChildren<ParticleSystem>())
                for (const Particle& drop : drops->GetParticles())
                    if (!strayDrop && !isOver(over, drop.Position.x) &&
                        (over == 0 || !isOver(over - 1, drop.Position.x))) {
                        strayDrop = true;
                        ADD_FAILURE() << "a drop falls at " << drop.Position.x << ", outside the cup of turn " << over
                                      << " that the bowl pours into";
                    }
            // The batter goes in at the cup's mouth: a drop lower than that runs down the paper in front of the cup.
            // Over the cups of two rows the lower mouth counts.
            for (const Ref<ParticleSystem>& drops : m_Source->GetObject().GetComponentsInChildren<ParticleSystem>())
                for (const Particle& drop : drops->GetParticles()) {
                    std::optional<float> mouth;
                    for (const size_t turn : {over, over == 0 ? over : over - 1}) {
                        const auto [batter, place] = CupAtTurn(static_cast<int>(turn));
                        if (drop.Position.x < place.GetMin().x || drop.Position.x > place.GetMax().x) continue;
                        const float at = batter->GetEmptyMark()->GetPosition().y;
                        mouth = std::min(mouth.value_or(at), at);
                    }
                    if (sunkDrop || !mouth || drop.Position.y >= *mouth - 1) continue;
                    sunkDrop = true;
                    Testing::Screenshot("cupcake-transfer-sunk-drop");
                    ADD_FAILURE() << "a drop falls to " << drop.Position.y
                                  << ", below the mouth of the cup under it at " << *mouth << ", at turn " << over;
                }
            if (m_Tray->GetSubContainerIndex() == 3 && !m_TookMiddle) {
                Testing::Screenshot("cupcake-transfer-half");
                m_TookMiddle = true;
            }
        }
        EXPECT_EQ(filling, static_cast<size_t>(count - 1)) << "the last cup never began";
    }

    Ref<Bowl> m_Batter;
    Ref<BowlTransferStepViewBase> m_View;
    Ref<BowlTransferController> m_Source;
    Ref<CupcakesBowl> m_Tray;
    bool m_TookMiddle = false;
};

TEST_F(CupcakeTransferStepTest, EachCupTakesASixthAndTheStepEndsOnceAfterTheLast) {
    const Ref<Bowl> source = m_Source->GetComponent<Bowl>();
    EXPECT_NEAR(Held(source, "Milk"), 120, 0.01f) << "the pouring bowl took a copy of the batter";
    EXPECT_FLOAT_EQ(m_Source->GetTransferPercentage(), 1 - 5.0f / 6) << "the first cup stops at five sixths";
    const auto step = std::dynamic_pointer_cast<BowlTransferRecipeStep>(m_View->GetRecipeStep());
    ASSERT_NO_FATAL_FAILURE(PourIntoEveryCup());
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5)) << "stuck on " << GetNickName();
    EXPECT_NEAR(Held(m_Tray, "Milk"), 120, 0.05f) << "nothing gained or lost";
    EXPECT_NEAR(Held(m_Tray, "Flour"), 180, 0.05f);
    EXPECT_NEAR(step->GetRemovedIngredientsFromBowl().at("Milk"), -120, 0.05f);
    EXPECT_FLOAT_EQ(m_Tray->GetFoodColoringIngredients().at("FoodColoringBlue"), 3) << "the colour went along";
    for (const Ref<Volume>& cup : m_Tray->GetMixtureVolumes())
        EXPECT_GT(cup->GetRatio(), 0.9f) << "every cup is full " << (&cup - &m_Tray->GetMixtureVolumes().front());

    // Coming back to the pour takes it back out of every cup.
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Fill"; }, 10));
    EXPECT_NEAR(Held(m_Tray, "Milk"), 0, 0.05f);
    EXPECT_TRUE(m_Tray->GetFoodColoringIngredients().empty());
    for (const Ref<Volume>& cup : m_Tray->GetMixtureVolumes())
        EXPECT_EQ(cup->GetRatio(), 0) << "cup " << (&cup - &m_Tray->GetMixtureVolumes().front()) << " emptied";
}

/// The tap on the bowl that the hand shows before it carries it takes the bowl over the tray as a drop there does,
/// and there it pours into the first cup by itself.
TEST_F(CupcakeTransferStepTest, ATapOnTheBowlTakesItOverTheTrayToPour) {
    ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
    Tap(Vector2(m_Source->GetTouchableObject()->GetObject().GetPosition()));
    const Ref<Volume> first = m_Tray->GetMixtureVolumes().front();
    EXPECT_TRUE(StepUntil([&] { return first->GetRatio() > 0.2f; }, 10)) << "nothing poured into the first cup";
    EXPECT_FALSE(GetShownButton());
}

/// Where the child takes the bowl over the tray: over which cup, and whether it lets go there or holds it still.
struct CupDrop {
    size_t Cup;
    bool LetGo;
};

class CupcakeDropTest : public CupcakeTransferStepTest, public testing::WithParamInterface<CupDrop> {};

/// The bowl's body let go or held still over a cup pours into that cup first, whichever cup of the two rows it is,
/// where it poured into the back row's first cup wherever it was let go; carried over the other cups on its way to a
/// far one and held there, it pours into none of them.
TEST_P(CupcakeDropTest, TheBowlOverACupPoursIntoThatCupFirst) {
    ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
    const SceneObject& body = m_Source->GetTouchableObject()->GetObject();
    const std::vector<Ref<Volume>>& cups = m_Tray->GetMixtureVolumes();
    ASSERT_GT(cups.size(), GetParam().Cup);
    const Ref<Volume> wanted = cups[GetParam().Cup];
    const Vector2 place(wanted->GetObject().GetParent()->GetComponent<BoxCollider>()->GetBounds().Center);
    // Taken by the middle of its picture, which comes to rest over the middle of the cup.
    const Vector2 grip(Testing::GetDrawnBounds(body, Testing::eDrawnParts::OwnPicture).Center);
    Press(grip);
    MoveTo(place, 0.8f);
    if (GetParam().LetGo) Release();
    const auto firstFilled = [&]() -> std::optional<size_t> {
        for (size_t cup = 0; cup < cups.size(); ++cup)
            if (cups[cup]->GetRatio() > 0.05f) return cup;
        return std::nullopt;
    };
    ASSERT_TRUE(StepUntil([&] { return firstFilled().has_value(); }, 10)) << "nothing poured";
    EXPECT_EQ(*firstFilled(), GetParam().Cup);
    if (!GetParam().LetGo) Release();
    Testing::Screenshot("cupcake-drop-first-cup");
}

INSTANTIATE_TEST_SUITE_P(Cups, CupcakeDropTest,
                         testing::Values(CupDrop{0, true}, CupDrop{1, true}, CupDrop{2, true}, CupDrop{3, true},
                                         CupDrop{4, true}, CupDrop{5, true}, CupDrop{0, false}, CupDrop{3, false}),
                         [](const testing::TestParamInfo<CupDrop>& drop) {
                             return fmt::format("Cup{}{}", drop.param.Cup + 1, drop.param.LetGo ? "LetGo" : "Held");
                         });

/// The same bowl made to wait, tipped over each cup, for the tablet's tilt or a press on its button.
class CupcakeTiltTransferStepTest : public CupcakeTransferStepTest {
protected:
    std::string GetPouringBowl() const override { return "TiltBatterBowl"; }

    void SetUp() override {
        WriteContent("resources/Prefabs/GameScene/Bowl/TiltBatterBowl.xml", R"(
            <Object template="Prefabs/GameScene/Bowl/BatterBowl">
              <Object name="Body"><Object name="Content">
                <DoughvalePouringTilt pourType="TILT_TO_POUR" tiltHintTemplate="@Prefabs/GameScene/Hints/PourTiltHint" />
              </Object></Object>
            </Object>)");
        CupcakeTransferStepTest::SetUp();
    }
};

TEST_F(CupcakeTiltTransferStepTest, HoldingTheTiltButtonDownPoursIntoEveryCupWithoutLettingGo) {
    ASSERT_NO_FATAL_FAILURE(DragBowlOverTray());
    ASSERT_TRUE(StepUntil([&] { return GetShownButton() != nullptr; }, 10)) << "no tilt button";
    EXPECT_EQ(m_Tray->GetMixtureVolumes().front()->GetRatio(), 0) << "the bowl poured before its button was pressed";
    Press(Vector2(GetShownButton()->GetObject().GetPosition()));
    StepSeconds(0.5f);
    EXPECT_TRUE(m_Source->GetMixtureController()->IsPouring()) << "the pour starts while the finger is down";
    ASSERT_TRUE(StepUntil([] { return GetNickName() != "Fill"; }, 40))
        << "held down, the pour stopped at cup " << m_Tray->GetSubContainerIndex();
    for (const Ref<Volume>& cup : m_Tray->GetMixtureVolumes())
        EXPECT_GT(cup->GetRatio(), 0.9f) << "cup " << (&cup - &m_Tray->GetMixtureVolumes().front()) << " filled";
    Release();
}

/// Let go while the first cup fills, the child presses the button again the moment it shows for the next cup: the
/// press pours, where the button showed while the bowl still moved on and a press then was lost, the finger held down
/// on it for nothing.
TEST_F(CupcakeTiltTransferStepTest, APressOnTheButtonAsSoonAsItShowsForTheNextCupPours) {
    ASSERT_NO_FATAL_FAILURE(DragBowlOverTray());
    ASSERT_TRUE(StepUntil([&] { return GetShownButton() != nullptr; }, 10)) << "no tilt button";
    const Ref<Volume> firstCup = CupAtTurn(0).first;
    const Ref<Volume> nextCup = CupAtTurn(1).first;
    Press(Vector2(GetShownButton()->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return firstCup->GetRatio() > 0.2f; }, 10)) << "the first press poured nothing";
    const Ref<TiltButton> first = GetShownButton();
    Release();
    // The next button, made for the next cup, as soon as it is drawn.
    ASSERT_TRUE(StepUntil([&] { return GetShownButton() && GetShownButton() != first; }, 10))
        << "no button for the next cup";
    const float before = firstCup->GetRatio() + nextCup->GetRatio();
    Press(Vector2(GetShownButton()->GetObject().GetPosition()));
    StepSeconds(2);
    EXPECT_GT(firstCup->GetRatio() + nextCup->GetRatio(), before + 0.2f)
        << "a press on the button as it showed poured nothing in two seconds";
    Release();
}

}

namespace Kelto::Baking::CupcakeTransferStepTests {

/// Milk poured from one rose bowl into another, with the fill levels and share set by the step.
class BowlTransferStepTest : public Testing::FlowTest {
protected:
    virtual std::string GetKind() const { return "BowlTransfer"; }

    void SetUp() override {
        WriteContent("resources/XML/Recipes/Pouring.xml", fmt::format(R"(
            <recipe>
              <Components>
                <Component name="From" prefabName="PourableBowl" type="BOWL" />
                <Component name="To" prefabName="TestJug" type="BOWL" />
              </Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="From" /></components></Empty>
                <{0} stepNickName="Pour" transferPercentage="0.5" bowlToBeforeFill="0.2" bowlToAfterFill="0.8">
                  <components><component name="From" tag="BowlFrom" /><component name="To" tag="BowlTo" /></components>
                </{0}>
                <Empty stepNickName="After"><components><component name="From" /><component name="To" /></components></Empty>
              </steps>
            </recipe>)",
                                                                      GetKind()));
        // A rose bowl that takes a pour: a zone to drop on, and a place above it to pour from.
        WriteContent("resources/Prefabs/GameScene/Bowl/TestJug.xml", R"(
            <Object template="Prefabs/GameScene/Bowl/PourableBowl">
              <Bowl draggingZone="Zone" />
              <Object name="Zone"><BoxCollider size="400 300 1" /></Object>
              <Object name="Body"><Object name="Content">
                <DynamicSolidMixture transferAnchor="Above" />
                <Object name="Above" position="160 160 -30" />
              </Object></Object>
            </Object>)");
        Boot(FLOW);
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        ASSERT_TRUE(manager->LoadRecipe("Pouring"));
        WaitForFlow();
        const Ref<Bowl> from = manager->GetRecipeItem<Bowl>("From", BakingEnums::eComponentTypes::BOWL);
        manager->AddIngredientToRecipe("Milk", 200, eIngredientUnit::ML);
        from->AddIngredient("Milk", 200);
        manager->GoToNextStep();
        WaitForFlow();
        ASSERT_NO_FATAL_FAILURE(FindView());
    }

    void FindView() {
        m_View = GetFlow()->GetCurrentView().As<BowlTransferStepViewBase>();
        ASSERT_TRUE(m_View);
        ASSERT_TRUE(StepUntil([&] { return m_View->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
        m_Source = m_View->GetBowlFrom();
        m_Destination = m_View->GetBowlTo();
        ASSERT_TRUE(m_Source && m_Destination);
    }

    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }

    static float Milk(const Ref<BowlTransferController>& controller) {
        const auto& held = controller->GetComponent<Bowl>()->GetCurrentIngredientsInBowl();
        return held.contains("Milk") ? held.at("Milk") : 0;
    }

    Ref<BowlTransferStepViewBase> m_View;
    Ref<BowlTransferController> m_Source;
    Ref<BowlTransferController> m_Destination;
};

TEST_F(BowlTransferStepTest, TheDestinationRisesWithThePourAndGoingBackTakesThePourBack) {
    const Ref<DynamicMixture> from = m_Source->GetMixtureController();
    const Ref<DynamicMixture> to = m_Destination->GetMixtureController();
    EXPECT_FLOAT_EQ(to->GetLiquidFullRatio(), 0.2f) << "the level before the pour";
    EXPECT_FLOAT_EQ(m_Source->GetTransferPercentage(), 0.5f);

    ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
    Drag(Vector2(m_Source->GetTouchableObject()->GetObject().GetPosition()),
         Vector2(m_Destination->GetComponent<Bowl>()->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
    bool sawMidway = false;
    for (float waited = 0; waited < 20 && GetNickName() == "Pour"; waited += 1.0f / 60) {
        Step();
        const float ratio = from->GetCurrentMixtureRatio();
        if (ratio < 0.7f && ratio > 0.55f && !sawMidway) {
            sawMidway = true;
            EXPECT_NEAR(to->GetLiquidFullRatio(), 0.2f + (1 - ratio) * 0.6f, 0.02f)
                << "at the source's ratio " << ratio;
        }
    }
    EXPECT_TRUE(sawMidway);
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5)) << "the pour of half the bowl ends the step";
    EXPECT_FLOAT_EQ(to->GetLiquidFullRatio(), 0.8f) << "the level once the pour is over";
    EXPECT_LE(from->GetCurrentMixtureRatio(), 0.5f + 0.02f);
    const float moved = Milk(m_Destination);
    EXPECT_GT(moved, 50);
    EXPECT_NEAR(Milk(m_Source) + moved, 200, 0.05f) << "nothing gained or lost";

    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    WaitForFlow();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "Pour"; }, 10));
    ASSERT_NO_FATAL_FAILURE(FindView());
    EXPECT_NEAR(Milk(m_Source), 200, 0.05f) << "the source has back what it poured";
    EXPECT_NEAR(Milk(m_Destination), 0, 0.05f);
    const auto step = std::dynamic_pointer_cast<BowlTransferRecipeStep>(m_View->GetRecipeStep());
    EXPECT_TRUE(step->GetAddedIngredientsToBowl().empty());
    EXPECT_TRUE(step->GetRemovedIngredientsFromBowl().empty());
}

/// The same pour from a blender's glass, with the hand that shows the way.
class SmoothieTransferStepTest : public BowlTransferStepTest {
protected:
    std::string GetKind() const override { return "SmoothieTransfer"; }
};

TEST_F(SmoothieTransferStepTest, TheHandShowsTheWayUntilTheGlassIsTaken) {
    const Ref<DoughvaleDragHint> hint = m_View->GetObject().FindChild("DragHint")->GetComponent<DoughvaleDragHint>();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->IsArmed() || hint->IsAnimating());
    const Ref<BowlTransferSceneSetup> setup = m_View->CustomSceneSetup();
    ASSERT_EQ(hint->GetPositions().size(), 1u);
    // Into the cup, where a glass let go pours, and above the cup's own place, where the glass it carries would sink.
    const Vector3 end = hint->GetPositions().front();
    const Engine::Bounds zone = m_Destination->GetComponent<Bowl>()->GetDraggingZone()->GetBounds();
    EXPECT_TRUE(zone.Contains({end.x, end.y, zone.Center.z})) << "from the glass to " << end.x << ", " << end.y;
    EXPECT_GT(end.y, setup->GetBowlToAnchor()->GetPosition().y + 50);
    StepSeconds(2);
    ASSERT_TRUE(StepUntil([&] { return m_Source->IsActive(); }, 5));
    Press(Vector2(m_Source->GetTouchableObject()->GetObject().GetPosition()));
    Step();
    EXPECT_FALSE(hint->IsArmed() || hint->IsAnimating()) << "taking the glass stops the hand";
    Release();
}

}

namespace Kelto::Baking::CupcakeTransferStepTests {

namespace {

/// The prefab that the fruit tart's recipe names for the bowl that pours its dough into the tin.
std::string TartDoughBowlPrefab() {
    const XmlNode* recipe = Documents::FindResource("XML/Recipes/PometteTarvelle2");
    if (!recipe) return "";
    for (const XmlNode& section : recipe->Children)
        for (const XmlNode& component : section.Children)
            if (component.Name == "Component" && component.GetAttribute("name") == "DoughBowl")
                return component.GetAttribute("prefabName").value_or("");
    return "";
}

}

/// The fruit tart's dough, pulsed in the food processor, taken up by the tart's pouring bowl and poured into the tin.
/// The dough holds a spoon of milk, a small part of the tart's liquids, the rest of which is the cream that comes
/// later: the pour must still be seen running into the tin, as the cake's batter does.
class TartFillTest : public Testing::FlowTest {
protected:
    static std::string GetNickName() {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }
};

TEST_F(TartFillTest, TheDoughRunsIntoTheTinInAStreamThatLasts) {
    Boot(FLOW);
    const std::string prefab = TartDoughBowlPrefab();
    ASSERT_FALSE(prefab.empty()) << "the tart names no dough bowl";
    WriteContent("resources/XML/Recipes/TartFill.xml", fmt::format(R"(
        <recipe>
          <Components>
            <Component name="Processor" prefabName="FoodProcessorBowl" type="BOWL" />
            <Component name="DoughBowl" prefabName="{}" type="BOWL" copyFrom="Processor" />
            <Component name="TartTin" prefabName="TartTin" type="BOWL" />
          </Components>
          <steps>
            <Empty stepNickName="Before"><components><component name="Processor" /></components></Empty>
            <CupcakeBowlTransfer stepNickName="Fill" bowlFromBeforeFill="1">
              <components><component name="DoughBowl" tag="BowlFrom" /><component name="TartTin" tag="BowlTo" /></components>
              <Actions><Action type="Copy" itemID="DoughBowl" actionTime="START" /></Actions>
            </CupcakeBowlTransfer>
            <Empty stepNickName="After"><components><component name="TartTin" /></components></Empty>
          </steps>
        </recipe>)",
                                                                   prefab));
    const Ref<RecipeManager> manager = RecipeManager::Instance();
    ASSERT_TRUE(manager->LoadRecipe("TartFill"));
    WaitForFlow();
    const Ref<Bowl> processor = manager->GetRecipeItem<Bowl>("Processor", BakingEnums::eComponentTypes::BOWL);
    ASSERT_TRUE(processor);
    // The tart's own amounts: the dough's, and the cup of cream still to come.
    for (const auto& [key, quantity] :
         {std::pair{"Flour", 375.0f}, {"Sugar", 62.5f}, {"Butter", 125.0f}, {"EGG", 60.0f}, {"Milk", 31.25f}}) {
        manager->AddIngredientToRecipe(key, quantity, eIngredientUnit::ML);
        processor->AddIngredient(key, quantity);
    }
    manager->AddIngredientToRecipe("Cream", 250, eIngredientUnit::ML);
    manager->GoToNextStep();
    WaitForFlow();
    const Ref<BowlTransferStepViewBase> view = GetFlow()->GetCurrentView().As<BowlTransferStepViewBase>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; }));
    const Ref<BowlTransferController> bowl = view->GetBowlFrom();
    const Ref<Bowl> tin = view->GetBowlTo()->GetComponent<Bowl>();
    ASSERT_TRUE(bowl && tin);
    ASSERT_TRUE(StepUntil([&] { return bowl->IsActive(); }, 5));
    EXPECT_GT(bowl->GetMixtureController()->GetCurrentMixtureRatio(), 0.5f) << "the dough shows as a scrap in the bowl";
    Drag(Vector2(bowl->GetTouchableObject()->GetObject().GetPosition()),
         Vector2(tin->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
    int framesWithStream = 0;
    int framesPouring = 0;
    bool tookPicture = false;
    for (int frame = 0; frame < 600 && bowl && GetNickName() == "Fill"; ++frame) {
        Step();
        if (!bowl) break;
        if (bowl->GetBowlTransferState() == BowlTransferController::eBowlTransferState::POURING) ++framesPouring;
        int drops = 0;
        for (const Ref<ParticleSystem>& stream : bowl->GetObject().GetComponentsInChildren<ParticleSystem>())
            if (Testing::IsDrawn(*stream)) drops += stream->GetParticleCount();
        // The thick dough leaves the rim as one drawn rope rather than as drops.
        for (const Ref<KeltoAnimatedSprite>& rope : bowl->GetObject().GetComponentsInChildren<KeltoAnimatedSprite>())
            if (const Ref<MeshRenderer> renderer = rope->GetMeshRenderer(); renderer && Testing::IsDrawn(*renderer))
                ++drops;
        if (drops > 0) ++framesWithStream;
        if (framesWithStream == 30 && !tookPicture) {
            Testing::Screenshot("tart-dough-pouring");
            tookPicture = true;
        }
    }
    // The cake's batter runs for about two seconds.
    EXPECT_GT(framesPouring, 60) << "the bowl tips and leaves at once";
    EXPECT_GT(framesWithStream, 60) << "the dough runs out in a blink";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 5)) << "stuck on " << GetNickName();
    const auto& held = tin->GetCurrentIngredientsInBowl();
    EXPECT_NEAR(held.contains("Flour") ? held.at("Flour") : 0, 375, 0.5f) << "the dough went into the tin";
}

}
