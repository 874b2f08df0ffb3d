/*
 * Checks the image cache at two levels: ContentProvider, which fetches addresses, keeps good
 * pictures under the persistent folder and loads them as textures, and CachedDownloadRequest, the
 * single fetch beneath it. Most tests go through Fetch, which calls Download and steps the engine
 * until the provider's completed or failed event has recorded the address. The rest drive a
 * request directly to see its timeout and measurements. Addresses are reported in escaped form,
 * while the files on disk carry the plain name.
 */
#include "framework/downloads/requests/ContentProvider.h"

#include "DownloadsFixture.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Content.h"
#include "framework/downloads/requests/CachedDownloadRequest.h"

namespace Kelto::DownloadsTests {
namespace {

// Adds a provider, with listeners that record each reported address, to the content host. The
// constructor can already host files because the base's Online member exists by then; the
// listeners and the storage wait for SetUp, when the engine is running.
class ImageCache : public ContentHostTest {
protected:
    ImageCache() {
        Texture2D picture(3, 2);
        picture.SetPixel(0, 0, Color::White());
        Icon = picture.EncodeToPng();
        Online.Content.SetFile("prod/icon.png", Icon);
        Online.Content.SetFile("prod/the cake.png", picture.EncodeToPng());
    }

    /// Fetches the address, and waits until the provider has reported it.
    void Fetch(const std::string& uri, std::shared_ptr<ContentProvider::CleanupCacheRequestInfo> declaration = {}) {
        // Counted before the call, because a file already on the device can be reported inside
        // Download itself.
        const std::size_t reports = Completed.size() + Failed.size();
        Provider.Download(uri, Unowned([this] { ++Settled; }), std::move(declaration));
        // A failed assertion here returns only from Fetch, and the calling test goes on.
        ASSERT_TRUE(StepUntilReal([&] { return Completed.size() + Failed.size() > reports; }));
    }

    // Where the provider keeps a file hosted under prod: the address's own path below the
    // persistent folder, with escapes undone, so a space stays a space.
    static std::string Cached(const std::string& name) {
        return Paths::Combine(DataFolders::GetPersistent(), "prod", name);
    }

    ContentProvider Provider;
    std::string Icon;
    // Counts the callbacks handed to Download. These are separate from the two events, and a
    // request can be reported without its callback having run.
    int Settled = 0;
    std::vector<std::string> Completed, Failed;

