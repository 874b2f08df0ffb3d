/*
 * Drives single downloads against the local content host and checks the outcome from several
 * sides: the fail reason, the files on disk, the GETs the host recorded and the log. A test hosts
 * its files, usually loads the manifests, sets the host's faults and runs a request from
 * RequestFactory. Bytes gather in a working file under Temp, and a broken transfer is picked up
 * from there, while the copy at the final path stays as it was until a transfer has succeeded.
 * Faults stay on the host until they are set again, so each step sets or clears its own.
 */
#include "DownloadsFixture.h"

namespace Kelto::DownloadsTests {
namespace {

using Transfers = ContentHostTest;

TEST_F(Transfers, AFileArrivesWholeAndIsNotFetchedAgainWhileItMatches) {
    const std::string bytes = Pattern(20'000);
    HostFiles({{"Recipes/cake.json", bytes}});
    InitializeManifests();
    EXPECT_EQ(ManifestManager::GetServerManifest()->GetHash("Recipes/cake.json"), Md5(bytes));
    // Gives the file its entry in the local manifest, which the GetExists check below looks up.
    ManifestManager::GetLocalManifest()->AddFromServerManifest("Recipes/cake.json", true);

    std::vector<float> progress;
    auto request = RequestFactory::CreateRequest("Recipes/cake.json");
    request->OnProgressUpdated.Add(Unowned([&](AssetDownloadRequest& r) { progress.push_back(r.GetProgress()); }));
    EXPECT_EQ(Run(request), FailReason::None);
    EXPECT_TRUE(request->IsComplete());
    EXPECT_EQ(ReadContent("Recipes/cake.json"), bytes);
    EXPECT_FALSE(FileSystem::FileExists(ContentPath("Temp/Recipes/cake.json")));
    // Equal neighbours and an empty list also count as sorted, so this fails only when progress
    // steps back.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_TRUE((*ManifestManager::GetLocalManifest())["Recipes/cake.json"]->GetExists());

    // The copy matches the server's manifest, so nothing is transferred; listeners were emptied by the last run.
    EXPECT_TRUE(request->OnSucceeded.IsEmpty());
    // A finished request can be started again. The GET count below covers both runs, so one GET
    // means that the second run fetched nothing.
    EXPECT_EQ(Run(request), FailReason::None);
    EXPECT_FLOAT_EQ(request->GetProgress(), 1);
    EXPECT_EQ(CountGets("Recipes/cake.json"), 1);
}

TEST_F(Transfers, ACutTransferResumesFromItsWorkingFile) {
    const std::string bytes = Pattern(10'000);
    HostFiles({{"Sounds/song.json", bytes}});
    InitializeManifests();
    ManifestManager::GetLocalManifest()->AddFromServerManifest("Sounds/song.json", true);

    Online.Content.SetFaults({.CutAfterBytes = 4096});
    auto request = RequestFactory::CreateRequest("Sounds/song.json");
    // A connection that breaks midway gives the same reason as having no connection. Nothing
    // appears at the final path, and the 4096 bytes that came stay in the working file.
    EXPECT_EQ(Run(request), FailReason::CannotConnectToInternet);
    EXPECT_EQ(ReadContent("Sounds/song.json"), "(missing)");
    EXPECT_EQ(FileSystem::GetFileSize(ContentPath("Temp/Sounds/song.json")), 4096);

    Online.Content.SetFaults({});
    EXPECT_EQ(Run(request), FailReason::None);
    // The range starts at the size of the working file: it holds bytes 0 to 4095, so 4096 is the
    // next one wanted.
    EXPECT_EQ(Online.Content.GetRequests().back().Headers.at("Range"), "bytes=4096-");
    EXPECT_EQ(ReadContent("Sounds/song.json"), bytes);

    // A working file that holds the whole file already asks for a range past the end; it is dropped, not kept for good.
    WriteLocal("Temp/Sounds/song.json", bytes);
    // This copy doesn't match the server's hash, so the request has to go to the server. It also
    // shows that the refused attempt leaves the final path alone.
    WriteLocal("Sounds/song.json", "old");
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Sounds/song.json")), FailReason::InvalidResponse);
    EXPECT_EQ(ReadContent("Sounds/song.json"), "old");
    // Succeeds only because the failed run before it removed the full working file; otherwise the
    // same range past the end would be asked for again.
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Sounds/song.json")), FailReason::None);
    EXPECT_EQ(ReadContent("Sounds/song.json"), bytes);
}

TEST_F(Transfers, AServerThatIgnoresTheRangeStartsTheFileAfresh) {
    const std::string bytes = Pattern(10'000, 'A');
    HostFiles({{"Templates/a.json", bytes}});
    InitializeManifests();
    ManifestManager::GetLocalManifest()->AddFromServerManifest("Templates/a.json", true);
    // A working file from an earlier, cut transfer; the path holds "Temp", which must not stop it resuming.
    WriteLocal("Temp/Templates/a.json", bytes.substr(0, 3000));

    // The host now sends all 10000 bytes although only the last 7000 were asked for. Appending
    // them to the 3000 already held would give 13000 bytes, so the working file has to be started
    // over.
    Online.Content.SetFaults({.IgnoresRanges = true});
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Templates/a.json")), FailReason::None);
    EXPECT_EQ(Online.Content.GetRequests().back().Headers.at("Range"), "bytes=3000-");
    EXPECT_EQ(ReadContent("Templates/a.json"), bytes);
}

TEST_F(Transfers, FailuresLeaveTheEarlierCopyInPlace) {
    const std::string good = "{\"layers\":2}";
    HostFiles({{"Cakes/sponge.json", Pattern(64 * 1024)}});
    InitializeManifests();
    WriteLocal("Cakes/sponge.json", good);
    // The local hash is that of the good copy and differs from the server's, so each run below
    // attempts a transfer instead of finding the file up to date.
    ListAsPresent("Cakes/sponge.json", Md5(good));

    struct Case {
        const char* Name;
        Servers::Faults Faults;
        FailReason Expected;
        float TimeScale = 1;
    };
    // The second case answers with status 200, so the status alone can't tell the error document
    // from the file. In the third, 64 KB at 1.5 s a kilobyte would take 96 s; at time scale 60,
    // the first 1.5 s already counts as 90 s of game time.
    const std::vector<Case> cases = {
        {"error page",
         {.Answer = Servers::WebResponse{500, "<html>Down for baking</html>", "text/html"}},
         FailReason::InvalidResponse},
        {"storage error document",
         {.Answer = Servers::WebResponse{200, "<?xml version=\"1.0\"?><Error><Code>AccessDenied</Code></Error>"}},
         FailReason::InvalidResponse},
        {"stall", {.PausePerKilobyte = std::chrono::milliseconds(1500)}, FailReason::TimeOut, 60},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Online.Content.SetFaults(test.Faults);
        // Game time runs on well ahead of the trickle, as on a device whose connection has died.
        Time::SetScale(test.TimeScale);
        EXPECT_EQ(Run(RequestFactory::CreateRequest("Cakes/sponge.json")), test.Expected);
        // The scale is set globally, so it goes back to 1 before the next case runs.
        Time::SetScale(1);
        EXPECT_EQ(ReadContent("Cakes/sponge.json"), good);
        Online.Content.SetFaults({});
    }

    // A disk that fills up under the transfer.
    FileSystem::SetFaultHook(
        [](FileSystem::Operation, const std::string& path) { return path.find("/Temp/") != path.npos; });
    // The hook fails only paths under Temp, so the working file can't be written while the earlier
    // copy stays readable. The caller gets the same reason as for a bad answer.
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Cakes/sponge.json")), FailReason::InvalidResponse);
    FileSystem::SetFaultHook({});
    EXPECT_EQ(ReadContent("Cakes/sponge.json"), good);
    EXPECT_EQ(TakeLog("): InvalidResponse, status 500: HTTP/1.1 500"), 1) << "the log tells why";
    // Four runs failed: the line above accounts for the one with status 500, this one for the
    // other three.
    EXPECT_EQ(TakeLog("Download failed"), 3);
    TakeLog("A web request");
}

TEST_F(Transfers, ACopyWithTheWrongHashIsReplacedAndAFullDiskRefusesTheTransfer) {
    const std::string bytes = Pattern(5000);
    HostFiles({{"Pies/apple.json", bytes}});
    InitializeManifests();
    WriteLocal("Pies/apple.json", "spoilt");
    ListAsPresent("Pies/apple.json", Md5("spoilt"));
    // The entry's hash matches the spoilt bytes on disk but not the server's manifest, and that
    // difference makes the file outdated.
    EXPECT_EQ(ManifestManager::GetOutdatedFiles(), std::vector<std::string>{"Pies/apple.json"});

    // Free space must be larger than the file: 5000 bytes free for a 5000-byte file is refused,
    // and 5001 is enough.
    InstallStorage(5000);
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Pies/apple.json")), FailReason::DiskFull);
    EXPECT_EQ(ReadContent("Pies/apple.json"), "spoilt");
    // The space is checked before the transfer, so the host never saw a GET for the file.
    EXPECT_EQ(CountGets("Pies/apple.json"), 0);

    // Changing the setting is enough, without installing the modules again, because the free space
    // is read anew for the next request.
    SettingsFile::Set("device.freeBytes", "5001");
    EXPECT_EQ(Run(RequestFactory::CreateRequest("Pies/apple.json")), FailReason::None);
    EXPECT_EQ(ReadContent("Pies/apple.json"), bytes);
    EXPECT_THAT(ManifestManager::GetOutdatedFiles(), testing::IsEmpty());
}

TEST_F(Transfers, ABodyWithoutALengthCompletes) {
    const std::string bytes = Pattern(3000);
    HostFiles({{"Tarts/lemon.json", bytes}});
    InitializeManifests();
    // At 20 ms a kilobyte the 3000 bytes take several steps, so the count of zero below doesn't
    // come from a transfer too quick to report. Without a length there is no total to measure
    // progress against.
    Online.Content.SetFaults({.PausePerKilobyte = std::chrono::milliseconds(20), .HidesLength = true});

    auto request = RequestFactory::CreateRequest("Tarts/lemon.json");
    int progressCalls = 0;
    request->OnProgressUpdated.Add(Unowned([&](AssetDownloadRequest&) { ++progressCalls; }));
    EXPECT_EQ(Run(request), FailReason::None);
    EXPECT_EQ(ReadContent("Tarts/lemon.json"), bytes);
    EXPECT_EQ(progressCalls, 0);
}

TEST_F(Transfers, PathsThatLeaveTheContentFolderAreRefused) {
    Host("../outside.json", "{}");
    // One path climbs at once, one goes down a folder and then up two, which ends one level above
    // the start, and one is absolute.
    for (const char* path : {"../outside.json", "Cakes/../../outside.json", "/tmp/outside.json"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Run(RequestFactory::CreateRequest(path)), FailReason::InvalidRequest);
        EXPECT_FALSE(FileIO::Files::Exists(path));
        // A refused path has no local path at all; callers get an empty string.
        EXPECT_EQ(FileIO::Files::GetLocalPath(path), "");
    }
    EXPECT_FALSE(FileSystem::FileExists(Paths::Combine(DataFolders::GetPersistent(), "outside.json")));
    EXPECT_EQ(TakeLog("Download failed"), 3);
}

TEST_F(Transfers, TopLevelRequestsWaitForASlotAndAKnownFileJoinsItsRequest) {
    HostFiles({{"a.json", Pattern(3000)}, {"b.json", Pattern(3000)}, {"c.json", Pattern(3000)}});
    // Each file takes about 0.3 s at this pace, so the first two still hold their slots after the
    // single Step below.
    Online.Content.SetFaults({.PausePerKilobyte = std::chrono::milliseconds(100)});
    const Ref<AssetDownloader> downloader = AssetDownloader::Instance();
    downloader->SetMaxConcurrentRequests(2);

    std::vector<std::string> completed;
    std::vector<std::shared_ptr<AssetDownloadRequest>> requests;
    for (const char* path : {"a.json", "b.json", "c.json", "a.json"}) {
        requests.push_back(RequestFactory::CreateRequest(path));
        requests.back()->OnCompleted.Add(
            Unowned([&](AssetDownloadRequest& r) { completed.push_back(r.GetRelativePath()); }));
        requests.back()->StartDownload();
    }
    Step();
    EXPECT_TRUE(downloader->IsDownloading());
    EXPECT_EQ(downloader->GetActiveDownloadRequests().size(), 2u);
    // A request waiting for a slot already reads as Downloading from the downloader; only its own
    // HasStarted tells that it is still in the queue.
    EXPECT_EQ(downloader->GetRequestState("c.json"), AssetDownloadState::Downloading);
    EXPECT_FALSE(requests[2]->HasStarted());
    EXPECT_EQ(downloader->GetRequestState("d.json"), AssetDownloadState::NotStarted);

    // Four listeners fire for three transfers. The order depends on timing, so the names are
    // compared without it.
    ASSERT_TRUE(StepUntilReal([&] { return completed.size() == 4; }));
    // The second request for a.json ran inside the first: its listener heard the first one finish.
    EXPECT_THAT(completed, testing::UnorderedElementsAre("a.json", "a.json", "b.json", "c.json"));
    // The joined request never starts by itself, so the fixture's Run, which waits for HasStarted,
    // would time out on it.
    EXPECT_FALSE(requests[3]->HasStarted());
    EXPECT_EQ(CountGets("a.json"), 1);
    EXPECT_EQ(ReadContent("c.json"), Pattern(3000));
    // The downloader may need some more steps to clear its list after the last listener has run.
    EXPECT_TRUE(StepUntil([&] { return !downloader->IsDownloading(); }, 1));
}

TEST_F(Transfers, HeldBackRequestsRunOnceReleased) {
    HostFiles({{"a.json", "1"}});
    const Ref<AssetDownloader> downloader = AssetDownloader::Instance();
    downloader->YieldNewRequests();
    auto request = RequestFactory::CreateRequest("a.json");
    request->StartDownload();
    // A few steps, so that a request that wrongly slipped through would have had time to start.
    Step(3);
    EXPECT_EQ(downloader->GetRequestState("a.json"), AssetDownloadState::Yielded);
    EXPECT_FALSE(request->HasStarted());

    downloader->ResumeYieldedRequests();
    // Run calls StartDownload a second time on a request that was already handed in; it still runs
    // to its end.
    EXPECT_EQ(Run(request), FailReason::None);
    EXPECT_EQ(ReadContent("a.json"), "1");
}

TEST_F(Transfers, GoingToTheBackgroundCancelsAndKeepsTheWorkingFile) {
    HostFiles({{"a.json", Pattern(20'000)}});
    InitializeManifests();
    ManifestManager::GetLocalManifest()->AddFromServerManifest("a.json", true);
    // About 20 kilobytes at 30 ms each leave roughly 0.6 s in which to interrupt the transfer.
    Online.Content.SetFaults({.PausePerKilobyte = std::chrono::milliseconds(30)});
    auto request = RequestFactory::CreateRequest("a.json");
    int failures = 0;
    request->OnFailed.Add(Unowned([&](AssetDownloadRequest&) { ++failures; }));
    request->StartDownload();
    // The working file must exist before the pause, or there would be nothing to resume from.
    ASSERT_TRUE(StepUntilReal([] { return FileSystem::FileExists(ContentPath("Temp/a.json")); }));

    // No step runs between pausing and the checks, so the cancelling has to happen inside these
    // calls.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(request->GetFailReason(), FailReason::Cancelled);
    EXPECT_TRUE(request->IsCancelled());
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(request->IsComplete());
    Online.Content.SetFaults({});
    EXPECT_EQ(Run(request), FailReason::None);
    EXPECT_EQ(ReadContent("a.json"), Pattern(20'000));
    // How much had arrived before the pause depends on timing, so only the start of the header is
    // fixed.
    EXPECT_THAT(Online.Content.GetRequests().back().Headers.at("Range"), testing::StartsWith("bytes="));
}

}
}
