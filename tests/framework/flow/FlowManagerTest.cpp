/*
 * Drives a FlowManager through a small flow and checks the view stack, the order of hooks, the
 * overlay and the touch state after each action. The test scenes carry recorders that append to
 * the shared list s_Calls, so a sequence of hooks can be compared as text. The main fixture writes
 * the scenes, boots the flow, opens view A and only then clears the list. Actions take several
 * frames, so tests that look at the flow while it is busy call TriggerAction and Step themselves.
 */
#include "framework/flow/FlowHooks.h"
#include "framework/flow/views/ViewComponent.h"
#include "framework/presentation/touch/TouchManager.h"
#include "support/FlowTest.h"

namespace Kelto::FlowManagerTests {

using testing::ElementsAre;
using testing::IsEmpty;

// Shared by all recorders. A test that first runs actions of its own must clear it before the
// action it wants to check.
std::vector<std::string> s_Calls;

/// Writes down its view's hooks, as "KEY.hook".
class HookRecorder : public ViewComponent {
public:
    // Optional, as most scenes give no action and their recorders then trigger nothing.
    static void Describe(Fields<HookRecorder>& fields) { fields.Optional("actOnLoaded", &HookRecorder::ActOnLoaded); }

    bool Refuses = false;
    std::string ActOnLoaded;

    void OnViewLoaded(const FlowParameters&) override {
        Record("loaded");
        // Runs while the flow is still bringing this view in. HASTY closes itself this way, so its
        // calls are loaded and close with no open between them.
        if (!ActOnLoaded.empty()) FlowManager::Instance()->TriggerAction(ActOnLoaded);
    }
    void OpenView(const FlowParameters&) override { Record("open"); }
    void CloseView(const FlowParameters&) override { Record("close"); }
    void LoseFocus(const FlowParameters&) override { Record("lose"); }
    void GainFocus(const FlowParameters&) override { Record("gain"); }
    void HandleAction(const std::string& action, const FlowParameters&) override { Record(action); }
    // Returning false vetoes the action: TriggerAction then fails and the current view stays as it
    // is.
    bool OnTriggerAction(const std::string&, FlowParameters&) override { return !Refuses; }

private:
    void Record(const std::string& hook) const { s_Calls.push_back(GetCurrentView()->GetKey() + "." + hook); }
};
REGISTER_TYPE(HookRecorder, ViewComponent);

/// Loads and opens only when the test says so.
class SlowView : public View {
public:
    // Starts the view as still loading, so it stays Closed until StopLoading is called.
    bool GetInitialLoadingState() const override { return true; }
    // Left empty so that nothing ends the opening: the view stays in Opening until a test calls
    // OnViewOpened.
    void StartOpeningSequence() override {}
};
REGISTER_TYPE(SlowView, View);

// Views and actions have separate keys, so A, B and P each name both a view and the action that
// leads to it. NEXT is defined inside view A and belongs to that view alone. NOWHERE names a view
// that isn't defined, which the test on refusals needs.
constexpr const char* FLOW = R"(
    <flow>
      <view key="A" name="SceneA" exitsOnBack="true" contextName="Home">
        <parameter key="THEME">mint</parameter>
        <action key="NEXT" view="B" queue="true" />
      </view>
      <view key="B" name="SceneB" trackTelemetry="false" />
      <view key="P" name="SceneP" defaultAction="CLOSE" contextName="Popup" />
      <view key="Q" name="SceneQ" />
      <view key="SLOW" name="SceneSlow" />
      <view key="HASTY" name="SceneHasty" />
      <view key="MISNAMED" name="SceneMisnamed" />
      <action key="A" view="A"><parameter key="SIZE">small</parameter></action>
      <action key="A_AGAIN" view="A" reload="true" />
      <action key="A_AGAIN_LOADING" view="A" reload="true" loading="true" />
      <action key="B" view="B" />
      <action key="B_UNSTACK" view="B" unstackAllPopup="true" />
      <action key="P" view="P" popup="true" />
      <action key="P_QUEUED" view="P" popup="true" queue="true" />
      <action key="Q" view="Q" popup="true" />
      <action key="Q_QUEUED" view="Q" popup="true" queue="true" />
      <action key="Q_INSTEAD" view="Q" popup="true" unstackPreviousPopup="true" />
      <action key="SLOW" view="SLOW" />
      <action key="HASTY" view="HASTY" popup="true" />
      <action key="MISNAMED" view="MISNAMED" popup="true" />
      <action key="NOWHERE" view="UNKNOWN" />
    </flow>)";

