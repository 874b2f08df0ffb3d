#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "framework/presentation/geometry/HSLColor.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/Ingredient.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/items/slush/SlushBowl.h"
#include "game/items/slush/SlushCanvas.h"
#include "game/items/slush/SlushFlowRenderer.h"
#include "game/items/slush/SlushMachineBowl.h"
#include "game/items/slush/SlushMixture.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/appliances/SlushMachine.h"
#include "game/steps/appliances/SlushPouringStepView.h"
#include "game/steps/ingredients/SlushAddGlassStepView.h"
#include "game/steps/ingredients/SlushAddIngredientsStepView.h"
#include "game/steps/ingredients/SlushBowlTransferStepView.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/Pictures.h"

namespace Kelto::Baking::SlushStepsTests {

constexpr const char* MACHINE = R"(<Component name="SlushMachineBowl" prefabName="SlushMachineBowl" type="BOWL" />)";

class SlushStepsTest : public Testing::StepRecipeTest {
protected:
    /// The components and steps given, between two empty steps; it waits on the first of them.
    void StartSlushRecipe(std::string_view components, std::string_view steps, std::string_view before = "") {
        WriteContent("resources/XML/Recipes/Slushy.xml", fmt::format(R"(
            <recipe>
              <Components>{0}</Components>
              <steps>
                <Empty stepNickName="Before"><components>{1}</components></Empty>
                {2}
                <Empty stepNickName="After"><components>{1}</components></Empty>
              </steps>
            </recipe>)",
                                                                     components, before, steps));
        if (!m_Booted) Boot(Testing::STEP_FLOW);
        m_Booted = true;
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("Slushy"));
        WaitForFlow();
    }

    /// The machine and its glass, poured into between the two empty steps.
    void StartGlassPouring() {
        StartSlushRecipe(R"(<Component name="SlushGlass" prefabName="SlushGlasses/SlushGlass_1" type="BOWL" />)" +
                             std::string(MACHINE),
                         R"(
        <SlushPouring stepNickName="Pour">
          <components><component name="SlushGlass" /><component name="SlushMachineBowl" /></components>
        </SlushPouring>)",
                         R"(<component name="SlushGlass" /><component name="SlushMachineBowl" />)");
    }

    /// Goes on to the pour and waits for its machine to show; none when it does not.
    Ref<SlushPouringStepViewBase> OpenPouring() {
        NextStep();
        const Ref<SlushPouringStepViewBase> view = WaitForScreen<SlushPouringStepViewBase>();
        if (!view ||
            !StepUntil([&] { return view->GetSlushMachineController()->GetObject().IsActiveInHierarchy(); }, 5))
            return nullptr;
        return view;
    }

    bool m_Booted = false;
};

/// How far over the rim the low mound on a brim-full glass that takes more stands, in the glass's units, at the most:
/// a full glass's heap stands about 30 over it.
constexpr float BRIM_FULL_MOUND = 12;

constexpr const char* JUG = R"(<Component name="Jug" prefabName="JuiceJug" type="BOWL" />)";
constexpr const char* GLASS = R"(<Component name="Glass" prefabName="SlushGlass" type="BOWL" />)";

TEST_F(SlushStepsTest, APourIntoTheMachineWaitsItsDelayOnceAndMovesTheMachineOnByOneGlass) {
    StartSlushRecipe(std::string(MACHINE) + JUG, R"(
        <SlushBowlTransfer stepNickName="Pour" exitDelay="2">
          <components><component name="Jug" tag="BowlFrom" /><component name="SlushMachineBowl" tag="BowlTo" /></components>
        </SlushBowlTransfer>)",
                     R"(<component name="Jug" /><component name="SlushMachineBowl" />)");
    NextStep();
    const Ref<SlushBowlTransferStepView> view = WaitForScreen<SlushBowlTransferStepView>();
    ASSERT_TRUE(view);
    const Ref<SlushMachineBowl> machine = view->GetSlushMachineBowl();
    ASSERT_TRUE(machine);
    EXPECT_EQ(view->GetBowlTo(), machine->GetSlushBowl()->GetBowlTransferController()) << "into its current glass";

    // The empty jug has nothing left to pour: it reports the pour over, and again once it is back in its place.
    const Ref<BowlTransferController> jug = view->GetBowlFrom();
    ASSERT_TRUE(jug->IsTransferCompleted());
    view->OnNotify(Ref<ISubject>(jug.Get()), {});
    StepSeconds(1);
    view->OnNotify(Ref<ISubject>(jug.Get()), {});
    StepSeconds(0.9f);
    EXPECT_EQ(GetNickName(), "Pour") << "the wait runs from the first report";
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 3));
    StepSeconds(2);
    EXPECT_EQ(machine->GetSlushBowlIndex(), 1) << "one glass on, once";
    EXPECT_EQ(GetNickName(), "After");
}

