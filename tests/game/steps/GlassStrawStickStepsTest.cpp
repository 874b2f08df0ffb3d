#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/props/sweets/CakePop.h"
#include "game/props/sweets/CandyApple.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/voice/BakingVOController.h"
#include "game/steps/StepRecipeFixture.h"
#include "game/steps/ingredients/AddGlassStepView.h"
#include "game/steps/ingredients/AddStickCandyAppleStepView.h"
#include "game/steps/ingredients/AddStrawStepView.h"
#include "game/steps/ingredients/SlushAddGlassStepView.h"
#include "support/Drawn.h"
#include "support/HeardClips.h"

#include <limits>

namespace Kelto::Baking::GlassStrawStickStepsTests {

/// A drink served in one of three glasses, each with a slanted straw place, then given a straw, after an apple is
/// given a stick. The starting glass is "Glass_1".
class GlassStrawStickStepsTest : public Testing::StepRecipeTest {
protected:
    void SetUp() override {
        StepRecipeTest::SetUp();
        for (const char* name : {"Glass_1", "Glass_2", "Glass_3"})
            WriteContent(std::string("resources/Prefabs/GameScene/Bowl/") + name + ".xml",
                         fmt::format(R"(<Object name="{}"><GlassBowl />
                           <Object name="StrawPlace" position="30 150 0" rotation="0 0 -12">
                             <StrawAnchor anchorType="Straw" /></Object></Object>)",
                                     name));
        for (const char* name : {"Pink", "Mint"}) {
            WriteContent(std::string("resources/Prefabs/GameScene/Straw/") + name + ".xml",
                         std::string("<Object name=\"") + name + "\" />");
            WriteContent(std::string("resources/Prefabs/GameScene/Stick/") + name + ".xml",
                         std::string("<Object name=\"") + name +
                             "\"><Object name=\"SpriteDown\" /><Object name=\"SpriteUp\" /></Object>");
        }
        WriteContent("resources/Prefabs/GameScene/Dessert/TestApple.xml", R"(
            <Object name="TestApple"><CandyApple appleLeaf="Leaf" />
              <Object name="Leaf" position="20 110 0"><MeshRenderer /></Object>
              <Object name="Top" position="0 120 0"><RecipeItemAnchor anchorType="Stick" /></Object></Object>)");
    }

