/*
 * Plays a recipe step in which paper cups go from a counter into a cupcake tray, using simulated
 * drags and taps, and checks where the cups settle, which design they wear and when the step ends.
 * The fixture starts a recipe of three steps and keeps the view of the middle one. The tests then
 * touch the screen and wait on cup states: IDLE for a cup back on the counter, NONE for one
 * settled in its place. A derived fixture swaps in a counter whose cups move by themselves.
 */
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "framework/presentation/sprites/KeltoSprite.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddPaperCupsStepView.h"
#include "support/Pictures.h"

namespace Kelto::Baking::PaperCupStepTests {

using State = IngredientObject::eIngredientObjectState;

/// The cupcake tray and the real counter of six cups.
class PaperCupStepTest : public Testing::StepRecipeTest {
protected:
    /// The counter of the step; the game's own unless a test changes it.
    virtual void WriteCounter() {}
    // When false, SetUp returns as soon as it has the view. A counter with another number of cups
    // needs that, since the wait is preceded by a check for exactly six.
    virtual bool WaitsForTheChild() const { return true; }

    void SetUp() override {
        // Has to come before StartRecipe, which brings up the step's view; a counter written later
        // would not be the one the test plays on.
        WriteCounter();
        // After is the step whose nickname tells the tests that the cup step is over. It lists
        // Tray as well, and the tests go on to look at the cups inside the tray once it is
        // reached.
        StartRecipe("Cups", R"(
            <recipe>
              <Components><Component name="Tray" prefabName="CupcakeTray" type="BOWL" /></Components>
              <steps>
                <Empty stepNickName="Before" />
                <AddPaperCup stepNickName="Cups">
                  <components><component name="Tray" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="PaperCups">
                    <ScrollItem name="Rose" /><ScrollItem name="Mint" /><ScrollItem name="Butter" />
                    <ScrollItem name="Lilac" /><ScrollItem name="Sky" /></ScrollData></Tray>
                </AddPaperCup>
                <Empty stepNickName="After"><components><component name="Tray" /></components></Empty>
              </steps>
            </recipe>)");
        // The cup step must already be current when StartRecipe returns, although Before stands
        // ahead of it. A view of another type leaves m_View empty and stops the test here.
        m_View = GetFlow()->GetCurrentView().As<AddPaperCupsStepViewBase>();
        ASSERT_TRUE(m_View);
        if (!WaitsForTheChild()) return;
        ASSERT_EQ(m_View->GetPaperCups().size(), 6u);
        const auto first = m_View->GetPaperCups().front();
        ASSERT_TRUE(StepUntil([&] { return first->IsActive(); }, 8));
    }

    // Touches work in x and y, so the depth is dropped. The position is that of the moment of the
    // call, so a cup's home has to be read before the cup is moved.
    static Vector2 At(const Ref<PaperCupIngredientObject>& cup) { return Vector2(cup->GetObject().GetPosition()); }

