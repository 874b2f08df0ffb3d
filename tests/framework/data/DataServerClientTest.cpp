/*
 * Tests how the configuration client asks its server for documents, verifies the answers, and
 * caches them on disk or in memory. Keys are queued, sent in batches, and end in an outcome that
 * Ask collects in order. Some tests use the local web server for the whole path, while others hand
 * an answer straight to ParseData to control its exact content. The built-in document has Size 1
 * and the server's has Size 2, so the size tells where a value came from.
 */
#include "engine/core/Strings.h"
#include "engine/storage/FileSystem.h"
#include "framework/data/DataFixtures.h"
#include "framework/data/json/KeltoJson.h"
#include "framework/data/server/DataServerClientCache.h"
#include "framework/data/userdata/KeltoUserData.h"
#include "framework/foundation/network/KeltoInternetReachability.h"
#include "support/Online.h"

namespace Kelto {
namespace {

using testing::ElementsAre;
using Testing::MenusConfiguration;
using enum DataServerRequestError;

class ConfigurationClient : public Testing::ManualEngineTest {
protected:
    ConfigurationClient() {
        WriteContent("resources/Configs/Menus.json", R"({"Size":1})");
        Servers.Configuration.SetDocument("Menus", R"({"Size":2, "Title":"Crème"})");
    }

    void Connect() {
        Start();
        Testing::StartConfigurations();
    }

    // One call can yield several outcomes, because the callback runs after each failed attempt as
    // well as after the final success.
    void Ask(const std::string& key) {
        DataServerClient::GetJsonFileForKey(
            key, Unowned([this](DataServerRequest& request) { Outcomes.push_back(request.GetErrorType()); }));
    }

    void WaitForOutcomes(std::size_t count) {
        ASSERT_TRUE(StepUntilReal([&] { return Outcomes.size() >= count; }));
    }

    // This waits for a callback of either kind, so it also returns after a refused document. The
    // caller has to check which it was.
    std::shared_ptr<MenusConfiguration> Fetch() {
        auto menus = MenusConfiguration::Loaded();
        EXPECT_TRUE(StepUntilReal([&] { return menus->DidReceiveDataServerCallback(); }));
        return menus;
    }

    // The path names the app version, the key, the country and the region. XX stands in for the
    // region, which is not known here.
    std::string CacheFile() const { return GetFolder() / "data/files/DataServerClient/1.0.0/Menus/US/XX/Menus.json"; }

