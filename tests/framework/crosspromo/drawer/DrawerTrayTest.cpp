/*
 * Runs the cross-promotion drawer inside a booted game and checks the state it takes, the
 * telemetry it sends and the taps it lets through. The fixture boots a small flow with a landing
 * page and another view, and MakeDrawer hands the drawer a configuration and loads its controller.
 * A test sets the connection first, makes the drawer, then enables it, fires its buttons or lets
 * time pass, and reads the controller's state. Saved counters, the registered services and the
 * clock are shared beyond the drawer, so tests set the ones they rely on. The last two tests leave
 * the fixture's drawer aside and follow the flow itself, from the landing page and from an offline
 * start.
 */
#include "engine/core/Clock.h"
#include "engine/platform/Application.h"
#include "engine/platform/UrlOpener.h"
#include "framework/crosspromo/drawer/CrossPromoDrawer.h"
#include "framework/crosspromo/drawer/CrossPromoItem.h"
#include "framework/crosspromo/drawer/CrossPromoUI.h"
#include "framework/crosspromo/drawer/CrossPromoView.h"
#include "framework/crosspromo/hub/KeltoNetworkCreativesConfiguration.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "support/FlowTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::CrossPromo {
namespace {

using State = CrossPromoController::eState;

/// The drawer on a stand-in landing page, with its configuration given in place and no network to fetch pictures.
class DrawerTray : public Testing::FlowTest {
protected:
    void SetUp() override {
        // The apps' creatives are the shipped document, so that the start-up's own loads keep them; and the start-up
        // makes no drawer of its own.
        WriteContent(
            "resources/Configs/KeltoNetworkCreatives_GooglePlay.json",
            R"({"Creatives": {"TCZ": {"IconURI": [{"URI": "TCZ_Icon_01_128.png"}], "StoreKey": "com.kelto.teacupzoo"},
                                       "SKG": {"IconURI": [{"URI": "SKG_Icon_01_128.png"}], "StoreKey": "com.kelto.sockgarden"}}})");
        WriteContent("resources/Initialization/CrossPromotion/Drawer.xml", "<CrossPromoInitializer />");
        // Both scenes are written before the boot, because the flow below names them.
        WriteViewScene("TestLanding");
        WriteViewScene("TestOther");
        Boot(R"(<flow><view key="LANDING_PAGE" name="TestLanding" /><action key="GO_LANDING" view="LANDING_PAGE" />
                      <view key="OTHER" name="TestOther" /><action key="GO_OTHER" view="OTHER" /></flow>)");
        Go("GO_LANDING");
        // Without creatives the configuration would pass over both apps and the drawer would have
        // no items.
        DynamicConfiguration::Create<KeltoNetwork::Hub::KeltoNetworkCreativesConfiguration>()->Load();
    }

    /// A drawer with this document, made as start-up makes it.
    Ref<CrossPromoController> MakeDrawer(const std::string& locations, const std::string& settings = "") {
        const auto config = DynamicConfiguration::Create<CrossPromoConfiguration>();
        // The doubled braces come out as single ones. The settings are placed before AppDetails,
        // so they need a comma after them, but only when there are some.
        config->LoadFromJsonString(fmt::format(R"({{{} "AppDetails": ["TCZ", "SKG"], "Locations": {{{}}}}})",
                                               settings.empty() ? "" : settings + ",", locations));
        const Ref<CrossPromoDrawer> drawer = CrossPromoDrawer::Instance();
        // The configuration goes in before Load, so that the controller is created with it. The
        // steps afterwards let the new controller settle before a test uses it.
        drawer->SetConfiguration(config);
        drawer->Load(Resources::Load<CrossPromoController>("Prefabs/CrossPromoController"));
        Step(2);
        return drawer->GetController();
    }

    static void SetOnline(bool isOnline) {
        KeltoInternetReachability::Instance()->SetNetworkReachability(isOnline ? NetworkStatus::LocalArea
                                                                               : NetworkStatus::NotReachable);
    }
};