// The hand that shows the way from the jar to the machine's first bowl carries the jar's picture along, so that it
// reads as a drag and not as a tap on the jar and another on the bowl; the jar's touch area stays where it lies, and
// once the hand has gone the picture is back on it.
TEST_F(SlushStepsTest, TheHandCarriesTheJarToTheMachinesFirstBowl) {
    StartSlushRecipe(std::string(MACHINE) + R"(<Component name="Jar" prefabName="SlushPourJar" type="BOWL" />)", R"(
        <SlushBowlTransfer stepNickName="Pour">
          <components><component name="Jar" tag="BowlFrom" /><component name="SlushMachineBowl" tag="BowlTo" /></components>
        </SlushBowlTransfer>)",
                     R"(<component name="Jar" /><component name="SlushMachineBowl" />)");
    NextStep();
    const Ref<SlushBowlTransferStepView> view = WaitForScreen<SlushBowlTransferStepView>();
    ASSERT_TRUE(view && view->GetBowlFrom());
    SceneObject& body = view->GetBowlFrom()->GetTouchableObject()->GetObject();
    const Ref<SceneObject> finger = body.FindDescendant("Finger");
    const Ref<SceneObject> jar = body.FindChild("Content");
    ASSERT_TRUE(finger && jar);
    const Vector2 resting = Testing::GetDrawnCentre(*jar);
    const Vector2 touchArea(body.GetPosition());
    const auto shown = [&] {
        const Ref<Engine::Renderer> picture = finger->GetComponent<Engine::Renderer>();
        return picture && Testing::IsDrawn(*picture);
    };
    ASSERT_TRUE(StepUntil(shown, 10)) << "no hand shows the way";
    const Vector2 handFrom(finger->GetPosition());
    float farthest = 0;
    float mostOff = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (!shown()) return true;
            const Vector2 handMoved = Vector2(finger->GetPosition()) - handFrom;
            const Vector2 jarMoved = Testing::GetDrawnCentre(*jar) - resting;
            farthest = std::max(farthest, glm::length(handMoved));
            mostOff = std::max(mostOff, glm::distance(handMoved, jarMoved));
            return false;
        },
        10));
    EXPECT_GT(farthest, 200) << "the hand goes no way";
    EXPECT_LT(mostOff, 8) << "the jar's picture stays behind the hand";
    EXPECT_EQ(Vector2(body.GetPosition()), touchArea) << "the jar is taken where it lies";
    StepSeconds(0.5f);
    EXPECT_LT(glm::distance(Testing::GetDrawnCentre(*jar), resting), 1) << "the picture is not back on the jar";
}

TEST_F(SlushStepsTest, ThePourGoesOnWithoutTheMachinesStandInOrWithoutAGlass) {
    struct Case {
        std::string Components;
        const char* StepComponents;
        bool HasGlass;
    };
    for (const Case& row : {Case{GLASS, R"(<component name="Glass" />)", true}, Case{MACHINE, "", false}}) {
        SCOPED_TRACE(row.Components);
        StartSlushRecipe(row.Components, fmt::format(R"(
            <SlushPouring stepNickName="Pour"><components>{}</components></SlushPouring>)",
                                                     row.StepComponents));
        NextStep();
        if (!row.HasGlass) {
            EXPECT_EQ(TakeLog("no slush glass"), 1);
        }
        const Ref<SlushPouringStepViewBase> view = WaitForScreen<SlushPouringStepViewBase>();
        ASSERT_TRUE(view);
        const Ref<SlushMachineController> machine = view->GetSlushMachineController();
        EXPECT_TRUE(machine->GetObject().IsActiveInHierarchy()) << "the working machine stands there all the same";
        EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveInHierarchy());
        // A flavour's button is drawn as wide as a fingertip, 90 pixels of the 720 that the screen is high.
        for (const Ref<SlushContainer>& flavour : machine->GetObject().GetComponentsInChildren<SlushContainer>()) {
            const Engine::Bounds face = Testing::GetDrawnBounds(flavour->GetButton()->GetObject());
            EXPECT_GE(face.Size.x, 90 * Testing::SCREEN_HALF_HEIGHT * 2 / 720) << flavour->GetObject().GetName();
        }
        if (row.HasGlass) {
            const Ref<SlushBowl> glass = view->GetSlushBowl();
            const Vector3 anchor = view->CustomSceneSetup()->GetGlassAnchor()->GetPosition();
            EXPECT_NEAR(glass->GetObject().GetPosition().x, anchor.x, 1) << "the glass came on its own";
        }
        // Hold the first bowl's button until the machine lets go of it, then wait for the glass to fill.
        const Ref<SlushContainer> bowl = machine->GetObject().GetComponentInChildren<SlushContainer>();
        Press(Vector2(bowl->GetButton()->GetObject().GetPosition()));
        EXPECT_TRUE(StepUntil([&] { return !bowl->IsActive(); }, 15));
        Release();
        EXPECT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
        if (row.HasGlass) {
            const Ref<SlushBowl> glass =
                RecipeManager::Instance()->GetRecipeItem<SlushBowl>("Glass", BakingEnums::eComponentTypes::BOWL);
            ASSERT_TRUE(glass);
            EXPECT_NEAR(glass->GetSlushMixture()->GetCurrentMixtureRatio(), 1, 0.001f) << "left full";
            const auto canvas = glass->GetSlushMixture()->GetSlushCanvas();
            EXPECT_TRUE(canvas->Renderer->IsEnabled());
            EXPECT_EQ(canvas->Renderer->GetMaterial()->GetTexture("_MainTex"), canvas->GetCanvasTexture());
            // The bands stay painted in the glass for the steps after the pour.
            const auto painted = canvas->GetTexture2D();
            int coloured = 0;
            for (const Color32& texel : painted->GetPixels32())
                coloured += texel.a > 128;
            EXPECT_GT(coloured, static_cast<int>(painted->GetPixels32().size()) / 2);
        }
        Kelto::Baking::RecipeManager::Instance()->ExitRecipe(true);
        WaitForFlow();
    }
}

}

