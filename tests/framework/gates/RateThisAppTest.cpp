/*
 * Finishes recipes through RateThisAppManager::TriggerPopup() and checks when the app asks for a
 * rating, when it holds back and what opens once the player agrees. The first fixture runs on the
 * engine alone and meets the store's review sheet as a desktop panel. The second boots a flow on a
 * Windows player, where the app's own dialog asks and an age gate may stand before the store. Both
 * set the network as reachable first, as an offline app does not ask. Store pages are read from
 * OpenedUrls, and loops count even when nothing is asked.
 */
#include "device/panels/DialogPanel.h"
#include "engine/net/Network.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/SettingsFile.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/gates/agegates/AgeGateBuilder.h"
#include "framework/gates/ratings/AppDistributionPlatform.h"
#include "framework/gates/ratings/RateThisAppConfiguration.h"
#include "framework/gates/ratings/RateThisAppManager.h"
#include "support/EngineTest.h"
#include "support/FlowTest.h"
#include "support/Pictures.h"
#include "support/TelemetryRecorder.h"

namespace Testing {

using namespace Kelto;
using namespace Kelto::Ratings;
using Distribution::AppDistributionPlatform;
using Kelto::Ratings::Configurations::RateThisAppConfiguration;

namespace {

class RateThisAppTest : public EngineTest {
protected:
    // The base set-up runs first, since the singletons fetched after it live in the engine it
    // prepares.
    void SetUp() override {
        EngineTest::SetUp();
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
        Manager = RateThisAppManager::Instance();
    }

    static std::shared_ptr<DesktopDevice::DialogPanel> GetReviewSheet() {
        return std::dynamic_pointer_cast<DesktopDevice::DialogPanel>(DesktopDevice::Panel::GetTop());
    }

    /// Finishes that many recipes and gives the answer of each.
    std::vector<bool> Loops(int count) {
        // A sheet is closed as soon as its answer is noted, so that the next lookup can find only
        // a sheet raised by the next loop.
        std::vector<bool> answers;
        for (int loop = 0; loop < count; ++loop) {
            answers.push_back(Manager->TriggerPopup());
            if (const auto sheet = GetReviewSheet()) sheet->Close();
        }
        return answers;
    }

    Ref<RateThisAppManager> Manager;
    // Built with the fixture, before SetUp() fetches the manager, so it is there for whatever the
    // manager sends.
    TelemetryRecorder Telemetry;
};

}

TEST_F(RateThisAppTest, TheSixthRecipeOfAFirstRunAsksOnceForARating) {
    std::vector<bool> answers;
    answers.reserve(5);
    // Calls the manager directly because Loops() would close a sheet that came up too early, and
    // the check for no sheet below would then miss it.
    for (int loop = 0; loop < 5; ++loop)
        answers.push_back(Manager->TriggerPopup());
    EXPECT_EQ(answers, std::vector<bool>(5, false));
    EXPECT_FALSE(GetReviewSheet());

    EXPECT_TRUE(Manager->TriggerPopup());
    const auto sheet = GetReviewSheet();
    ASSERT_TRUE(sheet) << "the store's sheet is up";
    Screenshot("rating-review-sheet");
    EXPECT_EQ(Telemetry.Count("RequestRatingPrompt"), 1);
    EXPECT_EQ(Telemetry.Count("RateThisApp"), 1);
    EXPECT_EQ(Telemetry.Parameters["RequestRatingPrompt"].at("entry_point"), "unkownLocation");
    sheet->Close();

    EXPECT_EQ(Loops(3), std::vector<bool>(3, false)) << "once a run";
    // 5 refusals, 1 request and 3 more refusals make 9, so a refused loop counts like any other.
    // The saved number agrees, while the triggers stay at 1.
    EXPECT_EQ(Manager->GetGameLoopsCompletedLifetime(), 9);
    EXPECT_EQ(Manager->GetTriggersThisSession(), 1);
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(RateThisAppManager::SaveKeys::LifetimeLoops, 0), 9);
}

