/*
 * Shared ground for the downloads tests: an engine fixture with a local content host, and helpers
 * to fill the host, prepare the device's files and manifest, and run a request to its end. The
 * usual order is HostFiles, InitializeManifests, changes to the local state, then Run. Host files
 * and local files are both named by the same relative path, which the helpers turn into a host
 * address or a place in the persistent assets folder.
 */
#pragma once

#include "engine/crypto/Digest.h"
#include "engine/crypto/Encoding.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/AssetDownloader.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/manifest/ManifestManager.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "framework/flow/hardware/HardwareInitializer.h"
#include "framework/flow/localization/LocalizationInitializer.h"
#include "framework/flow/permissions/PermissionsInitializer.h"
#include "framework/flow/platform/PlatformsInitializer.h"
#include "support/Online.h"
#include "support/TelemetryRecorder.h"

namespace Kelto::DownloadsTests {

using namespace Downloads;
using namespace Downloads::Requests;
using Downloads::Manifest::ManifestManager;

// Lower-case hex, the form in which HostFiles writes hashes into the manifest, so tests can
// compare the two as text.
inline std::string Md5(std::string_view bytes) { return Encoding::ToLowerHex(Digest::Of(DigestKind::Md5, bytes)); }

/// Bytes that differ at every kilobyte, so that a misplaced kilobyte shows.
inline std::string Pattern(std::size_t size, char seed = 'a') {
    std::string bytes(size, ' ');
    // Gives 23 letters from the seed on. Each kilobyte starts 13 letters further, as 1025 % 23 is
    // 13, so no two of 23 neighbouring kilobytes begin alike: byte 0 is 'a' and byte 1024 is 'n'.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + (i / 1024 + i) % 23);
    return bytes;
}

/// The engine with the local content host, whose files sit under the app's version and "dev".
class ContentHostTest : public Testing::EngineTest {
protected:
    void Host(const std::string& path, std::string bytes) {
        Online.Content.SetFile("1.0.0/dev/" + path, std::move(bytes));
    }

    /// Serves a manifest of these files, each with its hash, and the files themselves but the missing ones.
    void HostFiles(const std::map<std::string, std::string>& files, const std::set<std::string>& missing = {}) {
        std::string manifest = "{";
        for (const auto& [path, bytes] : files) {
            // A missing file is still listed in the manifest with its hash, so the manifest
            // promises something the host doesn't have.
            if (!missing.contains(path)) Host(path, bytes);
            // The size is above 1 once an entry follows the opening brace, so the first entry gets
            // no comma and an empty map gives "{}". Paths are inserted unescaped and must not
            // contain quotes or backslashes.
            manifest += (manifest.size() > 1 ? "," : "") +
                        fmt::format(R"("{}":{{"hash":"{}","date":"2026-12-01"}})", path, Md5(bytes));
        }
        Host("Manifest.json", manifest + "}");
    }

    static std::string ContentPath(const std::string& relative) {
        return Paths::Combine(FileIO::Files::PersistentAssets.Path(), relative);
    }
    static std::string ReadContent(const std::string& relative) {
        const std::string path = ContentPath(relative);
        return FileSystem::FileExists(path) ? FileSystem::ReadBytes(path) : std::string("(missing)");
    }
    static void WriteLocal(const std::string& relative, std::string_view bytes) {
        FileSystem::Write(ContentPath(relative), bytes);
    }

    /// Runs the manager's start on the host, and waits until it is done.
    void InitializeManifests() {
        ManifestManager::InitializeManifest();
        ASSERT_TRUE(StepUntilReal([] { return ManifestManager::IsInitialized(); }));
    }

    /// The device lists the file as present, with the hash that it had.
    static void ListAsPresent(const std::string& path, const std::string& hash) {
        auto entry = std::make_unique<Downloads::Manifest::LocalManifestData>();
        entry->SetHash(hash);
        ManifestManager::GetLocalManifest()->Update(path, std::move(entry), true);
    }

    /// Waits until the request has run, and says how it ended.
    FailReason Run(const std::shared_ptr<AssetDownloadRequest>& request) {
        request->StartDownload();
        // A queued request isn't downloading either, so HasStarted is needed to keep the wait from
        // ending before the request has run. If 30 runs out, the test is marked as failed, but the
        // reason is still returned.
        EXPECT_TRUE(StepUntilReal([&] { return request->HasStarted() && !request->IsDownloading(); }, 30));
        return request->GetFailReason();
    }

    int CountGets(const std::string& path) const {
        const auto requests = Online.Content.GetRequests();
        return static_cast<int>(std::ranges::count_if(requests, [&](const Servers::WebRequest& request) {
            // Only GETs of exactly this path count, so other methods and the manifest's own fetch
            // don't disturb the number.
            return request.Method == "GET" && request.Path == "/1.0.0/dev/" + path;
        }));
    }

    static void InstallStorage(std::int64_t freeBytes) {
        // Set before the modules start, so the hardware module finds the wanted free space from
        // the beginning.
        SettingsFile::Set("device.freeBytes", std::to_string(freeBytes));
        for (const std::shared_ptr<ModuleInitializer>& module : std::vector<std::shared_ptr<ModuleInitializer>>{
                 Asset::Create<Localization::LocalizationInitializer>(),
                 Asset::Create<Platforms::PlatformsInitializer>(), Asset::Create<PermissionsInitializer>(),
                 Asset::Create<HardwareInitializer>()})
            module->Initialize();
    }

    void SetUp() override {
        EngineTest::SetUp();
        Telemetry.emplace();
    }

    Testing::Online Online{*this};
    // Optional because the recorder can only be made once the engine is set up. Being declared
    // last, it is also destroyed before Online.
    std::optional<Testing::TelemetryRecorder> Telemetry;
};

}