    Ref<AddPaperCupsStepViewBase> m_View;
};

TEST_F(PaperCupStepTest, SixCupsDraggedInEndTheStepWithoutTheNextButtonAndStayInTheTray) {
    const Ref<CupcakesBowl> tray = m_View->GetCupcakesBowl();
    ASSERT_TRUE(tray);
    // The list is copied, so an index keeps meaning the same cup while the view's own lists
    // change. The places are only referred to and belong to the tray.
    const std::vector<Ref<PaperCupIngredientObject>> cups = m_View->GetPaperCups();
    const std::vector<Ref<FinalAnchor>>& places = tray->GetFinalAnchors();

    // Dropped on the open counter, a cup goes back and does not count.
    const Vector2 home = At(cups[0]);
    Drag(home, {0, -250}, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return cups[0]->GetCurrentState() == State::IDLE; }, 3));
    EXPECT_NEAR(glm::distance(At(cups[0]), home), 0, 1);
    EXPECT_TRUE(m_View->GetPlacedPaperCups().empty());

    for (size_t index = 0; index < cups.size(); ++index) {
        const Vector2 place(places[index]->GetObject().GetPosition());
        // The drop is 12 to the right and 8 below, about 14 units off. Settling within 1 unit of
        // the place therefore shows that the cup was drawn to its anchor and did not just stay
        // where it was let go.
        Drag(At(cups[index]), place + Vector2(12, -8), 0.3f);
        // The last cup can end the step, so a cup that is gone counts as settled as well; asking
        // it for its state would not be possible then.
        ASSERT_TRUE(StepUntil([&] { return !cups[index] || cups[index]->GetCurrentState() == State::NONE; }, 4))
            << "cup " << index;
        // The view is asked only after the first five cups, because the sixth ends the step and
        // may take the view with it.
        if (index + 1 < cups.size()) {
            EXPECT_EQ(m_View->GetPlacedPaperCups().size(), index + 1);
            EXPECT_NEAR(glm::distance(At(cups[index]), place), 0, 1) << "settled in its own place";
            EXPECT_EQ(cups[index]->GetFinalAnchor(), places[index]);
        }
        if (index == 3) Testing::Screenshot("paper-cups-four-in");
    }
    // A view that is already gone passes too: what matters is that no next button can be seen.
    EXPECT_FALSE(m_View && m_View->GetNextButton() && m_View->GetNextButton()->GetObject().IsActiveInHierarchy());
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    int inTray = 0;
    for (const Ref<PaperCupIngredientObject>& cup :
         tray->GetObject().GetComponentsInChildren<PaperCupIngredientObject>(eSearch::INCLUDE_INACTIVE))
        inTray += cup ? 1 : 0;
    EXPECT_EQ(inTray, 6) << "the cups go on inside the tray";

    // Each stands down in its hollow: the tin in front hides its foot, and the rest of it shows. The glowing next
    // button of the step after, which stands in the corner over the tin's front, is not what is looked at.
    for (const Ref<RecipeStepViewBase>& view : Engine::FindComponents<RecipeStepViewBase>())
        if (const Ref<UIButton> next = view->GetNextButton()) next->GetObject().SetActive(false);
    const Testing::ScreenPicture all = Testing::Screenshot("paper-cups-in-hollows");
    for (const Ref<PaperCupIngredientObject>& cup :
         tray->GetObject().GetComponentsInChildren<PaperCupIngredientObject>()) {
        const Ref<SceneObject> picture = cup->GetObject().FindChild("Picture");
        ASSERT_TRUE(picture);
        // The bounds are taken while the picture is still shown. Only this cup's picture is then
        // hidden for one drawing and put back at once, so the difference from the full picture is
        // this cup alone and the next cup is compared with the same scene.
        const Engine::Bounds drawn = picture->GetComponent<Engine::Renderer>()->GetBounds();
        picture->SetActive(false);
        const Testing::ScreenPicture without = Testing::DrawScreen();
        picture->SetActive(true);
        // Two strips, 50 wide and 12 high, are centred on the cup. At its foot, hiding the cup
        // must change little, as the tin covers it there; from its middle up, it must change much.
        const float x = drawn.Center.x - 25, foot = drawn.GetMin().y;
        EXPECT_LT(all.GetChangeFrom(without, {x, foot, 50, 12}), 0.2f)
            << cup->GetObject().GetPath() << " stands on its hollow, its foot in sight";
        EXPECT_GT(all.GetChangeFrom(without, {x, drawn.Center.y, 50, 12}), 0.6f) << cup->GetObject().GetPath();
    }
}

// The hand's press on a cup before it carries it reads as a tap: a cup tapped goes into the first free place, as one
// dropped there does.
TEST_F(PaperCupStepTest, ACupTappedGoesIntoTheFirstFreePlace) {
    const Ref<CupcakesBowl> tray = m_View->GetCupcakesBowl();
    ASSERT_TRUE(tray);
    const std::vector<Ref<PaperCupIngredientObject>> cups = m_View->GetPaperCups();
    const std::vector<Ref<FinalAnchor>>& places = tray->GetFinalAnchors();
    // The second place is taken by a drop first, so the taps fill around it.
    Drag(At(cups[0]), Vector2(places[1]->GetObject().GetPosition()), 0.3f);
    ASSERT_TRUE(StepUntil([&] { return cups[0]->GetCurrentState() == State::NONE; }, 4));
    // Pairs of cup and expected place. With place 1 taken, cup 1 gets place 0 and cup 2 skips to
    // place 2.
    for (const auto& [cup, place] : {std::pair{1, 0}, std::pair{2, 2}}) {
        const Ref<PaperCupIngredientObject> tapped = cups[static_cast<size_t>(cup)];
        Tap(At(tapped));
        ASSERT_TRUE(StepUntil([&] { return tapped->GetCurrentState() == State::NONE; }, 4)) << "cup " << cup;
        EXPECT_EQ(tapped->GetFinalAnchor(), places[static_cast<size_t>(place)]) << "cup " << cup;
        EXPECT_NEAR(glm::distance(At(tapped), Vector2(places[static_cast<size_t>(place)]->GetObject().GetPosition())),
                    0, 1);
    }
    EXPECT_EQ(m_View->GetPlacedPaperCups().size(), 3u);
}