TEST_F(DrawerTray, TheStartStateFollowsTheCountersAndTheFrequency) {
    SetOnline(true);
    const auto controller = MakeDrawer(R"("LandingPage": {})");
    // The fields follow the order of the arguments of EvaluateStartState. Below `hiddenUntil` not
    // even the tray button shows, and below `closedUntil` the button shows with the tray closed.
    // From there the tray opens on each launch whose distance from `closedUntil` divides by
    // `frequency`: with 3 and 2, count 5 is 2 past and opens, count 6 is 3 past and does not. A
    // frequency of 0 never opens it.
    struct Case {
        int count, closedUntil, hiddenUntil, frequency;
        State expected;
    };
    // A reset state of HIDE_WITHOUT_TRAY_BUTTON stands for "left unchanged".
    for (const auto& [count, closedUntil, hiddenUntil, frequency, expected] : std::initializer_list<Case>{
             {1, 0, 2, 1, State::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON},
             {2, 0, 2, 1, State::SHOW},
             {2, 3, 0, 1, State::HIDE_WITH_TRAY_BUTTON},
             {5, 3, 0, 2, State::SHOW},
             {6, 3, 0, 2, State::HIDE_WITHOUT_TRAY_BUTTON},
             {7, 3, 0, 0, State::HIDE_WITHOUT_TRAY_BUTTON},
         }) {
        // The controller is shared by the rows, so each one starts from the same state; otherwise
        // a row that changes nothing would show the result of the row before.
        controller->ChangeState(State::HIDE_WITHOUT_TRAY_BUTTON, true);
        controller->EvaluateStartState(true, count, closedUntil, hiddenUntil, frequency);
        EXPECT_EQ(controller->GetCurrentState(), expected) << count << " " << closedUntil << " " << frequency;
    }

    // Away from a drawer view the request is refused with a log entry and the state stays as the
    // last row left it.
    Go("GO_OTHER");
    controller->ChangeState(State::SHOW, false);
    EXPECT_EQ(TakeLog("Unsupported scene"), 1);
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON) << "only a drawer view changes it";
}

TEST_F(DrawerTray, OnlyTheFirstEnablingOfARunStartsOpenWhenTheLocationSaysSo) {
    SetOnline(true);
    Saving::SaveManager::Instance()->Save(CrossPromoDrawer::LaunchCountKey, 1);
    // Keeping the drawer on Disable lets the test go on reading this controller and enable it a
    // second time. The limit of one open tray per session is what the second enabling runs into.
    const auto controller = MakeDrawer(
        R"("LandingPage": {"TrayHiddenUntilCount": 0, "MaxCountTrayOpenPerSession": 1, "AllowTrayToClose": false})",
        R"("DestroyCrossPromoOnDisable": false)");
    // Created after the drawer, so it records only what the enabling and the later steps send.
    Testing::TelemetryRecorder telemetry;
    const Ref<CrossPromoDrawer> drawer = CrossPromoDrawer::Instance();
    drawer->Enable("LandingPage");
    EXPECT_EQ(controller->GetCurrentState(), State::SHOW);
    EXPECT_EQ(telemetry.Parameters["DisplayCrossPromoDrawer"].at("open_reason"), "startOpen");

    // The count before the tap shows that a refused closing also sends no telemetry.
    const int logged = static_cast<int>(telemetry.Names.size());
    controller->GetObject().GetComponentInChildren<CrossPromoUI>()->TrayButtonFired();
    EXPECT_EQ(controller->GetCurrentState(), State::SHOW) << "this location's tray does not close";
    EXPECT_EQ(static_cast<int>(telemetry.Names.size()), logged);

    drawer->Disable();
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON);
    EXPECT_EQ(telemetry.Parameters["CloseCrossPromoDrawer"].at("close_reason"), "automatic");
    // The single opening of this session is used up, so the tray stays in the state that Disable
    // left.
    drawer->Enable("LandingPage");
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_IMMEDIATE_WITHOUT_TRAY_BUTTON)
        << "the second enabling does not start open";
}

