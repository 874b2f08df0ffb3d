/*
 * Follows ad requests from the static facade through its queue to a scripted service and back as
 * signals. The fixture boots with one facade and one service document, registers the test service
 * and gathers the signals in m_Outcomes, while TestAdScript decides how the service answers and
 * records what it was asked. Comparing the two lists shows whether a request was refused by the
 * rules or reached the service. Requests run one at a time, so several tests use a preload without
 * an answer to hold the queue while others wait behind it.
 */
#include "AdTestService.h"
#include "framework/ads/AdvertisementTelemetry.h"
#include "framework/ads/services/AdService.h"
#include "framework/ads/services/TimedAdService.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "framework/presentation/touch/TouchManager.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Advertising::Testing {
namespace {

constexpr std::string_view EnabledFacade = R"({"Enabled": true, "ListOfAdServices": ["TestAds"]})";

/// Two video ads at the main menu, the second as a fallback.
constexpr std::string_view MainMenuService = R"({
  "Enabled": true, "InterstitialsFirstRun": true, "AdHandlerWaitTime": 2,
  "Locations": [
    {"Location": "MainMenu", "Id": "menu-a", "Type": "Video", "Enabled": true, "PaidFrequency": 1, "Priority": 1},
    {"Location": "MainMenu", "Id": "menu-b", "Type": "Video", "Enabled": true, "PaidFrequency": 1, "Priority": 2}
  ]})";

// With a single entry there is no fallback, so one request makes at most one call to the service
// and the recorded calls can be compared exactly.
constexpr std::string_view OneEntryService = R"({
  "Enabled": true, "InterstitialsFirstRun": true, "AdHandlerWaitTime": 2,
  "Locations": [{"Location": "MainMenu", "Id": "menu-a", "Type": "Video", "Enabled": true, "PaidFrequency": 1}]})";

class AdRequests : public AdsTest {
protected:
    void BootWithService(std::string_view facade = EnabledFacade, std::string_view service = MainMenuService) {
        WriteAdvertisementHelper(facade);
        WriteService("TestAds", service);
        Boot();
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
        // Hooked before the service registers, so that a ready signal raised by the registration
        // itself is counted.
        AdvertisementHelper::AdvertisementsReady.AddOnce(Unowned([this] { ++m_Ready; }));
        m_Wrapper = AdWrapper::RegisterService<TestAdWrapper>("TESTADS");
        ASSERT_TRUE(m_Wrapper);
        // The signals share one list so that tests can check their order as well as their number.
        AdvertisementHelper::OnAdSuccess.Add(Unowned([this] { m_Outcomes.push_back("success"); }));
        AdvertisementHelper::OnAdFailure.Add(Unowned([this] { m_Outcomes.push_back("failure"); }));
        AdvertisementHelper::OnAdResult.Add(Unowned([this] { m_Outcomes.push_back("result"); }));
        AdvertisementHelper::OnPreloadResult.Add(Unowned([this](bool success, const std::string& location) {
            m_Outcomes.push_back(std::string(success ? "preloaded " : "not preloaded ") + location);
        }));
    }

    /// The game's sound and touches as an ad leaves them.
    void ExpectGameGivenBack() {
        const auto audio = Audio::AudioManager::Instance();
        EXPECT_FALSE(audio->GetMusicPaused());
        EXPECT_FALSE(audio->IsVOSFXPaused());
        EXPECT_TRUE(TouchManager::Instance()->IsHandlingTouches());
        // The request's own state has to be cleared too: no show is under way and no service is
        // being worked on.
        EXPECT_FALSE(AdvertisementHelper::IsAttemptingToShowAd);
        EXPECT_FALSE(AdvertisementHelper::GetCurrentProcessingAdService());
    }

    std::shared_ptr<TestAdWrapper> m_Wrapper;
    std::vector<std::string> m_Outcomes;
    int m_Ready = 0;
};