    /// Starts on the stick step, whose tray may keep only the sticks not in the apple; on the apple's own screen, or on
    /// the plain anchor screen of the fruit pop's stick.
    void StartAtStick(bool removeUsed = false, bool prompted = false, const char* element = "AddStickCandyApple") {
        StartRecipe("Drink", fmt::format(R"(
            <recipe>
              <Components><Component name="SlushGlass" prefabName="Glass_1" type="BOWL" />
                <Component name="Apple" prefabName="TestApple" type="DESSERT" /></Components>
              <steps>
                <Empty stepNickName="Before"><components><component name="Apple" /></components></Empty>
                <{0} stepNickName="Stick" anchorType="Stick" itemPrefabPath="Stick"
                                    removeUsedItemsFromScrollData="{1}">
                  <components><component name="Apple" tag="AnchorObject" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="PaperCups">
                    <ScrollItem name="Pink" /><ScrollItem name="Mint" /></ScrollData></Tray>{2}
                </{0}>
                <AddGlass stepNickName="Glass" anchorType="Glass" itemType="GlassBowl" itemPrefabPath="Bowl"
                          addToRecipeManager="true" removeItemOnReset="false">
                  <components><component name="SlushGlass" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="PaperCups">
                    <ScrollItem name="Glass_1" /><ScrollItem name="Glass_2" /><ScrollItem name="Glass_3" /></ScrollData></Tray>
                </AddGlass>
                <AddStraw stepNickName="Straw" anchorType="Straw" itemPrefabPath="Straw">
                  <components><component name="SlushGlass" /></components>
                  <Tray><ScrollData name="a" spriteAtlas="PaperCups">
                    <ScrollItem name="Pink" /><ScrollItem name="Mint" /></ScrollData></Tray>
                </AddStraw>
                <Empty stepNickName="After"><components><component name="SlushGlass" /></components></Empty>
              </steps>
            </recipe>)",
                                         element, removeUsed,
                                         prompted ? R"(<VoiceOvers><PromptVoiceOver key="Choose" firstPromptTime="2"
                                                       promptTime="2"><VoiceOver path="Recipes_Common_Overmix" />
                                                       </PromptVoiceOver></VoiceOvers>)"
                                                  : ""));
        m_Container = SceneObject::Create("Dragged")->AddComponent<UI::Scrollers::ItemContainer>();
        m_Container->GetObject().KeepAcrossScenes();
    }

    /// Goes on to the glass step.
    void StartDrink() {
        StartAtStick();
        ASSERT_TRUE(WaitForScreen<AddStickCandyAppleStepView>());
        NextStep();
    }

    void TearDown() override {
        if (m_Container) m_Container->GetObject().DestroyNow();
        StepRecipeTest::TearDown();
    }

    void Tap(const Ref<AddToAnchorsStepViewBase>& view, const std::string& item) {
        m_Container->ItemID = item;
        view->OnItemTouchTap(m_Container);
    }

    static Ref<Renderer> Leaf(const Ref<CandyApple>& apple) {
        return apple->GetObject().FindChild("Leaf")->GetComponent<Renderer>();
    }

    static bool IsNextButtonShown(const Ref<RecipeStepViewBase>& view) {
        return view->GetNextButton()->GetObject().IsActiveInHierarchy();
    }

    static Ref<Bowl> RecipeGlass() {
        const RecipeManager::ItemTable& bowls = RecipeManager::Instance()->GetBowlsInRecipe();
        const auto found = bowls.find("SlushGlass");
        return found == bowls.end() ? nullptr : found->second.As<Bowl>();
    }

    static float Count(const Ref<RecipeStepViewBase>& view, const std::string& item) {
        const auto& added = view->GetRecipeStep()->GetAddedItems();
        return added.contains(item) ? added.at(item) : 0;
    }

    /// The items that the open tray draws, in its order.
    static std::vector<std::string> TrayItems(const Ref<RecipeStepViewBase>& view) {
        std::vector<std::string> shown;
        const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->GetScrollDataItem())
                if (const auto picture = container->GetScrollDataItem()->ToBeDisplayed;
                    picture && picture->IsActiveInHierarchy())
                    shown.push_back(container->ItemID);
        return shown;
    }

    void ExpectTheStickInLeavesTheTray(const char* element) {
        StartAtStick(true, false, element);
        const Ref<AddToAnchorsStepViewBase> view = WaitForScreen<AddToAnchorsStepViewBase>();
        ASSERT_TRUE(view);
        StepSeconds(1);
        EXPECT_EQ(TrayItems(view), (std::vector<std::string>{"Pink", "Mint"}));
        Tap(view, "Pink");
        StepSeconds(0.5f);
        EXPECT_EQ(TrayItems(view), std::vector<std::string>{"Mint"}) << "the pink stick is in, not in the tray too";
        Tap(view, "Mint");
        StepSeconds(0.5f);
        EXPECT_EQ(TrayItems(view), std::vector<std::string>{"Pink"});
        ASSERT_TRUE(view->GetAnchors().front()->GetItem());
        EXPECT_EQ(view->GetAnchors().front()->GetItem()->GetName().substr(0, 4), "Mint");
    }

    Ref<UI::Scrollers::ItemContainer> m_Container;
};

TEST_F(GlassStrawStickStepsTest, TheStartingGlassMayBeKeptAsItIs) {
    StartDrink();
    const Ref<AddGlassStepView> view = WaitForScreen<AddGlassStepView>();
    ASSERT_TRUE(view);
    const Ref<Bowl> glass = RecipeGlass();
    ASSERT_TRUE(glass);
    EXPECT_EQ(view->GetGlass(), glass);
    EXPECT_TRUE(IsNextButtonShown(view)) << "the recipe's glass will do";
    ASSERT_FALSE(view->GetAnchors().empty());
    EXPECT_EQ(view->GetAnchors().front()->GetItem(), &glass->GetObject());
    EXPECT_EQ(view->GetStep()->SelectedItem(), "Glass_1");
    EXPECT_TRUE(view->GetRecipeStep()->GetAddedItems().empty()) << "nothing was chosen";

    NextStep();
    ASSERT_TRUE(WaitForScreen<AddStrawStepView>());
    EXPECT_EQ(RecipeGlass(), glass) << "the same glass goes on to the next step";
}