TEST_F(DrawerTray, OfflineItStaysHiddenAndTheConnectionBringsTheTrayButton) {
    // The connection is cut before the drawer is made, so it never sees itself online at first.
    SetOnline(false);
    const auto controller = MakeDrawer(R"("LandingPage": {"TrayHiddenUntilCount": 0})");
    CrossPromoDrawer::Instance()->Enable("LandingPage");
    EXPECT_TRUE(controller->IsActive());
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON) << "no start state offline";
    // Longer than the 16 s within which the tray opens by itself once online, so the wait would
    // show an opening that ignores the connection.
    StepSeconds(20);
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON) << "nor an automatic opening";

    SetOnline(true);
    // Read without a step in between: the controller reacts to the change of connection at once.
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITH_TRAY_BUTTON);
    StepSeconds(16);
    EXPECT_EQ(controller->GetCurrentState(), State::SHOW) << "the automatic opening";
    SetOnline(false);
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON);
}

TEST_F(DrawerTray, AClosingReportsTheTapsAndTheRoundedTimeOpen) {
    SetOnline(true);
    const auto controller = MakeDrawer(R"("LandingPage": {"TrayHiddenUntilCount": 0, "AllowTrayToClose": true})",
                                       R"("DestroyCrossPromoOnDisable": false)");
    Testing::TelemetryRecorder telemetry;
    std::vector<std::string> closed;
    CrossPromoDrawer::Instance()->CrossPromoControllerClosed.Add(
        Unowned([&](const std::vector<std::string>& tapped) { closed = tapped; }));
    // The two durations lie exactly halfway and round to the even number: 2.5 becomes 2 and 3.5
    // becomes 4. Rounding halves up would give 3 for the first.
    for (const auto& [seconds, expected] :
         std::initializer_list<std::pair<double, const char*>>{{2.5, "2"}, {3.5, "4"}}) {
        // The clock stands still while the tray is reported open and shown, so the time open is
        // exactly the difference set by the second Fix.
        Clock::Fix(DateTime(2026, 5, 4, 10, 0, 0));
        // Closes the tray first, so that both rounds open it from the same state.
        controller->ChangeState(State::HIDE_WITH_TRAY_BUTTON, true);
        controller->SendTrayOpenTelemetry(CrossPromoController::eTelemetryOpenReason::player);
        controller->ChangeState(State::SHOW, false);
        // Two taps on one app count as two, in the number reported and in the list handed to the
        // closing handler. The second round reports 2 again and not 4, so the taps are counted
        // afresh for each opening.
        controller->OnIconItemFired("SKG");
        controller->OnIconItemFired("SKG");
        Clock::Fix(DateTime(2026, 5, 4, 10, 0, 0) + TimeSpan::FromSeconds(seconds));
        controller->GetObject().GetComponentInChildren<CrossPromoUI>()->HideButtonFired();
        const auto& parameters = telemetry.Parameters["CloseCrossPromoDrawer"];
        EXPECT_EQ(parameters.at("duration"), expected) << seconds;
        EXPECT_EQ(parameters.at("nb_icon_tapped"), "2");
        EXPECT_EQ(parameters.at("close_reason"), "player");
        EXPECT_THAT(closed, testing::ElementsAre("SKG", "SKG"));
    }
    // Positions count from one: SKG is the second entry of AppDetails.
    EXPECT_EQ(KeltoNetwork::DrawerUserActivity::GetDrawerTelemetry().at("app_position"), "2");
}