TEST_F(AdRequests, APreloadedAdIsShownWithTheGamePausedAndThenGivesEverythingBack) {
    BootWithService(EnabledFacade, OneEntryService);
    EXPECT_EQ(m_Ready, 1) << "the one configured service is ready";
    ::Testing::TelemetryRecorder telemetry;

    AdvertisementHelper::PreloadAdvertisement("MainMenu", false);
    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("preloaded MainMenu"));
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS cache menu-a"));
    m_Outcomes.clear();

    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    // The flag is set within the call, before a frame has run. The sound and touches are checked
    // after a few steps, once the ad is on screen.
    EXPECT_TRUE(AdvertisementHelper::IsAttemptingToShowAd);
    Step(5);
    const auto audio = Audio::AudioManager::Instance();
    EXPECT_TRUE(audio->GetMusicPaused()) << "a video ad pauses the music";
    EXPECT_TRUE(audio->IsVOSFXPaused());
    EXPECT_FALSE(TouchManager::Instance()->IsHandlingTouches()) << "the game takes no touches under the ad";
    EXPECT_EQ(AdvertisementHelper::GetAdServiceFromName("TESTADS")->GetListener()->GetStatus(),
              AdvertisementServiceStatus::AdDisplayed);

    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("success", "result"));
    ExpectGameGivenBack();
    EXPECT_EQ(AdvertisementHelper::LastServedService, "TESTADS");
    // The location's name is itself the save key, so one show takes "MainMenu" from nothing to 1.
    EXPECT_EQ(Saving::SaveManager::Instance()->Load("MainMenu", 0), 1) << "the attempt is counted and saved";
    EXPECT_EQ(Saving::SaveManager::Instance()->Load("VIDEO_WATCHED_COUNT", 0), 1);
    // No ad was served before this one, so FIRST_IMPRESSION stands where the previous service's
    // name would be.
    EXPECT_EQ(telemetry.Parameters["ADIMPRESSION"]["previous_network"], "FIRST_IMPRESSION");
    EXPECT_EQ(telemetry.Parameters["ADIMPRESSION"]["location_name"], "MainMenu");
    // The event name holds the location in capitals, while the location_name parameter keeps it as
    // configured.
    EXPECT_EQ(telemetry.Count("StartAd.VIDEO.MAINMENU.TESTADS"), 1);
    EXPECT_EQ(telemetry.Count("CompleteAd"), 1);
}

TEST_F(AdRequests, AShowWithNothingCachedFailsWithoutAskingTheServiceToShow) {
    BootWithService();
    ::Testing::TelemetryRecorder telemetry;
    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    // No frame is stepped before this check: an empty cache is found inside the call, and both
    // signals are raised before it returns.
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("failure", "result"));
    EXPECT_EQ(telemetry.Count("ADDISPLAYREQUEST"), 2) << "one per candidate entry";
    EXPECT_EQ(telemetry.Parameters["ADDISPLAYREQUEST"]["error_code"], "NO_AD_CACHED");
    EXPECT_TRUE(TestAdScript::Calls.empty());
    ExpectGameGivenBack();
}

TEST_F(AdRequests, AServiceThatNeverAnswersTimesOutEntryByEntryAndTheRequestEnds) {
    BootWithService();
    TestAdScript::Cache = TestAdScript::eAnswer::Silent;
    AdvertisementHelper::PreloadAdvertisement("MainMenu", false);
    StepSeconds(1.5f);
    EXPECT_TRUE(m_Outcomes.empty()) << "still waiting within the two seconds";
    // AdHandlerWaitTime is two seconds for each entry, so menu-a gives up at about 2 seconds and
    // menu-b at about 4. The single result comes after the last entry, well inside the limit.
    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }, 6));
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("not preloaded MainMenu"));
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS cache menu-a", "TESTADS cache menu-b"));

    // A shown ad that never comes on screen also times out, and the game is given back.
    m_Outcomes.clear();
    TestAdScript::Calls.clear();
    // The ids are put in the cache by hand, since the preload above cached nothing and the show
    // would otherwise fail at once without reaching the service.
    TestAdScript::CachedIds = {"menu-a", "menu-b"};
    TestAdScript::Show = TestAdScript::eAnswer::Silent;
    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }, 6));
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("failure", "result"));
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS show menu-a", "TESTADS show menu-b"));
    ExpectGameGivenBack();
}