TEST_F(GlassStrawStickStepsTest, AChosenGlassReplacesTheOldOneAndOutlivesTheStep) {
    StartDrink();
    const Ref<AddGlassStepView> view = WaitForScreen<AddGlassStepView>();
    ASSERT_TRUE(view);
    const Ref<Bowl> first = RecipeGlass();
    Tap(view, "Glass_2");
    const Ref<Bowl> second = RecipeGlass();
    EXPECT_FALSE(first) << "the old glass is gone";
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetObject().GetName().find("Glass_2"), 0u);
    EXPECT_EQ(second->GetItemID(), "SlushGlass");
    EXPECT_EQ(view->GetGlass(), second);
    EXPECT_EQ(view->GetAnchors().front()->GetItem(), &second->GetObject());
    EXPECT_LT(glm::distance(second->GetObject().GetPosition(), view->GetAnchors().front()->GetObject().GetPosition()),
              0.01f)
        << "it stands on the anchor";

    Tap(view, "Glass_2");
    const Ref<Bowl> third = RecipeGlass();
    EXPECT_FALSE(second) << "the same glass again is a new one";
    ASSERT_TRUE(third);
    EXPECT_EQ(Count(view, "Glass_2"), 1);
    Tap(view, "Glass_3");
    EXPECT_EQ(Count(view, "Glass_2"), 0);
    EXPECT_EQ(Count(view, "Glass_3"), 1);
    EXPECT_EQ(view->GetStep()->SelectedItem(), "Glass_3");
    const Ref<Bowl> chosen = RecipeGlass();

    NextStep();
    const Ref<AddStrawStepView> straw = WaitForScreen<AddStrawStepView>();
    ASSERT_TRUE(straw);
    EXPECT_TRUE(chosen) << "the chosen glass lives on after the glass step's scene";
    EXPECT_EQ(straw->GetBowl(), chosen);
}

/// The tray's glow is on the glass that stands on the counter, however it got there: tapped, or carried from the tray.
TEST_F(GlassStrawStickStepsTest, TheTrayGlowsOnTheGlassChosenLastTappedOrCarried) {
    StartDrink();
    const Ref<AddGlassStepView> view = WaitForScreen<AddGlassStepView>();
    ASSERT_TRUE(view);
    StepSeconds(1);
    const Ref<BakingTrayController> tray = view->GetTrayController();
    const Ref<UI::Scrollers::ScrollItemController> scroller = tray->GetTrayDataController()->GetScrollItemController();
    const auto where = [&](const std::string& id) {
        for (int i = 0; i < scroller->GetContainerCount(); ++i)
            if (const auto container = scroller->GetItemContainer(i); container && container->ItemID == id)
                return Vector2(container->GetObject().GetPosition());
        ADD_FAILURE() << "no " << id << " in the tray";
        return Vector2();
    };
    const auto glowing = [&] {
        std::vector<std::string> lit;
        for (const auto& item : tray->GetTrayDataController()->GetCurrentScrollData()->ComponentList)
            if (item && item->ItemIsHighlighted) lit.push_back(item->GetItemID());
        return lit;
    };

    FlowTest::Tap(where("Glass_2"));
    StepSeconds(0.5f);
    EXPECT_EQ(view->GetStep()->SelectedItem(), "Glass_2");
    EXPECT_EQ(glowing(), std::vector<std::string>{"Glass_2"});

    const Vector2 from = where("Glass_3");
    const Vector2 counter(view->GetAnchors().front()->GetObject().GetPosition());
    Press(from);
    MoveTo(from + Vector2(0, 60), 0.1f);
    MoveTo(counter, 0.3f);
    Release();
    StepSeconds(0.5f);
    EXPECT_EQ(view->GetStep()->SelectedItem(), "Glass_3") << "the carried glass stands on the counter";
    EXPECT_EQ(glowing(), std::vector<std::string>{"Glass_3"}) << "the glow left the glass tapped before";

    Press(where("Glass_1"));
    MoveTo(where("Glass_1") + Vector2(0, 40), 0.2f);
    Release();
    StepSeconds(0.5f);
    EXPECT_EQ(view->GetStep()->SelectedItem(), "Glass_3") << "a glass let go of over the tray is not chosen";
    EXPECT_EQ(glowing(), std::vector<std::string>{"Glass_3"});
}

