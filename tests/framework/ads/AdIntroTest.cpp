/*
 * Covers the view that plays an ad before the main menu, and its three ways out: the shown ad
 * closes, no service can show one, or the time-out of three seconds ends first. All of them lead
 * through GO_TO_MAIN_MENU to AFTER_INTRO, so the tests differ in when that key appears and in
 * which calls the scripted service received.
 */
#include "AdTestService.h"
#include "framework/ads/views/AdvertisementIntroView.h"
#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto::Advertising::Testing {
namespace {

constexpr std::string_view IntroFlow = R"(<flow>
  <view key="AFTER_INTRO" name="AfterIntro" />
  <action key="GO_TO_MAIN_MENU" view="AFTER_INTRO" />
</flow>)";

class AdIntro : public AdsTest {
protected:
    // The flag switches the service alone. The facade stays enabled, so false means ads are on but
    // nobody can serve them.
    void BootWithIntroAd(bool enabled) {
        WriteAdvertisementHelper(
            R"({"Enabled": true, "ListOfAdServices": ["TestAds"], "IntroAdvertisementTimeOutTime": 3})");
        WriteService("TestAds", std::string(R"({"Enabled": )") + (enabled ? "true" : "false") +
                                    R"(, "InterstitialsFirstRun": true, "Locations": [
            {"Location": "IntroVideo", "Id": "intro", "Type": "Video", "Enabled": true, "PaidFrequency": 1}]})");
        WriteViewScene("AfterIntro");
        Boot(IntroFlow);
        KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
        AdWrapper::RegisterService<TestAdWrapper>("TESTADS");
    }
};

TEST_F(AdIntro, AnAdReadyInTimeIsShownAndTheFlowMovesOnWhenItCloses) {
    BootWithIntroAd(true);
    // 300 frames are five seconds at 60 frames a second, so the ad is still up after the 1 + 3
    // seconds stepped below, past the time-out.
    TestAdScript::FramesOnScreen = 5 * 60;
    const Ref<View> intro = Go("GO_TO_ADVERTISEMENT_INTRO");
    ASSERT_EQ(GetViewKey(), "ADVERTISEMENT_INTRO_VIDEO");
    const Ref<AdvertisementIntroView> view = intro->GetObject().GetComponent<AdvertisementIntroView>();
    StepSeconds(1);
    EXPECT_TRUE(AdvertisementHelper::IsAdBeingDisplayed());
    EXPECT_FALSE(view->IsTimerRunning()) << "the time-out stops once the ad is on screen";
    StepSeconds(3);
    EXPECT_EQ(GetViewKey(), "ADVERTISEMENT_INTRO_VIDEO") << "a shown ad may outlast the time-out";
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_INTRO"; }, 5));
    EXPECT_THAT(TestAdScript::Calls, testing::ElementsAre("TESTADS cache intro", "TESTADS show intro"));
}

TEST_F(AdIntro, WithoutAServiceThatCanShowTheIntroMovesOnAtOnce) {
    BootWithIntroAd(false);
    Go("GO_TO_ADVERTISEMENT_INTRO");
    WaitForFlow();
    EXPECT_EQ(GetViewKey(), "AFTER_INTRO");
    EXPECT_TRUE(TestAdScript::Calls.empty());
}

TEST_F(AdIntro, AnAdThatIsNotReadyInTimeIsLeftBehind) {
    BootWithIntroAd(true);
    // The service takes the cache request and never answers, which leaves the timer as the way
    // out: the view is still there at 2.5 seconds and gone by 4.
    TestAdScript::Cache = TestAdScript::eAnswer::Silent;
    Go("GO_TO_ADVERTISEMENT_INTRO");
    StepSeconds(2.5f);
    EXPECT_EQ(GetViewKey(), "ADVERTISEMENT_INTRO_VIDEO");
    ASSERT_TRUE(StepUntil([&] { return GetViewKey() == "AFTER_INTRO"; }, 1.5f));
}

}
}