TEST_F(AdRequests, RequestsWaitTheirTurnAndEachKeepsItsOwnIgnoreFlag) {
    // The 30 minutes of play are far from reached, so a request passes only if it ignores the
    // timers. No AdHandlerWaitTime is given, so the silent preloads end after the default wait,
    // hence the long limit below.
    BootWithService(EnabledFacade, R"({
      "Enabled": true, "InterstitialsFirstRun": true, "MinutesBeforeFirstAd": 30,
      "Locations": [{"Location": "MainMenu", "Id": "menu-a", "Type": "Video", "Enabled": true, "PaidFrequency": 1},
                    {"Location": "Launch", "Id": "launch", "Type": "Video", "Enabled": true, "PaidFrequency": 1}]})");
    TestAdScript::Cache = TestAdScript::eAnswer::Silent;
    AdvertisementHelper::PreloadAdvertisement("MainMenu", true);
    AdvertisementHelper::PreloadAdvertisement("Launch", true);
    AdvertisementHelper::PreloadAdvertisement("MainMenu", false);
    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    EXPECT_FALSE(AdvertisementHelper::IsAttemptingToShowAd) << "the show waits behind the preloads";
    // Five outcomes are three preload results and the show's pair. When the first preload times
    // out, Launch starts and the first result follows. When Launch times out, the third request
    // starts and is refused at once, which starts the show; that one fails inside the same chain
    // and raises its pair. Then the third preload's result comes out, and Launch's comes last.
    ASSERT_TRUE(StepUntil([&] { return m_Outcomes.size() >= 5; }, 30));
    // The play-time rule refuses only the request that did not ask to ignore it. A preload's result is raised once
    // the next request has started, so the later ones nest inside.
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("not preloaded MainMenu", "failure", "result",
                                                 "not preloaded MainMenu", "not preloaded Launch"));
    // The refused preload and show leave no trace here, because the rules are checked before the
    // service is asked.
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS cache menu-a", "TESTADS cache launch"));
}

TEST_F(AdRequests, CycleRotatesTheServicesAndASuccessfulServiceStepsAside) {
    // The second service's document must be there before the boot, and BootWithService writes the
    // first one only.
    WriteService("SecondTestAds", MainMenuService);
    // The shows follow each other at once, so no spacing between them, whatever the launch count.
    BootWithService(R"({"Enabled": true, "ListOfAdServices": ["TestAds", "SecondTestAds"], "PriorityType": "cycle",
                        "CooldownIntervals": {"1": 0}})");
    ASSERT_TRUE(AdWrapper::RegisterService<SecondTestAdWrapper>("SECONDTESTADS"));
    EXPECT_FALSE(AdWrapper::RegisterService<SecondTestAdWrapper>("SECONDTESTADS")) << "one service a name";
    EXPECT_EQ(m_Ready, 2) << "ready once each time every configured service is";
    TestAdScript::CachedIds = {"menu-a", "menu-b"};
    TestAdScript::FramesOnScreen = 2;

    const auto show = [&] {
        // The cache is filled again for each show, so no show depends on what the one before it
        // left there.
        TestAdScript::CachedIds = {"menu-a", "menu-b"};
        m_Outcomes.clear();
        AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
        EXPECT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
        return AdvertisementHelper::LastServedService;
    };
    EXPECT_EQ(show(), "TESTADS");
    // With two services the index runs 0, 1, 0: the first success moves it to 1, and the second
    // takes it past the end and back to 0.
    EXPECT_EQ(AdvertisementHelper::GetAdServiceIndex(), 1);
    EXPECT_EQ(show(), "SECONDTESTADS") << "the index moved on";
    // The default of -1 tells a saved 0 from an index that was never saved.
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(AdvertisementHelper::AdvertisementIndexSaveKey, -1), 0);
    // Index 0 would put TESTADS first, but it was not the last to succeed: SECONDTESTADS was, and steps aside.
    EXPECT_EQ(show(), "TESTADS");
}

TEST_F(AdRequests, AShowAskedOnOneScreenFailsOnceTheFlowHasMovedOn) {
    BootWithService(EnabledFacade, OneEntryService);
    TestAdScript::Cache = TestAdScript::eAnswer::Silent;
    // The silent preload holds the queue, so the show is still waiting when the scene changes.
    AdvertisementHelper::PreloadAdvertisement("MainMenu", true);
    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    WriteViewScene("Other");
    OpenScene("Other");
    // The ad is in the cache by the time the show's turn comes, so its failure is due to the
    // changed screen and not to a missing ad.
    TestAdScript::CachedIds = {"menu-a"};
    ASSERT_TRUE(StepUntil([&] { return m_Outcomes.size() >= 3; }));
    // The show fails as soon as the preload's end starts it, so its pair comes before the
    // preload's own result.
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("failure", "result", "not preloaded MainMenu"));
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS cache menu-a")) << "never shown";
    ExpectGameGivenBack();
}