TEST_F(PaperCupStepTest, ADesignTappedDressesTheCupsStillOnTheCounter) {
    const std::vector<Ref<PaperCupIngredientObject>> cups = m_View->GetPaperCups();
    const Vector2 place(m_View->GetCupcakesBowl()->GetFinalAnchors().front()->GetObject().GetPosition());
    // One cup is settled before the design changes, so that the test can tell cups in the tray
    // from cups still waiting.
    Drag(At(cups[0]), place, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return cups[0]->GetCurrentState() == State::NONE; }, 4));

    const Ref<BakingTrayController> tray = m_View->GetTrayController();
    ASSERT_TRUE(tray);
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));
    // The position of the design is read once and then tapped, so the tray has to be at rest by
    // then.
    StepSeconds(0.5f);
    const Ref<UI::Scrollers::ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
    std::optional<Vector2> mint;
    // A container can be missing for an index, hence the check before its ItemID is read. If none
    // matches, mint stays empty and the assertion below stops the test before the tap.
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == "Mint")
            mint = Vector2(container->GetObject().GetPosition());
    ASSERT_TRUE(mint) << "the tray offers the mint design";
    Tap(*mint);
    Step();
    auto spriteOf = [](const Ref<PaperCupIngredientObject>& cup) {
        return cup->GetObject().FindDescendant("Picture")->GetComponent<KeltoSprite>()->GetCurrentSprite();
    };
    EXPECT_EQ(spriteOf(cups[0]), "PaperCupRose") << "a cup in its place keeps its design";
    for (size_t index = 1; index < cups.size(); ++index)
        EXPECT_EQ(spriteOf(cups[index]), "PaperCupMint");
    // The step records the item's id, Mint, and not the sprite name PaperCupMint.
    EXPECT_TRUE(m_View->GetRecipeStep()->GetAddedItems().contains("Mint"));

    // The hand that shows the way carries a cup of the counter's design, from a cup into a free place.
    const Ref<SceneObject> hint = m_View->GetObject().FindChild("Hint");
    ASSERT_TRUE(hint);
    const Ref<SceneObject> carried = hint->FindDescendant("Carried");
    ASSERT_TRUE(carried) << "the hand carries nothing, and seems to tap the cup and then the place";
    EXPECT_EQ(carried->GetComponent<KeltoSprite>()->GetCurrentSprite(), "PaperCupMint");
    ASSERT_TRUE(StepUntil([&] { return carried->IsActiveInHierarchy(); }, 12)) << "no hand came";
    // Cup 0 is already in its place, so cup 1 is the first one left for the hand to take.
    EXPECT_LT(glm::distance(Vector2(carried->GetPosition()), At(cups[1])), 40) << "it takes the cup where it waits";
}

// A child carries a design out of the tray into a hollow of the cupcake tray, where such a cup showed while it was held
// and vanished as it was let go: a cup of that design goes into that hollow, and one dropped off the tray puts none.
TEST_F(PaperCupStepTest, ADesignCarriedIntoAFreePlacePutsACupOfItThere) {
    const std::vector<Ref<PaperCupIngredientObject>> cups = m_View->GetPaperCups();
    const std::vector<Ref<FinalAnchor>>& places = m_View->GetCupcakesBowl()->GetFinalAnchors();
    const Ref<BakingTrayController> tray = m_View->GetTrayController();
    ASSERT_TRUE(StepUntil([&] { return tray->GetTrayState() == BakingTrayController::eState::OPENED; }, 3));
    StepSeconds(0.5f);
    // Looks the design up afresh on each call, so the tray may scroll between two uses. A missing
    // design is reported with ADD_FAILURE because the fatal assertions return no value and cannot
    // be used in a function that has to return one.
    const auto design = [&](const std::string& id) -> Vector2 {
        const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << id << " in the tray";
        return {};
    };
    const auto spriteOf = [](const Ref<PaperCupIngredientObject>& cup) {
        return cup->GetObject().FindDescendant("Picture")->GetComponent<KeltoSprite>()->GetCurrentSprite();
    };
    Drag(design("Mint"), {0, 300}, 0.4f);
    // Time enough for a cup put in by mistake to arrive, since an empty tray right after the drop
    // would prove little. The drop still counts as choosing the design, so the counter's cups turn
    // to mint.
    StepSeconds(1.5f);
    EXPECT_TRUE(m_View->GetPlacedPaperCups().empty()) << "a design dropped off the tray put a cup in";
    EXPECT_EQ(spriteOf(cups.back()), "PaperCupMint");
    const Vector2 hollow(places[4]->GetObject().GetPosition());
    // Up out of the tray first, as the tray takes a sideways drag for a scroll.
    const Vector2 rose = design("Rose");
    Press(rose);
    MoveTo(rose + Vector2(0, 120), 0.2f);
    MoveTo(hollow + Vector2(10, -6), 0.4f);
    Release();
    ASSERT_TRUE(StepUntil([&] { return m_View->GetPlacedPaperCups().size() == 1; }, 4)) << "no cup went in";
    const Ref<PaperCupIngredientObject> placed = m_View->GetPlacedPaperCups().front();
    // Place 4 is the fifth while the four before it are free, so the cup has gone by the point of
    // the drop and not to the first free place, as a tapped cup does.
    EXPECT_EQ(placed->GetFinalAnchor(), places[4]) << "the cup went elsewhere than where the design was dropped";
    EXPECT_NEAR(glm::distance(At(placed), hollow), 0, 1);
    EXPECT_EQ(spriteOf(placed), "PaperCupRose");
    EXPECT_EQ(spriteOf(cups.back()), "PaperCupRose") << "the cups left on the counter wear it too";
}

