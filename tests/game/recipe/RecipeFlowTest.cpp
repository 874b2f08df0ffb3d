/*
 * Plays small recipes through a running flow and checks which step is current, which items are
 * still alive and how the recipe ends. The fixture boots a flow with a menu and a pause panel and
 * loads TestTart, so a test begins on that recipe's first step; several tests then write a recipe
 * of their own and load it in its place. Steps are left by tapping the next button once it shows,
 * or by a flow action that carries a navigation key. Two recording types write what they are told
 * into static lists, which a test clears before it loads the recipe that fills them.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "game/menu/orders/SpecialOrder.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/appliances/ApplianceTool.h"
#include "game/recipe/model/Recipe.h"
#include "game/recipe/model/RecipeStep.h"
#include "game/recipe/steps/SmallRecipeSteps.h"
#include "game/recipe/steps/SmallStepViews.h"
#include "game/recipe/telemetry/BakeStepTelemetryEvent.h"
#include "game/recipe/views/RecipeStepListener.h"
#include "game/recipe/views/RecipeStepViewBase.h"
#include "game/recipe/voice/BakingVOController.h"
#include "support/FlowTest.h"

namespace Kelto::Baking::RecipeFlowTests {

/// Writes down what the step actions ask of it.
class ActedOnItem : public RecipeItem {
public:
    // Static because the item is built from a prefab, so the test has no instance to ask. It also
    // outlives the item, which lets the test read it after the step has destroyed the bowl.
    static inline std::vector<std::string> Heard;

    void Copy() override { Heard.push_back("Copy"); }
    void Reset() override { Heard.push_back("Reset"); }
    void UpdateState(int stateIndex) override { Heard.push_back(fmt::format("UpdateState {}", stateIndex)); }
};
// Registration is what lets the prefab text name the type as an element, <ActedOnItem />.
REGISTER_TYPE(ActedOnItem, RecipeItem);

/// Hears the step's events.
class EventListener : public RecipeStepListener {
public:
    static inline std::vector<std::string> Heard;

    void OnRecipeStepEvent(Ref<RecipeStepViewBase>, Ref<RecipeStep>, const std::string& eventName,
                           const std::any& parameter) override {
        // The pointer form of any_cast gives null instead of throwing when the parameter holds
        // another type, so such an event is written down as its name and a trailing space.
        const auto* item = std::any_cast<std::string>(&parameter);
        Heard.push_back(eventName + " " + (item ? *item : ""));
    }
};
REGISTER_TYPE(EventListener, RecipeStepListener);

/// A line-of-text step whose child adds and removes things by hand.
class AddingStepView : public EmptyStepView {
public:
    using EmptyStepView::AddItem;
    using EmptyStepView::RemoveItem;
};
// Registered so that a view scene can name it; the using declarations above let the test call
// AddItem and RemoveItem from outside the view.
REGISTER_TYPE(AddingStepView, EmptyStepView);

/// The main menu, and a stand-in for the pause panel with the actions of its back and home buttons.
constexpr const char* FLOW = R"(
    <flow>
      <view key="MAIN_MENU" name="TestRecipeMenu" trackTelemetry="false" />
      <view key="TEST_PAUSE" name="TestRecipePause" trackTelemetry="false" />
      <action key="GO_TO_MAIN_MENU" view="MAIN_MENU" />
      <action key="TEST_PAUSE" view="TEST_PAUSE" popup="true" />
      <action key="TEST_STEP_BACK"><parameter key="STEP_NAVIGATION_KEY">PREVIOUS_STEP</parameter></action>
      <action key="TEST_GO_HOME"><parameter key="STEP_NAVIGATION_KEY">QUIT_STEP</parameter></action>
    </flow>)";

// TapNext touches this point and not the button object, so it has to stay on the place where the
// step scenes put their next button.
constexpr Vector2 NEXT_BUTTON{420, -290};

class RecipeFlowTest : public Testing::FlowTest {
protected:
    // The manager is fetched after the flow has booted, and the wait at the end lets the first
    // step become the current view before the test body looks at it.
    void SetUp() override {
        Boot(FLOW);
        m_Manager = RecipeManager::Instance();
        ASSERT_TRUE(m_Manager->LoadRecipe("TestTart"));
        WaitForFlow();
    }

    // Falls back to the view's key when the current view is no recipe step or has no step yet, so
    // a failed comparison names the place, such as MAIN_MENU, where a null would have been
    // followed.
    std::string GetStepNickName() const {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view && view->GetRecipeStep() ? view->GetRecipeStep()->GetStepNickName() : GetViewKey();
    }

    /// Waits for the next button, and taps it.
    void TapNext() {
        ReachNextButton();
        Tap(NEXT_BUTTON);
        WaitForFlow();
    }

    // The view is looked up again at each poll, because the flow may replace it while the test
    // waits. The null check comes first, then the state, then the button: a step that is still
    // loading does not count, nor does a playing step whose button is hidden.
    void ReachNextButton() {
        ASSERT_TRUE(StepUntil([] {
            const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
            return view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING &&
                   view->GetNextButton()->GetObject().IsActiveInHierarchy();
        })) << "No next button on "
            << GetStepNickName();
    }

    /// Opens the stand-in pause panel and leaves it by that action, as its button would.
    void Pause(const std::string& action) {
        // The flow table gives the action its STEP_NAVIGATION_KEY, PREVIOUS_STEP or QUIT_STEP, so
        // the name of the action is enough here.
        Go("TEST_PAUSE");
        Go(action);
    }

    // The table is grouped by item type, so each group is searched for the id. Null means that the
    // manager does not hold the item at this moment.
    Ref<RecipeItem> FindItem(const std::string& id) const {
        for (const auto& [type, items] : m_Manager->GetPersistentItems())
            if (const auto found = items.find(id); found != items.end()) return found->second;
        return nullptr;
    }

    Ref<RecipeManager> m_Manager;
};

// The steps run Crust, Fill, Show, Serve. The bowl is held from Crust through Show and the spoon
// in Fill alone, so each move checks one item that stays and one that comes or goes.
TEST_F(RecipeFlowTest, RunsForwardsAndBackKeepingEachItemWhileAStepUsesIt) {
    EXPECT_EQ(GetStepNickName(), "Crust");
    const Ref<RecipeItem> bowl = FindItem("Bowl");
    ASSERT_TRUE(bowl);
    EXPECT_FALSE(FindItem("Spoon"));

    TapNext();
    EXPECT_EQ(GetStepNickName(), "Fill");
    const Ref<RecipeItem> spoon = FindItem("Spoon");
    ASSERT_TRUE(spoon);
    EXPECT_EQ(FindItem("Bowl"), bowl);

    TapNext();
    EXPECT_EQ(GetStepNickName(), "Show");
    // A held Ref turns false when its object is destroyed, so this shows that the spoon is really
    // gone and not just missing from the table.
    EXPECT_FALSE(spoon);
    EXPECT_EQ(FindItem("Bowl"), bowl);
    // The bowl gets to its displayed state some time after the step has become current, hence the
    // polling.
    ASSERT_TRUE(StepUntil([&] { return bowl->GetItemState() == RecipeItem::eItemState::DISPLAYED; }));

    // An order that the payoff counted as served is taken back when the child goes back from it.
    const auto order =
        std::make_shared<SpecialOrder>("TartOrder", "TestTart", "Puddlo", false, std::vector<std::string>{}, "", 0);
    order->SetIsCompleted(true);
    // The cast is unchecked and relies on Show being a Payoff step in TestTart. The pointer
    // belongs to the recipe, so it may be used only while that recipe is loaded.
    auto* payoff = static_cast<PayoffRecipeStep*>(m_Manager->GetRecipe()->GetRecipeStep("Show").get());
    payoff->SetCompletedSpecialOrder(order);

    // Back to the filling: the bowl's last step is left, but the filling uses it, so it stays with what it holds.
    Pause("TEST_STEP_BACK");
    EXPECT_FALSE(order->IsCompleted());
    EXPECT_FALSE(payoff->GetCompletedSpecialOrder());
    EXPECT_EQ(GetStepNickName(), "Fill");
    EXPECT_EQ(FindItem("Bowl"), bowl);
    EXPECT_TRUE(FindItem("Spoon"));

    TapNext();
    TapNext();
    EXPECT_EQ(GetStepNickName(), "Serve");
    // The bowl goes when the last step that uses it is left, while the recipe itself is still
    // loaded.
    EXPECT_FALSE(bowl);
    EXPECT_TRUE(m_Manager->GetRecipe());

    TapNext();
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    // END_EVENT tells the menu how the recipe ended: FINISHED after the last step, STOPPED when
    // the child goes home early. The any_cast throws if the parameter holds another type.
    EXPECT_EQ(std::any_cast<RecipeManager::eEndEvents>(GetFlow()->GetCurrentView()->GetParameter("END_EVENT")),
              RecipeManager::eEndEvents::FINISHED);
    EXPECT_FALSE(m_Manager->GetRecipe());
    // Finishing the recipe turns this value false; a recipe left by the home button still reads
    // true.
    EXPECT_FALSE(RecipeManager::LoadRecipeFTUXValue("TestTart", true));
}

// There is no step before Crust to return to. Tapping on to Fill afterwards shows that the step
// can still be played and is not merely the current view.
TEST_F(RecipeFlowTest, GoingBackFromTheFirstStepKeepsItInPlay) {
    Pause("TEST_STEP_BACK");
    EXPECT_EQ(GetStepNickName(), "Crust");
    TapNext();
    EXPECT_EQ(GetStepNickName(), "Fill");
}

// Leaves from Fill, where both items are held, so the bowl has to go although a later step would
// still use it.
TEST_F(RecipeFlowTest, TheHomeButtonLeavesTheRecipeAndReleasesItsItems) {
    TapNext();
    const Ref<RecipeItem> bowl = FindItem("Bowl");
    const Ref<RecipeItem> spoon = FindItem("Spoon");
    ASSERT_TRUE(bowl && spoon);

    Pause("TEST_GO_HOME");
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
    EXPECT_EQ(std::any_cast<RecipeManager::eEndEvents>(GetFlow()->GetCurrentView()->GetParameter("END_EVENT")),
              RecipeManager::eEndEvents::STOPPED);
    EXPECT_FALSE(m_Manager->GetRecipe());
    EXPECT_FALSE(bowl);
    EXPECT_FALSE(spoon);
    EXPECT_TRUE(RecipeManager::LoadRecipeFTUXValue("TestTart", true));
}

// This action carries no navigation key, so the step is left without being told to go back or to
// quit.
TEST_F(RecipeFlowTest, LeavingForTheMenuInMidStepClosesTheStep) {
    Go("GO_TO_MAIN_MENU");
    EXPECT_EQ(GetViewKey(), "MAIN_MENU");
}

TEST_F(RecipeFlowTest, AStepGoesOnOnceTheVoiceFallsSilentAfterItsOutro) {
    WriteContent("resources/XML/Recipes/Quiet.xml", R"(
        <recipe><steps>
          <Empty stepNickName="Hush"><VoiceOvers><OutroVoiceOver><VoiceOver path="Recipes_Common_Overmix" /></OutroVoiceOver></VoiceOvers></Empty>
          <Empty stepNickName="After" />
        </steps></recipe>)");
    ASSERT_TRUE(m_Manager->LoadRecipe("Quiet"));
    WaitForFlow();
    ASSERT_EQ(GetStepNickName(), "Hush");
    ReachNextButton();
    // A plain tap, since TapNext would also wait for the flow, and the checks below need the
    // moment when the outro is still playing.
    Tap(NEXT_BUTTON);
    ASSERT_FALSE(BakingVOController::Instance()->CanPlayVO()) << "the outro is under way";
    // A late touch plays a cue over the outro, which takes the end-of-queue call with it.
    BakingVOController::Instance()->PlayVO(BakingVOController::sVOInfo("Recipes_Common_Overmix", "", false, false));
    ASSERT_TRUE(StepUntil([&] { return GetStepNickName() == "After"; }));
}

// One offers a single appliance, which is taken unasked and kept under its type, Mixer. Again
// lists Hand first but gets Whisk, so the kept choice decides and not the order of the list.
// Unchosen asks for an Oven, a type for which nothing was kept.
TEST_F(RecipeFlowTest, AStepTakesItsOneApplianceOrTheChoiceOfAnEarlierStep) {
    for (const char* tool : {"Whisk", "Hand"})
        WriteContent(fmt::format("resources/Prefabs/GameScene/ApplianceTool/{}.xml", tool),
                     fmt::format(R"(<Object><ApplianceTool itemID="{}" /></Object>)", tool));
    WriteContent("resources/XML/Recipes/Tools.xml", R"(
        <recipe><steps>
          <Empty stepNickName="One"><Appliances applianceType="Mixer"><Appliance name="Whisk" /></Appliances></Empty>
          <Empty stepNickName="Again" selectAppliance="false">
            <Appliances applianceType="Mixer"><Appliance name="Hand" /><Appliance name="Whisk" /></Appliances></Empty>
          <Empty stepNickName="Unchosen" selectAppliance="false">
            <Appliances applianceType="Oven"><Appliance name="Hand" /><Appliance name="Whisk" /></Appliances></Empty>
        </steps></recipe>)");
    ASSERT_TRUE(m_Manager->LoadRecipe("Tools"));
    WaitForFlow();
    // Gives empty text when the step has no appliance, so a missing tool shows up as a failed
    // comparison.
    const auto currentTool = [] {
        const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
        return view->GetCurrentApplianceTool() ? view->GetCurrentApplianceTool()->GetItemID() : "";
    };
    ReachNextButton();
    EXPECT_EQ(currentTool(), "Whisk");
    EXPECT_EQ(m_Manager->GetRecipe()->GetSelectedAppliances().at("Mixer"), "Whisk");

    TapNext();
    ReachNextButton();
    EXPECT_EQ(GetStepNickName(), "Again");
    EXPECT_EQ(currentTool(), "Whisk");

    // Nothing was chosen for an oven: the step does not start.
    TapNext();
    // Waits for the message and not for the next button, because a step that stays in LOADING
    // never reaches the PLAYING state that ReachNextButton asks for.
    ASSERT_TRUE(StepUntil([this] { return TakeLog("No appliance selected") == 1; }));
    const Ref<RecipeStepViewBase> view = GetFlow()->GetCurrentView().As<RecipeStepViewBase>();
    EXPECT_EQ(GetStepNickName(), "Unchosen");
    EXPECT_FALSE(view->GetCurrentApplianceTool());
    EXPECT_EQ(view->GetStepState(), RecipeStepViewBase::eStepState::LOADING);
}

TEST_F(RecipeFlowTest, AKeptApplianceWaitsAtTheSelectionAnchor) {
    WriteContent("resources/Prefabs/GameScene/ApplianceTool/Whisk.xml",
                 R"(<Object><ApplianceTool itemID="Whisk" /></Object>)");
    WriteContent("resources/XML/Recipes/Choose.xml", R"(
        <recipe><steps>
          <ApplianceSelection stepNickName="Keep" addAsPersistentObject="true">
            <Appliances applianceType="Mixer"><Appliance name="Whisk" /></Appliances></ApplianceSelection>
          <Empty stepNickName="After" />
        </steps></recipe>)");
    ASSERT_TRUE(m_Manager->LoadRecipe("Choose"));
    WaitForFlow();
    // No tap is made: with one appliance on offer, the selection step chooses it and moves on by
    // itself.
    ASSERT_TRUE(StepUntil([&] { return GetStepNickName() == "After"; })) << "the choice is made and done with";
    const RecipeManager::ItemTable& tools = m_Manager->GetToolsInRecipe();
    ASSERT_TRUE(tools.contains("Whisk"));
    // The table can hold an entry whose object is gone, so the Ref is checked as well as the key.
    const Ref<RecipeItem> whisk = tools.at("Whisk");
    ASSERT_TRUE(whisk);
    EXPECT_EQ(whisk->GetObject().GetPosition(), Vector3(100, -60, 0)); // where the appliance steps stand theirs
    EXPECT_EQ(whisk->GetObject().GetLocalScale(), Vector3(1));
    EXPECT_TRUE(whisk->GetObject().IsActiveSelf());
}

TEST_F(RecipeFlowTest, StepActionsRunAtTheirMoments) {
    // The component's type and prefab name lead to this path: BOWL and ActedOn give
    // GameScene/Bowl/ActedOn.
    WriteContent("resources/Prefabs/GameScene/Bowl/ActedOn.xml", "<Object><ActedOnItem /></Object>");
    WriteContent("resources/XML/Recipes/Acted.xml", R"(
        <recipe>
          <Components><Component name="Bowl" prefabName="ActedOn" type="BOWL" /></Components>
          <steps>
            <Empty stepNickName="Plain"><Actions>
              <Action type="Copy" itemID="Bowl" actionTime="START" />
              <Action type="Reset" itemID="Bowl" actionTime="DisplayCompleted" />
              <Action type="UpdateState" itemID="Bowl" actionTime="END" />
              <Action type="Shake" itemID="Bowl" actionTime="END" />
              <Action type="Copy" itemID="Nobody" actionTime="END" />
            </Actions></Empty>
            <Payoff stepNickName="Show"><components><component name="Bowl" tag="SceneItem" /></components><Actions>
              <Action type="Copy" itemID="Bowl" actionTime="START" />
              <Action type="Destroy" itemID="Bowl" actionTime="DESTROY" />
            </Actions></Payoff>
            <Empty stepNickName="After" />
          </steps>
        </recipe>)");
    // Must come before the load, because the DisplayCompleted action has already run by the time
    // the flow has settled.
    ActedOnItem::Heard.clear();
    ASSERT_TRUE(m_Manager->LoadRecipe("Acted"));
    WaitForFlow();
    // Nothing slides in on the plain step, so its start actions have no moment to run.
    EXPECT_THAT(ActedOnItem::Heard, testing::ElementsAre("Reset"));
    TapNext();
    ReachNextButton();
    // Leaving Plain runs its END actions: UpdateState has no index in the file and gets 0, Shake
    // is not recorded by the item, and the action for Nobody finds no item and is passed over. The
    // Copy at the end is the START action of Show, where the bowl does slide in.
    EXPECT_THAT(ActedOnItem::Heard, testing::ElementsAre("Reset", "UpdateState 0", "Copy"));
    const Ref<RecipeItem> bowl = FindItem("Bowl");
    ASSERT_TRUE(bowl);
    TapNext();
    EXPECT_FALSE(bowl);
    EXPECT_EQ(GetStepNickName(), "After");
}

TEST_F(RecipeFlowTest, WhatTheChildAddsIsCountedSavedToldAndAnswered) {
    WriteViewScene("TestAddingStep", R"(<AddingStepView recipeStepListener="Listener" /><StepItemPositionner />
                                         <Object name="Listener"><EventListener /></Object>)");
    // Empty steps now open the scene written above, whose view is an AddingStepView. This has to
    // be done before the recipe loads and opens its first step.
    GetFlow()->Views["STEP_EMPTY"]->Name = "TestAddingStep";
    WriteContent("resources/XML/Recipes/Adding.xml", R"(
        <recipe><steps>
          <Empty stepNickName="Sweeten" saveItemForLater="true">
            <VoiceOvers><CustomVoiceOver key="ADD_ITEM"><VoiceOver path="Recipes_Common_Overmix" /></CustomVoiceOver></VoiceOvers>
          </Empty>
        </steps></recipe>)");
    EventListener::Heard.clear();
    ASSERT_TRUE(m_Manager->LoadRecipe("Adding"));
    WaitForFlow();
    const Ref<AddingStepView> view = GetFlow()->GetCurrentView().As<AddingStepView>();
    ASSERT_TRUE(view);

    view->AddItem("Sugar", 1);
    // Checked straight after the first item, while the cue that the step keeps under ADD_ITEM is
    // still playing.
    EXPECT_FALSE(BakingVOController::Instance()->CanPlayVO()) << "the step answers with its cue";
    view->AddItem("Sugar", 1);
    view->RemoveItem("Sugar", 1);
    // Two additions give two events; the removal is not told to the listener. The amount below is
    // 1 + 1 - 1 = 1.
    EXPECT_THAT(EventListener::Heard, testing::ElementsAre("ADD_ITEM_EVENT Sugar", "ADD_ITEM_EVENT Sugar"));
    EXPECT_FLOAT_EQ(view->GetRecipeStep()->GetAddedItems().at("Sugar"), 1);
    EXPECT_EQ(m_Manager->GetBakeStepEvent().StepChoice, "Sugar");
    m_Manager->SaveItemsToDisk();
    // The saved items are found under the recipe's name in capitals, ADDING, and the step's
    // nickname. Sugar is listed once, although it was added twice.
    EXPECT_THAT(*RecipeManager::GetItemsFromStep("ADDING", "Sweeten"), testing::ElementsAre("Sugar"));
}

}