TEST_F(GlassStrawStickStepsTest, AStrawGoesIntoTheGlassAtItsSlantThenTheStepMayEnd) {
    StartDrink();
    ASSERT_TRUE(WaitForScreen<AddGlassStepView>());
    NextStep();
    const Ref<AddStrawStepView> view = WaitForScreen<AddStrawStepView>();
    ASSERT_TRUE(view);
    EXPECT_FALSE(IsNextButtonShown(view));
    ASSERT_EQ(view->GetAnchors().size(), 1u);
    Tap(view, "Mint");
    const Ref<RecipeItemAnchor> anchor = view->GetAnchors().front();
    ASSERT_TRUE(anchor->GetItem());
    EXPECT_EQ(anchor->GetItem()->GetParent(), &anchor->GetObject());
    EXPECT_NEAR(anchor->GetItem()->GetLocalEulerAngles().z, anchor->GetObject().GetLocalEulerAngles().z, 0.01f);
    EXPECT_TRUE(IsNextButtonShown(view));
}

TEST_F(GlassStrawStickStepsTest, TheApplesLeafMakesWayForTheStickAndComesBackWhenTheStepIsUndone) {
    StartAtStick();
    const Ref<AddStickCandyAppleStepView> view = WaitForScreen<AddStickCandyAppleStepView>();
    ASSERT_TRUE(view);
    const Ref<CandyApple> apple = view->GetCandyApple();
    ASSERT_TRUE(apple);
    EXPECT_FALSE(IsNextButtonShown(view));
    Tap(view, "Pink");
    EXPECT_FALSE(Leaf(apple)->IsEnabled()) << "the leaf makes way for the stick";
    EXPECT_TRUE(IsNextButtonShown(view));
    const Ref<SceneObject> stick = view->GetAnchors().front()->GetItem();
    ASSERT_TRUE(stick);
    EXPECT_FALSE(stick->FindChild("SpriteDown")->IsActiveSelf()) << "the pointed end is in the apple";
    EXPECT_TRUE(stick->FindChild("SpriteUp")->IsActiveSelf());

    NextStep();
    ASSERT_TRUE(WaitForScreen<AddGlassStepView>());
    Go("TEST_PAUSE");
    Go("TEST_STEP_BACK");
    const Ref<AddStickCandyAppleStepView> again = WaitForScreen<AddStickCandyAppleStepView>();
    ASSERT_TRUE(again);
    const Ref<CandyApple> same = again->GetCandyApple();
    ASSERT_TRUE(same);
    EXPECT_TRUE(Leaf(same)->IsEnabled()) << "coming back to the stick, the leaf is back";
    EXPECT_FALSE(IsNextButtonShown(again));
}

TEST_F(GlassStrawStickStepsTest, TheStickInTheAppleLeavesTheTrayAndTheOneItReplacedComesBack) {
    ExpectTheStickInLeavesTheTray("AddStickCandyApple");
}

TEST_F(GlassStrawStickStepsTest, OnThePlainAnchorScreenTooTheStickInLeavesTheTray) {
    // The fruit pop's stick goes in on this screen.
    ExpectTheStickInLeavesTheTray("AddToAnchors");
}

TEST_F(GlassStrawStickStepsTest, ThePromptForAStickFallsSilentOnceOneIsIn) {
    StartAtStick(false, true);
    const Ref<AddStickCandyAppleStepView> view = WaitForScreen<AddStickCandyAppleStepView>();
    ASSERT_TRUE(view);
    const Ref<BakingVOController> voice = BakingVOController::Instance();
    StepSeconds(2.5f);
    ASSERT_FALSE(voice->CanPlayVO()) << "the prompt asks for a stick while none is in";
    voice->StopVO();
    Tap(view, "Pink");
    voice->StopVO();
    for (int second = 0; second < 6; ++second) {
        StepSeconds(1);
        EXPECT_TRUE(voice->CanPlayVO()) << "the prompt asked for a stick already in, after " << second + 1 << " s";
    }
}

