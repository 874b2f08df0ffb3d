/*
 * Exercises the network's core from the stored record to the telemetry events. A user object loads
 * or creates the tracking record, start-up counts the install and the launch and takes the list of
 * installed apps, and LogInitEvents then reports them, the launch after a delay. Much of this
 * state is static or saved, so the order of calls matters: packages and old ids have to be in
 * place before StartService reads them. Attribution tokens are posted in the background, and a
 * saved flag stops further posts once one has been delivered.
 */
#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsFile.h"
#include "framework/crosspromo/network/AppsQueryService.h"
#include "framework/crosspromo/network/KeltoNetworkService.h"
#include "framework/crosspromo/network/KeltoNetworkTelemetry.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/data/userdata/UserDataManager.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "support/EngineTest.h"
#include "support/Online.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::KeltoNetwork {
namespace {

using Saving::SaveManager;
using Saving::UserDataManager;

class NetworkCore : public Testing::EngineTest {
protected:
    /// The way start-up brings the network up.
    static void StartService() {
        const auto module = std::make_shared<KeltoNetworkInitializer>();
        module->Initialize();
        ASSERT_TRUE(module->IsInitialized());
    }
};

TEST_F(NetworkCore, TheRecordReadsMissingMembersAsEmptyAndRefusesOtherKinds) {
    KeltoNetworkTracking record = KeltoNetworkTracking::CreateNew();
    record.TotalNbInstall = 3;
    record.InitialInstallDate = "2024-03-11";
    record.SetTotalSubRevenue(4.567f);
    const KeltoNetworkTracking again = KeltoNetworkTracking::FromJson(record.ToJson());
    EXPECT_EQ(again.TotalNbInstall, 3);
    EXPECT_EQ(again.InitialInstallDate, "2024-03-11");
    EXPECT_TRUE(again.RewardedAdsEligible);
    EXPECT_FLOAT_EQ(again.GetTotalSubRevenue(), 4.57f) << "read back to the cent";

    // Unknown members such as Extra are ignored. RewardedAdsEligible is true in a new record and
    // false here, so reading does not start from CreateNew's values.
    const KeltoNetworkTracking sparse = KeltoNetworkTracking::FromJson(R"({"TotalNbLaunch": 7, "Extra": 1})");
    EXPECT_EQ(sparse.TotalNbLaunch, 7);
    EXPECT_EQ(sparse.ProjectID, "") << "a missing text is empty, not the new record's word";
    EXPECT_FALSE(sparse.RewardedAdsEligible);

    // A wrong root kind, text that is no JSON and a number given as a word all raise the same
    // FormatError, so a caller has one error to catch.
    for (const char* bad : {"[1]", "not json", R"({"TotalNbInstall": "three"})"})
        EXPECT_THROW(KeltoNetworkTracking::FromJson(bad), FormatError) << bad;
}

// The constructor does the whole job: it loads the record or makes one, and a readable record is
// in the store afterwards in all three cases. An empty text counts as no record.
TEST_F(NetworkCore, TheUserKeepsAStoredRecordAndStartsANewOneWhenThereIsNone) {
    // On this platform the user-data store keeps its texts in the save manager, so an earlier release's copy is the
    // same entry and must survive the move.
    for (const auto& [stored, installs] : std::initializer_list<std::pair<std::optional<std::string>, int>>{
             {std::nullopt, 0}, {R"({"TotalNbInstall": 5})", 5}, {"", 0}}) {
        SaveManager::Instance()->Remove(KeltoNetworkUser::TelemetrySaveKey);
        if (stored) SaveManager::Instance()->Save(KeltoNetworkUser::TelemetrySaveKey, *stored);

        KeltoNetworkUser user;
        EXPECT_EQ(user.GetUserTelemetry().TotalNbInstall, installs) << stored.value_or("none");
        const std::string kept = UserDataManager::LoadString(KeltoNetworkUser::TelemetrySaveKey);
        ASSERT_FALSE(kept.empty()) << stored.value_or("none");
        EXPECT_EQ(KeltoNetworkTracking::FromJson(kept).TotalNbInstall, installs);
    }
    // Unlike an empty text, a damaged one is not taken for a missing record; the constructor
    // throws instead of starting again from zero.
    SaveManager::Instance()->Save(KeltoNetworkUser::TelemetrySaveKey, "{broken");
    EXPECT_THROW(KeltoNetworkUser(), FormatError);
}

TEST_F(NetworkCore, AFreshInstallCountsItselfAndLogsItsFirstInstallThenItsLaunch) {
    Testing::TelemetryRecorder recorder;
    EXPECT_EQ(UriExtensions::BuildAssetUri("ABC_icon_01_128.png"), "") << "nothing before the service exists";
    EXPECT_FALSE(KeltoNetworkService::IsReady());
    StartService();
    ASSERT_TRUE(KeltoNetworkService::IsReady());
    // Both counters stand at 1 before LogInitEvents is called: start-up does the counting, and the
    // saved launch count is still 1 after the events have gone out.
    const KeltoNetworkTracking& record = KeltoNetworkService::GetUserTelemetry();
    EXPECT_EQ(record.ProjectID, "DGV");
    EXPECT_EQ(record.TotalNbInstall, 1);
    EXPECT_EQ(record.TotalNbLaunch, 1);
    EXPECT_EQ(record.InitialInstallDate, "2024-03-11");
    EXPECT_EQ(record.FirstTimeInstallDate, "2024-03-11");
    EXPECT_TRUE(record.KeltoIDCreated);
    EXPECT_EQ(UriExtensions::BuildAssetUri("ABC_icon_01_128.png"),
              "https://" + SettingsFile::GetText("crosspromo.contentHost") + "/prod/ABC_icon_01_128.png");
    EXPECT_EQ(KeltoNetworkService::GetCampaignTokenPrefix(), "KN_DGV");

    KeltoNetworkService::GetUser()->LogInitEvents();
    ASSERT_EQ(recorder.Count("FirstInstall"), 1);
    EXPECT_EQ(recorder.Parameters["FirstInstall"].at("reinstall"), "false");
    EXPECT_EQ(recorder.Parameters["FirstInstall"].at("connection_status"), "offline");
    EXPECT_EQ(recorder.Count("Launch"), 0) << "the launch waits two seconds";
    StepSeconds(2.1f);
    ASSERT_EQ(recorder.Count("Launch"), 1);
    const TelemetryParameters& launch = recorder.Parameters["Launch"];
    EXPECT_EQ(launch.at("launch_from_first_install"), "true");
    EXPECT_EQ(launch.at("launch_from_reinstall"), "false");
    EXPECT_EQ(launch.at("initial_launch_date"), "2024-03-11");

    const auto saved = KeltoNetworkTracking::FromJson(UserDataManager::LoadString(KeltoNetworkUser::TelemetrySaveKey));
    EXPECT_EQ(saved.TotalNbLaunch, 1) << "the launch update reaches the store";
    const std::shared_ptr<KeltoNetworkUser> user = KeltoNetworkService::GetUser();
    // A second service object shares the static state, so its Initialize must leave the count at
    // 1; counting again would give 2.
    KeltoNetworkService().Initialize();
    EXPECT_EQ(KeltoNetworkService::GetUserTelemetry().TotalNbLaunch, 1) << "set up once a process";
}

TEST_F(NetworkCore, AnOldIdOnTheFirstLaunchIsAReinstall) {
    Testing::TelemetryRecorder recorder;
    // The old id has to be stored before start-up, which finds it and leaves KeltoIDCreated false.
    // With no tracking record but an id already there, the first launch is reported as a
    // reinstall.
    Saving::UserDataManager::SaveString("KELTO_UNIQUE_USER_ID", "an-old-id");
    StartService();
    EXPECT_FALSE(KeltoNetworkService::GetUserTelemetry().KeltoIDCreated);
    KeltoNetworkService::GetUser()->LogInitEvents();
    EXPECT_EQ(recorder.Count("Reinstall"), 1);
    EXPECT_EQ(recorder.Parameters["Reinstall"].at("reinstall"), "true");
    StepSeconds(2.1f);
    EXPECT_EQ(recorder.Parameters["Launch"].at("launch_from_reinstall"), "true");
}

TEST_F(NetworkCore, OnlyAnHourAwayAfterARecordedPauseLogsAResume) {
    Testing::TelemetryRecorder recorder;
    StartService();
    ResumeLaunch::Init();
    // A development build dates by the device's clock, which the test can move.
    SettingsFile::Set("app.developmentBuild", "true");
    const DateTime noon(2024, 3, 11, 12, 0, 0);

    Application::SetPaused(false);
    EXPECT_EQ(recorder.Count("ResumeLaunch"), 0) << "a resume without a pause measures nothing";

    // The limit is one hour inclusive: 3599 seconds log nothing and 3600 log one event, with a
    // duration of 60 minutes. The count adds up over the passes. The time stamp is back at zero
    // after each resume, logged or not, which keeps an old pause from being measured twice.
    for (const auto& [seconds, logged] : {std::pair{3599.0, 0}, std::pair{3600.0, 1}}) {
        Clock::Fix(noon);
        Application::SetPaused(true);
        Clock::Fix(noon.AddSeconds(seconds));
        Application::SetPaused(false);
        EXPECT_EQ(recorder.Count("ResumeLaunch"), logged) << seconds;
        EXPECT_EQ(ResumeLaunch::GetToBackgroundTimeStamp(), 0);
    }
    EXPECT_EQ(recorder.Parameters["ResumeLaunch"].at("duration_minimized"), "60");
    EXPECT_EQ(recorder.Parameters["ResumeLaunch"].at("resume_entry_point"), "GameLoop");
}

TEST_F(NetworkCore, TiersFollowTheCountryAndTheAmountSpent) {
    // An unknown code and an empty one both give TROW, so a caller needs no check before asking.
    for (const auto& [country, tier] :
         {std::pair{"US", "T1US"}, {"GB", "T1EN"}, {"IT", "T1EU"}, {"TW", "T1ZH"}, {"XX", "TROW"}, {"", "TROW"}})
        EXPECT_EQ(PlayerDefinition::CountryTierOf(country), tier) << country;
    // From 10 up a tier begins exactly at its number: 10 is P10, 30 is P30, and 25 is still P20.
    for (const auto& [amount, tier] :
         {std::pair{0.0f, "P00"}, {5.0f, "P01"}, {9.995f, "P00"}, {10.0f, "P10"}, {25.0f, "P20"}, {30.0f, "P30"}})
        EXPECT_EQ(RevenueDefinition::GetPlayerSpendingTier(amount), tier) << amount;
}

TEST_F(NetworkCore, InstalledAppsAreFoundOnceEachAndTheirDatesFollowThemAcrossStarts) {
    // The first two names differ only in case and give one PDJ; org.other.app is dropped. The
    // authenticator is listed by name and gets no dated status entry.
    SettingsFile::Set("device.installedPackages",
                      "com.kelto.PuddleJump,com.kelto.puddlejump,com.kelto.authenticator,org.other.app");
    // An install date kept from an earlier start, month first, for an app that is not in the
    // package list. It reappears in the status as 2024-03-01.
    SaveManager::Instance()->Save("DATE_MNM_INSTALL_PROXY", "03/01/2024 00:00:00");
    KeltoNetworkAppInstallationStatus::Clear();
    EXPECT_EQ(AppsQueryService().GetListOfInstalledApps(), "PDJ,Authenticator");
    EXPECT_TRUE(Strings::Contains(KeltoNetworkAppInstallationStatus::GetStatus(), "PDJ_2024-03-11_Installed"));
    EXPECT_TRUE(Strings::Contains(KeltoNetworkAppInstallationStatus::GetStatus(), "MNM_2024-03-01_2024-03-11"))
        << "seen before, missing now: uninstalled today";
    EXPECT_FALSE(Strings::Contains(KeltoNetworkAppInstallationStatus::GetStatus(), "Authenticator_"));
    const std::string stored = UserDataManager::LoadString(KeltoNetworkAppInstallationStatus::StatusKey);
    ASSERT_FALSE(stored.empty());

    // A start whose platform gives no list keeps the stored dates for the next one.
    SettingsFile::Set("device.installedPackages", "unknown");
    // Clear separates the two starts because the status is static. The stored text must outlast
    // both it and the query: an unknown list is no proof that the apps are gone, so no uninstall
    // dates may be written.
    KeltoNetworkAppInstallationStatus::Clear();
    EXPECT_EQ(AppsQueryService().GetListOfInstalledApps(), "");
    EXPECT_EQ(UserDataManager::LoadString(KeltoNetworkAppInstallationStatus::StatusKey), stored);

    // The status is restored into the save keys, malformed entries skipped.
    UserDataManager::SaveString(KeltoNetworkAppInstallationStatus::StatusKey, "SNP_2024-02-02_Installed;broken");
    // Load turns SNP_2024-02-02_Installed into a save key built from its code, holding the date as
    // written, 2024-02-02. The entry without separators yields no key.
    KeltoNetworkAppInstallationStatus::Load();
    EXPECT_EQ(SaveManager::Instance()->Load("DATE_SNP_INSTALL_PROXY", ""), "2024-02-02");
    EXPECT_FALSE(SaveManager::Instance()->ContainsKey("DATE_broken_INSTALL_PROXY"));
}

TEST_F(NetworkCore, AnAppCountsAsInstalledOnlyWhenListedExactlyAndTheNetworkIsReady) {
    SettingsFile::Set("device.installedPackages", "com.kelto.puddlejump,com.kelto.moonmarket");
    // The package is on the device, but the answer depends on the network being ready, so it is
    // false until start-up has taken the list.
    EXPECT_FALSE(AppFilter::IsAppInstalled("PDJ")) << "not ready yet";
    StartService();
    EXPECT_EQ(KeltoNetworkService::GetUserTelemetry().ListOfInstalledApps, "PDJ,MNM");
    // PD is part of PDJ in the joined list, so a plain text search would find it; the filter has
    // to compare whole codes.
    for (const auto& [code, installed] :
         {std::pair{"PDJ", true}, {"MNM", true}, {"PD", false}, {"", false}, {"SNP", false}})
        EXPECT_EQ(AppFilter::IsAppInstalled(code), installed) << code;

    Testing::TelemetryRecorder telemetry;
    for (const auto& [code, installed] : {std::pair{"MNM", "true"}, {"SNP", "false"}}) {
        AgeGateTelemetry::AddProperty(AgeGateTelemetry::AppName, code);
        AgeGateTelemetry::OpenExitGate();
        EXPECT_EQ(telemetry.Parameters["OpenExitGate"].at("app_currently_installed"), installed)
            << "the exit gate knows the installed apps: " << code;
    }
}

}
}