    void SetUp() override {
        ContentHostTest::SetUp();
        InstallStorage(50'000'000);
        Provider.DownloadCompleted.Add(
            Unowned([this](CachedDownloadRequest& r) { Completed.push_back(r.GetRemoteUri().GetAbsoluteUri()); }));
        Provider.DownloadFailed.Add(
            Unowned([this](CachedDownloadRequest& r) { Failed.push_back(r.GetRemoteUri().GetAbsoluteUri()); }));
    }
};

TEST_F(ImageCache, ACachedImageLoadsAsATextureWithTheHostGone) {
    const std::string uri = Online.GetUrl("prod/the cake.png");
    Fetch(uri);
    const std::string escaped = Online.GetUrl("prod/the%20cake.png");
    ASSERT_EQ(Completed, std::vector<std::string>{escaped});
    EXPECT_TRUE(Provider.IsAssetAvailable(escaped));
    // Lookup goes by the escaped address: the plain one with a space finds nothing, although the
    // same file has just been stored.
    EXPECT_EQ(Provider.GetTextureForUri(uri), nullptr);

    // With the host stopped and a new provider that remembers nothing, the picture can only come
    // from the disk.
    Online.StopWeb();
    ContentProvider nextRun;
    bool isSettled = false;
    nextRun.Download(uri, Unowned([&] { isSettled = true; }));
    // No step lies between the call and this check, so a cached file settles inside Download.
    EXPECT_TRUE(isSettled);
    const auto texture = nextRun.GetTextureForRemoteUri(escaped);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->GetWidth(), 3);
    EXPECT_EQ(texture->GetHeight(), 2);
    EXPECT_EQ(texture->GetFormat(), eTextureFormat::RGB565);
    // The format isn't the same for every picture: the mask loads as ALPHA8, while the cake came
    // out as RGB565.
    EXPECT_EQ(ContentProvider::LoadTexture(Paths::Combine(GetFolder().string(), "Icons/MASK.png"))->GetFormat(),
              eTextureFormat::ALPHA8);
}

TEST_F(ImageCache, WhatDidNotArriveWholeAndGoodIsNotKept) {
    Online.Content.SetFaults({.Answer = Servers::WebResponse{404, "<html>No such cake</html>"}});
    Fetch(Online.GetUrl("prod/missing.png"));
    // The host breaks off after 10 bytes, so this failure comes after a good status has already
    // been received.
    Online.Content.SetFaults({.CutAfterBytes = 10});
    Fetch(Online.GetUrl("prod/icon.png"));
    EXPECT_EQ(Failed.size(), 2u);
    EXPECT_THAT(Completed, testing::IsEmpty());
    EXPECT_FALSE(FileSystem::FileExists(Cached("missing.png")));
    EXPECT_FALSE(FileSystem::FileExists(Cached("icon.png")));
    EXPECT_EQ(Telemetry->Count("DEBUG"), 2);
    // The parameters are those of the latest event, the cut transfer. It reports 200, so a good
    // status in the telemetry doesn't mean that the file arrived.
    EXPECT_EQ(Telemetry->Parameters["DEBUG"]["ErrorCode"], "200");
}

TEST_F(ImageCache, AnAddressCannotLeadOutOfTheCacheFolder) {
    // The file really exists on the host, so both fetches complete and the test is decided by
    // where the copy lands, not by a failed download.
    Online.Content.SetFile("outside.png", Icon);
    // The closing slash keeps a neighbouring folder whose name merely begins the same from passing
    // the check.
    const std::string folder = DataFolders::GetPersistent() + "/";
    // The second path climbs with escaped dots in either case, which have to count as ".." just
    // like the plain ones.
    for (const char* path : {"prod/../../outside.png", "prod/%2E%2E/%2e%2E/../outside.png"}) {
        SCOPED_TRACE(path);
        Fetch(Online.GetUrl(path));
        ASSERT_FALSE(Completed.empty());
        EXPECT_THAT(Provider.LocalPath(Completed.back()), testing::StartsWith(folder));
    }
    EXPECT_EQ(Settled, 2);
    // An address that cannot be a file is refused alone, and the caller hears of it.
    Provider.Download(Online.GetUrl("prod/..%2F..%2Foutside.png"), Unowned([this] { ++Settled; }));
    // The escaped slashes would turn one name into a climbing path. The refusal calls back before
    // Download returns, so nothing is waited for here.
    EXPECT_EQ(Settled, 3);
    EXPECT_EQ(TakeLog("Refused the address"), 1);
    // An ordinary address still goes through the same provider after a refusal.
    Fetch(Online.GetUrl("prod/icon.png"));
    EXPECT_EQ(Completed.back(), Online.GetUrl("prod/icon.png"));
    EXPECT_FALSE(FileSystem::FileExists(Paths::Combine(DataFolders::GetRoot(), "outside.png")));
    EXPECT_FALSE(
        FileSystem::FileExists(Paths::Combine(Paths::GetDirectoryName(DataFolders::GetRoot()), "outside.png")));
}

TEST_F(ImageCache, WhatIsNoGoodPictureIsRefusedWithItsReasonAndFetchedAgainLater) {
    struct Case {
        std::string Name;
        std::string Bytes;
        bool HidesLength;
        std::string Reason;
    };
    // The first two bodies can't be decoded, and the third has sides over the limit. The last two
    // are 5000000 bytes against a limit of 4000000: one is refused by its announced length, the
    // other hides its length and can only be stopped once the bytes received pass the limit.
    const std::vector<Case> cases{
        {"garbage.png", "<html>Try again later</html>", false, "no picture"},
        {"short.png", Icon.substr(0, 40), false, "no picture"},
        {"huge.png", Content::Find("resources/Render/HugeSides.png")->ReadAll(), false,
         "no picture of at most 2048 x 2048"},
        {"large.png", std::string(5'000'000, 'x'), false, "announces 5000000 bytes"},
        {"endless.png", std::string(5'000'000, 'x'), true, "passed the 4000000 bytes"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Online.Content.SetFile("prod/" + test.Name, test.Bytes);
        Online.Content.SetFaults({.HidesLength = test.HidesLength});
        Fetch(Online.GetUrl("prod/" + test.Name));
        EXPECT_EQ(Failed.back(), Online.GetUrl("prod/" + test.Name));
        EXPECT_FALSE(FileSystem::FileExists(Cached(test.Name)));
        // Each refusal logs its reason once, and taking the line keeps it out of the next case's
        // count.
        EXPECT_EQ(TakeLog(test.Reason), 1);
    }
    EXPECT_THAT(Completed, testing::IsEmpty());

    // Once the server has it right, the next run's fetch keeps it.
    Online.Content.SetFaults({});
    Online.Content.SetFile("prod/garbage.png", Icon);
    // An earlier failure isn't held against the address: the same provider asks the host again and
    // now keeps the file.
    Fetch(Online.GetUrl("prod/garbage.png"));
    EXPECT_EQ(Completed, std::vector<std::string>{Online.GetUrl("prod/garbage.png")});
    EXPECT_TRUE(Provider.GetTextureForUri(Online.GetUrl("prod/garbage.png")));

    // A copy damaged on the device, or kept by an older version, is fetched again.
    FileSystem::Write(Cached("icon.png"), "garbage");
    // The file on disk is checked before it is used. Bytes that are no picture are dropped, and
    // the fetch goes on to the host.
    Fetch(Online.GetUrl("prod/icon.png"));
    EXPECT_EQ(TakeLog("The cached copy of " + Online.GetUrl("prod/icon.png") + " is dropped"), 1);
    EXPECT_EQ(FileSystem::ReadBytes(Cached("icon.png")), Icon);
}

TEST_F(ImageCache, AFailureLogsItsStatusAndASlowDripTimesOut) {
    Online.Content.SetFaults({.Answer = Servers::WebResponse{503, "busy"}});
    Fetch(Online.GetUrl("prod/icon.png"));
    EXPECT_EQ(TakeLog("Could not fetch " + Online.GetUrl("prod/icon.png") + " (status 503)"), 1);

    EXPECT_EQ(CachedDownloadRequest(Online.GetUrl("prod/icon.png")).TimeoutSeconds, 60);
    // A kilobyte comes every 400 ms, less than the 0.5 s limit, so a limit on silence alone
    // wouldn't trip. The whole 100000 bytes would take about 39 s, so the limit has to cover the
    // fetch from start to end.
    Online.Content.SetFaults({.PausePerKilobyte = std::chrono::milliseconds(400)});
    Online.Content.SetFile("prod/drip.png", std::string(100'000, 'x'));
    CachedDownloadRequest drip(Online.GetUrl("prod/drip.png"));
    drip.TimeoutSeconds = 0.5f;
    bool hasFailed = false;
    drip.Failed.Add(Unowned([&](CachedDownloadRequest&) { hasFailed = true; }));
    drip.Send();
    ASSERT_TRUE(StepUntilReal([&] { return hasFailed; }));
    // Running out of time counts as a network error, not as an answer from the server.
    EXPECT_TRUE(drip.IsNetworkError);
    EXPECT_THAT(drip.Error, testing::HasSubstr("Timeout"));
}

TEST_F(ImageCache, ShortStorageRecordsNothingButCachedFilesStillComplete) {
    // Fails file operations on paths under prod, so the picture arrives but can't be stored.
    FileSystem::SetFaultHook(
        [](FileSystem::Operation, const std::string& path) { return path.find("/prod/") != path.npos; });
    Fetch(Online.GetUrl("prod/icon.png"));
    FileSystem::SetFaultHook({});
    EXPECT_EQ(Failed.size(), 1u);
    // A file that couldn't be written must not be listed as available, or later lookups would rely
    // on a copy that isn't there.
    EXPECT_FALSE(Provider.IsAssetAvailable(Online.GetUrl("prod/icon.png")));

    Fetch(Online.GetUrl("prod/icon.png"));
    // The picture is only 3 x 2 pixels and would easily fit into 1000000 bytes, so the refusal
    // shows that a reserve beyond the file's own size is demanded.
    SettingsFile::Set("device.freeBytes", "1000000");
    Fetch(Online.GetUrl("prod/the cake.png"));
    EXPECT_EQ(Failed.back(), Online.GetUrl("prod/the%20cake.png"));
    EXPECT_FALSE(FileSystem::FileExists(Cached("the cake.png")));
    EXPECT_FALSE(Provider.IsAssetAvailable(Online.GetUrl("prod/the%20cake.png")));
    EXPECT_EQ(Telemetry->Parameters["DEBUG"]["Error"], "DiskFull");

    // The first shortage takes that caller's entry; the files already on the device still load.
    EXPECT_EQ(Settled, 2);
    // Free space is still short here. A file already on the device needs none, so it completes and
    // its callback runs.
    Fetch(Online.GetUrl("prod/icon.png"));
    EXPECT_EQ(Completed.size(), 2u);
    EXPECT_EQ(Settled, 3);
    EXPECT_TRUE(Provider.GetTextureForUri(Online.GetUrl("prod/icon.png")));
}

TEST_F(ImageCache, UndeclaredFilesGoOnlyOnceEveryClientHasDeclaredItsList) {
    FileSystem::Write(Cached("old.png"), "stale");
    FileSystem::Write(Cached("Videos/clip.mp4"), "kept");
    const std::string base = Online.GetUrl("prod/{0}");
    // Builds a new declaration for each use, since the provider ties each one to a single address.
    const auto declare = [&] { return std::make_shared<ContentProvider::CleanupCacheRequestInfo>(base); };

    // Called once for each of two clients; the cleanup then waits for the same number of completed
    // declarations.
    Provider.RequiresCachedAssetCleanup();
    Provider.RequiresCachedAssetCleanup();
    Fetch(Online.GetUrl("prod/icon.png"), declare());
    // One of two clients is done. Cleaning up now could delete files that the other has yet to
    // name.
    Provider.CompleteCachedAssetDeclarations();
    EXPECT_TRUE(FileSystem::FileExists(Cached("old.png")));

    // The second client's file is declared before it has arrived, and is kept.
    auto declaration = declare();
    // Set by hand, in escaped form, because this declaration is queued without a download.
    declaration->Uri = Online.GetUrl("prod/the%20cake.png");
    Provider.QueueCachedAssetsCleanup(declaration);
    EXPECT_TRUE(FileSystem::FileExists(Cached("old.png")));
    Provider.CompleteCachedAssetDeclarations();
    EXPECT_FALSE(FileSystem::FileExists(Cached("old.png")));
    EXPECT_TRUE(FileSystem::FileExists(Cached("icon.png")));
    EXPECT_TRUE(FileSystem::FileExists(Cached("Videos/clip.mp4")));
    // A declaration that comes after the cleanup must not set off another one that removes
    // icon.png.
    Fetch(Online.GetUrl("prod/the cake.png"), declare());
    EXPECT_TRUE(FileSystem::FileExists(Cached("the cake.png")));
    EXPECT_TRUE(FileSystem::FileExists(Cached("icon.png")));
}

TEST_F(ImageCache, ARequestMeasuresWhatItFetched) {
    Online.Content.SetFile("prod/big.png", std::string(2048, 'x'));
    Online.Content.SetFile("prod/small.png", std::string(1023, 'x'));
    struct Case {
        std::string Path;
        // Whole kilobytes, rounded down: 2048 bytes give 2, and 1023 bytes give 0.
        std::uint64_t KBs;
        std::int64_t Code;
        bool IsHttpError;
    };
    for (const Case& test : std::vector<Case>{
             {"prod/big.png", 2, 200, false}, {"prod/small.png", 0, 200, false}, {"prod/none.png", 0, 404, true}}) {
        SCOPED_TRACE(test.Path);
        CachedDownloadRequest request(Online.GetUrl(test.Path));
        bool isDone = false;
        request.Completed.Add(Unowned([&](CachedDownloadRequest&) { isDone = true; }));
        request.Failed.Add(Unowned([&](CachedDownloadRequest&) { isDone = true; }));
        request.Send();
        ASSERT_TRUE(StepUntilReal([&] { return isDone; }));
        EXPECT_EQ(request.KBsDownloaded, test.KBs);
        EXPECT_EQ(request.ResponseCode, test.Code);
        EXPECT_EQ(request.IsIsHttpError, test.IsHttpError);
        EXPECT_EQ(request.SeverInfo, test.IsHttpError ? "NA" : "DoughvaleLocal");
        // A successful fetch measures at least 1, however quick it was; a failed one may stay at
        // 0.
        EXPECT_GE(request.DownloadTime, test.IsHttpError ? 0 : 1);
        EXPECT_FALSE(request.LoadedFromCache);
    }

    // Found on the device, nothing is fetched or measured.
    FileSystem::Write(Cached("here.png"), "x");
    CachedDownloadRequest cached(Online.GetUrl("prod/here.png"));
    bool isCompleted = false;
    cached.Completed.Add(Unowned([&](CachedDownloadRequest&) { isCompleted = true; }));
    // Completes inside the call. The response code keeps its -1, and there are no downloaded bytes
    // to read.
    cached.Send();
    EXPECT_TRUE(isCompleted);
    EXPECT_TRUE(cached.LoadedFromCache);
    EXPECT_EQ(cached.ResponseCode, -1);
    EXPECT_FALSE(cached.DownloadedBytes);

    Online.StopWeb();
    // big.png was fetched above, yet this request has to go to the host again: a request alone
    // doesn't put its file into the cache.
    CachedDownloadRequest unreachable(Online.GetUrl("prod/big.png"));
    bool hasFailed = false;
    unreachable.Failed.Add(Unowned([&](CachedDownloadRequest&) { hasFailed = true; }));
    unreachable.Send();
    ASSERT_TRUE(StepUntilReal([&] { return hasFailed; }));
    EXPECT_TRUE(unreachable.IsNetworkError);
}

}
}