namespace Kelto::Baking::SlushStepsTests {

/// At the machine the glass stands on the drip tray at the foot of its hollow, its rim under the nozzle, though the
/// step before showed the machine smaller, as the choice of glasses does; a flavour runs down inside the machine,
/// behind its front, and comes out of the nozzle only.
TEST_F(SlushStepsTest, TheGlassStandsOnTheMachinesTrayAndTheFlavoursRunInsideIt) {
    StartGlassPouring();
    const Ref<SlushMachineBowl> standIn = RecipeManager::Instance()->GetRecipeItem<SlushMachineBowl>(
        "SlushMachineBowl", BakingEnums::eComponentTypes::BOWL);
    ASSERT_TRUE(standIn);
    standIn->GetObject().SetLocalScale(Vector3(0.7f, 0.7f, 1));
    const Ref<SlushPouringStepViewBase> view = OpenPouring();
    ASSERT_TRUE(view);
    const Ref<SlushMachineController> machine = view->GetSlushMachineController();
    StepSeconds(1);
    const Engine::Bounds glass =
        Testing::GetDrawnBounds(view->GetSlushBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    // The tray's top and bottom, drawn at the foot of the machine's body.
    const float trayTop = machine->GetObject().TransformPoint(Vector3(0, -316, 0)).y;
    const float trayBottom = machine->GetObject().TransformPoint(Vector3(0, -334, 0)).y;
    EXPECT_LE(glass.GetMin().y, trayTop) << "the glass hangs above the tray";
    EXPECT_GE(glass.GetMin().y, trayBottom) << "the glass's foot hangs below the tray, in front of the machine";
    const Engine::Bounds nozzle = Testing::GetDrawnBounds(*machine->GetObject().FindChild("Nozzle"));
    EXPECT_LE(glass.GetMax().y, nozzle.GetMin().y) << "the glass's rim covers the nozzle";

    const Engine::Bounds body = Testing::GetDrawnBounds(*machine->GetObject().FindChild("Body"));
    for (const Ref<SlushContainer>& bowl : machine->GetObject().GetComponentsInChildren<SlushContainer>()) {
        SCOPED_TRACE(bowl->GetObject().GetName());
        Press(Vector2(bowl->GetButton()->GetObject().GetPosition()));
        StepSeconds(0.6f);
        int pieces = 0;
        for (const Ref<Engine::Renderer>& piece :
             bowl->GetLineController()->GetObject().GetComponentsInChildren<Engine::Renderer>()) {
            if (!Testing::IsDrawn(*piece)) continue;
            ++pieces;
            EXPECT_GT(piece->GetBounds().Center.z, body.Center.z) << "the stream runs down over the machine's front";
        }
        EXPECT_GT(pieces, 0) << "no stream runs from the bowl";
        StepSeconds(1);
        Testing::Screenshot("Slush/AtTheMachine-" + bowl->GetObject().GetName());
        Release();
        StepSeconds(2);
    }
}

// The nozzle answers a held button soon after the press and, let go, drains soon after, drop by drop from the top:
// it started and stopped more than a second late, and left a still stub under the spout that went all at once.
TEST_F(SlushStepsTest, TheNozzleStartsSoonAfterThePressAndDrainsDropByDropSoonAfterTheRelease) {
    StartGlassPouring();
    const Ref<SlushPouringStepViewBase> view = OpenPouring();
    ASSERT_TRUE(view);
    const Ref<SlushMachineController> machine = view->GetSlushMachineController();
    StepSeconds(1);
    const Ref<SceneObject> nozzle = machine->GetObject().FindChild("Nozzle");
    ASSERT_TRUE(nozzle);
    // The drops under the nozzle that are drawn, top first.
    const auto drops = [&] {
        std::vector<float> shown;
        for (const Ref<SlushCurveRenderer>& drop : nozzle->GetComponentsInChildren<SlushCurveRenderer>())
            if (drop->GetMeshRenderer() && drop->GetMeshRenderer()->IsEnabled())
                shown.push_back(drop->GetObject().GetPosition().y);
        std::ranges::sort(shown, std::greater{});
        return shown;
    };
    const Ref<SlushContainer> bowl = machine->GetObject().GetComponentInChildren<SlushContainer>();
    ASSERT_TRUE(bowl);
    const float pressed = Time::Now();
    Press(Vector2(bowl->GetButton()->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return !drops().empty(); }, 3)) << "nothing comes out of the nozzle";
    EXPECT_LT(Time::Now() - pressed, 0.7f) << "the nozzle starts long after the press";
    StepSeconds(1.5f);
    const std::vector<float> held = drops();
    ASSERT_GE(held.size(), 4u) << "the stream under the nozzle is a stub of " << held.size() << " drops";
    const float released = Time::Now();
    Release();
    float topGone = -1;
    std::set<size_t> counts;
    ASSERT_TRUE(StepUntil(
        [&] {
            const std::vector<float> now = drops();
            counts.insert(now.size());
            if (topGone < 0 && (now.empty() || now.front() < held.front() - 1)) topGone = Time::Now() - released;
            return now.empty();
        },
        4))
        << "the stream never drains";
    EXPECT_LT(topGone, 1.0f) << "the stream stays still under the nozzle after the release";
    EXPECT_GE(counts.size(), 4u) << "the stream goes in " << counts.size() - 1 << " steps, not drop by drop";
}

/// How long a child holds each button that a hand asks for, and how many such holds fill the glass at most.
struct Holding {
    const char* Name;
    float Seconds;
    int MostHolds;
};

class SlushHoldingTest : public SlushStepsTest, public testing::WithParamInterface<Holding> {};

// A child holds each button that its hand asks for, as long as the hand holds it down (about three seconds) or a little
// less: the glass looks full, its heap over the rim, only once the machine has poured all it takes. It was heaped over
// the rim after three such holds while the hand asked for a fourth, and after three shorter holds it stood brim-full,
// its heap touching the rim, while the hand asked for more.
TEST_P(SlushHoldingTest, TheGlassHeapsOverItsRimOnlyOnceTheHandAsksForNoMore) {
    StartGlassPouring();
    const Ref<SlushPouringStepViewBase> view = OpenPouring();
    ASSERT_TRUE(view);
    const Ref<SlushMachineController> machine = view->GetSlushMachineController();
    const Ref<SlushOutputController> output = machine->GetSlushOutputController();
    const Ref<SlushMixture> slush = view->GetSlushBowl()->GetSlushMixture();
    ASSERT_TRUE(slush && slush->GetSlushTopController());
    const auto asked = [&]() -> Ref<SlushContainer> {
        for (const Ref<SlushContainer>& bowl : machine->GetObject().GetComponentsInChildren<SlushContainer>())
            if (const Ref<HintAnimation> hint = bowl->GetHint(); hint && hint->IsAnimating()) return bowl;
        return nullptr;
    };
    // In the glass's own units, where the heap stands about 70 high and a full glass's about 30 over the rim.
    const auto heapOverRim = [&] {
        const SceneObject& inside = slush->GetObject();
        const float rim = inside.InverseTransformPoint(slush->GetPositionAtRatio(1)).y;
        const Vector3 top = Testing::GetDrawnBounds(slush->GetSlushTopController()->GetObject()).GetMax();
        return inside.InverseTransformPoint(top).y - rim;
    };
    // The step ends soon after the glass is full: each wait stops there.
    const auto full = [&] { return !output->IsActiveOutput(); };
    int holds = 0;
    while (!full()) {
        ASSERT_LT(holds, 8) << "the glass is not full after " << holds << " holds";
        ASSERT_TRUE(StepUntil([&] { return asked() || full(); }, 8)) << "no hand asks for more";
        if (full()) break;
        // A glass that still takes more does not look full: its heap keeps down at the rim.
        EXPECT_LT(heapOverRim(), BRIM_FULL_MOUND)
            << "after " << holds << " holds, at a fill of " << output->GetCurrentFillRatio()
            << ", the heap stands over the rim while a hand asks for another";
        Press(Vector2(asked()->GetButton()->GetObject().GetPosition()));
        const bool filled = StepUntil(full, GetParam().Seconds);
        Release();
        ++holds;
        if (filled) break;
    }
    EXPECT_GE(holds, 2);
    EXPECT_LE(holds, GetParam().MostHolds) << "as many holds leave the glass short";
    Step();
    EXPECT_GT(heapOverRim(), 20) << "the full glass is not heaped over its rim";
    Testing::Screenshot("Slush/Full");
}

INSTANTIATE_TEST_SUITE_P(Slush, SlushHoldingTest,
                         testing::Values(Holding{"AsLongAsTheHand", 3, 3}, Holding{"ALittleLess", 2.5f, 4}),
                         [](const testing::TestParamInfo<Holding>& info) { return std::string(info.param.Name); });

// While it pours, the slush with its heap stands as high in the glass as the glass is full: it stood at the rim, the
// glass looking full, from about three quarters of the pour on, while the hand went on asking for more.
TEST_F(SlushStepsTest, TheSlushStandsAsHighInTheGlassAsTheGlassIsFull) {
    StartGlassPouring();
    const Ref<SlushPouringStepViewBase> view = OpenPouring();
    ASSERT_TRUE(view);
    const Ref<SlushMachineController> machine = view->GetSlushMachineController();
    const Ref<SlushOutputController> output = machine->GetSlushOutputController();
    const Ref<SlushMixture> slush = view->GetSlushBowl()->GetSlushMixture();
    ASSERT_TRUE(slush && slush->GetSlushTopController());
    const SceneObject& inside = slush->GetObject();
    const float rim = inside.InverseTransformPoint(slush->GetPositionAtRatio(1)).y;
    const float height = rim - inside.InverseTransformPoint(slush->GetPositionAtRatio(0)).y;
    ASSERT_GT(height, 100);
    // The room the picture shows between the top of the heap and the rim, in the glass's units.
    const auto room = [&] {
        const Vector3 top = Testing::GetDrawnBounds(slush->GetSlushTopController()->GetObject()).GetMax();
        return rim - inside.InverseTransformPoint(top).y;
    };
    const std::vector<Ref<SlushContainer>> bowls = machine->GetObject().GetComponentsInChildren<SlushContainer>();
    ASSERT_EQ(bowls.size(), 3u);
    const float fills[] = {0.4f, 0.6f, 0.75f, 0.85f, 0.95f, 1.05f};
    size_t next = 0;
    const auto look = [&] {
        for (; next < std::size(fills) && output->GetCurrentFillRatio() >= fills[next]; ++next) {
            const float fill = output->GetCurrentFillRatio();
            const float left = std::max(1 - fill, 0.0f) * height;
            EXPECT_GE(room(), 0.6f * left - 3) << "at a fill of " << fill << " the glass looks fuller than it is";
            EXPECT_LE(room(), left + 8) << "at a fill of " << fill << " the glass looks emptier than it is";
        }
        return next == std::size(fills) || !output->IsActiveOutput();
    };
    // Three holds of four seconds, one of each flavour, and what lands after each.
    for (const Ref<SlushContainer>& bowl : bowls) {
        Press(Vector2(bowl->GetButton()->GetObject().GetPosition()));
        static_cast<void>(StepUntil(look, 4)); // the hold; whether every fill was seen is asked below
        Release();
        if (StepUntil(look, 1)) break;
    }
    EXPECT_EQ(next, std::size(fills)) << "the pour stopped at a fill of " << output->GetCurrentFillRatio();
}

TEST_F(SlushStepsTest, TheGlassBesideTheMachineCountsAsChosenUntilAnotherTakesItsPlace) {
    StartSlushRecipe(R"(<Component name="SlushGlass" prefabName="SlushGlasses/SlushGlass_1" type="BOWL" />)" +
                         std::string(MACHINE),
                     R"(
        <SlushAddGlass stepNickName="Glass" anchorType="Glass" itemType="SlushBowl" itemPrefabPath="Bowl/SlushGlasses"
                       addToRecipeManager="true" removeItemOnReset="false">
          <components><component name="SlushGlass" /><component name="SlushMachineBowl" /></components>
          <Tray><ScrollData name="a" spriteAtlas="SlushGlasses"><ScrollItem name="SlushGlass_2" /><ScrollItem name="SlushGlass_3" /></ScrollData></Tray>
        </SlushAddGlass>)",
                     R"(<component name="SlushGlass" /><component name="SlushMachineBowl" />)");
    NextStep();
    const Ref<SlushAddGlassStepView> view = WaitForScreen<SlushAddGlassStepView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->GetSlushMachineBowl()) << "the machine stands by";
    const auto added = [&] { return view->GetRecipeStep()->GetAddedItems(); };
    EXPECT_EQ(added().size(), 1u);
    EXPECT_EQ(added().begin()->first, "SlushGlass_1") << "the starting glass, without its copy's suffix";
    // The open tray lies in front of the glass on the counter and leaves its foot in view.
    const Ref<BakingTrayController> tray = view->GetTrayController();
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 5));
    StepSeconds(0.5f);
    {
        const Engine::Bounds glass =
            Testing::GetDrawnBounds(view->GetGlass()->GetObject(), Testing::eDrawnParts::OwnPicture);
        const Engine::Bounds panel = Testing::GetDrawnBounds(tray->GetObject());
        if (panel.GetMax().x > glass.GetMin().x && glass.GetMax().x > panel.GetMin().x) {
            EXPECT_GE(glass.GetMin().y, panel.GetMax().y - 10) << "the tray hides the glass's foot";
        }
    }

    for (const char* choice : {"SlushGlass_3", "SlushGlass_2"}) {
        view->LoadAndPlaceItem(choice, view->GetAnchors().front());
        ASSERT_EQ(added().size(), 1u) << choice;
        EXPECT_EQ(added().begin()->first, choice);
        const Ref<Bowl> glass = view->GetGlass();
        ASSERT_TRUE(glass);
        EXPECT_EQ(glass->GetObject().GetParent(), Ref<SceneObject>(&RecipeManager::Instance()->GetObject()))
            << "it outlives the step's scene";
        EXPECT_EQ(RecipeManager::Instance()->GetRecipeItem<Bowl>("SlushGlass", BakingEnums::eComponentTypes::BOWL),
                  glass);
    }
    EXPECT_FALSE(view->IsDefaultGlass());

    // On the narrowest screen too, the face of the next button that shows once a glass is chosen stands clear of the
    // machine; only its glow may reach it.
    ASSERT_TRUE(StepUntil([&] { return view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 5));
    StepSeconds(1);
    const Engine::Bounds next = Testing::GetDrawnBounds(*view->GetNextButton()->GetObject().FindChild("Face"));
    const Engine::Bounds machine =
        Testing::GetDrawnBounds(view->GetSlushMachineBowl()->GetObject(), Testing::eDrawnParts::OwnPicture);
    const bool overlap = next.GetMin().x < machine.GetMax().x && machine.GetMin().x < next.GetMax().x &&
                         next.GetMin().y < machine.GetMax().y && machine.GetMin().y < next.GetMax().y;
    EXPECT_FALSE(overlap) << "the next button, from " << next.GetMin().x << " " << next.GetMin().y << " to "
                          << next.GetMax().x << " " << next.GetMax().y << ", stands over the machine, down to "
                          << machine.GetMin().y << " and from " << machine.GetMin().x << " to " << machine.GetMax().x;
}