TEST_F(RateThisAppTest, TheRuleHoldsBackForEveryReasonItNames) {
    struct Case {
        const char* Document;
        bool IsOnline;
        bool IsRated;
        bool Asks;
    };
    // Loops(2) expects a no and then the value of `Asks`. The first, fifth and sixth cases share
    // one document and differ just in network and rated flag, so the refusals of the last two come
    // from those. A minimum of 3 loops in the session is out of reach with two.
    const Case cases[] = {
        {R"({"MinLoopsSession": 2})", true, false, true},   {R"({"MaxPerSession": 0})", true, false, false},
        {R"({"ShowToPaid": false})", true, false, false},   {R"({"MinLoopsSession": 3})", true, false, false},
        {R"({"MinLoopsSession": 2})", false, false, false}, {R"({"MinLoopsSession": 2})", true, true, false},
    };
    for (const Case& test : cases) {
        // Each case is a fresh run that has stored many loops before.
        Manager->GetObject().DestroyNow();
        // With the old object destroyed, Instance() builds a new manager whose session counts
        // start over. The configuration, the stored count and the rated flag are set after this,
        // as they have to reach the new one.
        Manager = RateThisAppManager::Instance();
        Manager->GetConfig()->LoadFromJsonString(test.Document);
        Manager->SetGameLoopsCompletedLifetime(20);
        Manager->SetAppRated(test.IsRated);
        KeltoInternetReachability::Instance()->SetNetworkReachability(test.IsOnline ? NetworkStatus::LocalArea
                                                                                    : NetworkStatus::NotReachable);
        EXPECT_EQ(Loops(2), (std::vector<bool>{false, test.Asks}))
            << test.Document << (test.IsOnline ? "" : " offline") << (test.IsRated ? " rated" : "");
        // 20 stored loops and the 2 just finished.
        EXPECT_EQ(Manager->GetGameLoopsCompletedLifetime(), 22) << "the loops count whatever the rule says";
    }
}

TEST_F(RateThisAppTest, TheRateButtonOpensTheStorePageAndEndsTheAsking) {
    // Pressing the button sends both telemetry events, opens the store page for the app's
    // identifier and marks the app as rated, without any recipe having been finished.
    Manager->HandleRateItPressed();
    ASSERT_EQ(OpenedUrls.size(), 1u);
    EXPECT_EQ(OpenedUrls[0], "https://play.google.com/store/apps/details?id=" + AppInfo::GetIdentifier());
    EXPECT_TRUE(Manager->IsAppRated());
    EXPECT_EQ(Telemetry.Names, (std::vector<std::string>{"RequestRatingPrompt", "RateThisApp"}));

    // Thirty stored loops are far more than the first run needed for its request, so the four
    // refusals cannot come from too low a lifetime count.
    Manager->SetGameLoopsCompletedLifetime(30);
    EXPECT_EQ(Loops(4), std::vector<bool>(4, false));
}