/// A stick step as the game has it.
class StickStepTest : public Testing::StepRecipeTest {
protected:
    void StartAt(const char* recipe, int steps) {
        Boot(Testing::STEP_FLOW);
        ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe(recipe));
        WaitForFlow();
        for (int step = 0; step < steps; ++step)
            NextStep();
        m_View = WaitForScreen<AddStickCandyAppleStepView>();
        ASSERT_TRUE(m_View && m_View->GetTrayController());
    }

    /// The tray's item nearest a point: the one carried by a finger there.
    static Ref<UI::Scrollers::ItemContainer> NearestItem(const Vector2& at) {
        Ref<UI::Scrollers::ItemContainer> nearest;
        for (const Ref<UI::Scrollers::ItemContainer>& item : Engine::FindComponents<UI::Scrollers::ItemContainer>())
            if (!nearest || glm::distance(Vector2(item->GetObject().GetPosition()), at) <
                                glm::distance(Vector2(nearest->GetObject().GetPosition()), at))
                nearest = item;
        return nearest;
    }

    /// A point that a stick is carried to, and whether it must go behind the dessert there, as a stick going in.
    struct CarriedTo {
        const char* Where;
        Vector2 At;
        bool Behind;
        /// Whether it must be drawn in front there, where little of it would stand out from behind.
        bool InFront = false;
        /// Whether the point is where the stick's top goes, rather than the finger.
        bool IsTop = false;
    };

    /// Carries the tray's first stick from the tray to each point in turn: at each it is at the finger and seen, in
    /// front of the dessert's pictures or standing out of those in front of it.
    void CarryStick(const SceneObject& dessert, const std::vector<CarriedTo>& points) {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        const Vector2 from(
            scroller->GetItemContainer(0)->GetObject().GetComponentInChildren<Renderer>()->GetBounds().Center);
        Press(from);
        MoveTo(from + Vector2(0, 60), 0.2f);
        for (const CarriedTo& point : points) {
            MoveTo(point.At, 0.4f);
            Vector2 finger = point.At;
            Ref<UI::Scrollers::ItemContainer> carried = NearestItem(finger);
            ASSERT_TRUE(carried);
            if (point.IsTop) {
                finger.y += point.At.y - Testing::GetDrawnBounds(carried->GetObject()).GetMax().y;
                MoveTo(finger, 0.2f);
                carried = NearestItem(finger);
            }
            const Engine::Bounds stick = Testing::GetDrawnBounds(carried->GetObject());
            EXPECT_LT(glm::distance(Vector2(stick.Center), finger), stick.GetExtents().y + 1)
                << "the stick left the finger at " << point.Where;
            const float depth = carried->GetObject().GetComponentInChildren<Renderer>()->GetObject().GetPosition().z;
            // The box around the dessert's pictures drawn in front of the stick, where they cover it.
            std::optional<Engine::Bounds> cover;
            for (const Ref<Renderer>& picture : dessert.GetComponentsInChildren<Renderer>()) {
                Engine::Bounds drawn = picture->GetBounds();
                drawn.Center.z = stick.Center.z;
                if (!picture->IsEnabled() || picture->GetObject().GetPosition().z >= depth || !drawn.Intersects(stick))
                    continue;
                if (cover)
                    cover->Encapsulate(drawn);
                else
                    cover = drawn;
            }
            EXPECT_TRUE(cover || !point.Behind)
                << "the stick carried to " << point.Where << " is drawn across the dessert";
            EXPECT_FALSE(cover && point.InFront)
                << "the stick carried to " << point.Where << " is drawn behind the dessert, all but its tip";
            EXPECT_FALSE(cover && cover->GetMin().x <= stick.GetMin().x && cover->GetMax().x >= stick.GetMax().x &&
                         cover->GetMin().y <= stick.GetMin().y && cover->GetMax().y >= stick.GetMax().y)
                << "the stick carried to " << point.Where << " is hidden behind the dessert";
        }
        Release();
    }

    /// How high the tray's first stick is drawn.
    float TrayStickHeight() const {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        return Testing::GetDrawnBounds(scroller->GetItemContainer(0)->GetObject()).Size.y;
    }

    void WaitForTheTray() {
        const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
        ASSERT_TRUE(StepUntil([&] { return scroller->GetContainerCount() > 0 && scroller->GetItemContainer(0); }, 5));
        StepSeconds(1.5f);
    }

    Ref<AddStickCandyAppleStepView> m_View;
};