namespace Kelto::KeltoNetwork {
namespace {

TEST_F(NetworkCore, AnAttributionTokenThatCannotBeDeliveredIsTriedAgainWithTheNext) {
    Testing::TelemetryRecorder recorder;
    StartService();
    EXPECT_TRUE(
        Strings::Contains(KeltoNetworkTelemetry::GetAttributionUrl(), "/live/v2/ios-search-ads-attribution?id="));
    // Naming this project as the test project moves the path from live to dev, with no restart in
    // between, so the address is worked out when it is asked for.
    SettingsFile::Set("crosspromo.testProject", "DGV");
    EXPECT_TRUE(
        Strings::Contains(KeltoNetworkTelemetry::GetAttributionUrl(), "/dev/v2/ios-search-ads-attribution?id="));
    EXPECT_TRUE(KeltoNetworkTelemetry::GetAttributionUrl().ends_with("&app=DGV"));

    // Offline the request fails.
    KeltoTelemetry::AttributionTokenReceived("token-1");
    // The post runs on while frames are stepped, so the test sees it begin and then waits for it
    // to end. Failure leaves the sent flag false and logs no IdentifySource, and the unset flag is
    // what lets the second token go out.
    ASSERT_TRUE(KeltoNetworkTelemetry::IsPostingAttribution());
    ASSERT_TRUE(StepUntil([&] { return !KeltoNetworkTelemetry::IsPostingAttribution(); }, 5));
    EXPECT_FALSE(SaveManager::Instance()->Load(KeltoNetworkTelemetry::AttributionTokenSentKey, false));
    EXPECT_EQ(recorder.Count("IdentifySource"), 0);
    KeltoTelemetry::AttributionTokenReceived("token-2");
    EXPECT_TRUE(KeltoNetworkTelemetry::IsPostingAttribution()) << "the next token is posted again";
    EXPECT_TRUE(StepUntil([&] { return !KeltoNetworkTelemetry::IsPostingAttribution(); }, 5));
}

}
}

