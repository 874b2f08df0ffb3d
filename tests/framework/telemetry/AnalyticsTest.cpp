/*
 * Checks the Amplitude adapter from the outside: the tests write its configuration documents, log
 * through KeltoTelemetry and then read back the calls that the device recorded for the analytics
 * client. The main thread through them is timing, because events may be logged before the client
 * is set up and must then be held, filtered or dropped. StartWith prepares the built-in documents
 * and the save, after which a test calls AmplitudeWrapper::Load and Testing::StartConfigurations
 * itself, so that it can log in between. Calls and ReadLoggedEvents look at the same record file.
 */
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/storage/Preferences.h"
#include "framework/data/DataFixtures.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/telemetry/KeltoTelemetry.h"
#include "framework/telemetry/TelemetryFixtures.h"
#include "framework/telemetry/amplitude/AmplitudeConfiguration.h"
#include "framework/telemetry/amplitude/AmplitudeWrapper.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"
#include "support/Online.h"

namespace Kelto::Analytics {
namespace {

using testing::ElementsAre;

class AnalyticsAdapter : public Testing::ManualEngineTest {
protected:
    // The documents must be in place before the engine starts. The telemetry configuration is
    // fetched for its effect alone, and its result is dropped.
    void StartWith(std::string_view amplitude) {
        WriteContent("resources/Configs/Amplitude_GooglePlay.json", amplitude);
        WriteContent("resources/Configs/Telemetry_GooglePlay.json", R"({"ListOfServices": ["Amplitude"]})");
        Start();
        SaveManager::PrewarmInstance();
        KeltoTelemetry::GetConfiguration();
    }

    // Reads the whole record file anew each time, so a result is a snapshot: calls made later need
    // another read. The order of the calls is kept.
    std::vector<Testing::AnalyticsCall> Calls(const std::string& operation) const {
        std::vector<Testing::AnalyticsCall> calls;
        for (const auto& call : Testing::ReadAnalyticsCalls(GetFolder()))
            if (call.Operation == operation) calls.push_back(call);
        return calls;
    }
};

TEST_F(AnalyticsAdapter, OfflineSetsTheClientUpOnceAndSendsOnlyListedEventsWithTheUserPropertiesFirst) {
    // Blocked stands on both lists, to show that the blacklist wins over the whitelist. The
    // tracking options mix one usable flag with an empty key and a text that is no flag.
    StartWith(R"({"Enabled": true, "TelemetryEnabled": true, "ApiKey": "public-key", "InternalDevApiKey": "dev-key",
                  "TelemetryWhitelist": ["Kept", "Blocked", "Early"], "TelemetryBlacklist": ["Blocked"],
                  "TrackingOptions": {"disableCity": false, "": false, "disableDMA": "maybe"}})");
    // Offline, the built-in document sets the client up as soon as it loads.
    AmplitudeWrapper::Load();
    ASSERT_TRUE(AmplitudeWrapper::IsInitialized());
    // Logged before the configurations start, and still expected as the first event in the record.
    KeltoTelemetry::LogEvent("Early", {{"Oven", "hot"}});
    Testing::StartConfigurations();

    KeltoTelemetry::SetUserProperty("FAVOURITE_CAKE", "Lemon");
    for (const char* name : {"Kept", "Blocked", "Unlisted"})
        KeltoTelemetry::LogEvent(name, {{"Stars", "3"}});
    KeltoTelemetry::LogEvent("Kept");
    EXPECT_THAT(Testing::ReadLoggedEvents(GetFolder()), ElementsAre("Early", "Kept", "Kept"));

    // Index 0 is Early, so 1 is the Kept with parameters and 2 the Kept without.
    const auto events = Calls("logEvent");
    EXPECT_EQ(Json::KeltoJson::JSONEncode(events[1].Arguments[1]), R"({"Stars":"3"})");
    EXPECT_TRUE(events[2].Arguments[1].IsNull()) << "an event without parameters goes by name alone";
    const auto all = Testing::ReadAnalyticsCalls(GetFolder());
    // The search runs backwards, so std::next of the result is the call made just before the last
    // event. That call has to be the one that hands over the user properties.
    const auto lastEvent =
        std::ranges::find_if(all.rbegin(), all.rend(), [](auto& call) { return call.Operation == "logEvent"; });
    ASSERT_NE(std::next(lastEvent), all.rend());
    EXPECT_EQ(std::next(lastEvent)->Operation, "setUserProperties");
    EXPECT_EQ(GetValue(*std::next(lastEvent)->GetTable(0), "FAVOURITE_CAKE", ""), "Lemon");

    // A later document changes the lists, never the set-up.
    AmplitudeWrapper::GetConfiguration()->LoadFromJsonString(
        R"({"Enabled": true, "ApiKey": "other-key", "TelemetryWhitelist": ["Unlisted"], "TrackingOptions": null})");
    // The first whitelist dropped this name and the new one lets it through, so filtering follows
    // the latest document.
    KeltoTelemetry::LogEvent("Unlisted");
    EXPECT_EQ(Testing::ReadLoggedEvents(GetFolder()).back(), "Unlisted");

    // The later document brought another key, yet there is one set-up and it carries the first
    // key.
    const auto setUps = Calls("initialize");
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_EQ(setUps[0].GetText(0), "public-key");
    const std::string privateId = Saving::KeltoUserData::Instance()->GetPrivateId();
    EXPECT_EQ(setUps[0].GetText(1), Encoding::ToLowerHex(Digest::Of(DigestKind::Sha256, privateId)))
        << "the private id proves the user to the account server, so the client only sees its digest";
    // The launch tests, on the same base fixture, put the clock at 2024-03-11, so this date is
    // written day first.
    EXPECT_EQ(Calls("setUserPropertyOnce")[0].GetText(1), "11/03/2024");
    EXPECT_EQ(Calls("addToUserProperty")[0].GetText(0), "TOTAL_NB_SESSIONS");

