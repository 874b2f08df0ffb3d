/*
 * Runs the A/B test client against a configuration server under the test's control and checks both
 * directions of the exchange: what goes out in the "ab" request parameter, and what the client
 * keeps from an answer. A test sets the server's reply first, then lets Launch start the
 * configurations and wait for the first answer. Where state has to outlive a run, each RunLaunch
 * block is one launch, and the requests are read after the block has ended. The last test skips
 * the server and feeds answers straight into the configuration.
 */
#include "framework/telemetry/abtesting/ABTest.h"

#include "framework/data/DataFixtures.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/telemetry/abtesting/ABTestConfiguration.h"
#include "framework/telemetry/services/TelemetryServiceManager.h"
#include "support/Online.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::Analytics {
namespace {

// An unset property reads as an empty string, so a missing one fails the comparison instead of
// throwing.
std::string Property(const std::string& key) { return TelemetryServiceManager::GetUserProperty(key).value_or(""); }

/// The "ab" parameter of the last request for "ABTest".
Hashtable ReadAbParameter(const Servers::ConfigurationServer& server) {
    // Walks the requests from newest to oldest, so after several launches the result belongs to
    // the latest one. Without a match the table is empty.
    for (const auto& request : std::views::reverse(server.GetRequests()))
        if (request.GetParameter("s").find("ABTest") != std::string::npos)
            return Json::KeltoJsonExtensions::HashtableFromJson(request.GetParameter("ab"));
    return {};
}

class AbTesting : public Testing::ManualEngineTest {
protected:
    // The document starts without any group, so a group only turns up when a test assigns one with
    // SetTestGroup.
    AbTesting() { Servers.Configuration.SetDocument("ABTest", R"({"UserGroups": []})"); }

    // The failed ASSERT returns from this helper only; the calling test carries on after it.
    void Launch() {
        Testing::StartConfigurations();
        ABTest::Initialize();
        ASSERT_TRUE(StepUntilReal([] { return ABTest::GetConfiguration()->GetInitialDataServerRequestReceived(); }));
    }

    Testing::Online Servers{*this};
};

TEST_F(AbTesting, TheServerHearsAboutTheUserAndTheGroupItAssignsIsKeptAcrossLaunches) {
    // Both spellings become CONFIG_CONFIGURATIONS in upper case, which is the one property checked
    // below.
    Servers.Configuration.SetTestGroup("Frosting", "B", {"Configurations", "configurations"});
    RunLaunch([&] {
        Testing::TelemetryRecorder recorder;
        Launch();
        const auto& groups = ABTest::GetConfiguration()->GetUserGroups();
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].GetVariant(), "B");
        EXPECT_EQ(Property("ABTEST_NAME"), "Frosting");
        EXPECT_EQ(Property("CONFIG_CONFIGURATIONS"), "abTest");
        EXPECT_GE(recorder.Count("ABTest_DetailsSent"), 1);
        EXPECT_EQ(ABTest::GetConfiguration()->GetDetailsUpdatedEventRequired(), true)
            << "the launch telemetry has not run, so it owes the event";
    });
    // This request left before the answer came back, so its UserGroups list is still empty
    // although the launch ended with a group.
    const Hashtable first = ReadAbParameter(Servers.Configuration);
    EXPECT_EQ(Json::KeltoJson::JSONEncode(first),
              R"({"StoreLocation":"XXX", "Language":"XX", "IsUserNew":true, "IsUserEligible":true, )"
              R"("IsInternal":false, "IsUserReinstall":false, "UserGroups":[]})");

    // The next launch reports the saved group, and hearing it back is no news.
    Servers.Configuration.SetTestGroup("");
    // The server no longer assigns a group, so the Frosting found in this launch can only come
    // from what the first one saved.
    RunLaunch([&] {
        Testing::TelemetryRecorder recorder;
        SaveManager::PrewarmInstance();
        Launch();
        ASSERT_EQ(ABTest::GetConfiguration()->GetUserGroups().size(), 1u);
        EXPECT_EQ(ABTest::GetConfiguration()->GetUserGroups()[0].GetName(), "Frosting");
        EXPECT_FALSE(ABTest::GetConfiguration()->GetDetailsUpdatedEventRequired());
        EXPECT_EQ(recorder.Count("ABTest_DetailsUpdated"), 0);
    });
    EXPECT_EQ(Json::KeltoJson::JSONEncode(ReadAbParameter(Servers.Configuration)["UserGroups"]),
              R"([{"Name":"Frosting", "Variant":"B", "Configs":["Configurations", "configurations"]}])");
}

TEST_F(AbTesting, AFailedFirstRequestMakesTheUserIneligibleForGood) {
    Servers.Configuration.SetFaults({.Answer = Servers::WebResponse{500, "down"}});
    RunLaunch([&] {
        Testing::StartConfigurations();
        ABTest::Initialize();
        // Waits for the eligibility to drop instead of calling Launch, which waits for a received
        // first request.
        ASSERT_TRUE(StepUntilReal([] { return !ABTest::GetConfiguration()->IsUserEligible(); }));
        TakeLog("DataServerClient");
    });
    // The server answers normally again, so only the remembered failure can keep the user
    // ineligible.
    Servers.Configuration.SetFaults({});
    RunLaunch([&] {
        Launch();
        EXPECT_FALSE(ABTest::GetConfiguration()->IsUserEligible());
    });
    // The fallback is true, so a request that lacks the key fails the check too.
    EXPECT_EQ(GetValue(ReadAbParameter(Servers.Configuration), "IsUserEligible", true), false);
}

TEST_F(AbTesting, AnswersCorrectOnlyWhatTheyMayAndAReturningUserWithoutAGroupIsMarked) {
    Start();
    Testing::TelemetryRecorder recorder;
    Launch();
    ABTestConfiguration& configuration = *ABTest::GetConfiguration();
    const auto answer = [&](const char* json) { configuration.LoadFromJsonString(json); };

    // The two-letter store location is not taken and XXX stays, while the language is. Further
    // down the three-letter CAD is accepted.
    answer(R"({"StoreLocation": "XX", "IsUserEligible": true, "IsInternal": false, "Language": "fr"})");
    EXPECT_EQ(configuration.GetStoreLocation(), "XXX");
    EXPECT_EQ(configuration.GetLanguage(), "fr");
    EXPECT_TRUE(configuration.IsUserEligible());

    // Neither entry counts as a group: one has an empty variant, the other is a number. The user
    // is no longer new and has no group, so the properties read N/A.
    answer(R"({"IsUserNew": false, "UserGroups": [{"Name": "Frosting", "Variant": ""}, 7]})");
    for (const char* key : {"ABTEST_NAME", "ABTEST_STORE_LOCATION", "ABTEST_IS_USER_NEW", "ABTEST_AFFECTED_CONFIGS"})
        EXPECT_EQ(Property(key), "N/A") << key;

    // Eligibility is withdrawn in the same answer that brings a group. The user still joins, as
    // the variant shows, and the odd case is reported once.
    answer(R"({"IsUserEligible": false, "StoreLocation": "CAD",
               "UserGroups": [{"Name": "Sprinkles", "Variant": "A", "Configs": ["Menus"]}]})");
    EXPECT_EQ(configuration.GetStoreLocation(), "CAD");
    EXPECT_EQ(recorder.Count("ABTest_JoinedWhileNotEligible"), 1);
    EXPECT_EQ(Property("ABTEST_VARIANT"), "A");
}

}
}
