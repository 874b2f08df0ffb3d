/*
 * Checks the download library's separate pieces: manifests read from JSON and written back, the
 * choice between two content folders, addresses and names derived from configuration, requests
 * picked by file extension, and content documents flattened into tables. Each test writes the
 * files and settings it needs through the fixture, calls the library and compares what comes back.
 * Where a refusal or failure is provoked, the test also compares the number of matching log lines
 * that TakeLog reports. One test starts a real bulk request and steps the engine until it
 * completes.
 */
#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/AssetDownloader.h"
#include "framework/downloads/AssetLocator.h"
#include "framework/downloads/dlc/DlcConfigurations.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/manifest/ManifestManager.h"
#include "framework/downloads/requests/AssetDownloadHandler.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "support/EngineTest.h"

namespace Kelto::DownloadsTests {
namespace {

using namespace Downloads;
using namespace Downloads::Requests;
using Downloads::Manifest::LocalManifest;
using Downloads::Manifest::LocalManifestData;
using Downloads::Manifest::ManifestData;
using Downloads::Manifest::ManifestManager;
using Downloads::Manifest::ServerManifest;
using ManifestFile = Downloads::Manifest::Manifest;

using DownloadsLibrary = Testing::EngineTest;

TEST_F(DownloadsLibrary, ManifestsKeepTheirEntriesThroughTheirFiles) {
    // Members whose value is not an object, here a text and a number, are dropped, so three of the
    // five entries remain.
    auto server = ManifestFile::FromJSON<ServerManifest>(R"({
        "b.json": {"hash": "bb", "date": "2026-01-02"}, "A.json": {"date": "2026-01-01"},
        "skipped": "text", "number": 4, "a.json": {"hash": "aa"}})");
    // The paths come back sorted, not in document order, and "a.json" stands ahead of "A.json",
    // which a plain byte comparison would reverse.
    EXPECT_EQ(server->GetPaths(), (std::vector<std::string>{"a.json", "A.json", "b.json"}));
    EXPECT_EQ(server->GetHash("A.json"), "");
    ManifestData withoutHash;
    // The entry has a date and withoutHash was given none, yet the two are equal: a differing date
    // alone does not make a file count as changed.
    EXPECT_TRUE(ManifestData::AreEqual((*server)["A.json"], &withoutHash));
    EXPECT_FALSE(ManifestData::AreEqual((*server)["A.json"], nullptr));
    // Looking up a path that is not listed compares equal to null, so a miss can go straight into
    // the comparison. One null against a real entry is unequal, two nulls are equal.
    EXPECT_TRUE(ManifestData::AreEqual(nullptr, (*server)["missing"]));
    // An empty hash is left out of the written JSON, not stored as an empty text.
    EXPECT_EQ(server->ToJson().find("\"hash\": \"\""), std::string::npos);

    auto local = ManifestFile::Create<LocalManifest>();
    local->Add("b.json", *(*server)["b.json"], false);
    (*local)["b.json"]->SetDownloading(true);
    // Updating an entry merges into it. Since newer carries just a hash, "bb" becomes "cc" while
    // the date and the downloading flag stay as they were.
    ManifestData newer;
    newer.SetHash("cc");
    (*local)["b.json"]->Update(newer);
    EXPECT_EQ((*local)["b.json"]->GetHash(), "cc");
    EXPECT_EQ((*local)["b.json"]->GetDate(), "2026-01-02");
    EXPECT_TRUE((*local)["b.json"]->GetDownloading());
    // Add refuses a path that is already listed. Replacing an entry goes through the manifest's
    // own Update, as below.
    EXPECT_THROW(local->Add("b.json", newer, false), ArgumentError);