/// The cake pops' stick step.
class CakePopStickTest : public StickStepTest {
protected:
    void SetUp() override {
        StickStepTest::SetUp();
        StartAt("CakePops", 6);
    }
};

/// The candy apple's stick step, the recipe's first.
class CandyAppleStickTest : public StickStepTest {
protected:
    void SetUp() override {
        StickStepTest::SetUp();
        StartAt("CandyApple", 0);
    }
};

/// A stick carried from the tray to the foot of the cake ball, where it goes in, is drawn behind the ball, as the
/// stick that goes into it is, not across its face; over the ball's middle, where all of it would be hidden, it is
/// drawn in front.
TEST_F(CakePopStickTest, AStickCarriedToTheBallGoesBehindItWhereItGoesIn) {
    WaitForTheTray();
    const Ref<CakePop> pop = RecipeManager::Instance()->GetRecipeItem("CakePop").As<CakePop>();
    ASSERT_TRUE(pop);
    // The ball that the scoop dropped in the step before, which the steps skipped here left out.
    pop->ShowCakeBall();
    const Ref<SceneObject> ball = pop->GetObject().FindDescendant("Ball");
    ASSERT_TRUE(ball && ball->IsActiveInHierarchy());
    const Engine::Bounds drawn = Testing::GetDrawnBounds(*ball);
    CarryStick(pop->GetObject(), {{"the ball's middle", Vector2(drawn.Center), false},
                                  {"the foot of the ball", Vector2(drawn.Center.x, drawn.GetMin().y), true}});
}

}

namespace Kelto::Baking::GlassStrawStickStepsTests {

/// A tap on the cake pop while it waits for its stick answers at once, with a sound and a wobble: on its ball, and
/// where the hint's hand lets the stick go at the foot of the ball, taps that were silent and still.
TEST_F(CakePopStickTest, ATapOnThePopWaitingForItsStickAnswers) {
    const auto scroller = m_View->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    ASSERT_TRUE(StepUntil([&] { return scroller->GetContainerCount() > 0 && scroller->GetItemContainer(0); }, 5));
    StepSeconds(1.5f);
    const Ref<CakePop> pop = RecipeManager::Instance()->GetRecipeItem("CakePop").As<CakePop>();
    ASSERT_TRUE(pop);
    pop->ShowCakeBall();
    const Ref<SceneObject> ball = pop->GetObject().FindDescendant("Ball");
    ASSERT_TRUE(ball && !m_View->GetAnchors().empty() && m_View->GetAnchors().front());
    const Ref<BoxCollider> zone = m_View->GetAnchors().front()->GetObject().GetComponent<BoxCollider>();
    ASSERT_TRUE(zone);
    const Engine::Bounds drawnBall = Testing::GetDrawnBounds(*ball);
    for (const auto& [where, at] :
         {std::pair{"the ball", Vector2(drawnBall.Center)},
          std::pair{"the hand's letting-go point", Vector2(zone->GetBounds().Center)},
          std::pair{"the foot of the ball", Vector2(drawnBall.Center.x, drawnBall.GetMin().y)}}) {
        StepSeconds(1);
        Testing::HeardClips heard;
        const Vector2 rest(ball->GetPosition());
        Tap(at);
        float moved = 0;
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            moved = std::max(moved, glm::distance(Vector2(ball->GetPosition()), rest));
        }
        EXPECT_TRUE(heard.Any()) << "a tap on " << where << " made no sound";
        EXPECT_GT(moved, 2) << "a tap on " << where << " moved nothing";
        StepSeconds(0.5f);
        EXPECT_LT(glm::distance(Vector2(ball->GetPosition()), rest), 0.5f) << "the pop did not come back to rest";
        EXPECT_FALSE(m_View->GetAnchors().front()->GetItem()) << "a tap on " << where << " put a stick in";
    }
}

}