/// A syrup's half cup fills its bowl on the machine with slush of its own colour, as full as the bowl that took three
/// cups: the machine shows every bowl full when the slush is poured, and a bowl filled by a share of the whole
/// recipe's liquid stayed low and pale.
TEST_F(SlushStepsTest, EachFlavourBowlShowsFullAndInItsColourAfterItsOwnPour) {
    constexpr const char* SYRUP = R"(
        <SlushAddIngredients stepNickName="{0}" prefabPath="Ingredient">
          <components><component name="SlushMachineBowl" /></components>
          <ingredients><ingredient name="{0}Syrup"><quantity value="{1}" type="CUP" /></ingredient></ingredients>
        </SlushAddIngredients>)";
    StartSlushRecipe(MACHINE, fmt::format(SYRUP, "Blueberry", "3") + fmt::format(SYRUP, "Lemon", "1/2"),
                     R"(<component name="SlushMachineBowl" />)");
    NextStep();
    using enum IngredientObject::eIngredientObjectState;
    for (const char* step : {"Blueberry", "Lemon"}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(StepUntil([&] { return GetNickName() == step; }, 10));
        const Ref<SlushAddIngredientsStepView> view = WaitForScreen<SlushAddIngredientsStepView>();
        ASSERT_TRUE(view);
        const Ref<IngredientObject> jug = view->GetIngredientObjects().front();
        ASSERT_TRUE(StepUntil([&] { return jug->GetCurrentState() == IDLE && jug->IsActive(); }, 6));
        Press(Vector2(jug->GetTouchableObject()->GetObject().GetPosition()));
        MoveTo(Testing::GetDrawnCentre(view->BowlInView()->GetObject()), 0.4f);
        Release();
        ASSERT_TRUE(StepUntil([&] { return jug->GetCurrentState() != IDLE; }, 2));
        SetTilted(true);
        ASSERT_TRUE(StepUntil([&] { return jug->GetCurrentState() == NONE; }, 8));
        SetTilted(false);
    }
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10));
    StepSeconds(1);
    const Ref<SlushMachineBowl> machine = RecipeManager::Instance()->GetRecipeItem<SlushMachineBowl>(
        "SlushMachineBowl", BakingEnums::eComponentTypes::BOWL);
    ASSERT_TRUE(machine);
    const auto slush = [&](size_t index) {
        return Testing::GetDrawnBounds(
            *machine->GetAllSlushBowls().at(index)->GetObject().FindChild("Content/Liquid/Picture"));
    };
    const Engine::Bounds blueberry = slush(0);
    const Engine::Bounds lemon = slush(1);
    EXPECT_NEAR(lemon.GetMax().y, blueberry.GetMax().y, 4) << "the lemon bowl is filled lower";
    // Seen through the dome, each slush is its syrup's own colour, a little paler: the same hue and nearly as strong,
    // where the grey of its drawing and the dome's frost together turned the lemon a dull khaki.
    const Testing::ScreenPicture screen = Testing::DrawScreen();
    for (const auto& [syrup, bowl] : {std::pair{"LemonSyrup", lemon}, std::pair{"BlueberrySyrup", blueberry}}) {
        const Engine::Color drawn = screen.At(Vector2(bowl.Center));
        const HSLColor shown = HSLColor::FromRGBA(drawn);
        const HSLColor own = HSLColor::FromRGBA(RecipeManager::Instance()->FindIngredient(syrup)->GetTint());
        EXPECT_NEAR(shown.GetH(), own.GetH(), 8) << syrup << " drawn as " << testing::PrintToString(drawn);
        EXPECT_GT(shown.GetS(), own.GetS() * 0.8f) << syrup << " washed out: " << testing::PrintToString(drawn);
    }
}

}