class FlowManagerTest : public Testing::FlowTest {
protected:
    void SetUp() override {
        // The recorder sits on an inactive child, so each hook it writes down also shows that
        // views reach components on inactive objects.
        for (const char* name : {"SceneA", "SceneB", "SceneP", "SceneQ"})
            WriteViewScene(name, R"(<View /><Object name="Part" active="false"><HookRecorder /></Object>)");
        WriteViewScene("SceneSlow", "<SlowView />");
        WriteViewScene("SceneHasty", R"(<View /><HookRecorder actOnLoaded="CLOSE" />)");
        // The object is called Other, while the flow looks for one with the scene's name, so this
        // view can't be found.
        WriteContent("scenes/SceneMisnamed.xml", R"(<Scene><Object name="Other"><View /></Object></Scene>)");
        Boot(FLOW);
        Go("A");
        // Opening A has already recorded hooks, so this must come last.
        s_Calls.clear();
    }

    /// The last letters of the loaded test scenes.
    static std::string GetScenes() {
        std::string letters;
        for (const Ref<Scene>& scene : Scenes::GetLoaded())
            if (scene->GetName().starts_with("Scene")) letters += scene->GetName().back();
        // The prefix skips scenes that aren't the tests' own. SceneA and SceneP give "AP"; two
        // copies of SceneA would give "AA", which is how a leftover copy shows up.
        return letters;
    }

    static Ref<SceneObject> FindOverlay() { return SceneObject::Find("FlowManager/Overlay(Clone)"); }
    static bool IsTouchOn() { return TouchManager::Instance()->IsHandlingTouches(); }
};

TEST_F(FlowManagerTest, ActionsChangeTheStackAsTheirFlagsSay) {
    struct Case {
        std::vector<std::string> Before;
        std::string Action;
        std::vector<std::string> Calls;
        std::string Scenes;
    };
    // Going to a view already in the stack closes what lies above it: with P and Q open, P closes
    // Q, and A closes both, the lower one first. An action for the view already on top only
    // reaches HandleAction, hence "A.A". B replaces the whole stack, but with a popup open the old
    // views get their close hooks only when unstackAllPopup is set.
    const Case cases[] = {
        {{}, "B", {"A.close", "B.loaded", "B.open"}, "B"},
        {{}, "A", {"A.A"}, "A"},
        {{}, "P", {"A.lose", "P.loaded", "P.open"}, "AP"},
        {{"P", "Q"}, "CLOSE", {"Q.close", "P.gain"}, "AP"},
        {{"P", "Q"}, "P", {"Q.close", "P.gain"}, "AP"},
        {{"P", "Q"}, "A", {"P.close", "Q.close", "A.gain"}, "A"},
        {{"P"}, "Q_INSTEAD", {"P.close", "Q.loaded", "Q.open"}, "AQ"},
        {{"P"}, "B", {"B.loaded", "B.open"}, "B"},
        {{"P"}, "B_UNSTACK", {"A.close", "P.close", "B.loaded", "B.open"}, "B"},
        {{}, "HASTY", {"A.lose", "HASTY.loaded", "HASTY.close", "A.gain"}, "A"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Action);
        // Brings the stack back to A alone, whatever the case before left open.
        Go("A");
        for (const std::string& action : test.Before)
            Go(action);
        s_Calls.clear();

        EXPECT_EQ(Go(test.Action)->GetState(), ViewStateId::Opened);
        EXPECT_EQ(s_Calls, test.Calls);
        EXPECT_EQ(GetScenes(), test.Scenes);
        // The overlay must exist exactly while a popup does: "AP" has one, "B" has none.
        EXPECT_EQ(FindOverlay() != nullptr, test.Scenes.size() > 1);
        // Touches are off while the flow works, so a path that ends without turning them on would
        // leave the screen dead.
        EXPECT_TRUE(IsTouchOn());
    }
}

TEST_F(FlowManagerTest, ReloadingKeepsTheNewCopyOfTheScene) {
    for (const char* action : {"A_AGAIN", "A_AGAIN_LOADING"}) {
        // The reference turns false once its view is destroyed, so holding it across the reload
        // shows that the old copy is gone.
        const Ref<View> old = GetFlow()->GetCurrentView();
        const Ref<View> fresh = Go(action);
        ASSERT_TRUE(fresh);
        EXPECT_FALSE(old);
        EXPECT_EQ(fresh->GetState(), ViewStateId::Opened);
        EXPECT_EQ(GetScenes(), "A");
    }
}