namespace Kelto::KeltoNetwork {
namespace {

TEST_F(NetworkCore, TheNetworksAnswerToAnAttributionBecomesUserPropertiesAndIsSentOnce) {
    Testing::Online servers(*this);
    Testing::TelemetryRecorder recorder;
    StartService();
    KeltoNetworkService::GetUser()->LogInitEvents();
    KeltoTelemetry::AttributionTokenReceived("token-1");
    ASSERT_TRUE(StepUntilReal([&] { return !KeltoNetworkTelemetry::IsPostingAttribution(); }));
    EXPECT_TRUE(SaveManager::Instance()->Load(KeltoNetworkTelemetry::AttributionTokenSentKey, false));
    ASSERT_EQ(recorder.Count("IdentifySource"), 1);
    EXPECT_EQ(recorder.Parameters["IdentifySource"].at("reinstall"), "false") << "a fresh install";
    EXPECT_EQ(recorder.Parameters["IdentifySource"].at("source"), "SearchAds");

    const std::vector<Servers::WebRequest> requests = servers.Network.GetRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].GetParameter("app"), "DGV");
    EXPECT_EQ(requests[0].Headers.at("Content-Type"), "application/json");
    // The flag saved on delivery now blocks the second token, where the failed post in the offline
    // test let it through.
    KeltoTelemetry::AttributionTokenReceived("token-2");
    EXPECT_FALSE(KeltoNetworkTelemetry::IsPostingAttribution()) << "sent once an install";
}

}
}