TEST_F(RateThisAppTest, StoreAddressesLoseTheirQueryAndPlaceholder) {
    // The address is cut at the first "?" or "{". Where the cut would leave nothing, as with
    // "?only=query", the address comes back whole.
    const std::pair<const char*, const char*> cases[] = {
        {"https://store.test/app?ref=menu", "https://store.test/app"},
        {"https://store.test/app/{id}/page", "https://store.test/app/"},
        {"?only=query", "?only=query"},
        {"", ""},
    };
    for (const auto& [address, base] : cases)
        EXPECT_EQ(RateThisAppConfiguration::GetBaseUri(address), base) << address;

    // No parameters give no "?" either. Values are written as they are: the space and the
    // ampersand of "a b&c" are not escaped.
    EXPECT_EQ(AppDistributionPlatform::ToQueryString({}), "");
    EXPECT_EQ(AppDistributionPlatform::ToQueryString({{"id", "x"}}), "?id=x");
    EXPECT_EQ(AppDistributionPlatform::ToQueryString({{"id", "a b&c"}, {"p", "2"}}), "?id=a b&c&p=2");

    auto configuration = DynamicConfiguration::Create<RateThisAppConfiguration>();
    configuration->LoadFromJsonString(R"({"Url": {"GOOGLEPLAY": "https://store.test/details?hl=fr", "IOS": ""}})");
    // The platform takes its address here, so the document loaded afterwards does not move it. The
    // page address loses "?hl=fr", the given "ID" is dropped although its case differs, "src"
    // stays and the product's own id goes last.
    const auto platform = AppDistributionPlatform::Create(configuration);
    configuration->LoadFromJsonString(R"({"Url": {"GOOGLEPLAY": "https://elsewhere.test/"}})");
    platform->OpenProductPage("org.example.cakes", {{"ID", "old"}, {"src", "settings"}});
    ASSERT_EQ(OpenedUrls.size(), 1u);
    EXPECT_EQ(OpenedUrls[0], "https://store.test/details?src=settings&id=org.example.cakes")
        << "the address of the moment of creation, and one id";
}

TEST_F(RateThisAppTest, AFailingStoreAnswersNoAndCountsNoTrigger) {
    // Puts a wrapper class in place whose TryRate throws, so the failure comes out of the bridge
    // just as the manager asks for the sheet.
    Bridge::DefineClass(AppDistributionPlatform::ReviewWrapperClass).Define(Bridge::Constructor, [] {
        auto wrapper = std::make_shared<BridgeObject>(AppDistributionPlatform::ReviewWrapperClass);
        wrapper->Define("TryRate", [] { throw BridgeError("The review service is missing."); });
        return BridgeHandle(wrapper);
    });
    Manager->SetGameLoopsCompletedLifetime(10);
    // The exception does not reach the caller: it becomes a plain no and one log line across both
    // loops. The attempt is not counted as a trigger, but the loops are, 10 + 2 = 12.
    EXPECT_EQ(Loops(2), (std::vector<bool>{false, false}));
    EXPECT_EQ(TakeLog("The review service is missing."), 1);
    EXPECT_EQ(Manager->GetTriggersThisSession(), 0);
    EXPECT_EQ(Manager->GetGameLoopsCompletedLifetime(), 12);
}

}

namespace Testing {

namespace {

/// Off Android the app asks in its own dialog, and a grown-up passes a gate before the store opens.
class RateThisAppDialogTest : public FlowTest {
protected:
    // The gate's scene is written before Boot() so that the AGE_GATE view has something to load.
    // The platform is switched before a test fetches the manager.
    void SetUp() override {
        WriteViewScene("TestGate");
        Boot(R"(<flow><view key="HOME" name="TestHome" /><action key="GO_HOME" view="HOME" />
                  <view key="AGE_GATE" name="TestGate" /><action key="GO_TO_AGE_GATE" view="AGE_GATE" popup="true" />
                </flow>)");
        Go("GO_HOME");
        SettingsFile::Set("device.platform", "WindowsPlayer");
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
    }

    // A failed ASSERT leaves this helper but not the test that called it. After the tap the flow
    // is waited for, so callers can read the view key at once.
    void TapObject(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(object) << path;
        Tap(object->GetComponent<RectTransform>()->GetWorldRect().GetCenter());
        WaitForFlow();
    }
};

}

TEST_F(RateThisAppDialogTest, TheStoreOpensOnlyAfterThePassedGate) {
    const Ref<RateThisAppManager> manager = RateThisAppManager::Instance();
    // With both minimums at 1 the very first finished recipe asks.
    manager->GetConfig()->LoadFromJsonString(R"({"UseAgeGate": true, "MinLoopsLifetime": 1, "MinLoopsSession": 1})");
    ASSERT_TRUE(manager->TriggerPopup());
    WaitForFlow();
    ASSERT_EQ(GetViewKey(), "DIALOG_PROMPT");
    StepSeconds(0.3f);
    Screenshot("rating-dialog");

    TapObject("DialogPrompt/Canvas/Card/Buttons/Confirm");
    ASSERT_EQ(GetViewKey(), "AGE_GATE");
    EXPECT_TRUE(OpenedUrls.empty()) << "nothing leaves the app before the gate";
    // As the gate's view does: the result is reported while the gate closes.
    const auto closed = std::any_cast<AgeGates::AgeGateFlow::ClosedAction>(
        GetFlow()->GetCurrentView()->GetParameters().at(AgeGates::AgeGateFlow::FlowParameterKeys::ClosedAction));
    // The callback was taken out of the view's parameters beforehand, because this action makes
    // the gate leave and GetCurrentView() may then be another view. The cast has to name the exact
    // stored type or std::any_cast throws.
    GetFlow()->TriggerAction("SUCCESS");
    closed(AgeGates::AgeGateChallengeResult::Success);
    WaitForFlow();
    EXPECT_EQ(OpenedUrls.size(), 1u);
    EXPECT_TRUE(manager->IsAppRated());
    EXPECT_EQ(GetViewKey(), "HOME") << "the dialog closed after the store opened";
}

}

namespace Testing {

// The same tap as in the gated test now leads straight to the store, with no step between the
// dialog and HOME.
TEST_F(RateThisAppDialogTest, WithoutAGateTheConfirmOpensTheStoreAndClosesTheDialog) {
    const Ref<RateThisAppManager> manager = RateThisAppManager::Instance();
    manager->GetConfig()->LoadFromJsonString(R"({"UseAgeGate": false, "MinLoopsLifetime": 1, "MinLoopsSession": 1})");
    ASSERT_TRUE(manager->TriggerPopup());
    WaitForFlow();
    TapObject("DialogPrompt/Canvas/Card/Buttons/Confirm");
    EXPECT_EQ(OpenedUrls.size(), 1u);
    EXPECT_EQ(GetViewKey(), "HOME");
}

}