TEST_F(PaperCupStepTest, LosingTheFocusMidDragSendsTheCupBackToBeTakenAgain) {
    const Ref<PaperCupIngredientObject> cup = m_View->GetPaperCups().front();
    const Vector2 home = At(cup);
    Press(home);
    MoveTo(home + Vector2(150, 60), 0.2f);
    // A frame runs while the focus is away so that the loss takes effect in mid-drag. The release
    // comes only after the focus is back, and must neither drop the cup where it hangs nor leave
    // it stuck.
    World::TellFocused(false);
    Step();
    World::TellFocused(true);
    Release();
    ASSERT_TRUE(StepUntil([&] { return cup->GetCurrentState() == State::IDLE; }, 3)) << "the cup is stuck mid-way";
    EXPECT_NEAR(glm::distance(At(cup), home), 0, 1);
    EXPECT_TRUE(cup->IsActive());
    const Vector2 place(m_View->GetCupcakesBowl()->GetFinalAnchors().front()->GetObject().GetPosition());
    Drag(home, place, 0.3f);
    EXPECT_TRUE(StepUntil([&] { return cup->GetCurrentState() == State::NONE; }, 4)) << "it can be taken again";
}

/// Two cups that go into the tray by themselves.
class AutomaticPaperCupStepTest : public PaperCupStepTest {
protected:
    void WriteCounter() override {
        // Written under the path of the step's own scene, so that it takes the place of the game's
        // counter. Both cups have moveToAnchorOnStart set, and paperCupsObjects names them for the
        // view.
        WriteContent("scenes/AddPaperCupStep.xml", R"(
            <Scene><Object name="AddPaperCupStep" template="Prefabs/GameScene/Step/StepScene">
              <AddPaperCupsStepView nextButton="NextButton" bowlAnchor="TrayAnchor" paperCupsObjects="A, B" />
              <Object name="TrayAnchor" position="190 40 0" />
              <Object name="A" template="Prefabs/GameScene/PaperCup/PaperCup" position="-400 100 -6">
                <PaperCupIngredientObject moveToAnchorOnStart="true" /></Object>
              <Object name="B" template="Prefabs/GameScene/PaperCup/PaperCup" position="-400 -100 -6">
                <PaperCupIngredientObject moveToAnchorOnStart="true" /></Object>
            </Object></Scene>)");
    }
    bool WaitsForTheChild() const override { return false; }
};

TEST_F(AutomaticPaperCupStepTest, CupsThatMoveByThemselvesFinishTheStepWithoutATouch) {
    // Two cups are fewer than the tray's places, so the step has to end once the counter's cups
    // are in and not when the tray is full.
    ASSERT_EQ(m_View->GetPaperCups().size(), 2u);
    // Taken now because the view may be gone by the time the cups are counted.
    const Ref<CupcakesBowl> tray = m_View->GetCupcakesBowl();
    ASSERT_TRUE(StepUntil([] { return GetNickName() == "After"; }, 10)) << "stuck on " << GetNickName();
    int inTray = 0;
    for (const Ref<PaperCupIngredientObject>& cup :
         tray->GetObject().GetComponentsInChildren<PaperCupIngredientObject>(eSearch::INCLUDE_INACTIVE))
        inTray += cup ? 1 : 0;
    EXPECT_EQ(inTray, 2);
}

}