TEST_F(FlowManagerTest, PopupsStackTowardsTheViewerWithTheOverlayBehindTheTopOne) {
    // Smaller z is nearer to the viewer. Each popup lies one unit in front of the one before, and
    // the overlay one unit behind the top popup: when Q opens at -5, the overlay moves from -3 to
    // -4.
    EXPECT_EQ(Go("P")->GetObject().GetPosition().z, -4);
    EXPECT_EQ(FindOverlay()->GetPosition().z, -3);
    EXPECT_EQ(Go("Q")->GetObject().GetPosition().z, -5);
    EXPECT_EQ(FindOverlay()->GetPosition().z, -4);
}

TEST_F(FlowManagerTest, ParametersMergeWithTheFirstValueWinning) {
    Go("B");
    // The caller's SIZE is added before the action's, so 3 wins and "small" is only logged. FROM
    // is set by the flow itself, so the caller's "nowhere" loses to B, the view that was left.
    // THEME comes from the definition of view A.
    const Ref<View> view = Go("A", {{"SIZE", 3}, {"FROM", "nowhere"}});
    const FlowParameters& parameters = view->GetParameters();
    EXPECT_EQ(GetValue(parameters, "FROM", ""), "B");
    EXPECT_EQ(GetValue(parameters, "ACTION", ""), "A");
    EXPECT_EQ(GetValue(parameters, "SIZE", 0), 3);
    EXPECT_EQ(GetValue(parameters, "THEME", ""), "mint");
    EXPECT_EQ(view->GetFromViewKey() + view->GetFromActionKey(), "BA");
    EXPECT_EQ(TakeLog(R"(Tried to add the parameter SIZE twice with the values "3" and "small")"), 1);
}

TEST_F(FlowManagerTest, RefusedActionsChangeNothing) {
    EXPECT_FALSE(GetFlow()->TriggerAction("TYPO"));
    EXPECT_FALSE(GetFlow()->TriggerAction("NOWHERE"));
    // Only SceneA is loaded at this point, so the recorder found is A's; being inactive, it needs
    // the wider search.
    FindComponent<HookRecorder>(eSearch::INCLUDE_INACTIVE)->Refuses = true;
    EXPECT_FALSE(GetFlow()->TriggerAction("B"));

    EXPECT_EQ(TakeLog("Can't trigger the action TYPO as it isn't defined in the view A"), 1);
    EXPECT_EQ(TakeLog("Can't trigger the action NOWHERE as the view UNKNOWN isn't defined"), 1);
    EXPECT_EQ(TakeLog("B as the current view A canceled it"), 1);
    // A refusal has to come before anything starts: no hook has run, the flow is free and touches
    // are still on.
    EXPECT_THAT(s_Calls, IsEmpty());
    EXPECT_FALSE(GetFlow()->IsBusy());
    EXPECT_TRUE(IsTouchOn());
}

TEST_F(FlowManagerTest, WaitsForASlowViewWithTouchesOff) {
    bool isDisplayed = false;
    GetFlow()->TriggerAction("SLOW", {}, Unowned([&] { isDisplayed = true; }));
    // Its turn comes while the view is opening, so it finds the flow busy again.
    GetFlow()->TriggerAction("P_QUEUED");
    Step(5);
    const Ref<SlowView> view = FindComponent<SlowView>();
    // The scene has loaded, but the view still counts as loading, so the flow hasn't begun to open
    // it.
    EXPECT_EQ(view->GetState(), ViewStateId::Closed);

    view->StopLoading();
    Step(5);
    EXPECT_EQ(view->GetState(), ViewStateId::Opening);
    EXPECT_TRUE(GetFlow()->IsBusy());
    EXPECT_FALSE(IsTouchOn() || isDisplayed);

    // Takes effect within the call: the flow is free, touches are on and the callback has run
    // without another Step.
    view->OnViewOpened();
    EXPECT_FALSE(GetFlow()->IsBusy());
    EXPECT_TRUE(IsTouchOn() && isDisplayed);
}

TEST_F(FlowManagerTest, WhileBusyOnlyMarkedActionsWait) {
    // Makes the flow busy. From here TriggerAction returns false even for P_QUEUED, which does run
    // later, so false doesn't mean that an action was dropped.
    GetFlow()->TriggerAction("B");
    // Unmarked; tied to the view that is leaving; next in turn; too late, as the pass ends by clearing the queue.
    for (const char* action : {"Q", "NEXT", "P_QUEUED", "Q_QUEUED"})
        EXPECT_FALSE(GetFlow()->TriggerAction(action));
    WaitForFlow();
    EXPECT_THAT(s_Calls, ElementsAre("A.close", "B.loaded", "B.open", "B.lose", "P.loaded", "P.open"));
}

