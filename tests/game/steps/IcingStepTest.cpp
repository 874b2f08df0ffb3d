/*
 * Plays the icing, grease and smoothie cream steps by simulated touch, and checks both the drawn
 * screen and what the step records. A fixture boots a flow, loads a recipe and waits until the
 * step has its tool; the tests then press, move and release over places worked out from the
 * canvas. Strokes paint the canvas's texture and mark checkpoints of its evaluation, which in turn
 * decide when the next button shows and which colours reach the recipe's card. Time moves on only
 * through the stepping helpers, so each wait is part of the gesture or lets an animation run.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/World.h"
#include "framework/audio/AudioManager.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollData.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/appliances/ApplianceMenu.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceButton.h"
#include "game/recipe/model/Recipe.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/revealing/DoughvaleIcingStepView.h"
#include "game/steps/revealing/IcingTool.h"
#include "game/steps/revealing/RevealCanvasHint.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "play/DrawnPlacement.h"
#include "support/Drawn.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace Kelto::Baking::IcingStepTests {

using testing::ElementsAre;
using testing::Pair;

/// A child copies the hand once: presses where it starts and goes along its way at its pace, then lets go.
void CopyTheHandOnce(Testing::ManualEngineTest& test, const DoughvaleDragHint& hand) {
    // The first loop measures the way from the start position through its points, so that the
    // second can give each leg its share of the duration: a leg of 100 on a way of 400 takes a
    // quarter of it. The points are copied before the press, so the legs stay as they were shown
    // even if the hint changes once touched.
    const std::vector<Vector3> way = hand.GetPositions();
    float length = 0;
    Vector2 at(hand.GetStartPosition());
    for (const Vector3& point : way) {
        length += glm::distance(at, Vector2(point));
        at = Vector2(point);
    }
    test.Press(Vector2(hand.GetStartPosition()));
    at = Vector2(hand.GetStartPosition());
    for (const Vector3& point : way) {
        test.MoveTo(Vector2(point), hand.GetMovementDuration() * glm::distance(at, Vector2(point)) / length);
        at = Vector2(point);
    }
    test.Release();
}

/// The icing step of the game on six stand-in cupcakes, played by touch.
class IcingStepTest : public Testing::FlowTest {
protected:
    /// Opens the step and picks the tool at that place of the menu.
    void Open(int tool = 0) {
        // A failed ASSERT leaves only this method, so tests call it inside
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on without a view.
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestIcing"));
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
        WaitForFlow();
        const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
        ASSERT_TRUE(menu);
        Tap(Vector2(menu->GetButtons().at(tool)->GetObject().GetPosition()));
        // The view can be current before its tool has come, so the wait is for the tool. The view
        // is tested first because GetView gives null while the menu is still current.
        ASSERT_TRUE(StepUntil([] { return GetView() && GetView()->GetRevealingTool(); }));
        StepSeconds(1.5f);
    }

    // Null while the current view is of another type, such as the menu of tools.
    static Ref<DoughvaleIcingStepViewBase> GetView() {
        return GetFlow()->GetCurrentView().As<DoughvaleIcingStepViewBase>();
    }
    static Ref<RevealingCanvas> GetCanvas() {
        const Ref<DoughvaleIcingStepViewBase> view = GetView();
        // The tests of this fixture play on a single canvas, so the first one stands for the step.
        // Null before the view has laid it.
        return view && !view->GetCanvas().empty() ? view->GetCanvas().front() : nullptr;
    }
    // Finds the dollop by its item, so that the tests do not depend on the order of the tray. A
    // colour that is missing fails the test but does not stop it: the caller goes on with the
    // point 0, 0.
    static Vector2 WhereIsColour(const std::string& itemId) {
        const auto scroller = GetView()->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == itemId)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << itemId << " in the tray";
        return {};
    }
    /// The colours of the tray whose halo shows.
    static std::vector<std::string> Haloed() {
        // Inactive children are searched too, and the renderer then decides whether a halo shows.
        // An item is listed once for each halo shown, so a test that expects a single name also
        // rules out a second halo on the same dollop.
        std::vector<std::string> haloed;
        const auto list = GetView()->GetTrayController()->GetTrayDataController()->GetCurrentScrollData();
        for (const auto& item : list->ComponentList)
            for (const auto& halo :
                 item->ToBeDisplayed->GetComponentsInChildren<BakingHighlightComponent>(eSearch::INCLUDE_INACTIVE))
                if (const Ref<Renderer> drawn = halo->GetComponent<Renderer>(); drawn && drawn->IsActiveAndEnabled())
                    haloed.push_back(item->GetItemID());
        return haloed;
    }
    /// Where a cupcake's top is on screen: 0 to 2 at the back, 3 to 5 in front.
    static Vector2 Cupcake(int index) {
        // Places are shares of the canvas's size, so they hold at any scale. On a canvas of 540 by
        // 260, cupcake 0 lies at -190, 70 from the middle and cupcake 4 at 0, -70, since 4 % 3 - 1
        // is 0 and 4 is in the front row.
        const Ref<SceneObject> canvas = GetCanvas()->GetObject();
        const Vector3 scale = canvas->GetWorldScale();
        return Vector2(canvas->GetPosition()) +
               Vector2((index % 3 - 1) * 190.0f / 540 * scale.x, (index < 3 ? 70.0f : -70.0f) / 260 * scale.y);
    }
    /// Strokes back and forth over both rows of cupcakes, as a child does.
    void IceTheCupcakes(int strokes) {
        for (int i = 0; i < strokes; ++i)
            for (const int row : {0, 3}) {
                // The wobble is -22, 0 and 22 in turn. It is added at the start and taken away at
                // the end, so the first stroke climbs from 22 below the row's middle to 22 above
                // it, the second runs level and the third falls: three strokes cover a band rather
                // than one line. Each reaches 90 past the middles of the outer cupcakes.
                const Vector2 wobble(0, static_cast<float>(i % 3 - 1) * 22);
                Press(Cupcake(row) - Vector2(90, 0) + wobble);
                MoveTo(Cupcake(row + 2) + Vector2(90, 0) - wobble, 0.6f);
                Release();
            }
    }
};

TEST_F(IcingStepTest, TheChildIcesTheCupcakesInTheColoursTappedUntilTheNextButtonShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    ASSERT_TRUE(GetCanvas()) << "the icing canvas is laid on the cupcakes";
    EXPECT_EQ(view->GetRevealingTool()->GetItemID(), "IcingBag");
    EXPECT_EQ(view->GetCurrentRevealColor(), "RoseIcing") << "the tray's first colour is chosen as it opens";
    EXPECT_EQ(GetCanvas()->GetInlineColor(), Color::FromBytes(0xFF, 0x8F, 0xA8));
    EXPECT_THAT(Haloed(), ElementsAre("RoseIcing")) << "the chosen colour sits in its halo";
    Testing::Screenshot("icing-start");
    // Each dollop answers a fingertip about 90 pixels across at 1280 by 720, beyond its drawn edge.
    const std::pair<const char*, Vector2> edges[] = {
        {"LemonIcing", {47, 0}}, {"LilacIcing", {-47, 0}}, {"SkyIcing", {0, 47}}, {"ChocolateIcing", {0, -47}}};
    for (const auto& [colour, edge] : edges) {
        // None of the four is the colour chosen just before it, so a tap that misses leaves the
        // old choice standing and fails here.
        Tap(WhereIsColour(colour) + edge);
        EXPECT_EQ(view->GetCurrentRevealColor(), colour) << "a tap at the edge of the " << colour;
    }
    Tap(WhereIsColour("MintIcing"));
    EXPECT_EQ(view->GetCurrentRevealColor(), "MintIcing");
    EXPECT_THAT(Haloed(), ElementsAre("MintIcing")) << "the halo goes with the choice";
    EXPECT_EQ(GetCanvas()->GetInlineColor(), Color::FromBytes(0x5F, 0xC9, 0xBE));
    // The tool tints a material of its own, apart from the canvas's colour, so both have to follow
    // the tap.
    const Ref<DoughvaleIcingTool> bag = view->GetRevealingTool().As<DoughvaleIcingTool>();
    ASSERT_TRUE(bag && bag->GetIcingMaterial());
    EXPECT_EQ(bag->GetIcingMaterial()->GetColor("_BaseColor"), Color::FromBytes(0x5F, 0xC9, 0xBE))
        << "the bag's tip too";
    // This stroke ends on the middle cupcake of the back row, so the front row is still wholly
    // bare when the button is looked at.
    Press(Cupcake(0) - Vector2(90, 0));
    MoveTo(Cupcake(1), 0.4f);
    Release();
    Testing::Screenshot("icing-middle");
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveSelf()) << "one stroke is not enough";
    IceTheCupcakes(3);
    StepSeconds(0.5f);
    const Testing::ScreenPicture end = Testing::Screenshot("icing-end");
    // Read from the drawn screen rather than from the paint's texture, so it also shows that the
    // canvas is drawn over the cupcake in its tint.
    EXPECT_THAT(end.At(Cupcake(4)), Testing::IsColor(Color::FromBytes(0x5F, 0xC9, 0xBE), 0.2f))
        << "a cupcake wears the mint icing";
    EXPECT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted());
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf());
    // Reaching the threshold is not enough: the colour must also have been added to the step, as
    // the card's text is made from the added items.
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("MintIcing"));
}

TEST_F(IcingStepTest, OnceTheNextButtonShowsEachCupcakeWearsItsIcingToTheTopOfItsDome) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    // The size on screen of one of the 260 parts of the canvas's height, as in Cupcake. On a
    // canvas drawn 520 high it is 2, and an offset of 38 parts becomes 76.
    const float unit = GetCanvas()->GetObject().GetWorldScale().y / 260;
    // The back row in mint and the front row in lemon, each in strokes along the foot of its frosting that rise a
    // little at a time, until the step counts the cupcakes as iced: their tops are still bare then.
    std::map<int, Color> colours;
    bool isIced = false;
    // The strokes climb from -44 to 40 in steps of 6, fifteen heights at most. The break leaves
    // only the inner loop; isIced then ends the outer one too, so no stroke is laid after the
    // button shows and the picture is of the earliest moment at which the icing counts as done.
    for (float rise = -44; rise <= 40 && !isIced; rise += 6)
        for (const auto& [row, colour] : {std::pair(0, "MintIcing"), std::pair(3, "LemonIcing")}) {
            Tap(WhereIsColour(colour));
            // The expected colour is taken from the canvas after the tap, so the check follows the
            // tray's colours without naming their values.
            colours[row] = GetCanvas()->GetInlineColor();
            Press(Cupcake(row) + Vector2(-90, rise * unit));
            MoveTo(Cupcake(row + 2) + Vector2(90, rise * unit), 0.5f);
            Release();
            if ((isIced = view->GetNextButton()->GetObject().IsActiveSelf())) break;
        }
    ASSERT_TRUE(isIced) << "the strokes never iced the cupcakes";
    StepSeconds(0.3f);
    const Testing::ScreenPicture iced = Testing::Screenshot("icing-to-the-top");
    // Three points near the top of each dome are probed: a little right of its middle and highest,
    // then further left and further right, both lower. The back row is held against the colour
    // kept under 0, the front row against the one under 3.
    for (int cupcake = 0; cupcake < 6; ++cupcake) {
        const Color colour = colours[cupcake < 3 ? 0 : 3];
        for (const Vector2& top : {Vector2(18, 38), Vector2(-30, 26), Vector2(40, 20)})
            EXPECT_THAT(iced.At(Cupcake(cupcake) + top * unit), Testing::IsColor(colour, 0.25f))
                << "cupcake " << cupcake << " is bare at " << top.x << ", " << top.y << " when counted as iced";
    }
}

/// The pale frostings that pulse behind the canvas show only where no icing is yet: at the height of their pulse over
/// iced cupcakes nothing of them is seen, where their edges showed round the icing as faint see-through outlines.
TEST_F(IcingStepTest, ThePulsingFrostingsShowNothingRoundTheIcing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The hint is a sibling of the canvas under the same parent, so it is reached through the
    // parent.
    const Ref<RevealCanvasHint> pulse =
        GetCanvas()->GetObject().GetParent()->FindChild("Hint")->GetComponent<RevealCanvasHint>();
    ASSERT_TRUE(pulse && pulse->GetRenderer());
    // Reads the material anew at each call, so that the waits below see the pulse move.
    const auto alpha = [&] { return pulse->GetRenderer()->GetMaterial()->GetColor().a; };
    const Engine::Bounds tray = GetCanvas()->Renderer->GetBounds();
    // Only the canvas's own rectangle is compared, so that changes elsewhere on screen do not
    // count.
    const Rect area = Rect::FromMinMax(Vector2(tray.GetMin()), Vector2(tray.GetMax()));
    // Bare, the frostings pulse.
    ASSERT_TRUE(StepUntil([&] { return alpha() > 0.7f && !Testing::IsAnyHandDrawn(); }, 10))
        << "the frostings never pulse";
    // Taken near the height of the pulse and with no hand on screen: a hand in only one of the two
    // pictures would count as change too. No time passes between this picture and the next, so
    // they differ by the frostings alone.
    const Testing::ScreenPicture bare = Testing::DrawScreen();
    pulse->StopHint();
    // Shows that the measure can see the pulse at all. Without it, the last check would also pass
    // if the frostings were not drawn in the first place.
    EXPECT_GT(Testing::DrawScreen().GetChangeFrom(bare, area), 0.05f) << "the pulse shows nothing on bare cupcakes";
    // The hint was stopped for the comparison and has to run again, or the wait after the icing
    // would never see a pulse.
    pulse->StartHint();
    IceTheCupcakes(3);
    ASSERT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted());
    ASSERT_TRUE(StepUntil([&] { return alpha() > 0.7f && !Testing::IsAnyHandDrawn(); }, 10))
        << "the frostings never pulse";
    // The wait above again asks for an alpha over 0.7, so the icing is judged when the frostings
    // are at their most visible.
    const Testing::ScreenPicture pulsing = Testing::Screenshot("icing-pulse-over-the-icing");
    pulse->StopHint();
    // 0.002 against the 0.05 asked for on bare cupcakes: the same comparison must now find next to
    // nothing.
    EXPECT_LT(Testing::DrawScreen().GetChangeFrom(pulsing, area), 0.002f) << "the pale frostings show round the icing";
}

/// While the child pipes, the pale frostings rest, so that none shows round the icing being piped; let go, they pulse
/// again on the cupcakes still bare.
TEST_F(IcingStepTest, ThePaleFrostingsRestWhileTheChildPipesAndPulseAgainOnceItLetsGo) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<RevealCanvasHint> pulse =
        GetCanvas()->GetObject().GetParent()->FindChild("Hint")->GetComponent<RevealCanvasHint>();
    ASSERT_TRUE(pulse && pulse->GetRenderer());
    // A renderer that is switched off counts as 0, whatever alpha its material still holds.
    const auto shown = [&] {
        return pulse->GetRenderer()->IsEnabled() ? pulse->GetRenderer()->GetMaterial()->GetColor().a : 0.0f;
    };
    ASSERT_TRUE(StepUntil([&] { return shown() > 0.5f; }, 10)) << "the frostings never pulse";
    // Back and forth over the back row for two seconds, looked at in every frame.
    Press(Cupcake(0) - Vector2(90, 0));
    // Keeps the highest value of all frames, so a flicker in a single frame is enough to fail.
    float most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        // Runs from 1 down to 0 and back within 60 frames: frame 0 gives 1, frame 15 gives 0.5,
        // frame 30 gives 0 and frame 45 gives 0.5 again. As 1 is the right end of the row, the
        // first move goes straight across from where the finger was pressed.
        const float along = std::abs(static_cast<float>(frame % 60) / 30 - 1);
        MoveTo(glm::mix(Cupcake(0) - Vector2(90, 0), Cupcake(2) + Vector2(90, 0), along));
        Step();
        most = std::max(most, shown());
    }
    // Compared with exactly 0: the frostings must be off or wholly clear, not just faint.
    EXPECT_EQ(most, 0) << "the frostings pulse round the icing while it is piped";
    Release();
    EXPECT_TRUE(StepUntil([&] { return shown() > 0.5f; }, 4)) << "let go, the frostings never pulse again";
}

// The parameter is the tool's place in the menu, as Open takes it: 0 for the bag, 1 for the pen
// and 2 for the press.
class IcingToolHands : public IcingStepTest, public testing::WithParamInterface<int> {};

TEST_P(IcingToolHands, TheChosenToolWaitsWithOneHandThatCarriesItOverTheCupcakes) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    // The step's hand comes after a few idle seconds; the tool shows no hand of its own beside it.
    std::vector<std::string> faults;
    // Looks ten times a second for twelve seconds, long enough for the step's hand to come, and
    // stops at the first fault so that a lasting one is not listed over and over.
    for (float waited = 0; waited < 12 && faults.empty(); waited += 0.1f) {
        StepSeconds(0.1f);
        // The helper reports other faults as well; only those about hands shown at once belong to
        // this test.
        for (const std::string& fault : Testing::FindHiddenOrDoubleHands())
            if (fault.find("at once") != std::string::npos) faults.push_back(fault);
    }
    EXPECT_THAT(faults, testing::IsEmpty());
}

/// The bag and the pen, which pipe a line; the press sprays.
class IcingLineTools : public IcingToolHands {};

TEST_P(IcingLineTools, AFirstStrokeIsALineOfIcingThatThinsOutAtItsEdges) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    // Across the back row, through the middle of its domes.
    Press(Cupcake(0) - Vector2(90, 0));
    MoveTo(Cupcake(2) + Vector2(90, 0), 0.6f);
    Release();
    StepSeconds(0.2f);
    Testing::Screenshot("icing-first-stroke-" + std::to_string(GetParam()));
    // Up the canvas's middle column, across the stroke: solid in its middle, then a coat that thins out over a few
    // texels on either side, not a band cut off straight.
    const std::shared_ptr<Texture2D> paint = GetCanvas()->GetTexture2D();
    // The canvas's middle column runs through cupcakes 1 and 4, so it crosses the stroke over the
    // back row at a right angle.
    const int column = paint->GetWidth() / 2;
    int solid = 0;
    int thinning = 0;
    for (int y = 0; y < paint->GetHeight(); ++y) {
        const float alpha = paint->GetPixel(column, y).a;
        // Each comparison adds 0 or 1. An alpha of 0.95 counts as solid, 0.5 as thinning and 0.03
        // as neither, so near-bare texels do not pass for a soft edge.
        solid += alpha > 0.9f;
        thinning += alpha > 0.05f && alpha <= 0.9f;
    }
    EXPECT_GT(solid, 10) << "the stroke is a line";
    // The count takes both edges together, so 12 means about six texels on each side. A band cut
    // off straight would go from solid to bare with hardly any in between.
    EXPECT_GE(thinning, 12) << "its edges thin out";
}

INSTANTIATE_TEST_SUITE_P(EachTool, IcingToolHands, testing::Values(0, 1, 2));
// Tests written for a base suite are not run again for a suite derived from it, so the bag and the
// pen run only the line test here, and the press is left out of it.
INSTANTIATE_TEST_SUITE_P(BagAndPen, IcingLineTools, testing::Values(0, 1));

// Stops at the menu instead of using Open, as the state before any tool is chosen is what matters
// here.
TEST_F(IcingStepTest, WhileTheToolsAreOfferedEachOnesBrushIsReadiedAndTheCanvasesKeepTheirOwn) {
    // So that the frame in which the chosen tool comes has its brush on the device already.
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestIcing"));
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
    WaitForFlow();
    // The step lies under the choice.
    Ref<RevealingStepViewBase> view;
    // The current view is still the menu, so GetView would give null; the step's view is looked up
    // among the active objects instead.
    for (const Ref<SceneObject>& object : World::GetActiveObjects())
        if (const Ref<RevealingStepViewBase> found = object->GetComponent<RevealingStepViewBase>()) view = found;
    ASSERT_TRUE(view);
    ASSERT_TRUE(StepUntil([&] { return !view->GetCanvas().empty(); }));
    std::vector<std::shared_ptr<Texture2D>> brushes;
    // Remembered before the waiting second, so that a change made while the brushes are readied
    // can be told afterwards.
    for (const Ref<RevealingCanvas>& canvas : view->GetCanvas())
        brushes.push_back(canvas->GetBrushTexture());
    StepSeconds(1);
    for (const char* name : {"IcingBag", "IcingPen", "IcingPress"}) {
        // Asks the tools' templates rather than tools in the step, since no tool has been made
        // yet.
        const Ref<SceneObject> original = RecipeAssetsLoader::LoadTemplate(name, "ApplianceTool");
        ASSERT_TRUE(original && original->GetComponent<RevealingTool>()) << name;
        const std::shared_ptr<Texture2D> brush = original->GetComponent<RevealingTool>()->GetBrushTexture();
        ASSERT_TRUE(brush) << name;
        EXPECT_TRUE(brush->IsOnDevice()) << name << "'s brush, before the choice";
    }
    // Compares pointers, so each canvas must hold the very texture it had and not one that merely
    // looks the same. Readying a brush must not lay it on the canvases.
    for (size_t i = 0; i < brushes.size(); ++i)
        EXPECT_EQ(view->GetCanvas().at(i)->GetBrushTexture(), brushes[i]) << "canvas " << i;
    EXPECT_FALSE(view->GetRevealingTool()) << "nothing is chosen yet";

    const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
    Tap(Vector2(menu->GetButtons().at(2)->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(view->GetRevealingTool()); }));
    // The counterpart of the check above: once a tool is chosen, its brush does replace the
    // canvases' own, on each of them.
    for (const Ref<RevealingCanvas>& canvas : view->GetCanvas())
        EXPECT_EQ(canvas->GetBrushTexture(), view->GetRevealingTool()->GetBrushTexture()) << "the chosen tool's";
}

TEST_F(IcingStepTest, TheBackKeyOnTheChoiceOfToolsLeavesForTheMenu) {
    // As in every dessert, a step with the home button comes before the one that offers tools.
    WriteContent("resources/XML/Recipes/IcingAfterAStart.xml", R"(
        <recipe>
          <Components><Component name="Cupcakes" prefabName="TestCupcakes" type="DESSERT" /></Components>
          <steps>
            <Empty stepNickName="Start"><components><component name="Cupcakes" tag="SceneItem" /></components></Empty>
            <Icing stepNickName="Ice" icingPrefab="CupcakeIcing" icingAnchorType="CupcakeIcing">
              <components><component name="Cupcakes" tag="IcingObject" /></components>
              <Appliances applianceType="IcingTool"><Appliance name="IcingBag" /><Appliance name="IcingPen" /></Appliances>
              <Tray prefab="IcingTray" tabsPrefab="IcingTabs">
                <ScrollData name="0Bag" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
                <ScrollData name="1Pen" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
              </Tray>
            </Icing>
          </steps>
        </recipe>)");
    // This test needs the main menu, both as the place to start from and as the place the key must
    // lead back to.
    BootGame();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 15));
    WaitForFlow();
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("IcingAfterAStart"));
    WaitForFlow();
    StepSeconds(1);
    // Moves from the empty start step to the icing step, whose choice of tools is what the key is
    // pressed on.
    RecipeManager::Instance()->GoToNextStep();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
    WaitForFlow();
    StepSeconds(1);
    // The home button is put away while the tools are offered: the key is the child's way out.
    PressKey(Engine::eKey::BACK);
    EXPECT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 5))
        << "the key left the child at " << GetViewKey();
    // Leaving must also drop the recipe; reaching the menu's view alone would not show that.
    EXPECT_FALSE(RecipeManager::Instance()->GetRecipe());
}

TEST_F(IcingStepTest, TheBagTakenWhereItWaitsAndCarriedOverTheCupcakesIcesThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    const Ref<SceneObject> bag = view->GetRevealingTool()->GetToolVisual();
    ASSERT_TRUE(bag);
    const Testing::ScreenPicture before = Testing::DrawScreen();
    // The child puts its finger on the bag beside the cupcakes, not on a cupcake, and sweeps it over them.
    const Vector2 grip = Testing::GetDrawnCentre(*bag);
    EXPECT_GT(grip.x, Cupcake(2).x + 100) << "the bag waits beside the cupcakes";
    Press(grip);
    // Each round goes along the back row to the right, down to the front row and back along it to
    // the left. The finger stays down for all three, so the bag is not let go and sent back to its
    // place in between.
    for (int i = 0; i < 3; ++i) {
        MoveTo(Cupcake(0) - Vector2(60, 0), 0.4f);
        MoveTo(Cupcake(2) + Vector2(60, 0), 0.4f);
        MoveTo(Cupcake(5) + Vector2(60, 0), 0.2f);
        MoveTo(Cupcake(3) - Vector2(60, 0), 0.4f);
    }
    Release();
    StepSeconds(0.3f);
    const Testing::ScreenPicture after = Testing::Screenshot("icing-carried-bag");
    // No colour was tapped, so the icing is the rose that the tray chooses as it opens.
    EXPECT_THAT(after.At(Cupcake(1)), Testing::IsColor(Color::FromBytes(0xFF, 0x8F, 0xA8), 0.2f))
        << "the rose icing lies on a cupcake the bag went over";
    // Cupcake 3 is at the front left and cupcake 2 at the back right, so these two give the lower
    // left and upper right corners of a rectangle round all six.
    EXPECT_GT(after.GetChangeFrom(before, Rect::FromMinMax(Cupcake(3) - Vector2(60, 40), Cupcake(2) + Vector2(60, 40))),
              0.2f);
    EXPECT_GT(GetCanvas()->GetEvaluation()->GetPercentage(), 0.3f);
}

// A child copies the hand once: the bag taken where the hand takes it and carried along the hand's way, at the hand's
// pace, ices every cupcake.
TEST_F(IcingStepTest, TheBagCarriedOnceAlongTheHandsWayIcesEveryCupcake) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    const Ref<DoughvaleDragHint> hand = view->GetHandHint();
    ASSERT_TRUE(hand);
    // The hint has no points until it shows, and CopyTheHandOnce would then press and let go on
    // the spot.
    ASSERT_TRUE(StepUntil([&] { return !hand->GetPositions().empty(); }, 8)) << "the hand shows no way";
    const std::vector<Vector3> way = hand->GetPositions();
    CopyTheHandOnce(*this, *hand);
    StepSeconds(0.5f);
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf())
        << "copied once, the hand's way left " << 100 * (1 - GetCanvas()->GetEvaluation()->GetPercentage())
        << " % bare over " << way.size() << " points";
}

/// Let go over the dessert, each tool glides back to where it waits, and the hand takes it there again.
TEST_P(IcingToolHands, TheToolLetGoOverTheCupcakesGoesBackToWhereItWaitsAndTheHandTakesItThere) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    const Ref<SceneObject> tool = GetView()->GetRevealingTool()->GetToolVisual();
    ASSERT_TRUE(tool);
    // Taken before the press, while the tool waits; the later distances are all measured from
    // here.
    const Vector2 rest(tool->GetPosition());
    Press(Testing::GetDrawnCentre(*tool));
    MoveTo(Cupcake(1), 0.4f);
    StepSeconds(0.2f);
    // The tool must really have left its place, or the checks on its return would pass without it
    // having moved.
    ASSERT_GT(glm::distance(Vector2(tool->GetPosition()), rest), 100) << "the tool follows the finger";
    Release();
    StepSeconds(0.15f);
    // Only 0.15 seconds after the release: a tool still more than 5 away is on its way, whereas
    // one that jumped would be back already.
    const float halfway = glm::distance(Vector2(tool->GetPosition()), rest);
    EXPECT_GT(halfway, 5) << "it glides back rather than jumping";
    StepSeconds(1);
    EXPECT_LT(glm::distance(Vector2(tool->GetPosition()), rest), 2)
        << "the tool stays over the cupcakes where it was let go";
    // Where the hand shows first when it comes back.
    std::optional<Vector2> first;
    // Looks every 0.05 seconds and ends at the first finger seen, so the place kept is where the
    // hand starts and not somewhere along its way.
    for (float waited = 0; waited < 12 && !first; waited += 0.05f) {
        StepSeconds(0.05f);
        for (const Ref<HintAnimation>& hint : Engine::FindComponents<HintAnimation>())
            if (const Ref<SceneObject> finger = hint->GetObject().FindDescendant("Finger");
                finger && finger->IsActiveInHierarchy())
                first = Vector2(finger->GetPosition());
    }
    ASSERT_TRUE(first) << "no hand came back";
    // Held against the tool's place before it was ever touched. A hand that started where the tool
    // was let go would be over 100 away.
    EXPECT_LT(glm::distance(*first, rest), 40) << "the hand starts on the tool where it waits, not over the cupcakes";
}

TEST_F(IcingStepTest, AnotherTabSwapsTheToolAndStartsAgainWhileTheSameTabChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    const Ref<DoughvaleTabButtonGroup> tabs = view->GetTrayController()->GetTabButtons().As<DoughvaleTabButtonGroup>();
    ASSERT_TRUE(tabs);
    EXPECT_EQ(tabs->GetSelectedButtonId(), 0) << "the bag's tab, as the bag was chosen";
    Tap(WhereIsColour("LemonIcing"));
    EXPECT_EQ(view->GetCurrentRevealColor(), "LemonIcing");
    // Kept for two uses: to tell whether the tool is still the same object, and later to see it
    // destroyed, as the reference then reads as null.
    const Ref<SceneObject> bag = &view->GetRevealingTool()->GetObject();
    // Lemon was tapped first on purpose: a step that started again would be back on rose, so lemon
    // staying shows that the tab did nothing.
    Tap(Vector2(tabs->GetButtonById().at(0)->GetObject().GetPosition()));
    EXPECT_EQ(&view->GetRevealingTool()->GetObject(), bag) << "the selected tab again changes nothing";
    EXPECT_EQ(view->GetCurrentRevealColor(), "LemonIcing");

    // Kept to show that the swap leaves the very same list of colours in the tray, rather than
    // filling a new one.
    const Ref<UI::Scrollers::ScrollData> colours =
        view->GetTrayController()->GetTrayDataController()->GetCurrentScrollData();
    Tap(Vector2(tabs->GetButtonById().at(1)->GetObject().GetPosition()));
    StepSeconds(1.5f);
    ASSERT_TRUE(view->GetRevealingTool());
    EXPECT_EQ(view->GetRevealingTool()->GetItemID(), "IcingPen");
    EXPECT_FALSE(bag) << "the bag is gone";
    EXPECT_EQ(view->GetTrayController()->GetSelectedTabIndex(), 1);
    EXPECT_EQ(view->GetTrayController()->GetTrayDataController()->GetCurrentScrollData(), colours)
        << "the colours stay as they are";
    EXPECT_EQ(view->GetCurrentRevealColor(), "RoseIcing") << "the step starts again on the first colour";
    // The new tool must be given the step's canvases, or it would have nothing to paint on.
    EXPECT_EQ(view->GetRevealingTool()->GetCanvas(), view->GetCanvas());
    ASSERT_TRUE(GetCanvas()->GetHint());
    EXPECT_TRUE(GetCanvas()->GetHint()->IsActive());
    EXPECT_TRUE(GetCanvas()->GetHint()->GetRenderer()->IsEnabled()) << "starting again leaves the mask pulsing";

    // The pen pumps while it paints: down at 1 a second, back at 4.
    const Ref<PumpingIcingTool> pen = view->GetRevealingTool().As<PumpingIcingTool>();
    ASSERT_TRUE(pen);
    Press(Cupcake(0));
    MoveTo(Cupcake(0) + Vector2(10, 0), 0.5f);
    // Half a second at 1 a second brings the ratio to 0.5.
    EXPECT_NEAR(pen->GetAnimationRatio(), 0.5f, 0.05f);
    MoveTo(Cupcake(0) + Vector2(20, 0), 0.5f);
    // The half second before brings the ratio to 1, the bottom. From there 0.125 seconds at 4 a
    // second takes it back by 0.5, to about 0.5, hence the bound of 0.6 below.
    MoveTo(Cupcake(0) + Vector2(30, 0), 0.125f);
    EXPECT_TRUE(pen->IsPressing() || pen->GetAnimationRatio() < 1);
    EXPECT_LT(pen->GetAnimationRatio(), 0.6f) << "on its way back up";
    Release();
    Testing::Screenshot("icing-pen");
}

// Iced in mint, then a press taken from its tab for a last touch of lemon: the icing on the cupcakes still counts, and
// the card still says what they were iced with, where the swap laid the coverage out afresh while it still read as
// complete, so that the next touch found no colour on it and the card left the icing out.
TEST_F(IcingStepTest, ATabSwappedOnIcedCupcakesKeepsTheIcingCountedForTheCard) {
    // The icing is completed with the bag first, so that the swap happens on a canvas that already
    // counts as done.
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    Tap(WhereIsColour("MintIcing"));
    IceTheCupcakes(3);
    ASSERT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf());
    const auto tabs = view->GetTrayController()->GetTabButtons().As<DoughvaleTabButtonGroup>();
    Tap(Vector2(tabs->GetButtonById().at(2)->GetObject().GetPosition()));
    StepSeconds(1.5f);
    ASSERT_EQ(view->GetRevealingTool()->GetItemID(), "IcingPress");
    Tap(WhereIsColour("LemonIcing"));
    // A single short touch down the left column, far too little to complete the icing by itself:
    // what counts afterwards has to come from the mint laid before the swap.
    Press(Cupcake(0));
    MoveTo(Cupcake(3), 0.8f);
    Release();
    StepSeconds(0.5f);
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = GetCanvas()->GetEvaluation();
    EXPECT_TRUE(evaluation->IsCompleted());
    EXPECT_GT(evaluation->GetPointValues().size(), 0u) << "the coverage lost the colours painted on it";
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("MintIcing"));
    // An icing step with no colours has an empty instruction, so an empty text here means the
    // colours were lost.
    EXPECT_NE(view->GetRecipeStep()->GetInstruction(), "") << "the card would leave the icing out";
    EXPECT_TRUE(view->GetNextButton()->GetObject().IsActiveSelf());
}

// A colour laid on once the icing already counts as done goes on the card too: the coverage stopped taking strokes as
// it completed, so the crispy squares' fourth colour, the chocolate, was left off their card.
TEST_F(IcingStepTest, AColourUsedAfterTheIcingIsDoneStillGoesOnTheCard) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<DoughvaleIcingStepViewBase> view = GetView();
    Tap(WhereIsColour("MintIcing"));
    IceTheCupcakes(3);
    // Completion has to come before the lemon; otherwise the test would only show two colours used
    // on the way there.
    ASSERT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted());
    Tap(WhereIsColour("LemonIcing"));
    // Three strokes along the front row, over mint that is already there, so that lemon takes
    // enough of the coverage to count as used.
    for (int i = 0; i < 3; ++i) {
        Press(Cupcake(3) - Vector2(90, 0));
        MoveTo(Cupcake(5) + Vector2(90, 0), 0.6f);
        Release();
    }
    StepSeconds(0.5f);
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("MintIcing"));
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().contains("LemonIcing"))
        << "the card says: " << view->GetRecipeStep()->GetInstruction();
}

TEST_F(IcingStepTest, TheTabsSwapTheToolAfterAStepBefore) {
    // The icing step comes second here, so its view and tray are set up after another step and not
    // straight after the recipe is loaded. The tray has one list of colours for each of its three
    // tools, in the order of the tools.
    WriteContent("resources/XML/Recipes/TestIcingSecond.xml", R"(<recipe>
        <Components><Component name="Cupcakes" prefabName="TestCupcakes" type="DESSERT" /></Components>
        <steps>
          <Empty stepNickName="Before"><components><component name="Cupcakes" /></components></Empty>
          <Icing stepNickName="Ice" icingPrefab="CupcakeIcing" icingAnchorType="CupcakeIcing">
            <components><component name="Cupcakes" tag="IcingObject" /></components>
            <Appliances><Appliance name="IcingBag" /><Appliance name="IcingPen" /><Appliance name="IcingPress" /></Appliances>
            <Tray prefab="IcingTray" tabsPrefab="IcingTabs">
              <ScrollData name="0" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
              <ScrollData name="1" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
              <ScrollData name="2" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
            </Tray>
          </Icing>
        </steps></recipe>)");
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestIcingSecond"));
    WaitForFlow();
    RecipeManager::Instance()->GoToNextStep();
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }));
    WaitForFlow();
    Tap(Vector2(GetFlow()->GetCurrentView().As<ApplianceMenu>()->GetButtons().at(0)->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([] { return GetView() && GetView()->GetRevealingTool(); }));
    StepSeconds(1.5f);
    const auto tabs = GetView()->GetTrayController()->GetTabButtons().As<DoughvaleTabButtonGroup>();
    // Goes from the first tab straight to the third, so a swap that only moved on to the next tool
    // would end on the pen and fail.
    Tap(Vector2(tabs->GetButtonById().at(2)->GetObject().GetPosition()));
    StepSeconds(1);
    EXPECT_EQ(GetView()->GetRevealingTool()->GetItemID(), "IcingPress");
}

TEST_F(IcingStepTest, ThePressIcesAtItsNozzleAndSpraysWiderWhileHeldStill) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    // Half a pixel a unit, so that the nozzle's offset in units is not its offset in pixels.
    CameraManager::Instance()->ChangeOrthographicSize(768);
    const Ref<IcingPressTool> press = GetView()->GetRevealingTool().As<IcingPressTool>();
    ASSERT_TRUE(press);
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    // The press is held by its nozzle, as the bag is.
    Press(Cupcake(4));
    StepSeconds(0.2f);
    const Ref<SceneObject> nozzle = press->GetObject().FindChild("Nozzle");
    // The touch is kept in screen pixels and the nozzle in world units, so it goes through the
    // camera before the two are compared. With the view changed above, a mix-up of the two would
    // miss by more than 1.
    const Vector2 sprayedAt(camera->ScreenToWorldPoint(press->GetLastTouchEvent().Position));
    EXPECT_NEAR(sprayedAt.x, nozzle->GetPosition().x, 1);
    EXPECT_NEAR(sprayedAt.y, nozzle->GetPosition().y, 1);
    // Read after 0.2 seconds of holding still, while the spray is still growing, as the mark that
    // the later value must pass.
    const float early = GetCanvas()->GetBrushScale();
    // The stream shows its flow by its height: over 0.5 while icing comes out, under 0.05 once it
    // has stopped.
    const Ref<SceneObject> stream = nozzle->FindChild("Stream/Root");
    EXPECT_GT(stream->GetLocalScale().y, 0.5f) << "icing flows from the nozzle";
    StepSeconds(2);
    EXPECT_GT(GetCanvas()->GetBrushScale(), early);
    // Two more seconds are enough to reach the limit, and the exact match shows that the growth
    // ends there.
    EXPECT_FLOAT_EQ(GetCanvas()->GetBrushScale(), IcingPressTool::BRUSH_MAX_SCALE) << "and no wider";
    Testing::Screenshot("icing-press");
    MoveTo(Cupcake(4) + Vector2(40, 0), 0.1f);
    // A short move is enough to take the width back down, so the wide spray belongs to a press
    // that is held still.
    EXPECT_LT(GetCanvas()->GetBrushScale(), 2) << "a moving press sprays narrow again";
    Release();
    EXPECT_FALSE(press->IsRevealing());
    StepSeconds(0.3f);
    EXPECT_LT(stream->GetLocalScale().y, 0.05f) << "and stops with the finger";
}

TEST_F(IcingStepTest, OneSweepOfThePressLeavesIcingThatHidesTheCupcakeUnderIt) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_TRUE(GetView()->GetRevealingTool().As<IcingPressTool>());
    // The nozzle under the finger draws across the cupcake's middle.
    const Vector2 grip = Cupcake(4);
    Press(grip - Vector2(70, 0));
    // Fourteen moves of 10 take the finger from 70 left of the middle to 70 right of it in 0.7
    // seconds, evenly and without a rest, so no part of the stroke comes from a press held still.
    for (int step = 1; step <= 14; ++step)
        MoveTo(grip + Vector2(-70 + step * 10, 0), 0.05f);
    Release();
    StepSeconds(0.3f);
    const Testing::ScreenPicture swept = Testing::Screenshot("icing-press-swept");
    EXPECT_THAT(swept.At(Cupcake(4)), Testing::IsColor(Color::FromBytes(0xFF, 0x8F, 0xA8), 0.2f))
        << "the sprayed stroke lets the cupcake show through";
}

TEST_F(IcingStepTest, ThePressSweptToAndFroLeavesNoSeeThroughStreaksBetweenItsStrokes) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_TRUE(GetView()->GetRevealingTool().As<IcingPressTool>());
    // A child zigzags over a cupcake without stopping, a finger's width lower at each turn.
    const Vector2 middle = Cupcake(4);
    Press(middle + Vector2(-60, 30));
    // The first turn goes right to 60, 30 and down to 60, 0; the second goes left to -60, 0 and
    // down to -60, -30; the last goes right to 60, -30 and has no way down. That makes three level
    // strokes 30 apart, joined at their ends.
    for (const float y : {30.0f, 0.0f, -30.0f}) {
        const float side = y == 0 ? -60.0f : 60.0f;
        MoveTo(middle + Vector2(side, y), 0.3f);
        if (y > -30) MoveTo(middle + Vector2(side, y - 30), 0.1f);
    }
    Release();
    StepSeconds(0.3f);
    const Testing::ScreenPicture swept = Testing::Screenshot("icing-press-zigzag");
    // The heights lie beside the strokes at 30, 0 and -30, never on them, with 15 and -15 midway
    // between two. The thirty points together cover the cupcake's middle.
    for (const float y : {24.0f, 15.0f, 6.0f, -6.0f, -15.0f, -24.0f})
        for (const float x : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f})
            EXPECT_THAT(swept.At(middle + Vector2(x, y)), Testing::IsColor(Color::FromBytes(0xFF, 0x8F, 0xA8), 0.2f))
                << "between the strokes at " << x << ", " << y;
}

TEST_F(IcingStepTest, ThePressLeavesNoSeeThroughRimOnceTheIcingCountsAsCovered) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_TRUE(GetView()->GetRevealingTool().As<IcingPressTool>());
    // Of the texels painted at all, those under the coat from which the frosting shows whole.
    const auto faintShare = [] {
        // Texels over 0.02 count as painted and those of them under 0.4 as faint: 80 faint among
        // 2000 painted give 0.04, which passes. Measuring against the painted texels keeps bare
        // canvas out of the share. On a canvas with no paint the divisor is 1 and the share is 0.
        const std::shared_ptr<Texture2D> paint = GetCanvas()->GetTexture2D();
        int painted = 0;
        int faint = 0;
        for (int y = 0; y < paint->GetHeight(); ++y)
            for (int x = 0; x < paint->GetWidth(); ++x)
                if (const float alpha = paint->GetPixel(x, y).a; alpha > 0.02f) {
                    ++painted;
                    faint += alpha < 0.4f;
                }
        return static_cast<float>(faint) / static_cast<float>(std::max(painted, 1));
    };
    // The press held still a moment over each cupcake sprays wide, with a faint rim, until the step counts them as
    // iced; then one more spray over a cupcake's edge, after that.
    const auto next = GetView()->GetNextButton();
    // Stops as soon as the button shows, so the share is measured when the icing first counts as
    // done and not after further sprays have thickened it.
    for (int cupcake = 0; cupcake < 6 && !next->GetObject().IsActiveSelf(); ++cupcake) {
        Press(Cupcake(cupcake));
        StepSeconds(0.6f);
        Release();
    }
    ASSERT_TRUE(next->GetObject().IsActiveSelf()) << "the sprays never iced the cupcakes";
    EXPECT_LT(faintShare(), 0.05f) << "when the icing counts as covered";
    // Off the middle of the front right cupcake, so the spray's own rim falls near the edge of the
    // icing, where a faint border would be left.
    Press(Cupcake(5) + Vector2(60, -40));
    StepSeconds(0.6f);
    Release();
    EXPECT_LT(faintShare(), 0.05f) << "after a spray once covered";
}

TEST_F(IcingStepTest, ThePressHeldWhereTheHandHoldsItIcesEveryCupcake) {
    ASSERT_NO_FATAL_FAILURE(Open(2));
    ASSERT_TRUE(GetView()->GetRevealingTool().As<IcingPressTool>());
    // A child puts a finger where the drawn hand presses down, goes where it goes and lets go where it lets go,
    // as long as it held there, showing after showing.
    const auto drawnHand = []() -> std::optional<Vector2> {
        // Gives a place only while the pressed hand is really drawn. A raised or hidden hand gives
        // nothing, which is what marks the start and the end of a gesture.
        for (const Ref<HintAnimation>& hint : FindComponents<HintAnimation>())
            for (const Ref<Sprites::KeltoSprite>& sprite : hint->GetComponentsInChildren<Sprites::KeltoSprite>())
                if (const Ref<Renderer> drawn = sprite->GetObject().GetComponent<Renderer>();
                    drawn && Testing::IsDrawn(*drawn) && sprite->GetCurrentSprite() == "HandDown")
                    return Vector2(sprite->GetObject().GetPosition());
        return std::nullopt;
    };
    int showings = 0;
    // Allows eight showings although six are the limit below, so that a miss still reports how
    // much was covered and after how many.
    for (; showings < 8 && !GetCanvas()->GetEvaluation()->IsCompleted(); ++showings) {
        ASSERT_TRUE(StepUntil([&] { return drawnHand().has_value(); }, 12)) << "after " << showings << " showings";
        // Filled with at least one place: the wait above ended with the hand drawn, and no time
        // passes before the loop looks again.
        std::vector<std::pair<Vector2, float>> gesture;
        while (const auto hand = drawnHand()) {
            gesture.emplace_back(*hand, Time::Now());
            StepSeconds(0.05f);
        }
        Press(gesture.front().first);
        // Each move lasts as long as the time between two looks. Where the hand held still, the
        // place repeats and the finger rests there as long, which the press needs in order to
        // spray wide.
        for (std::size_t i = 1; i < gesture.size(); ++i)
            MoveTo(gesture[i].first, gesture[i].second - gesture[i - 1].second);
        Release();
        StepSeconds(0.3f);
    }
    Testing::Screenshot("icing-press-as-shown");
    EXPECT_TRUE(GetCanvas()->GetEvaluation()->IsCompleted())
        << "covered " << GetCanvas()->GetEvaluation()->GetPercentage() << " after " << showings << " showings";
    // There are six cupcakes, so six showings allow one for each.
    EXPECT_LE(showings, 6) << "a showing covers at least a cupcake";
}

TEST_F(IcingStepTest, ComingBackToTheStepIcesTheSameCupcakesAfresh) {
    ASSERT_NO_FATAL_FAILURE(Open());
    IceTheCupcakes(3);
    ASSERT_TRUE(GetView()->GetNextButton()->GetObject().IsActiveSelf());
    // Kept so that the canvas found after coming back can be told to be the same object and not a
    // fresh one in its place.
    const Ref<RevealingCanvas> iced = GetCanvas();
    // The middle cupcake at the back.
    ASSERT_GT(iced->GetTexture2D()->GetPixel(256, 191).a, 0.9f);
    Tap(Vector2(GetView()->GetNextButton()->GetObject().GetPosition()));
    // The step after the icing has to be reached before going back, so that the icing step has
    // really been left.
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "STEP_EMPTY"; }, 10));
    WaitForFlow();
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }, 10));
    WaitForFlow();
    Tap(Vector2(GetFlow()->GetCurrentView().As<ApplianceMenu>()->GetButtons().at(0)->GetObject().GetPosition()));
    ASSERT_TRUE(StepUntil([] { return GetView() && GetView()->GetRevealingTool(); }));
    StepSeconds(1.5f);
    ASSERT_EQ(GetView()->GetCanvas().size(), 1u) << "no second icing on the same cupcakes";
    EXPECT_EQ(GetCanvas(), iced);
    EXPECT_FALSE(GetCanvas()->GetEvaluation()->IsCompleted());
    EXPECT_FALSE(GetView()->GetNextButton()->GetObject().IsActiveSelf());
    // The same texel was over 0.9 before leaving. As the canvas object is reused, its paint and
    // its coverage both have to be cleared.
    EXPECT_FLOAT_EQ(GetCanvas()->GetTexture2D()->GetPixel(256, 191).a, 0) << "the old icing is wiped";
}

TEST_F(IcingStepTest, ThePaintingSoundStopsOffTheCupcakesAndComesBackOnThem) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const Ref<AudioManager> audio = AudioManager::Instance();
    ASSERT_TRUE(audio);
    // The step and the tool each loop a sound under a tag of their own; this one asks for the
    // step's, which depends on the finger being over the canvas.
    const auto isPainting = [&] { return audio->IsLoopingSFXPlaying(RevealingStepViewBase::LOOP_SFX_TAG); };
    // On a canvas 540 wide, cupcake 5 is 190 right of the middle and the edge is at 270, so 170
    // further on, at 360, the finger is well outside.
    const Vector2 offTheCanvas = Cupcake(5) + Vector2(170, 0);
    Press(Cupcake(3));
    MoveTo(Cupcake(4), 0.2f);
    EXPECT_TRUE(isPainting());
    EXPECT_TRUE(audio->IsLoopingSFXPlaying(RevealingTool::LOOP_SFX_TAG)) << "and the bag squeezes";
    MoveTo(offTheCanvas, 0.2f);
    EXPECT_FALSE(isPainting());
    MoveTo(Cupcake(5), 0.2f);
    EXPECT_TRUE(isPainting());
    Release();
    EXPECT_FALSE(isPainting());
    // The tool's own sound has to end with the touch as well, not only the step's.
    EXPECT_FALSE(audio->IsLoopingSFXPlaying(RevealingTool::LOOP_SFX_TAG));
}

TEST_F(IcingStepTest, EachCustomCuePlaysOnceForTheStep) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The result tells whether the cue played: true the first time, false for a repeat and false
    // for a name that the step does not know.
    EXPECT_TRUE(GetView()->PlayCustomVO("COLOR_CHOSEN"));
    EXPECT_FALSE(GetView()->PlayCustomVO("COLOR_CHOSEN"));
    EXPECT_FALSE(GetView()->PlayCustomVO("NO_SUCH_CUE"));
}
}

namespace Kelto::Baking::IcingStepTests {

/// The plain icing screen, with a column of tool buttons, on three small cakes with a canvas each.
class RevealingStepTest : public Testing::FlowTest {
protected:
    // Writes a scene and a recipe around the caller's parts: the first argument goes on the
    // recipe's step, the second lists its tools and the third goes on the scene's view. Both files
    // have to be written before the recipe is loaded.
    void Play(const std::string& attributes, const std::string& appliances = R"(<Appliance name="IcingBag" />)",
              const std::string& view = "") {
        WriteContent("scenes/IcingStep.xml", fmt::format(R"(<Scene>
            <Object name="IcingStep" template="Prefabs/GameScene/Step/StepScene">
              <IcingStepView nextButton="NextButton" sceneSetups="Counter" {} />
              <Object name="Counter">
                <IcingSceneSetup toolAnchor="ToolAnchor" recipeItemAnchor="CakeAnchor" applianceButtonsAnchor="Buttons" />
                <Object name="CakeAnchor" position="0 0 0" />
                <Object name="ToolAnchor" position="400 0 -40" />
                <Object name="Buttons" position="-440 100 -10"><BoxCollider size="150 400 1" /></Object>
              </Object>
            </Object></Scene>)",
                                                         view));
        WriteContent("resources/XML/Recipes/ThreeCakes.xml", fmt::format(R"(<recipe>
            <Components><Component name="Cakes" prefabName="TestThreeCakes" type="DESSERT" /></Components>
            <steps>
              <Icing stepNickName="Ice" {}>
                <components><component name="Cakes" tag="IcingObject" /></components>
                <Appliances applianceType="IcingTool">{}</Appliances>
              </Icing>
              <Empty stepNickName="Serve"><components><component name="Cakes" /></components></Empty>
            </steps></recipe>)",
                                                                         attributes, appliances));
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("ThreeCakes"));
        // Puts the bag down as already chosen, under the same name as the step's applianceType, so
        // that no menu has to be played through. It has to be set before time moves on and the
        // step picks its tool.
        RecipeManager::Instance()->GetRecipe()->GetSelectedAppliances()["IcingTool"] = "IcingBag";
        ASSERT_TRUE(StepUntil([] { return GetView() && GetView()->GetRevealingTool(); }));
        StepSeconds(1.5f);
    }

    // Hides the base fixture's idea of a view: these tests run on the plain icing view, which has
    // tool buttons in place of a tray.
    static Ref<IcingStepViewBase> GetView() { return GetFlow()->GetCurrentView().As<IcingStepViewBase>(); }
    static bool IsNextButtonShown() { return GetView()->GetNextButton()->GetObject().IsActiveSelf(); }
    /// Paints the checkpoint at that place of the canvas's evaluation.
    static void Paint(const Ref<RevealingCanvas>& canvas, int checkpoint, const std::string& colour) {
        // The checkpoints used here lie 10 apart along the lower edge of the area, starting at its
        // lowest corner: with that corner at -50, 0, checkpoint 3 is at -20, 0. The hit goes
        // straight to the evaluation as a stroke of no length, without a touch and without paint
        // on the texture.
        const Ref<SceneObject> area = canvas->GetEvaluation()->GetObject().FindChild("Area");
        const Vector2 point =
            Vector2(area->GetComponent<BoxCollider>()->GetBounds().GetMin()) + Vector2(10.0f * checkpoint, 0);
        canvas->GetEvaluation()->TestHits(point, point, colour, true);
    }
};

/// Whether every canvas must be covered.
class CompletionRule : public RevealingStepTest, public testing::WithParamInterface<bool> {};

TEST_P(CompletionRule, OneCoveredCanvasOrEveryCanvasShowsTheNextButtonAsTheStepAsks) {
    const bool all = GetParam();
    ASSERT_NO_FATAL_FAILURE(Play(fmt::format(R"(mustFillAllCanvas="{}")", all ? "TRUE" : "false")));
    const std::vector<Ref<RevealingCanvas>> canvases = GetView()->GetCanvas();
    ASSERT_EQ(canvases.size(), 3u);
    EXPECT_FALSE(IsNextButtonShown());
    // The recipe sets no threshold, so one checkpoint is enough for a canvas to count as covered.
    // With one canvas asked for, the button shows from here on.
    Paint(canvases[2], 0, "RoseIcing");
    EXPECT_EQ(IsNextButtonShown(), !all);
    Paint(canvases[1], 0, "RoseIcing");
    EXPECT_EQ(IsNextButtonShown(), !all);
    // The third canvas is the last one still bare, so it decides the case where all are asked for.
    // When one is enough, the button must simply stay.
    for (int i = 0; i < 10; ++i)
        Paint(canvases[0], i, "RoseIcing");
    EXPECT_TRUE(IsNextButtonShown());
}

// Names the two runs by the rule they test instead of by a number.
INSTANTIATE_TEST_SUITE_P(IcingStepTest, CompletionRule, testing::Bool(),
                         [](const auto& info) { return info.param ? "EveryCanvas" : "AnyCanvas"; });

TEST_F(RevealingStepTest, ACanvasHolderThatTheDessertLacksIsReportedAndLeavesNoCanvas) {
    // Play still reaches its end: a missing holder does not keep the step from opening or the tool
    // from coming, it only leaves both without canvases.
    ASSERT_NO_FATAL_FAILURE(Play(R"(canvasParent="Toppings")"));
    EXPECT_EQ(TakeLog("has no part named Toppings"), 2) << "when the items slide in, and when the step starts";
    EXPECT_TRUE(GetView()->GetCanvas().empty());
    EXPECT_TRUE(GetView()->GetRevealingTool()->GetCanvas().empty());
}

TEST_F(RevealingStepTest, TheToolButtonsStackDownTheirBoxAndOneWithoutATemplateIsLeftOut) {
    // The tool without a template is put in the middle of the list, so that the buttons round it
    // show whether its place is kept.
    ASSERT_NO_FATAL_FAILURE(
        Play(R"(selectAppliance="false")",
             R"(<Appliance name="IcingBag" /><Appliance name="Spoon" /><Appliance name="IcingPress" />)"));
    EXPECT_EQ(TakeLog("Resource Spoon doesn't exist"), 1);
    EXPECT_EQ(TakeLog("The tool Spoon has no button"), 1);
    const std::vector<Ref<ApplianceButton>>& buttons = GetView()->GetApplianceButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // A box 400 high holds three buttons of (400 - 2 × 50) ÷ 3 = 100, whose middles are 50 and 350 below its top.
    const float top = 100 + 200;
    // The box's top is at 300, so the two buttons lie at 250 and -50. The place at 100 stays
    // empty: the height is shared among the three tools listed, not the two buttons made.
    EXPECT_NEAR(buttons[0]->GetObject().GetPosition().y, top - 50, 0.5f);
    EXPECT_NEAR(buttons[1]->GetObject().GetPosition().y, top - 350, 0.5f);
    EXPECT_NEAR(buttons[0]->GetObject().GetPosition().x, -440, 0.5f);
    EXPECT_NEAR(buttons[0]->GetObject().GetComponent<BoxCollider>()->GetBounds().Size.y, 100, 0.5f);
    Testing::Screenshot("revealing-buttons");

    Tap(Vector2(buttons[1]->GetObject().GetPosition()));
    EXPECT_EQ(GetView()->GetRevealingTool()->GetItemID(), "IcingPress");
    // After the swap the canvas must still take paint.
    EXPECT_TRUE(GetView()->GetCanvas().front()->IsEnabled());
    // Kept to tell a tool that stays from a new one of the same kind, which would have the same
    // item id.
    const Ref<SceneObject> press = &GetView()->GetRevealingTool()->GetObject();
    Tap(Vector2(buttons[1]->GetObject().GetPosition()));
    EXPECT_EQ(&GetView()->GetRevealingTool()->GetObject(), press) << "the tool in use stays";
}

TEST_F(RevealingStepTest, TheColoursUsedAreThoseAboveTheShareThatCounts) {
    ASSERT_NO_FATAL_FAILURE(Play("", R"(<Appliance name="IcingBag" />)", R"(percentageConsideredColorUsed="0.2")"));
    const Ref<RevealingCanvas> canvas = GetView()->GetCanvas().front();
    // Three of the canvas's ten checkpoints in rose make 30 % and one in sky makes 10 %; the
    // view's limit of 0.2 lies between them.
    for (int i = 0; i < 3; ++i)
        Paint(canvas, i, "RoseIcing");
    Paint(canvas, 3, "SkyIcing");
    // Called directly, so the test does not depend on when the step evaluates its colours by
    // itself.
    GetView()->EvaluateColors(canvas);
    // The count is 1 although rose was hit three times: a colour is recorded as used, not by how
    // much.
    EXPECT_THAT(GetView()->GetRecipeStep()->GetAddedItems(), ElementsAre(Pair("RoseIcing", 1)))
        << "rose on 30 % counts, sky on 10 % does not";
}

}

namespace Kelto::Baking::IcingStepTests {

TEST_F(RevealingStepTest, AGreasedPanGoesOnByItselfAllWhiteWithNoNextButton) {
    Boot(R"(<flow>
        <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
        <view key="STEP_GREASE" name="GreaseStep" />
        <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
        <action key="GO_TO_GREASE_RECIPE_STEP" view="STEP_GREASE" reload="true" />
      </flow>)");
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("TestGrease"));
    // The fixture's GetView looks for an icing view, so the grease view needs a cast of its own.
    const auto greasing = [] { return GetFlow()->GetCurrentView().As<GreaseStepViewBase>(); };
    ASSERT_TRUE(StepUntil([&] { return greasing() && greasing()->GetRevealingTool(); }));
    StepSeconds(1.5f);
    const Ref<GreaseStepViewBase> view = greasing();
    ASSERT_EQ(view->GetCanvas().size(), 1u);
    const Ref<RevealingCanvas> canvas = view->GetCanvas().front();
    EXPECT_EQ(canvas->GetInlineColor(), Color::White());
    EXPECT_TRUE(view->GetApplianceButtons().empty());

    Paint(canvas, 0, "");
    EXPECT_FALSE(view->GetNextButton()->GetObject().IsActiveSelf());
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "STEP_EMPTY"; }, 10)) << "it moves on by itself";
    // The canvas outlives its step, so the grease is still on the pan when the next step shows it.
    // The reference would read as null had it been destroyed.
    ASSERT_TRUE(canvas);
    EXPECT_THAT(canvas->GetTexture2D()->GetPixel(32, 32), Testing::IsColor(Color::White()));
}

TEST_F(RevealingStepTest, TheCardSaysWhatThePanWasGreasedWith) {
    WriteContent("resources/XML/Recipes/SprayedPan.xml", R"(<recipe>
        <Components><Component name="Pan" prefabName="TestPan" type="DESSERT" /></Components>
        <steps>
          <Grease stepNickName="Grease" instructionSectionKey="CHOCOLATECAKE2_GREASE">
            <components><component name="Pan" tag="GreaseObject" /></components>
            <Appliances applianceType="Grease"><Appliance name="Butter" /><Appliance name="SprayCan" /></Appliances>
          </Grease>
        </steps></recipe>)");
    Boot();
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("SprayedPan"));
    const Ref<Recipe> recipe = RecipeManager::Instance()->GetRecipe();
    const std::shared_ptr<RecipeStep> step = recipe->GetRecipeStep("Grease");
    ASSERT_TRUE(step);
    // With nothing chosen yet, the text is the one for butter.
    EXPECT_EQ(step->GetInstruction(), "Rub butter all over the inside of the tin") << "before any choice";
    // The spray comes first because its words differ from the text before any choice. Going back
    // to butter then shows that the text follows the choice at each call and is not kept from the
    // first.
    for (const auto& [tool, words] : {std::pair{"SprayCan", "Spray oil all over the inside of the tin"},
                                      std::pair{"Butter", "Rub butter all over the inside of the tin"}}) {
        // Stored under the step's applianceType, which is where the step looks for the tool that
        // was chosen.
        recipe->GetSelectedAppliances()["Grease"] = tool;
        EXPECT_EQ(step->GetInstruction(), words) << tool;
    }
}

/// The smoothie's cream, piped with the bag on its glass.
class SmoothieCreamTest : public Testing::StepRecipeTest {
protected:
    // Brings the recipe as far as a chosen bag and a laid canvas. A fatal failure in here keeps
    // the test's body from running, so the tests use m_View without checking it.
    void SetUp() override {
        StepRecipeTest::SetUp();
        StartRecipe("Cream", R"(
            <recipe>
              <Components><Component name="SlushGlass" prefabName="Glass_1" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="SlushGlass" /></components></Empty>
                <Icing stepNickName="Swirl" icingPrefab="SmoothieSwirl" icingAnchorType="SmoothieSwirl" sceneSetupIndex="2">
                  <components><component name="SlushGlass" tag="IcingObject" /></components>
                  <Appliances applianceType="IcingTool"><Appliance name="IcingBag" /><Appliance name="IcingPen" /></Appliances>
                  <Tray prefab="IcingTray" tabsPrefab="IcingTabs">
                    <ScrollData name="0Bag" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
                    <ScrollData name="1Pen" scrollDataPrefab="IcingColours" highlightSelected="true" spacing="12" />
                  </Tray>
                </Icing>
                <Empty stepNickName="After" />
              </steps>
            </recipe>)");
        ASSERT_TRUE(StepUntil([] { return GetViewKey() == "APPLIANCE_MENU"; }, 8));
        WaitForFlow();
        const Ref<ApplianceMenu> menu = GetFlow()->GetCurrentView().As<ApplianceMenu>();
        ASSERT_TRUE(menu);
        Tap(Vector2(menu->GetButtons().at(0)->GetObject().GetPosition()));
        // Each try stores the current view, which is null until the cream's view has taken over
        // from the menu. The tool and the canvas may come after it, so both are waited for.
        ASSERT_TRUE(StepUntil([this] {
            return (m_View = GetFlow()->GetCurrentView().As<DoughvaleIcingStepViewBase>()) &&
                   m_View->GetRevealingTool() && !m_View->GetCanvas().empty();
        }));
        StepSeconds(1.5f);
    }

    /// A point of the cream's canvas, from its middle, in shares of its size.
    Vector2 OnCream(float x, float y) const {
        // Goes through the canvas's transform, so the places follow it wherever the glass stands:
        // -0.3, 0.38 is 30 % of the width left of the middle and 38 % of the height above it.
        return Vector2(m_View->GetCanvas().front()->GetObject().TransformPoint({x, y, 0}));
    }

    Ref<DoughvaleIcingStepViewBase> m_View;
};

// Cream piped with the bag held over the top of the heap, over a bare glass, lands on the rim and piles up from there,
// pass after pass, where its stroke hung alone in the air over the glass.
TEST_F(SmoothieCreamTest, CreamPipedOverTheTopOfTheHeapLandsOnTheRimAndPilesUpFromThere) {
    // The piling up belongs to this kind of canvas; a plain one would leave the stroke where it
    // was piped.
    const Ref<SmoothieIcingCanvas> canvas = m_View->GetCanvas().front().As<SmoothieIcingCanvas>();
    ASSERT_TRUE(canvas);
    // The lowest and the highest painted row of each column that holds paint.
    const auto painted = [&] {
        // Looks at every fourth column. The first painted texel from below enters the column with
        // its row as both lowest and highest, and later ones only raise the highest: paint in rows
        // 30 and 50 gives 30 and 50, whether or not there is a gap between. Columns without paint
        // are left out.
        const std::shared_ptr<Texture2D> picture = canvas->GetTexture2D();
        std::map<int, std::pair<int, int>> columns;
        for (int x = 0; x < picture->GetWidth(); x += 4)
            for (int y = 0; y < picture->GetHeight(); ++y)
                if (picture->GetPixel(x, y).a > 0.3f) {
                    auto [column, added] = columns.try_emplace(x, y, y);
                    column->second.second = y;
                }
        return columns;
    };
    // The same pass is used twice, so any gain in height comes from the cream below it and not
    // from the bag being held higher.
    const auto high = [&] {
        Press(OnCream(-0.3f, 0.38f));
        MoveTo(OnCream(0.3f, 0.38f), 0.6f);
        Release();
        Step();
    };
    high();
    const auto once = painted();
    ASSERT_FALSE(once.empty()) << "the bag piped nothing";
    const int height = canvas->GetTexture2D()->GetHeight();
    // The rim is taken to lie at 16 % of the picture's height: row 80 of a picture 500 high, where
    // each column's cream would have to start at row 100 or lower.
    const float foot = 0.16f * static_cast<float>(height);
    // Only the round ends of the stroke curve up a little off the rim.
    int top = 0, lowest = height;
    // Each column is checked by itself, so no part of the stroke may hang free; the lowest row of
    // all is held against a tighter limit after the loop.
    for (const auto& [x, rows] : once) {
        EXPECT_LE(rows.first, foot + 20) << "the cream in column " << x << " hangs from row " << rows.first
                                         << " over the rim at " << foot;
        top = std::max(top, rows.second);
        lowest = std::min(lowest, rows.first);
    }
    EXPECT_LE(lowest, foot + 6) << "the cream does not reach down to the rim";
    high();
    // The highest row over all columns, to be compared with the same measure after the first pass.
    int higher = 0;
    for (const auto& [x, rows] : painted())
        higher = std::max(higher, rows.second);
    EXPECT_GT(higher, top + 5) << "a second pass does not pile the cream higher";
    Testing::Screenshot("SmoothieCream/PipedHigh");
}

// The cream counts as piped where it lands, not where the bag passed: a pass high over a bare glass marks the rim it
// landed on and nothing over it, and swirls over the top of the heap that fill it up to its tip finish the step, with
// no sweep down over the rim that the child does not see the need of.
TEST_F(SmoothieCreamTest, CreamCountsWhereItLandsSoSwirlsOverTheTopThatFillTheHeapFinishIt) {
    const Ref<RevealingCanvas> canvas = m_View->GetCanvas().front();
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = canvas->GetEvaluation();
    ASSERT_TRUE(evaluation);
    const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera();
    // Whether the cream is drawn at a place in the world. The conversion tells whether the place
    // is on the canvas at all, and that is asked first, so no texel outside the picture is read.
    const auto isCreamAt = [&](const std::shared_ptr<Texture2D>& picture, Vector2 point) {
        bool isInside = false;
        const Vector2 texel = canvas->WorldPositionToTexturePosition(Vector3(point, 0), camera, isInside);
        return isInside && picture->GetPixel(static_cast<int>(texel.x), static_cast<int>(texel.y)).a > 0.3f;
    };

    Press(OnCream(-0.3f, 0.3f));
    MoveTo(OnCream(0.3f, 0.3f), 0.6f);
    Release();
    Step();
    const std::shared_ptr<Texture2D> once = canvas->GetTexture2D();
    int hit = 0;
    // Goes one way only: each checkpoint counted must have cream on it. Cream without a counted
    // checkpoint is not a fault here, and the number of hits is checked afterwards so that an
    // evaluation with none does not pass.
    for (const auto& checkpoint : evaluation->GetCheckpoints()) {
        if (!checkpoint.IsHit) continue;
        ++hit;
        EXPECT_TRUE(isCreamAt(once, checkpoint.Position))
            << "counted as piped at " << checkpoint.Position.x << "," << checkpoint.Position.y << " with no cream";
    }
    EXPECT_GT(hit, 0) << "the cream on the rim counts for nothing";

    // Swirls round the upper half of the heap, where the pale cream pulses, as a child pipes it.
    for (int swirl = 0; swirl < 2 && !m_View->GetNextButton()->GetObject().IsActiveSelf(); ++swirl) {
        // The press is at the first point of the ellipse, where the angle is 0, so the swirl
        // begins without a jump.
        Press(OnCream(0.3f, 0.15f));
        for (int turn = 1; turn <= 24; ++turn) {
            // Twenty-four steps of 15 degrees round the point 0, 0.15: step 6 is at the top, 0,
            // 0.27, and step 18 at the bottom, 0, 0.03. The whole swirl thus stays above the
            // canvas's middle, and takes 1.44 seconds.
            const float angle = 2 * glm::pi<float>() * static_cast<float>(turn) / 24;
            MoveTo(OnCream(0.3f * std::cos(angle), 0.15f + 0.12f * std::sin(angle)), 0.06f);
        }
        Release();
        StepSeconds(0.3f);
    }
    StepSeconds(0.5f);
    EXPECT_TRUE(m_View->GetNextButton()->GetObject().IsActiveSelf())
        << "two swirls over the top leave " << 100 * (1 - evaluation->GetPercentage()) << " % to pipe";
    Testing::Screenshot("SmoothieCream/SwirledOverTheTop");
}

// One pass over the top lays the cream's first coat on the rim, its tip still to pipe; the hand then goes along the
// cream still to pipe rather than over the whole top again, and a child who follows it once finishes the cream.
TEST_F(SmoothieCreamTest, AfterAFirstCoatTheHandGoesAlongWhatIsLeftAndFollowingItFinishesTheCream) {
    const Ref<RevealingCanvas> canvas = m_View->GetCanvas().front();
    const Ref<Gameplay::Drawing::CanvasEvaluation> evaluation = canvas->GetEvaluation();
    ASSERT_TRUE(evaluation);
    Press(OnCream(-0.3f, 0.3f));
    MoveTo(OnCream(0.3f, 0.3f), 0.6f);
    Release();
    StepSeconds(0.5f);
    Testing::Screenshot("SmoothieCream/FirstCoat");
    ASSERT_FALSE(m_View->GetNextButton()->GetObject().IsActiveSelf()) << "the tip is still to pipe";
    // Some of the cream must count already, or the check on the hand's way below would have no
    // piped place to avoid.
    ASSERT_TRUE(std::ranges::any_of(evaluation->GetCheckpoints(), [](const auto& point) { return point.IsHit; }));

    const Ref<DoughvaleDragHint> hand = m_View->GetHandHint();
    ASSERT_TRUE(hand);
    // A hand that is still moving may show a way laid before the stroke. Waiting for it to stop
    // and then to start again makes sure that the way read is a new one.
    ASSERT_TRUE(StepUntil([&] { return !hand->IsAnimating(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return hand->IsAnimating(); }, 12)) << "no hand came after the swirl";
    const std::vector<Vector3> way = hand->GetPositions();
    ASSERT_FALSE(way.empty());
    // Each place the hand passes through is nearest to cream still to pipe, none to cream piped already.
    for (const Vector3& point : way) {
        // Finds the checkpoint at the smallest distance from the point; there is at least one, as
        // a hit was found above.
        const auto& nearest = *std::ranges::min_element(evaluation->GetCheckpoints(), {}, [&](const auto& checkpoint) {
            return glm::distance(checkpoint.Position, Vector2(point));
        });
        EXPECT_FALSE(nearest.IsHit) << "the hand goes over piped cream at " << point.x << "," << point.y;
    }
    Testing::Screenshot("SmoothieCream/HandAfterFirstCoat");

    // The showing is left to end first, so that the child copies what it has seen and its touch
    // does not cut the hand short.
    ASSERT_TRUE(StepUntil([&] { return !hand->IsAnimating(); }, 10));
    CopyTheHandOnce(*this, *hand);
    StepSeconds(0.5f);
    EXPECT_TRUE(m_View->GetNextButton()->GetObject().IsActiveSelf())
        << "the hand's way left " << 100 * (1 - evaluation->GetPercentage()) << " % bare";
}

}