    // The later document's null TrackingOptions must not cause a second call.
    const auto trackingOptions = Calls("setTrackingOptions");
    ASSERT_EQ(trackingOptions.size(), 1u);
    const Hashtable& options = *trackingOptions[0].GetTable(0);

    // The table has more entries than the document named, so options left out are sent with their
    // own values.
    EXPECT_EQ(options.size(), 8u);
    EXPECT_EQ(GetValue(options, "disableCity", true), false);
    EXPECT_EQ(GetValue(options, "disableDMA", false), true) << "a value that is no flag leaves the option as it was";
}

TEST_F(AnalyticsAdapter, OnlineTheFirstEventsWaitForTheServersAnswer) {
    Testing::Online servers(*this);
    // Later is on the server's list but not on the built-in one, so it gets through only if the
    // held events are judged by the server's answer.
    servers.Configuration.SetDocument("Amplitude", R"({"Enabled": true, "TelemetryEnabled": true,
                                                      "TelemetryWhitelist": ["Early", "Later"]})");
    StartWith(R"({"Enabled": true, "TelemetryEnabled": true, "TelemetryWhitelist": ["Early"]})");
    AmplitudeWrapper::Load();
    EXPECT_FALSE(AmplitudeWrapper::IsInitialized()) << "online, the built-in document is not enough";
    KeltoTelemetry::LogEvent("Early", {{"Oven", "hot"}});
    KeltoTelemetry::LogEvent("Later");
    Testing::StartConfigurations();
    // Starting the configurations is not enough either; the events stay held until the answer has
    // been taken in.
    EXPECT_TRUE(Testing::ReadLoggedEvents(GetFolder()).empty());

    ASSERT_TRUE(StepUntilReal([] { return AmplitudeWrapper::IsInitialized(); }));
    KeltoTelemetry::LogEvent("Later");
    // The two held events come out first, in the order they were logged, followed by the Later
    // logged after the set-up.
    EXPECT_THAT(Testing::ReadLoggedEvents(GetFolder()), ElementsAre("Early", "Later", "Later"));
    // Parameters are held along with the name.
    EXPECT_EQ(Json::KeltoJson::JSONEncode(Calls("logEvent")[0].Arguments[1]), R"({"Oven":"hot"})");
}

TEST_F(AnalyticsAdapter, TheInstallReferrerKnownFromAnEarlierLaunchReachesTheClientAtEveryLaunch) {
    // The telemetry module runs before the analytics service registers, as at start-up.
    StartWith(R"({"Enabled": true, "TelemetryEnabled": true, "TelemetryWhitelist": ["InstallReferral"]})");
    // Puts the details where an earlier launch would have left them, so no request to the store is
    // needed.
    Preferences::SetString("GooglePlayInstallReferrerClientReferrerDetailsJson",
                           R"({"GooglePlayInstant": false, "InstallReferrer": "utm_source=friend",
                               "InstallBeginTimestampSeconds": 1710158400, "ReferrerClickTimestampSeconds": 1})");
    KeltoTelemetry::Initialize();
    AmplitudeWrapper::Load();
    Testing::StartConfigurations();
    Step(2);
    EXPECT_THAT(Testing::ReadLoggedEvents(GetFolder()), ElementsAre("InstallReferral"));
}

TEST_F(AnalyticsAdapter, WithoutTheServiceEnabledTheClientStaysUntouchedAndTheQueueIsDropped) {
    // The document has no Enabled entry, and TelemetryEnabled alone does not switch the service
    // on.
    StartWith(R"({"TelemetryEnabled": true, "TelemetryWhitelist": ["Early"]})");
    AmplitudeWrapper::Load();
    KeltoTelemetry::LogEvent("Early");
    Testing::StartConfigurations();
    // The first Early was logged before the configurations started and the second after, so both
    // the waiting and the direct path are covered.
    KeltoTelemetry::LogEvent("Early");
    EXPECT_FALSE(AmplitudeWrapper::IsInitialized());
    // Empty means no call of any kind, so not even user properties or tracking options were sent.
    EXPECT_TRUE(Testing::ReadAnalyticsCalls(GetFolder()).empty());
}

TEST_F(AnalyticsAdapter, ATrialDeviceGetsTheDevelopersKeyAndNoUserIdWhenAskedNot) {
    // Reports the device as authenticated, which is what makes the adapter choose the developers'
    // key.
    struct Trusted : IAuthenticationService {
        bool IsAuthenticated() const override { return true; }
        void Refresh() override {}
    };
    StartWith(R"({"Enabled": true, "ApiKey": "public-key", "InternalDevApiKey": "dev-key", "UseID": false})");
    // Registered before Load, because the key is chosen when the client is set up and is not
    // changed afterwards.
    CoreServices::Set<IAuthenticationService>(std::make_shared<Trusted>());
    AmplitudeWrapper::Load();
    Testing::StartConfigurations();
    const auto setUps = Calls("initialize");
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_EQ(setUps[0].GetText(0), "dev-key");
    // The user id is passed as null, not as an empty text or a digest.
    EXPECT_TRUE(setUps[0].Arguments[1].IsNull());
}

}
}