TEST_F(DrawerTray, BeforeTheNetworkServiceTheTrayOpensWithoutAddressesAndHidesItsIcons) {
    SetOnline(true);
    // Registering null takes away the service that builds addresses, so no picture can be asked
    // for. The next line confirms this before the drawer is made.
    CoreServices::Set<KeltoNetwork::IKeltoNetworkService>(nullptr);
    ASSERT_EQ(KeltoNetwork::UriExtensions::BuildAssetUri("TCZ_Icon_01_128.png"), "");
    const auto controller = MakeDrawer(R"("LandingPage": {"TrayHiddenUntilCount": 0})");
    CrossPromoDrawer::Instance()->Enable("LandingPage");
    Step();
    EXPECT_EQ(controller->GetCurrentState(), State::SHOW);
    ASSERT_EQ(controller->GetItems().size(), 2u);
    // The items exist for both apps, but their scroll entries are inactive and the scroll list is
    // empty, so the open tray has no blank icons in it.
    for (const auto& [code, item] : controller->GetItems())
        EXPECT_FALSE(item->GetParentScrollDataItem()->GetObject().IsActiveInHierarchy()) << code << " has no picture";
    EXPECT_TRUE(controller->GetScrollItemController()->GetScrollData()->ComponentList.empty());
}

TEST_F(DrawerTray, ATrayThatHidesWhenEmptyShowsNothingAndLetsTapsThroughUntilAPictureComes) {
    SetOnline(true);
    CoreServices::Set<KeltoNetwork::IKeltoNetworkService>(nullptr);
    // The same situation as in the test before, except for HideTrayIfNoContent, which makes the
    // difference between an open tray without icons and no tray at all.
    const auto controller =
        MakeDrawer(R"("LandingPage": {"TrayHiddenUntilCount": 0})", R"("HideTrayIfNoContent": true)");
    CrossPromoDrawer::Instance()->Enable("LandingPage");
    Step();
    // Made after the enabling, so it sees only what the taps below might cause.
    Testing::TelemetryRecorder telemetry;
    EXPECT_FALSE(controller->TrayHasContent());
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON) << "not even its button shows";
    EXPECT_FALSE(controller->GetObject().GetComponentInChildren<CrossPromoUI>()->IsVisible());

    // Something of the page under the place of the tray, its icons and its button.
    int heard = 0;
    // Centred at height -280 with a size of 1300 by 220, the collider spans -650 to 650 across and
    // -390 to -170 in height. The three places tapped below all lie within it.
    const Ref<SceneObject> under = Build(R"(<Object name="Under" layer="GUI" position="0 -280 0">
                                              <BoxCollider size="1300 220 1" /><UIButton /></Object>)");
    under->GetComponent<UI::Components::UIButton>()->ButtonFiredResponse.Add(Unowned([&] { ++heard; }));
    for (const Vector2& place : {Vector2(0, -304), Vector2(-300, -304), Vector2(440, -220)}) {
        Tap(place);
        Step();
    }
    // A tap swallowed by the hidden tray would leave this count below 3, even though the tray
    // itself showed no reaction.
    EXPECT_EQ(heard, 3) << "the hidden tray takes none of them";
    EXPECT_EQ(controller->GetCurrentState(), State::HIDE_WITHOUT_TRAY_BUTTON);
    EXPECT_EQ(telemetry.Count("TapIconCrossPromoDrawer"), 0);
}

TEST_F(DrawerTray, AGateWithoutItsPictureThatIsCancelledOpensNoStore) {
    SetOnline(true);
    std::vector<std::string> opened;
    // The handler collects the addresses that would be opened, so an empty list at the end means
    // that no store was reached.
    UrlOpener::SetHandler([&](const std::string& url) { opened.push_back(url); });
    const auto controller = MakeDrawer(R"("LandingPage": {"TrayHiddenUntilCount": 0})",
                                       R"("ShowAgeGate": true, "ShowAgeGateImage": false)");
    CrossPromoDrawer::Instance()->Enable("LandingPage");
    Step();
    Testing::TelemetryRecorder telemetry;
    // Fires the icon's button directly, without a tap on the screen, so the icon needs no picture
    // or place for this test.
    controller->GetItems().at("TCZ")->GetButton()->ButtonFiredResponse();
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "AGE_GATE");
    // The parameters are held as std::any: `at` throws when the key is absent and the cast throws
    // when the type differs, so a change in either fails the test here.
    const auto challenge = std::any_cast<FlowParameters>(
        GetFlow()->GetCurrentView()->GetParameters().at(AgeGates::AgeGateFlow::FlowParameterKeys::ChallengeParameters));
    // Only the picture is left out; the gate is still told the app's name.
    EXPECT_FALSE(challenge.contains("IMAGE_SHAPE_GATE"));
    EXPECT_TRUE(challenge.contains("APP_NAME"));

    // Copied out while the gate is still the current view, because CLOSE leaves that view and its
    // parameters behind.
    const auto closed = std::any_cast<AgeGates::AgeGateFlow::ClosedAction>(
        GetFlow()->GetCurrentView()->GetParameters().at(AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction));
    GetFlow()->TriggerAction("CLOSE");
    // The test reports the result itself, in place of the gate's own challenge.
    closed(AgeGates::AgeGateChallengeResult::Cancelled);
    WaitForFlow();
    EXPECT_EQ(telemetry.Parameters["CloseExitGate"].at("close_reason"), "CANCELLED");
    EXPECT_TRUE(opened.empty());
    // The exit gate must not stay suppressed after a cancelled attempt, or a later one would be
    // skipped.
    EXPECT_FALSE(CrossPromoDrawer::Instance()->GetSuppressExitGate());
}