namespace Kelto::Baking::SlushStepsTests {

class SlushJarPourTest : public SlushStepsTest, public testing::WithParamInterface<Engine::Vector2Int> {
protected:
    /// Carries the jar of crushed ice in strawberry juice onto the machine's first bowl, and calls `frame` once a
    /// frame, pressing the tilt button whenever it shows, until the jar has poured all it pours.
    void PourTheJar(const std::function<void(BowlTransferController& jar, Bowl& bowl)>& frame) {
        Options.WindowSize = GetParam();
        StartSlushRecipe(std::string(MACHINE) + R"(<Component name="Jar" prefabName="SlushPourJar" type="BOWL" />)",
                         R"(
        <SlushBowlTransfer stepNickName="Pour">
          <components><component name="Jar" tag="BowlFrom" /><component name="SlushMachineBowl" tag="BowlTo" /></components>
        </SlushBowlTransfer>)",
                         R"(<component name="Jar" /><component name="SlushMachineBowl" />)");
        const Ref<RecipeManager> manager = RecipeManager::Instance();
        const Ref<Bowl> filled = manager->GetRecipeItem<Bowl>("Jar", BakingEnums::eComponentTypes::BOWL);
        ASSERT_TRUE(filled);
        manager->AddIngredientToRecipe("StrawberryJuice", 250, eIngredientUnit::ML);
        filled->AddIngredient("StrawberryJuice", 250);
        NextStep();
        const Ref<SlushBowlTransferStepView> view = WaitForScreen<SlushBowlTransferStepView>();
        ASSERT_TRUE(view && view->GetBowlFrom() && view->GetSlushMachineBowl());
        const Ref<BowlTransferController> jar = view->GetBowlFrom();
        ASSERT_TRUE(StepUntil([&] { return jar->IsActive(); }, 5));
        StepSeconds(0.5f);
        const Ref<Bowl> bowl = view->GetSlushMachineBowl()->GetSlushBowl();
        ASSERT_TRUE(bowl && bowl->GetLid());
        Drag(Testing::GetDrawnCentre(jar->GetTouchableObject()->GetObject()),
             Testing::GetDrawnCentre(bowl->GetObject()), 0.8f);
        for (int count = 0; count < 900 && jar; ++count) {
            frame(*jar, *bowl);
            if (!jar) break;
            const Ref<PouringTilt> pouring =
                jar->GetMixtureController() ? jar->GetMixtureController()->GetPouringTilt() : nullptr;
            const Ref<TiltButton> button = pouring ? pouring->GetTiltButton() : nullptr;
            if (button && button->GetObject().IsActiveInHierarchy() && !button->GetButtonFired())
                Tap(Vector2(button->GetObject().GetPosition()));
            if (jar->IsTransferCompleted()) break;
        }
    }
};

