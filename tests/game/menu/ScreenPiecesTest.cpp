/*
 * Tries three separate pieces of the screens: a panel that slides between closed, opened and
 * hidden places, a splash whose pictures fade out, and a button that puts an age gate before a
 * device permission. Each test builds its objects from a small layout, fires buttons directly and
 * steps time past the end of a slide or fade before it looks at the result. The panel tests also
 * listen as an observer, so they check both the state the panel holds and the states it announces.
 * The permission tests run the button through the flow and the gate's builder by hand.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/platform/SettingsFile.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/menu/screens/PermissionGate.h"
#include "game/menu/screens/SidePanel.h"
#include "support/FlowTest.h"

namespace Doughvale::Screens {

namespace {

using Testing::FlowTest;

/// A panel whose open button sits on it, over a blocker as large as the screen.
class SidePanelTest : public Testing::EngineTest, public IObserver, public Tracked {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The paths in the panel's attributes start from the panel's own object, which is why the
        // blocker, its sibling, is reached by "../Blocker". The panel starts at its closed
        // position, x = -600.
        const Ref<SceneObject> root = Build(R"(<Object>
            <Object name="Panel" position="-600 0 0">
              <SidePanel openButton="Tab" touchBlocker="../Blocker" closedPosition="-600 0" openedPosition="-300 0"
                         hiddenPosition="-900 0 0" subjectsList="Tab, ../Blocker" />
              <Object name="Tab"><BoxCollider size="100 100 1" /><UIButton /></Object>
            </Object>
            <Object name="Blocker"><BoxCollider size="4000 2000 1" /><UIButton /></Object></Object>)");
        Panel = root->FindChild("Panel")->GetComponent<SidePanel>();
        Tab = root->FindChild("Panel")->FindChild("Tab")->GetComponent<UIButton>();
        Blocker = root->FindChild("Blocker");
        Panel->RegisterObserver(this);
        Step();
    }

    void OnNotify(Ref<ISubject> /*subject*/, const std::any& args) override {
        // The cast throws if the panel ever notifies with something other than its state, so a
        // change of the argument's type fails these tests.
        Heard.push_back(std::any_cast<SidePanel::eState>(args));
    }

    float X() const { return Panel->GetObject().GetLocalPosition().x; }
    bool TabTakesTouches() const { return Tab->GetComponent<BoxCollider>()->IsEnabled(); }

    Ref<SidePanel> Panel;
    Ref<UIButton> Tab;
    Ref<SceneObject> Blocker;
    std::vector<SidePanel::eState> Heard;
};

TEST_F(SidePanelTest, ItsButtonSlidesItOpenAndTheBlockerBehindItClosesIt) {
    EXPECT_FALSE(Blocker->IsActiveSelf());
    Tab->OnButtonFire();
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::OPENING);
    EXPECT_TRUE(Blocker->IsActiveSelf());
    StepSeconds(0.1f);
    // At 0.1 seconds the slide is still under way. The second tap must neither turn the panel back
    // nor start the slide again.
    Tab->OnButtonFire();
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::OPENING) << "a tap while it slides does nothing";
    StepSeconds(0.5f);
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::OPENED);
    EXPECT_FLOAT_EQ(X(), -300);
    EXPECT_TRUE(TabTakesTouches());
    EXPECT_FALSE(Blocker->GetComponent<BoxCollider>()->IsEnabled()) << "the blocker steps aside for the buttons";

    // The blocker's collider is off at this point, yet firing its button directly still closes the
    // panel: this call does not depend on touches reaching the collider.
    Blocker->GetComponent<UIButton>()->OnButtonFire();
    StepSeconds(0.6f);
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::CLOSED);
    EXPECT_FLOAT_EQ(X(), -600);
    EXPECT_FALSE(Blocker->IsActiveSelf());
    // The list is exact: OPENING was entered on the way but is not announced. Observers hear of
    // the places where the panel comes to rest.
    EXPECT_THAT(Heard, testing::ElementsAre(SidePanel::eState::OPENED, SidePanel::eState::CLOSED));
}

TEST_F(SidePanelTest, OpeningBreaksIntoAClosingAndHidingKeepsTheButtonsOff) {
    Panel->Open();
    StepSeconds(0.6f);
    Panel->Close();
    // Shorter than the slide, so that the next Open meets the panel on its way. Over x = -300 to
    // -600 it has left the opened place but is not yet closed.
    StepSeconds(0.2f);
    const float halfway = X();
    EXPECT_LT(halfway, -300);
    Panel->Open();
    StepSeconds(0.6f);
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::OPENED) << "turned back from where it was";
    EXPECT_FLOAT_EQ(X(), -300);

    Panel->Hide();
    StepSeconds(0.6f);
    EXPECT_EQ(Panel->GetState(), SidePanel::eState::HIDDEN);
    EXPECT_FLOAT_EQ(X(), -900);
    EXPECT_FALSE(TabTakesTouches()) << "a hidden panel's buttons stay off";
    // Close also brings the panel back from hiding, and with it the button's touches.
    Panel->Close();
    StepSeconds(0.6f);
    EXPECT_TRUE(TabTakesTouches());
}