namespace Kelto::Baking::GlassStrawStickStepsTests {

/// A stick carried from the tray follows the finger where a child sees it all the way to the apple: in front of the
/// apple's face, or behind it only while a good part of it stands out of the apple, as a stick going in does. Over the
/// apple's middle it was drawn wholly behind the apple, so that the finger seemed to carry nothing, and over its top
/// behind it but for its tip.
TEST_F(CandyAppleStickTest, AStickCarriedToTheAppleStaysInSight) {
    WaitForTheTray();
    const Ref<CandyApple> apple = m_View->GetCandyApple();
    ASSERT_TRUE(apple);
    const Engine::Bounds drawn = Testing::GetDrawnBounds(apple->GetObject());
    const Ref<SceneObject> leaf = apple->GetObject().FindDescendant("Leaf");
    ASSERT_TRUE(leaf);
    // Over the leaf at the apple's top, with no more than its tip standing out above all of the apple.
    const Vector2 tip(Testing::GetDrawnBounds(*leaf).Center.x, drawn.GetMax().y + TrayStickHeight() * 0.15f);
    CarryStick(apple->GetObject(), {{"the apple's middle", Vector2(drawn.Center), false},
                                    {"the apple's leaf with its tip out", tip, false, true, true},
                                    {"the apple's lower half",
                                     Vector2(drawn.Center.x, drawn.Center.y - drawn.GetExtents().y * 0.5f), false},
                                    {"the apple's top", Vector2(drawn.Center.x, drawn.GetMax().y), true}});
}

}

namespace Kelto::Baking::GlassStrawStickStepsTests {

/// The slush's glass is chosen beside its machine: on every screen the next button that shows once a glass is tapped
/// stands clear of the machine, whose lower corner its round reached over on a 16:9 screen.
class SlushGlassScreenTest : public Testing::StepRecipeTest, public testing::WithParamInterface<Vector2Int> {};

TEST_P(SlushGlassScreenTest, TheNextButtonStandsClearOfTheMachine) {
    Options.WindowSize = GetParam();
    Boot(Testing::STEP_FLOW);
    ASSERT_TRUE(RecipeManager::Instance()->LoadRecipe("RainbowSlush"));
    WaitForFlow();
    for (int step = 0; step < 6; ++step)
        NextStep();
    const Ref<SlushAddGlassStepView> view = WaitForScreen<SlushAddGlassStepView>();
    ASSERT_TRUE(view && view->GetTrayController());
    StepSeconds(1.5f);
    const auto scroller = view->GetTrayController()->GetTrayDataController()->GetScrollItemController();
    ASSERT_GT(scroller->GetContainerCount(), 0);
    Tap(Vector2(scroller->GetItemContainer(0)->GetObject().GetPosition()));
    StepSeconds(1.5f);
    ASSERT_TRUE(view->GetNextButton()->GetObject().IsActiveInHierarchy()) << "no next button once a glass is chosen";
    SceneObject& button = view->GetNextButton()->GetObject();
    const Ref<SceneObject> face = button.FindChild("Face");
    ASSERT_TRUE(face);
    const Bounds round = Testing::GetDrawnBounds(*face);
    const Bounds machine =
        Testing::GetDrawnBounds(RecipeManager::Instance()->GetBowlsInRecipe().at("SlushMachineBowl")->GetObject(),
                                Testing::eDrawnParts::OwnPicture);
    const Vector2 middle(button.GetPosition());
    const Vector2 nearest = glm::clamp(middle, Vector2(machine.GetMin()), Vector2(machine.GetMax()));
    EXPECT_GT(glm::distance(nearest, middle), round.GetExtents().x)
        << "the next button's round reaches over the machine's corner";
}

INSTANTIATE_TEST_SUITE_P(Screens, SlushGlassScreenTest,
                         testing::Values(Vector2Int{1024, 768}, Vector2Int{1280, 720}, Vector2Int{1560, 720}));

}
