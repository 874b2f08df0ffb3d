/*
 * Feeds static telemetry helpers with taps, advertising hooks and drawer visits, and reads back
 * the events they send. The recorder keeps the latest parameters of an event name and a running
 * count. The rewarded-ad helpers remember the last offer for the close to report, and add to
 * totals in the network's record once the service is ready. The drawer helpers collect properties
 * during a visit; closing the landing page fills the gaps with defaults, sends the event and
 * empties the collection.
 */
#include "engine/platform/SettingsFile.h"
#include "framework/ads/AdvertisingHooks.h"
#include "framework/crosspromo/network/DrawerUserActivity.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/RewardAdsTelemetry.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "support/EngineTest.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::KeltoNetwork {
namespace {

using Advertising::AdvertisingHooks;

class NetworkTelemetry : public Testing::EngineTest {
protected:
    // The service is registered by hand and has its profile loaded before Initialize runs. Tests
    // that leave this call out see the helpers with no network behind them.
    static void StartService() {
        const auto service = std::make_shared<KeltoNetworkService>();
        CoreServices::Set<IKeltoNetworkService>(service);
        service->LoadProfile();
        service->Initialize();
    }

    Testing::TelemetryRecorder Recorder;
};

TEST_F(NetworkTelemetry, ARewardedAdCloseReportsTheLatestOfferAndHowItEnded) {
    // With no offer shown before it, the close falls back to Unknown and 0. The duration is cut to
    // a whole number, 12.9 to 12. The values are read through a reference, so they are checked
    // before the next close replaces them.
    RewardAdsTelemetry::CloseRewardedAd("RewardSucces", 12.9, false);
    const TelemetryParameters& first = Recorder.Parameters["CloseRewardedAd"];
    EXPECT_EQ(first.at("entry_point"), "Unknown");
    EXPECT_EQ(first.at("currency_given_qty"), "0");
    EXPECT_EQ(first.at("total_duration"), "12");
    EXPECT_EQ(first.at("skippable_result"), "NotSkippable");

    // Showing the button stores the offer, and the close, which takes neither place nor amount,
    // picks up Shelf and 5 from there.
    RewardAdsTelemetry::ShowRewardedAdButton("Menu", "Shelf", 5);
    RewardAdsTelemetry::CloseRewardedAd("RewardFailed", 3, true);
    EXPECT_EQ(Recorder.Parameters["CloseRewardedAd"].at("entry_point_details"), "Shelf");
    EXPECT_EQ(Recorder.Parameters["CloseRewardedAd"].at("currency_given_qty"), "5");

    // The result text decides here: of the three, only RewardFailed counts as skipped, and it does
    // so with the flag false.
    for (const auto& [result, skippable, expected] : std::initializer_list<std::tuple<const char*, bool, const char*>>{
             {"RewardSucces", true, "NotSkipped"}, {"RewardFailed", false, "Skipped"}, {"None", false, "NotSkipped"}})
        EXPECT_EQ(RewardAdsTelemetry::GetSkipResult(result, skippable), expected) << result << skippable;
}

TEST_F(NetworkTelemetry, RewardedTotalsReachTheRecordOnlyOnceTheNetworkIsReady) {
    // This tap is sent as an event but does not reach the record later either: the total is still
    // 0 after start-up.
    RewardAdsTelemetry::TapRewardedAdButton("Menu", "Shelf", 5);
    EXPECT_EQ(Recorder.Count("TapRewardedAdButton"), 1) << "the event goes out all the same";
    StartService();
    const KeltoNetworkTracking& record = KeltoNetworkService::GetUserTelemetry();
    EXPECT_EQ(record.TotalRewardedAdButtonTaps, 0);

    RewardAdsTelemetry::TapRewardedAdButton("Menu", "Shelf", 5);
    AdvertisingHooks::RewardedAdCached("success", "ThirdParty");
    AdvertisingHooks::RewardedAdCached("failure", "ThirdParty");
    AdvertisingHooks::RewardedAdViewed();
    // Amounts add up, 7 and 3 to 10. The hooks save the record themselves, so the stored copy read
    // below shows 10 without a further call.
    AdvertisingHooks::RewardedCurrencyGiven(7);
    AdvertisingHooks::RewardedCurrencyGiven(3);
    AdvertisingHooks::RewardedAdEligibilityChanged(false);
    EXPECT_EQ(record.TotalRewardedAdButtonTaps, 1);
    EXPECT_EQ(record.TotalRewardedAdsCached, 1) << "only a successful cache counts";
    EXPECT_EQ(Recorder.Count("CacheRewardedAd"), 2);
    EXPECT_EQ(record.TotalRewardedAdsViewed, 1);
    EXPECT_EQ(record.TotalCurrencyFromRewardedAds, 10);
    EXPECT_FALSE(record.RewardedAdsEligible);
    EXPECT_EQ(KeltoNetworkTracking::FromJson(Saving::UserDataManager::LoadString(KeltoNetworkUser::TelemetrySaveKey))
                  .TotalCurrencyFromRewardedAds,
              10);
}

TEST_F(NetworkTelemetry, AQuietLandingPageVisitReportsItsDefaultsAndLeavesNothingBehind) {
    DrawerUserActivity::AddTelemetry("entry_point", "LandingPage");
    // These icons are reported as NoApps in the end, because drawer_displayed stays false: the
    // list counts only when the drawer was shown.
    DrawerUserActivity::AddTelemetry("list_icons_displayed", "PDJ,MNM");
    DrawerUserActivity::CloseKNLandingPage();
    const TelemetryParameters& close = Recorder.Parameters["CloseLandingPage"];
    for (const auto& [key, value] :
         std::initializer_list<std::pair<const char*, const char*>>{{"entry_point", "LandingPage"},
                                                                    {"nb_icons_tapped", "0"},
                                                                    {"list_icons_tapped", "NoTap"},
                                                                    {"list_icons_tapped_details", "NoTap"},
                                                                    {"campaign_name", "NoTap"},
                                                                    {"position_game_tapped", "NoTap"},
                                                                    {"close_reason", "Play"},
                                                                    {"early_concept_response", "N/A"},
                                                                    {"duration", "0"},
                                                                    {"drawer_displayed", "false"},
                                                                    {"list_icons_displayed", "NoApps"},
                                                                    {"nb_icons_displayed", "0"},
                                                                    {"nb_apps_owned", "0"},
                                                                    {"list_apps_owned", "NoApps"},
                                                                    {"connection_status", "offline"}})
        EXPECT_EQ(close.at(key), value) << key;
    // Emptying matters because the collection is static; otherwise the next visit would start with
    // this one's values.
    EXPECT_TRUE(DrawerUserActivity::GetDrawerTelemetry().empty());
}

TEST_F(NetworkTelemetry, ABusyVisitReportsTheLatestTapAndEveryPosition) {
    // The packages are set before StartService, which takes the list that list_apps_owned reports.
    SettingsFile::Set("device.installedPackages", "com.kelto.puddlejump,com.kelto.moonmarket");
    StartService();
    DrawerUserActivity::AddTelemetry("entry_point", "LandingPage");
    DrawerUserActivity::AddTelemetry("list_icons_displayed", "PDJ,SNP");
    DrawerUserActivity::AddTelemetry("nb_icons_displayed", "2");
    DrawerUserActivity::AddTelemetry("drawer_displayed", "true");
    DrawerUserActivity::OpenKNDrawer();
    EXPECT_EQ(Recorder.Parameters["OpenKNDrawer"].at("list_apps_owned"), "PDJ,MNM");

    DrawerUserActivity::AddTelemetry("app_name", "PD");
    DrawerUserActivity::OpenKNPromptDrawer();
    EXPECT_EQ(Recorder.Parameters["OpenKNPromptDrawer"].at("app_currently_installed"), "true")
        << "a piece of a listed code counts";

    // SNP is tapped first and PDJ second. The icon and its picture are overwritten, so the close
    // tells of PDJ alone with a count of 1, while the positions are appended in tap order and give
    // 2,1.
    for (const auto& [icon, position] : {std::pair{"SNP", "2"}, std::pair{"PDJ", "1"}}) {
        DrawerUserActivity::IconTapped(icon, std::string(icon) + "_icon_01_128.png");
        DrawerUserActivity::AddDrawerAppTappedPosition(position);
    }
    // The text given to the store prompt becomes campaign_name, so this call has to come before
    // the close.
    DrawerUserActivity::PromptStore("KN_DGV_T1US");
    DrawerUserActivity::CloseKNLandingPage();
    const TelemetryParameters& close = Recorder.Parameters["CloseLandingPage"];
    EXPECT_EQ(close.at("nb_icons_tapped"), "1");
    EXPECT_EQ(close.at("list_icons_tapped"), "PDJ");
    EXPECT_EQ(close.at("list_icons_tapped_details"), "PDJ_icon_01_128.png");
    EXPECT_EQ(close.at("position_game_tapped"), "2,1");
    EXPECT_EQ(close.at("nb_icons_tapped_owned"), "1");
    EXPECT_EQ(close.at("campaign_name"), "KN_DGV_T1US");
    // With drawer_displayed true the same property is passed through instead of NoApps.
    EXPECT_EQ(close.at("list_icons_displayed"), "PDJ,SNP");
}

}
}