class AlphaOutSplashTest : public Testing::EngineTest {};

TEST_F(AlphaOutSplashTest, EachPictureFadesALittleAheadOfTheOneBefore) {
    const Ref<SceneObject> splash = Build(R"(<Object>
        <ClipPlayer><Clip name="Dip" length="1"><Track of="." x="0, 0" /></Clip></ClipPlayer>
        <AlphaOutSplash turnOnAlpha="First:MeshRenderer, Second:MeshRenderer" dipAnimation=".:ClipPlayer" />
        <Object name="First"><MeshRenderer mesh="Quad"><material><Material _Color="#FF8FA8" /></material></MeshRenderer></Object>
        <Object name="Second"><MeshRenderer mesh="Quad"><material><Material _Color="#FFD45E" /></material></MeshRenderer></Object></Object>)");
    const auto first = splash->FindChild("First")->GetComponent<Renderer>()->GetMaterial();
    const auto second = splash->FindChild("Second")->GetComponent<Renderer>()->GetMaterial();
    // The clip lasts 1 second, so the two pictures share 10 seconds, 5 for each. After 2.5 seconds
    // half of the first one's alpha is gone, and the second is slightly further along.
    StepSeconds(2.5f);
    EXPECT_NEAR(first->GetColor().a, 0.5f, 0.02f) << "two pictures share ten times the clip's length";
    EXPECT_LT(second->GetColor().a, first->GetColor().a);
    EXPECT_NEAR(first->GetColor().r, 1, 0.01f) << "only the alpha changes";
    // 2.5 + 2.6 = 5.1 seconds, just past the 5 of one picture, so both must be at exactly 0.
    StepSeconds(2.6f);
    EXPECT_EQ(first->GetColor().a, 0);
    EXPECT_EQ(second->GetColor().a, 0);
}

class PermissionButtonTest : public FlowTest {
protected:
    int Fired = 0;

    Ref<UIButton> MakeButton(bool activeForGoogle) {
        // The layout is a format string, and its only braces are the place for the flag. Other
        // braces added to it would have to be doubled.
        const auto button = Build(fmt::format(R"(<Object><BoxCollider size="100 100 1" />
            <AgeGatePermissionsUIButton permissionType="Photo" activeForGoogle="{}" /></Object>)",
                                              activeForGoogle))
                                ->GetComponent<UIButton>();
        button->ButtonFiredResponse.Add(Engine::Unowned([this] { ++Fired; }));
        return button;
    }
};

TEST_F(PermissionButtonTest, AGrownUpAgreesBeforeTheDeviceAsksTheChild) {
    struct Case {
        const char* name;
        bool activeForGoogle;
        const char* unasked;
        bool firesAtOnce;
    };
    Engine::SettingsFile::Set("device.unaskedPermissions", "Photo");
    Boot();
    // Only the first row asks for the gate: the permission is unasked and the button is active for
    // the store. Each of the other rows changes one of these two, and the button then fires at
    // once.
    for (const Case& row :
         {Case{"not asked yet", true, "Photo", false}, Case{"off for the store", false, "Photo", true},
          Case{"already answered", true, "", true}}) {
        Engine::SettingsFile::Set("device.unaskedPermissions", row.unasked);
        Fired = 0;
        MakeButton(row.activeForGoogle)->OnButtonFire();
        WaitForFlow();
        EXPECT_EQ(Fired, row.firesAtOnce ? 1 : 0) << row.name;
        // The action and the gate exclude each other: a row either has fired or shows AGE_GATE.
        EXPECT_EQ(GetViewKey() == "AGE_GATE", !row.firesAtOnce) << row.name;
        if (GetViewKey() == "AGE_GATE") {
            // Leaves the gate before the next row, whose view check would otherwise still find
            // AGE_GATE.
            GetFlow()->TriggerAction("CLOSE");
            WaitForFlow();
            EXPECT_EQ(Fired, 0) << "a gate closed without an answer runs nothing";
        }
    }
}

TEST_F(PermissionButtonTest, TheGatesSuccessRunsTheActionOnce) {
    bool succeeded = false;
    int failed = 0;
    // No Boot in this test: the builder's answers are given by hand, without a gate on the screen.
    const auto builder = std::make_shared<PermissionsAgeGateBuilder>(
        Engine::Unowned([&] { succeeded = true; }), Engine::Unowned([&] { ++failed; }), PermissionMediaType::Photo);
    builder->OnSuccess();
    builder->OnSuccess();
    builder->OnFailure();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(failed, 0) << "after its first answer it calls nothing more";
}

}

}