// The jar of crushed ice, carried onto the machine's first bowl, tips its mouth over that bowl, all of it on the
// screen: its stream falls onto the bowl's closed lid and ends there, where the jar tipped too little and its drops
// ran out beside the bowl and ended in the air.
TEST_P(SlushJarPourTest, TheJarPoursItsStreamOntoTheFirstBowlsLid) {
    float lowest = 1e9f, left = 1e9f, right = -1e9f, tilt = 0, lid = 0;
    Engine::Bounds wall;
    int drops = 0;
    std::vector<std::string> rims;
    bool onScreen = true;
    PourTheJar([&](BowlTransferController& jar, Bowl& bowl) {
        if (drops == 0 && lowest > 1e8f) {
            const Ref<SceneObject> front = bowl.GetObject().FindChild("Front");
            ASSERT_TRUE(front && front->GetComponent<Renderer>());
            wall = front->GetComponent<Renderer>()->GetBounds();
            lid = bowl.GetLid()->GetPosition().y;
        }
        Step();
        if (const Ref<SceneObject> tipped = jar.GetTouchableObject()->GetObject().FindDescendant("Tilt")) {
            const Vector3 up = tipped->GetWorldMatrix()[1];
            tilt = std::max(tilt, glm::degrees(std::acos(std::clamp(up.y / glm::length(up), -1.0f, 1.0f))));
        }
        for (const Ref<ParticleSystem>& stream : jar.GetObject().GetComponentsInChildren<ParticleSystem>()) {
            if (!Testing::IsDrawn(*stream)) continue;
            for (const Particle& drop : stream->GetParticles()) {
                ++drops;
                lowest = std::min(lowest, drop.Position.y);
                // Where the stream ends: its drops as low as the lid, and those that end in the air before.
                if (drop.Position.y > lid + 40 && drop.Age < drop.Lifetime * 0.8f) continue;
                left = std::min(left, drop.Position.x);
                right = std::max(right, drop.Position.x);
            }
        }
        if (jar.GetBowlTransferState() == BowlTransferController::eBowlTransferState::POURING) {
            const Engine::Bounds drawn =
                Testing::GetDrawnBounds(jar.GetTouchableObject()->GetObject(), Testing::eDrawnParts::OwnPicture);
            onScreen = onScreen && Testing::IsOnScreen(Vector2(drawn.GetMin())) &&
                       Testing::IsOnScreen(Vector2(drawn.GetMax()));
        }
        for (const std::string& fault : Testing::FindPoursOverTheirRims())
            if (std::ranges::find(rims, fault) == rims.end()) rims.push_back(fault);
    });
    ASSERT_GT(drops, 0) << "nothing poured";
    EXPECT_GT(tilt, 45) << "the jar tips only " << tilt << " degrees";
    // The lid's top spans the middle half of the bowl's picture; the dome falls away to either side of it.
    const float quarter = wall.Size.x / 4;
    EXPECT_GE(left, wall.GetMin().x + quarter) << "the stream ends beside the lid, at " << left;
    EXPECT_LE(right, wall.GetMax().x - quarter) << "the stream ends beside the lid, at " << right;
    EXPECT_LE(lowest, lid + 10) << "the stream ends in the air above the lid";
    EXPECT_GE(lowest, lid - 5) << "the stream falls on through the lid";
    EXPECT_THAT(rims, testing::IsEmpty());
    EXPECT_TRUE(onScreen) << "the tipped jar runs off the screen";
}

