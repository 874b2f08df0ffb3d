/*
 * Runs the manifest manager against a web host inside the test: HostFiles decides what is served,
 * InitializeManifests starts the manager, and CountGets tells how often a path was fetched. The
 * manager is used through static calls, so its state outlasts one start. Reset followed by another
 * start plays a new run of the app over the files already stored. Results are read from the
 * manager, the content folder and the recorded telemetry.
 */
#include "DownloadsFixture.h"
#include "framework/foundation/network/KeltoInternetReachability.h"

namespace Kelto::DownloadsTests {
namespace {

class Manifests : public ContentHostTest {
protected:
    /// Where "Download All" is offered.
    static void MakeDevelopmentBuild() { SettingsFile::Set("app.developmentBuild", "true"); }
};

TEST_F(Manifests, AnUpdateFetchesOnlyWhatChanged) {
    MakeDevelopmentBuild();
    HostFiles({{"a.json", "1"}, {"b.json", "2"}, {"c.json", "3"}});
    InitializeManifests();
    ManifestManager::DownloadAll();
    ASSERT_TRUE(StepUntilReal([] { return ManifestManager::GetUpdateProgress() == 1; }));
    for (const char* path : {"a.json", "b.json", "c.json"})
        EXPECT_EQ(CountGets(path), 1) << path;

    // The server's copy of b changes, and a new run of the app comes to it.
    HostFiles({{"a.json", "1"}, {"b.json", "two"}, {"c.json", "3"}});
    ManifestManager::Reset();
    InitializeManifests();
    // The changed manifest is fetched a second time, and comparing it with what was stored singles
    // out b.json.
    EXPECT_EQ(CountGets("Manifest.json"), 2);
    ASSERT_EQ(ManifestManager::GetOutdatedFiles(), std::vector<std::string>{"b.json"});

    std::vector<std::string> started;
    // The callback can also be called without a request, so it must be checked before use.
    ManifestManager::UpdateFiles(ManifestManager::GetOutdatedFiles(), [&](const auto& request) {
        if (request) started.push_back(request->GetRelativePath());
    });
    ASSERT_TRUE(StepUntilReal([] { return ManifestManager::GetUpdateProgress() == 1; }));
    EXPECT_EQ(started, std::vector<std::string>{"b.json"});
    EXPECT_EQ(ReadContent("b.json"), "two");
    // Three fetches in the first run and one for b.json in the second make 4. A higher sum would
    // mean that unchanged files were loaded again.
    EXPECT_EQ(CountGets("a.json") + CountGets("b.json") + CountGets("c.json"), 4);
    EXPECT_THAT(ManifestManager::GetOutdatedFiles(), testing::IsEmpty());
    // Reads the stored file and not the manager's memory, since the next run starts from it. A
    // downloading flag left set there would describe a transfer that has already ended.
    const std::string local = FileSystem::ReadText(ContentPath("Local.json"));
    EXPECT_THAT(local, testing::HasSubstr(Md5("two")));
    EXPECT_THAT(local, testing::Not(testing::HasSubstr("\"downloading\": \"True\"")));
}

TEST_F(Manifests, AnUnchangedManifestIsNotFetchedAgain) {
    HostFiles({{"a.json", "1"}});
    InitializeManifests();
    ManifestManager::Reset();
    InitializeManifests();
    // One fetch for two starts, yet the manifest still lists a.json after Reset, so the second
    // start took it from storage.
    EXPECT_EQ(CountGets("Manifest.json"), 1);
    EXPECT_TRUE(ManifestManager::GetServerManifest()->Contains("a.json"));
}

TEST_F(Manifests, AFileThatFailsStaysOutdatedWhileTheOthersArrive) {
    MakeDevelopmentBuild();
    // The host lists a file that it does not have, and a bundle of another platform.
    HostFiles({{"a.json", "1"}, {"gone.json", "2"}, {"Bundles/iOS/cakes", "4"}, {"c.json", "3"}}, {"gone.json"});
    InitializeManifests();
    ManifestManager::DownloadAll();
    EXPECT_FALSE(ManifestManager::GetLocalManifest()->Contains("Bundles/iOS/cakes"));

    // The handlers are attached after the download was asked for but before the engine is stepped,
    // so even the first file's success is heard.
    auto bulk = ManifestManager::GetBulkRequest();
    ASSERT_TRUE(bulk);
    std::vector<std::string> succeeded;
    int completions = 0, successes = 0;
    bulk->OnChildRequestSucceeded.Add(
        Unowned([&](AssetDownloadRequest& r) { succeeded.push_back(r.GetRelativePath()); }));
    bulk->OnCompleted.Add(Unowned([&](AssetDownloadRequest&) { ++completions; }));
    bulk->OnSucceeded.Add(Unowned([&](AssetDownloadRequest&) { ++successes; }));
    ASSERT_TRUE(StepUntilReal([&] { return completions == 1; }));

    // One failed child marks the whole request as failed and withholds its success event, though
    // c.json, listed after the missing file, still arrives.
    EXPECT_TRUE(bulk->IsFailed());
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(succeeded, (std::vector<std::string>{"a.json", "c.json"}));
    EXPECT_EQ(ReadContent("c.json"), "3");
    EXPECT_EQ(ManifestManager::GetOutdatedFiles(), std::vector<std::string>{"gone.json"});
    // The entry remains in the local manifest with both flags off: the file is neither present nor
    // on its way, and it stays in the outdated list.
    const auto* gone = (*ManifestManager::GetLocalManifest())["gone.json"];
    EXPECT_FALSE(gone->GetExists());
    EXPECT_FALSE(gone->GetDownloading());
    EXPECT_EQ(Telemetry->Count("ServerMissingFile"), 1);
    EXPECT_THAT(Telemetry->Parameters["ServerMissingFile"]["RemoteUri"], testing::EndsWith("/1.0.0/dev/gone.json"));
}

TEST_F(Manifests, OfflineTheStoredManifestIsUsedAndALaterStartStillRuns) {
    HostFiles({{"a.json", "1"}});
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::NotReachable);
    InitializeManifests();
    EXPECT_EQ(Telemetry->Count("InternetNotAvailable"), 1);
    EXPECT_EQ(Telemetry->Count("ServerManifestMissing"), 1);
    // No manifest was stored before this first start, so the manager offers one without entries.
    // It must not be null, as callers use it directly.
    EXPECT_FALSE(ManifestManager::GetServerManifest()->Contains("a.json"));

    // There is no Reset in between: the offline start must finish cleanly enough for a second call
    // to run, instead of leaving the manager marked as initializing.
    KeltoInternetReachability::Instance()->SetNetworkReachability(NetworkStatus::LocalArea);
    InitializeManifests();
    EXPECT_FALSE(ManifestManager::IsInitializing());
    EXPECT_TRUE(ManifestManager::GetServerManifest()->Contains("a.json"));
}

TEST_F(Manifests, AnUnreachableServerIsReported) {
    HostFiles({{"a.json", "1"}});
    // The network is not set to unreachable here, just the server is stopped, and that is reported
    // under a different event with the address that was tried.
    Online.StopWeb();
    InitializeManifests();
    EXPECT_EQ(Telemetry->Count("ServerNotAvailable"), 1);
    EXPECT_THAT(Telemetry->Parameters["ServerNotAvailable"]["RemoteUri"],
                testing::EndsWith("/1.0.0/dev/Manifest.json"));
}

}
}