TEST_F(DrawerTray, TheLaunchCounterWrapsToZeroShortOfTheLargestInt) {
    const auto saves = Saving::SaveManager::Instance();
    // The last two pairs sit at the limit: 2147483645 still moves up by one, while 2147483646 goes
    // to 0. The largest int, 2147483647, is therefore not stored from here, and adding one to it,
    // which would overflow, does not arise.
    for (const auto& [stored, expected] :
         std::initializer_list<std::pair<int, int>>{{0, 1}, {3, 4}, {2147483645, 2147483646}, {2147483646, 0}}) {
        saves->Save(CrossPromoDrawer::LaunchCountKey, stored);
        CrossPromoDrawer::IncrementAndSaveCounter(CrossPromoDrawer::LaunchCountKey);
        // The default of -1 tells a missing entry from a counter that wrapped to 0.
        EXPECT_EQ(saves->Load(CrossPromoDrawer::LaunchCountKey, -1), expected) << stored;
    }
}

using LandingPageView = Testing::FlowTest;

TEST_F(LandingPageView, GoingToTheBackgroundWithoutAStoreLeavesIt) {
    // Offline there is no distributor at all.
    KeltoNetwork::KeltoNetworkService::SetDistributor(nullptr);
    WriteViewScene("TestOther");
    WriteViewScene("TestCrossPromoView", "<CrossPromoView />");
    // NEXT_ACTION leads to MENU, so arriving there shows that the landing page was left through
    // the flow.
    Boot(R"(<flow><view key="LANDING_PAGE" name="TestCrossPromoView" /><action key="GO_LANDING" view="LANDING_PAGE" />
                  <view key="MENU" name="TestOther" /><action key="NEXT_ACTION" view="MENU" /></flow>)");
    Go("GO_LANDING");
    Testing::TelemetryRecorder telemetry;
    // Pausing and resuming stands for a trip to the background. No store was opened before it, so
    // the page counts this as leaving and reports CloseApp.
    Application::SetPaused(true);
    Step();
    Application::SetPaused(false);
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "MENU");
    EXPECT_EQ(telemetry.Parameters["CloseLandingPage"].at("close_reason"), "CloseApp");
}

using OfflineStart = Testing::FlowTest;

TEST_F(OfflineStart, TheTitleGoesStraightToTheMenuWithoutADrawer) {
    BootGame();
    // Taken after the boot, so that only the way from the title to the menu is measured.
    const float opened = Time::Now();
    // The limit of 10 is wider than the 1.5 s allowed below, so a start that is merely slow fails
    // on its time, and one that is stuck names the view it hangs on.
    ASSERT_TRUE(StepUntil([] { return GetViewKey() == "MAIN_MENU"; }, 10)) << "on " << GetViewKey();
    EXPECT_LT(Time::Now() - opened, 1.5f) << "nothing waits for the network";
    EXPECT_TRUE(CrossPromoDrawer::IsInstanceNull());
}

}
}