// What stays of the juice in the tipped jar lies under a level surface, as juice does, down to its last drop, where
// the juice shrank toward the jar's bottom with the jar's shape and ended as a small tipped diamond in its corner.
TEST_P(SlushJarPourTest, TheJuiceLeftInTheTippedJarLiesUnderALevelSurface) {
    int looked = 0;
    float mostUneven = 0, firstShown = 0;
    std::string where;
    PourTheJar([&](BowlTransferController& jar, Bowl&) {
        SceneObject& body = jar.GetTouchableObject()->GetObject();
        const Ref<SceneObject> tipped = body.FindDescendant("Tilt");
        const Ref<SceneObject> mouth = body.FindDescendant("Stream");
        ASSERT_TRUE(tipped && mouth);
        if (jar.GetBowlTransferState() != BowlTransferController::eBowlTransferState::POURING) return Step();
        // The inside of the jar as its walls draw it, in the world.
        std::vector<Vector2> inside;
        for (const char* name : {"LeftWall", "RightWall"}) {
            const Ref<EdgeCollider2D> side = tipped->FindChild(name)->GetComponent<EdgeCollider2D>();
            std::vector<Vector2> points;
            for (const Vector2& point : side->GetPoints())
                points.emplace_back(side->GetObject().TransformPoint(Vector3(point, 0)));
            if (inside.empty())
                inside = points;
            else
                inside.insert(inside.end(), points.rbegin(), points.rend());
        }
        const auto isInside = [&](Vector2 point) {
            bool in = false;
            for (size_t index = 0, last = inside.size() - 1; index < inside.size(); last = index++)
                if ((inside[index].y > point.y) != (inside[last].y > point.y) &&
                    point.x < inside[index].x + (point.y - inside[index].y) * (inside[last].x - inside[index].x) /
                                                    (inside[last].y - inside[index].y))
                    in = !in;
            return in;
        };
        const Testing::ScreenPicture picture = Testing::DrawScreen();
        const Vector2 from(std::ranges::min(inside, {}, &Vector2::x).x, std::ranges::min(inside, {}, &Vector2::y).y);
        const Vector2 to(std::ranges::max(inside, {}, &Vector2::x).x, std::ranges::max(inside, {}, &Vector2::y).y);
        // The top of the juice in each column of the jar that holds some depth of it under the open jar, the stream's
        // first drops at its mouth left out; where a wall caps a column or the juice thins out against one, the
        // wall and its outline bound what shows.
        std::vector<float> tops;
        int shown = 0;
        for (float x = from.x; x < to.x; x += 2) {
            std::optional<float> top;
            int deep = 0;
            for (float y = from.y; y < to.y; y += 2) {
                const Vector2 point(x, y);
                if (!isInside(point) || glm::distance(point, Vector2(mouth->GetPosition())) < 50) continue;
                const Engine::Color colour = picture.At(point);
                // The juice, also where the glass's highlight pales it.
                if (colour.r - colour.g < 0.12f) continue;
                ++shown;
                ++deep;
                top = y;
            }
            if (top && deep >= 4 && isInside({x, *top + 12})) tops.push_back(*top);
        }
        if (firstShown == 0) firstShown = static_cast<float>(shown);
        // Once half is gone, the surface lies clear of the jar's upper side, and only it bounds the juice above.
        if (tops.size() < 4 || static_cast<float>(shown) > firstShown / 2) return;
        ++looked;
        // A column or two against a wall may lose its top to the wall's outline.
        std::ranges::sort(tops);
        const float middle = tops[tops.size() / 2];
        const auto off = std::ranges::count_if(tops, [&](float top) { return std::abs(top - middle) > 10; });
        const float share = static_cast<float>(off) / static_cast<float>(tops.size());
        if (share > mostUneven) {
            mostUneven = share;
            where = fmt::format("{} of {} columns, their tops between {} and {}", off, tops.size(), tops.front(),
                                tops.back());
        }
    });
    EXPECT_GT(looked, 3) << "the jar showed its last juice too briefly to see";
    EXPECT_LT(mostUneven, 0.2f) << "the juice's top is not level: " << where;
}

INSTANTIATE_TEST_SUITE_P(Screens, SlushJarPourTest,
                         testing::Values(Engine::Vector2Int(1024, 768), Engine::Vector2Int(1280, 720),
                                         Engine::Vector2Int(1560, 720)));

}