    Testing::Online Servers{*this};
    std::vector<DataServerRequestError> Outcomes;
};

TEST_F(ConfigurationClient, ASignedDocumentIsAppliedCachedAndCheckedAtEachLaunch) {
    RunLaunch([&] {
        Testing::StartConfigurations();
        EXPECT_TRUE(DataServerClient::IsGdprComplianceRequired("Menus"));
        const auto menus = Fetch();
        // Two updates: the built-in document first, then the server's.
        EXPECT_EQ(std::pair(menus->Size, menus->Updates), std::pair(2, 2));
        EXPECT_FALSE(DataServerClient::IsGdprComplianceRequired("Menus"));
    });
    RunLaunch([&] {
        SaveManager::PrewarmInstance();
        const auto menus = MenusConfiguration::Loaded();
        // The cached copy serves before the modules have started. The server then confirms it by
        // its hash, so no second update follows.
        EXPECT_EQ(menus->Size, 2);
        Testing::StartConfigurations();
        ASSERT_TRUE(StepUntilReal([&] { return menus->DidReceiveDataFromServer(); }));
        EXPECT_EQ(menus->Updates, 1);
    });
    // The request carries a hash of 32 hexadecimal digits for the cached copy, by which the server
    // can tell whether it is current.
    EXPECT_THAT(Servers.Configuration.GetRequests().back().GetParameter("s"),
                testing::ContainsRegex("\"Menus:[0-9a-f]{32}\""));

    const std::string payload = FileSystem::ReadBytes(CacheFile());
    // The cached file is altered behind its signature. When the answer says that the copy is still
    // the same, the check fails, and the built-in Size 1 is used rather than the 9.
    FileSystem::Write(CacheFile(), Strings::Replace(payload, R"("Size":2)", R"("Size":9)"));
    RunLaunch([&] {
        SaveManager::PrewarmInstance();
        const auto menus = MenusConfiguration::Loaded();
        Testing::StartConfigurations();
        DataServerClient::Instance()->ParseData(R"({"query":{"s":["Menus"]}, "Menus":":hash:same"})");
        EXPECT_EQ(std::pair(menus->Size, menus->Errors), std::pair(1, 1));
        EXPECT_EQ(TakeLog("The cached configuration Menus fails its signature check"), 1);
    });

    FileSystem::Write(CacheFile(), payload);
    // The cache belongs to one app version. A launch under another version removes the old files.
    SettingsFile::Set("app.version", "1.1.0");
    RunLaunch(Testing::StartConfigurations);
    EXPECT_FALSE(FileSystem::FileExists(CacheFile()));
}

TEST_F(ConfigurationClient, AForgedDocumentIsNeitherAppliedNorCached) {
    Servers.Configuration.SetForging(true);
    Connect();
    const auto menus = Fetch();
    // The wrong signature counts as an error and not as an answer, and nothing reaches the cache.
    EXPECT_EQ(std::tuple(menus->Size, menus->Answers, menus->Errors), std::tuple(1, 0, 1));
    EXPECT_EQ(DataServerClient::GetCache().Read("Menus"), "");
    EXPECT_EQ(TakeLog("Could not verify data for Key: Menus"), 1);
}

TEST_F(ConfigurationClient, AnAnswerLargerThanAnyConfigurationIsCutOff) {
    Connect();
    Servers.Configuration.SetFaults({.Answer = Servers::WebResponse{200, std::string(20'000'000, ' ')}});
    Ask("Menus");
    WaitForOutcomes(1);
    EXPECT_EQ(Outcomes[0], ServerError);
    // The size is refused as announced, 20,000,000 against the 4,000,000 allowed.
    EXPECT_EQ(TakeLog("announces 20000000 bytes, more than the 4000000 allowed"), 1);
}

TEST_F(ConfigurationClient, WithoutRoomOnDiskTheCopyInMemoryServes) {
    Connect();
    // The cast relies on StartConfigurations having installed a FixedDiskSpace, so Connect has to
    // come first.
    std::static_pointer_cast<Testing::FixedDiskSpace>(CoreServices::Get<IDiskSpaceService>())->FreeBytes = 100;
    Fetch();
    EXPECT_FALSE(FileSystem::FileExists(CacheFile()));
    // A new configuration still gets Size 2. With no file written, it must come from memory.
    EXPECT_EQ(MenusConfiguration::Loaded()->Size, 2);
}

TEST_F(ConfigurationClient, WithoutAStorageServiceTheAnswerIsAppliedAndKeptInMemoryOnly) {
    Connect();
    CoreServices::Set<IDiskSpaceService>(nullptr);
    EXPECT_EQ(Fetch()->Size, 2);
    EXPECT_FALSE(FileSystem::FileExists(CacheFile())) << "the free space is unknown";
    EXPECT_NE(DataServerClient::GetCache().Read("Menus"), "");
}

TEST_F(ConfigurationClient, KeysLeaveInBatchesOnceTheGroupsAreKnown) {
    struct IdProvider : IParameterProvider {
        std::string GetKey() const override { return "id"; }
        std::optional<std::string> GetValue() override { return KeltoUserData::Instance()->GetPrivateId(); }
    };
    Connect();
    DataServerClient::SetABTestingInitialized(false);
    DataServerClient::Instance()->Add(std::make_shared<IdProvider>());
    for (int number = 0; number < 250; ++number)
        Ask(fmt::format("Key{}", number));
    // Key0 is already waiting, so the second request for it ends at once as Duplicate and the
    // first stays queued.
    Ask("Key0");
    EXPECT_THAT(Outcomes, ElementsAre(Duplicate));
    // As long as the test groups are unknown nothing leaves, even after several seconds.
    StepSeconds(3);
    EXPECT_EQ(TakeLog("making request"), 0);

    DataServerClient::SetABTestingInitialized(true);
    // The 250 keys and the one duplicate make 251 outcomes.
    WaitForOutcomes(251);
    const auto requests = Servers.Configuration.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // A request holds at most 200 keys. The start-up keys come before the 250, so the first
    // request is full and the second takes the rest.
    EXPECT_EQ(KeltoJson::JSONDecode(requests[0].GetParameter("s")).AsList()->size(), 200u);
    EXPECT_EQ(requests[1].GetParameter("id"), KeltoUserData::Instance()->GetPrivateId());
    // The id is sent to the server as a parameter but must not appear in the logged address.
    EXPECT_EQ(TakeLog(KeltoUserData::Instance()->GetPrivateId()), 0);
    EXPECT_EQ(
        TakeLog("/query?v=1.0.0&b=Kelto&a=Doughvale&p=GooglePlay&s=%5B%22DataServerClient%22%2C%22SaveManager%22%2C"
                "%22Configurations%22%2C"),
        1);
}

TEST_F(ConfigurationClient, AFailedRequestStaysQueuedUntilItGetsThrough) {
    Connect();
    Fetch();
    const auto reachability = KeltoInternetReachability::Instance();
    // Losing and regaining the connection makes the client try again at once. Each round sets its
    // fault beforehand and waits for exactly one more outcome.
    const auto reconnect = [&](::Servers::Faults faults) {
        Servers.Configuration.SetFaults(std::move(faults));
        reachability->InternetIsReachableCallback("false");
        reachability->InternetIsReachableCallback("true");
        WaitForOutcomes(Outcomes.size() + 1);
    };
    reachability->InternetIsReachableCallback("false");
    Ask("Menus");
    StepSeconds(2.5f);
    reconnect({.Answer = ::Servers::WebResponse{500}});
    // A hundred thousand open brackets test that deep nesting ends as a server error and does not
    // exhaust the stack.
    reconnect({.Answer = ::Servers::WebResponse{200, std::string(100'000, '[')}});
    reconnect({.Silent = true});
    reconnect({});
    // A single Ask gives all six outcomes. The first two come while offline, then one for each
    // reconnection: the 500, the brackets, the silent server and finally the good answer.
    EXPECT_THAT(Outcomes, ElementsAre(NoInternet, NoInternet, ServerError, ServerError, Unknown, Ok));
}

TEST_F(ConfigurationClient, HostileAnswersFailOneKeyEachAndNameNoFolders) {
    Connect();
    for (const char* key : {"Missing", "Number", "Refused", "Unsigned", "NoCopy"})
        Ask(key);
    // Missing has no entry, Number is no document and Refused is an error, so all three are
    // Invalid. Unsigned fails verification, and NoCopy is Ok although nothing is cached for it.
    // The number 4, the repeated Refused and the key nobody asked for add no outcomes.
    DataServerClient::Instance()->ParseData(
        R"({"query":{"s":["Missing", 4, "Number", "Refused", "Refused", "Unasked", "Unsigned", "NoCopy"]},
        "Number":4, "Refused":{"error":"no"}, "Unsigned":"{}", "NoCopy":":hash:same",
        "ClientCountryCode":"US", "IPLocationInfo":{"country_iso_code":"DE", "subdivision_1_name":"St. Pauli"}})");
    EXPECT_THAT(Outcomes, ElementsAre(Invalid, Invalid, Invalid, VerificationError, Ok));
    // The country from IPLocationInfo takes precedence over ClientCountryCode, so the folder is DE
    // and not US.
    EXPECT_THAT(DataServerClient::GetCache().GetFilePath("Menus"), testing::EndsWith("/Menus/DE/St. Pauli/Menus.json"));
    EXPECT_TRUE(DataServerClient::IsGdprComplianceRequired("Menus"));

    // These names would climb out of the cache folder, start at the root or contain a null
    // character. Each is replaced by XX, so an answer cannot choose where files are written.
    for (const char* name : {"..", "/etc", "a\\u0000b"}) {
        DataServerClient::Instance()->ParseData(
            fmt::format(R"({{"IPLocationInfo":{{"country_iso_code":"{0}", "subdivision_1_name":"{0}"}}}})", name));
        EXPECT_THAT(DataServerClient::GetCache().GetFilePath("Menus"), testing::EndsWith("/Menus/XX/XX/Menus.json"));
    }
}

}
}