TEST_F(AdRequests, AClosedAdStartsATimedAdThatPreloadsAtItsInterval) {
    // The interval under key 5 must not be added here. With it the timed ad would come at 50
    // seconds; the base alone brings it between 19 and 21.
    BootWithService(R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "BaseTimedAdCooldown": 20,
                        "CooldownIntervals": {"5": 30}})",
                    R"({"Enabled": true, "InterstitialsFirstRun": true,
                        "Locations": [{"Location": "MainMenu", "Id": "menu-a", "Type": "Video", "Enabled": true,
                                       "PaidFrequency": 1},
                                      {"Location": "TimedAd", "Id": "timed", "Type": "Video", "Enabled": true,
                                       "PaidFrequency": 1}]})");
    int ready = 0;
    TimedAdService::TimedAdReady.Add(Unowned([&](const std::string&) { ++ready; }));
    TestAdScript::CachedIds = {"menu-a"};
    TestAdScript::FramesOnScreen = 2;
    AdvertisementHelper::ShowAdvertisement("MainMenu", 0, "", false);
    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
    // Nothing asks for the timed ad directly: closing the menu ad is what sets it pending.
    ASSERT_TRUE(TimedAdService::GetPendingTimedAd()) << "the dismissed ad started the interval";

    StepSeconds(19);
    EXPECT_EQ(ready, 0) << "no launch count is known, so the interval is the base alone";
    StepSeconds(2);
    EXPECT_EQ(ready, 1);
    // Looks for the call anywhere in the list, which also holds the menu ad's show.
    EXPECT_TRUE(std::ranges::count(TestAdScript::Calls, "TESTADS cache timed"));
}

TEST_F(AdRequests, AWatchedRewardAdPaysItsRewardAndCountsTowardsTheDailyCap) {
    BootWithService(EnabledFacade, R"({"Enabled": true, "InterstitialsFirstRun": true, "Locations": [
        {"Location": "Reward", "Id": "coins", "Type": "Reward", "Enabled": true, "PaidFrequency": 1,
         "MaxAdsPerDay": 1, "CurrencyType": "Coins", "CurrencyValue": 5}]})");
    std::vector<std::string> preloads;
    // Reward preloads report through a signal of their own. m_Outcomes stays empty until the show,
    // which is why the wait below needs no clearing first.
    AdvertisementHelper::OnRewardPreloadResult.Add(Unowned([&](bool success, const std::string& location) {
        preloads.push_back(location + (success ? " ready" : " not ready"));
    }));
    std::vector<RewardResult> rewards;
    AdvertisementHelper::OnAdRewardResult.Add(
        Unowned([&](RewardResult result, const AdRewardInfo&) { rewards.push_back(result); }));
    TestAdScript::FramesOnScreen = 2;

    AdvertisementHelper::PreloadRewardAdvertisement("Reward", false);
    ASSERT_TRUE(StepUntil([&] { return !preloads.empty(); }));
    EXPECT_THAT(preloads, testing::ElementsAre("Reward ready"));
    // Both reward values come from the location's entry in the service document and can be read
    // before the ad is shown.
    EXPECT_EQ(AdvertisementHelper::GetRewardCurrencyValue("Reward"), 5);
    EXPECT_EQ(AdvertisementHelper::GetRewardCurrencyType("Reward"), "Coins");

    AdvertisementHelper::ShowRewardAdvertisement("Reward", false);
    ASSERT_TRUE(StepUntil([&] { return !m_Outcomes.empty(); }));
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("success", "result"));
    EXPECT_THAT(rewards, testing::ElementsAre(RewardResult::RewardSucces));
    EXPECT_EQ(Saving::SaveManager::Instance()->Load(AdvertisementHelper::AdsShownTodayKey, 0), 1);
    ExpectGameGivenBack();

    m_Outcomes.clear();
    // The ad is cached again, so the refusal comes from the cap of one a day, which the first show
    // has used up, and not from an empty cache.
    TestAdScript::CachedIds = {"coins"};
    AdvertisementHelper::ShowRewardAdvertisement("Reward", false);
    EXPECT_THAT(m_Outcomes, testing::ElementsAre("failure", "result")) << "one reward ad a day";
}

}
}