    const auto reread = ManifestFile::FromJSON<LocalManifest>(local->ToJson());
    EXPECT_THAT(local->ToJson(), testing::HasSubstr(R"("downloading": "True")"));
    EXPECT_TRUE((*reread)["b.json"]->GetDownloading());
    EXPECT_FALSE((*reread)["b.json"]->GetExists());
    // The count of active downloads follows from the flags in the reread text, so a transfer under
    // way when the manifest was written is still known afterwards.
    EXPECT_EQ(reread->GetActiveDownloadCount(), 1);
    // Unlike the entry's Update, the manifest's Update swaps in the whole new object: the hash
    // "cc" is gone. An entry made by default counts as existing, whereas the one added from server
    // data did not.
    local->Update("b.json", std::make_unique<LocalManifestData>(), false);
    EXPECT_TRUE((*local)["b.json"]->GetExists());
    EXPECT_EQ((*local)["b.json"]->GetHash(), "");
}

TEST_F(DownloadsLibrary, ContentPlacesPreferTheDownloadedCopyAndKeepToTheirFolder) {
    const std::string persistent = FileIO::Files::PersistentAssets.Path();
    const std::string packaged = FileIO::Files::StreamingAssets.Path();
    FileSystem::Write(Paths::Combine(packaged, "both.json"), "packaged");
    FileSystem::Write(Paths::Combine(persistent, "both.json"), "");
    FileSystem::Write(Paths::Combine(packaged, "shipped.json"), "x");

    // The persistent copy wins although it is empty, so the choice rests on the file being there
    // and not on its content. With no copy in either folder the path is empty.
    EXPECT_EQ(FileIO::Files::GetLocalPath("both.json"), Paths::Combine(persistent, "both.json"));
    EXPECT_EQ(FileIO::Files::GetLocalPath("shipped.json"), Paths::Combine(packaged, "shipped.json"));
    EXPECT_EQ(FileIO::Files::GetLocalPath("none.json"), "");
    // An empty file still has a digest, while a missing one gives an empty text, so the two cases
    // can be told apart.
    EXPECT_EQ(CryptographyHelper::Md5(Paths::Combine(persistent, "both.json")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptographyHelper::Md5(Paths::Combine(persistent, "none.json")), "");
    // The desktop device stands in for the phone, whose plug-in looks inside the package.
    EXPECT_TRUE(FileIO::AndroidFileHelper::Exists(Paths::Combine(packaged, "shipped.json")));
    EXPECT_FALSE(FileIO::AndroidFileHelper::Exists(Paths::Combine(packaged, "none.json")));
    EXPECT_EQ(FileIO::Files::PersistentAssets.AbsoluteToRelativePath("/elsewhere/a.json"), "/elsewhere/a.json");

    FileSystem::Write(Paths::Combine(persistent, "../keep.json"), "mine");
    // Three ways out of the content folder: a step up, an absolute path, and one that goes down
    // first, where "a/../../keep.json" comes to "../keep.json". Each is reported as not existing
    // and each delete is refused with its own log line, hence three.
    for (const char* path : {"../keep.json", "/tmp/keep.json", "a/../../keep.json"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FileIO::Files::Exists(path));
        FileIO::Files::PersistentAssets.Delete(path);
    }
    EXPECT_EQ(TakeLog("Refusing to delete a file outside the content folder"), 3);
    EXPECT_TRUE(FileSystem::FileExists(Paths::Combine(persistent, "../keep.json")));
    FileIO::Files::PersistentAssets.Delete("none.json");
    EXPECT_EQ(TakeLog("Trying to delete File which doesn't exist!"), 1);
}

TEST_F(DownloadsLibrary, AddressesAndNamesFollowTheConfiguration) {
    // "Policy=p1" is listed twice on purpose: the Cookie header below must carry it once, with the
    // pairs joined by semicolons in their listed order.
    WriteContent("resources/AssetDownloader/AssetDownloaderConfiguration.xml", R"(
        <AssetDownloaderConfiguration useSubDirectory="true" subDirectory="cdn" customContentDirectory="true"
          contentDirectory="Bakery"><signedCookiePairs><Item>Policy=p1</Item><Item>Key=k2</Item>
          <Item>Policy=p1</Item></signedCookiePairs></AssetDownloaderConfiguration>)");
    SettingsFile::Set("app.version", "1.2");
    SettingsFile::Set("servers.contentDelivery", "files.example");

    // The address is built as host, sub-directory, app version, "dev" and file path. In the next
    // one the space is escaped while the slash between folders is kept.
    EXPECT_EQ(AssetLocator::GetRemoteUri("Manifest.json"), "https://files.example/cdn/1.2/dev/Manifest.json");
    EXPECT_EQ(AssetLocator::GetRemoteUri("Big Cakes/a.json"), "https://files.example/cdn/1.2/dev/Big%20Cakes/a.json");
    EXPECT_THAT(FileIO::Files::PersistentAssets.Path(), testing::EndsWith("/Bakery"));
    // The cookie is never added here, it comes from the configuration. A header added twice keeps
    // both values, joined by a comma.
    AssetDownloadRequestHeaders headers;
    headers.Add("Accept", "a");
    headers.Add("Accept", "b");
    EXPECT_EQ(headers.GetHeaders().at("Cookie"), "Policy=p1;Key=k2");
    EXPECT_EQ(headers.GetHeaders().at("Accept"), "a,b");
    EXPECT_EQ(RequestHeaderHelper::EnumToString(RequestHeader::Via), "Via");
    // A number outside the named headers gives an empty name, not an error.
    EXPECT_EQ(RequestHeaderHelper::EnumToString(static_cast<RequestHeader>(12)), "");

    // Adding the bundle folder is idempotent: a path that already has the prefix is returned as it
    // is.
    EXPECT_EQ(AssetLocator::GetBundlePath("cakes"), "Bundles/Android/cakes");
    EXPECT_EQ(AssetLocator::GetBundlePath("Bundles/Android/cakes"), "Bundles/Android/cakes");
    EXPECT_FALSE(ManifestManager::IsFileForCurrentPlatform("Bundles/iOS/cakes"));
    EXPECT_TRUE(ManifestManager::IsFileForCurrentPlatform("Recipes/cake.json"));
    // The language goes in lower case before the extension, or at the end when the name has none.
    EXPECT_EQ(AssetDownloader::GetLocalizedBundleName("voice.bundle", "FR-CA"), "voice_fr-ca.bundle");
    EXPECT_EQ(AssetDownloader::GetLocalizedBundleName("sounds", "en-US"), "sounds_en-us");
    EXPECT_EQ(ErrorMessages::GetErrorMessageKey(FailReason::InvalidRequest), "ERROR_UNEXPECTED");
    EXPECT_EQ(AssetDownloader::GetDownloadFailureErrorMessage(FailReason::DiskFull), "ERROR_DISK_FULL");
}

TEST_F(DownloadsLibrary, TheFactoryMakesRequestsByExtension) {
    const auto text = RequestFactory::CreateRequest<TextDownloadRequest>("a/b.json");
    text->SetIsChild(true);
    EXPECT_EQ(text->ToString(), "TextDownloadRequest, IsChild:True Current: a/b.json");
    // The extension must match in case as well. An unknown extension and a missing one raise
    // different errors, so callers can distinguish them.
    EXPECT_THROW(RequestFactory::CreateRequest("data.JSON"), NotSupportedError);
    EXPECT_THROW(RequestFactory::CreateRequest("README"), InvalidOperationError);
    EXPECT_THROW(AssetDownloader::Instance()->SetMaxConcurrentRequests(0), ArgumentError);

    // The blank path is dropped at once. The repeated "a.json" still counts, giving 3, but is
    // queued once, so the count can exceed the number of queued files. The hash is taken over the
    // list with the repeat and without the blank.
    const auto bulk = BulkRequest::CreateOrGetRequest("Tag", {"a.json", "", "a.json", "b.json"});
    EXPECT_EQ(bulk->GetCount(), 3);
    EXPECT_EQ(bulk->GetRequestQueue(), (std::list<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(bulk->GetHashCode(), BulkRequest::CalculateAssetHash("Tag", {"a.json", "a.json", "b.json"}));
    EXPECT_EQ(bulk->ToString(), "BulkRequest, IsChild:False Count:3 Current: No Active Request");
    EXPECT_THROW(bulk->Clone("a.json"), NotSupportedError);
}

TEST_F(DownloadsLibrary, ABulkFileThatNoRequestServesFailsAloneAndTheListStillEnds) {
    const auto bulk = BulkRequest::CreateOrGetRequest("Bundles", {"Bundles/Android/cakes"});
    // With aborting off, a failed child does not cut the list short. The path has no extension, so
    // no request can be made for it. The bulk request must still complete once and carry the
    // failure, or whoever waits for its end would wait forever.
    bulk->SetAbortOnChildRequestFailed(false);
    int completions = 0, successes = 0;
    bulk->OnCompleted.Add(Unowned([&](AssetDownloadRequest&) { ++completions; }));
    bulk->OnSucceeded.Add(Unowned([&](AssetDownloadRequest&) { ++successes; }));
    bulk->OnChildRequestSucceeded.Add(Unowned([&](AssetDownloadRequest&) { ++successes; }));
    bulk->StartDownload();
    ASSERT_TRUE(StepUntil([&] { return completions == 1; }));
    EXPECT_EQ(bulk->GetFailReason(), FailReason::InvalidRequest);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(TakeLog("There is no extension on the relative path Bundles/Android/cakes"), 1);
}

TEST_F(DownloadsLibrary, AWorkingFileStandsForItsPathBelowTheWorkingFolder) {
    const std::string folder = ManifestManager::GetPersistentDataPath();
    // The working folder is removed as a whole leading folder. Names that merely begin with the
    // same letters, such as "Templates" and "TempCake.json", must survive intact.
    EXPECT_EQ(AssetDownloadHandler::GetRelativePath(folder + "/Temp/Templates/a.json"), "Templates/a.json");
    EXPECT_EQ(AssetDownloadHandler::GetRelativePath(folder + "/Temp/Cakes/TempCake.json"), "Cakes/TempCake.json");
}

TEST_F(DownloadsLibrary, DownloadableContentDocumentsReadAsFlatTables) {
    WriteContent("resources/Configs/DLCStructure.json",
                 R"({"a": {"b": "x", "c": {"d": "y", "n": 4, "l": ["z"]}}, "t": "top", "m": 1})");
    WriteContent("resources/Configs/DLCPaths.json", R"({"level1": "Bundles/Android/level1", "empty": "", "n": 2})");
    const auto structure = Asset::Create<Dlc::StructureConfiguration>();
    structure->Load();
    // Nested keys are joined with dots: "d" inside "c" inside "a" becomes "a.c.d". Numbers and
    // lists are left out, and so is the text "t" at the top level, whose lookup then gives an
    // empty text.
    EXPECT_EQ(structure->GetNames(), (std::vector<std::string>{"a.b", "a.c.d"}));
    EXPECT_EQ((*structure)["a.c.d"], "y");
    EXPECT_EQ((*structure)["t"], "");

    const auto paths = Asset::Create<Dlc::PathsConfiguration>();
    paths->Load();
    // Here top-level texts are the entries, but an empty path is skipped just like a number.
    EXPECT_EQ(paths->GetNames(), std::vector<std::string>{"level1"});
    EXPECT_TRUE(paths->ContainsKey("level1"));
}

}
}