TEST_F(FlowManagerTest, AViewThatDoesNotArriveLeavesTheOthersUsable) {
    // MISNAMED is a popup, so giving up halfway could leave touches off or the overlay lying over
    // A. The checks below rule out both.
    Go("MISNAMED");
    EXPECT_EQ(TakeLog("SceneMisnamed was not found"), 1);
    EXPECT_EQ(GetViewKey(), "A");
    EXPECT_TRUE(IsTouchOn());
    EXPECT_FALSE(FindOverlay());
}

TEST_F(FlowManagerTest, BackKeyGoesToTheOverrideThenTheQuitDialogThenTheDefaultAction) {
    struct QuitDialog : IConfirmationDialog {
        void Show() override { s_Calls.push_back("quit?"); }
    };
    // Start-up installs the interface's own prompt; without any, the key does nothing here.
    GetFlow()->SetAppQuitConfirmationDialog(nullptr);
    PressKey(eKey::BACK);
    GetFlow()->SetAppQuitConfirmationDialog(std::make_shared<QuitDialog>());
    // Sets the button that is already in place. Were its handler added a second time, the next
    // press would be recorded twice.
    GetFlow()->SetBackButton(GetFlow()->GetBackButton());
    GetFlow()->BackButtonReleased.Add([] { s_Calls.push_back("override"); });
    PressKey(eKey::BACK);
    // Without the override the next press falls through to the dialog, since A is marked
    // exitsOnBack.
    GetFlow()->ClearBackButtonAction();
    PressKey(eKey::BACK);
    // The key is ignored while touches are off, so the last press adds no second "quit?".
    TouchManager::Instance()->SetIsHandlingTouches(false);
    PressKey(eKey::BACK);
    EXPECT_THAT(s_Calls, ElementsAre("override", "quit?"));

    // Opening P turns touches on again when it ends, so the key works once more. P isn't marked
    // exitsOnBack, and its default action CLOSE leads back to A.
    Go("P");
    PressKey(eKey::BACK);
    EXPECT_EQ(GetViewKey(), "A");
}

TEST_F(FlowManagerTest, TelemetryContextsFollowOpeningAndClosingButNotFocus) {
    std::vector<std::string> contexts;
    // The hooks are static while the handlers write to a local list, so they are registered under
    // an object that ends with the test.
    const Tracked listener;
    FlowHooks::TelemetryContextStarted.Add(&listener, [&](const std::string& name) { contexts.push_back("+" + name); });
    FlowHooks::TelemetryContextEnded.Add(&listener, [&](const std::string& name) { contexts.push_back("-" + name); });
    for (const char* action : {"P", "CLOSE", "B"})
        Go(action);
    // Closing P only gives A its focus back, so there is no second "+Home". B is marked
    // trackTelemetry="false" and adds nothing, but the closing of A still ends its context.
    EXPECT_THAT(contexts, ElementsAre("+Popup", "-Popup", "-Home"));
}

TEST_F(FlowManagerTest, RedirectsAndRelaunches) {
    GetFlow()->RedirectAction = [](const ActionNode&) { return std::string("Q"); };
    EXPECT_EQ(Go("B")->GetKey(), "Q");
    // Must be reset, as the redirect answers Q for every action and would catch the relaunch too.
    GetFlow()->RedirectAction = nullptr;

    // The relaunch drops A and Q, opens B, and then runs P on top of it. PAGE belongs to that
    // second action, so it is read from P.
    GetFlow()->LaunchWithAction("XML/Flow", "B", true, [] { s_Calls.push_back("launched"); }, "P", {{"PAGE", 2}});
    WaitForFlow();
    EXPECT_EQ(GetScenes(), "BP");
    EXPECT_THAT(s_Calls, testing::Contains("launched"));
    EXPECT_EQ(GetValue(GetFlow()->GetCurrentView()->GetParameters(), "PAGE", 0), 2);
    EXPECT_TRUE(IsTouchOn());
}

using FlowLaunchTest = Testing::FlowTest;

// Uses the plain fixture, because FirstScene has to be set before Boot, and FlowManagerTest boots
// in its SetUp.
TEST_F(FlowLaunchTest, StartedOnAViewsOwnSceneItShowsThatViewWithAWorkingBackKey) {
    WriteViewScene("SceneP");
    Options.FirstScene = "SceneP";
    Boot(FLOW);
    EXPECT_EQ(GetViewKey(), "P");
    // The flow takes over the view already in the scene; loading the scene again would make two.
    EXPECT_EQ(FindComponents<View>().size(), 1u);

    PressKey(eKey::BACK);
    // CLOSE works even with no view underneath, and leaves no current view.
    EXPECT_EQ(GetViewKey(), "");
}

}
