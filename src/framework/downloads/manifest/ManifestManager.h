#pragma once

#include "engine/core/Routine.h"
#include "framework/downloads/manifest/Manifest.h"
#include "framework/foundation/Kelto.h"

#include <functional>
#include <memory>

namespace Kelto::Downloads::Requests {
class AssetDownloadRequest;
class BulkRequest;
class TextDownloadRequest;
}

namespace Kelto::Downloads::Manifest {

/// Why the content could not be brought up to date, as the telemetry names it.
enum class ManifestErrors { InternetNotAvailable, ServerManifestMissing, ServerMissingFile, ServerNotAvailable };
ENUM_NAMES(ManifestErrors, InternetNotAvailable, ServerManifestMissing, ServerMissingFile, ServerNotAvailable)

/// Keeps the server's manifest and the device's: fetches the server's when it has changed, tells which files are
/// missing or differ, and brings a list of them up to date as one bulk download.
class ManifestManager {
public:
    using FileStartCallback = std::function<void(const std::shared_ptr<Requests::AssetDownloadRequest>&)>;

    static std::string GetPersistentDataPath();
    static ServerManifest* GetServerManifest() { return s_serverManifest.get(); }
    static LocalManifest* GetLocalManifest() { return s_localManifest.get(); }
    static const std::shared_ptr<Requests::BulkRequest>& GetBulkRequest() { return s_bulkRequest; }

    static bool IsInitialized() { return s_isInitialized; }
    static void SetIsInitialized(bool isInitialized) { s_isInitialized = isInitialized; }
    static bool IsInitializing() { return s_isInitializing; }
    static void SetIsInitializing(bool isInitializing) { s_isInitializing = isInitializing; }
    static bool IsUpdating();
    static float GetUpdateProgress();

    /// Holds while the manifests are being made ready.
    static Wait WaitForInitialization();
    /// Holds until they are ready and the bulk download has finished.
    static Wait WaitForFileSynchronization();

    static void InitializeManifest();
    /// The listed files that are missing or differ from the server's, in path order.
    static std::vector<std::string> GetOutdatedFiles();
    static void UpdateFiles(const std::vector<std::string>& filePaths, FileStartCallback onFileStartDownload = {});
    static void UpdateFile(const std::string& path, FileStartCallback onFileStartDownload = {});
    /// In development builds: lists every file of the server for this platform, then fetches what is outdated.
    static void DownloadAll();
    static bool IsFileForCurrentPlatform(const std::string& file);
    /// Forgets the manifests and the requests, as when the engine stops.
    static void Reset();

private:
    static void InitializeServerManifest();
    static void InitializeLocalDiskManifest();
    static void OnServerCheckComplete(bool serverAvailable);
    static void UpToDateValidationCallback(bool hashDifferent);
    static void LoadManifest();
    static void DownloadFiles(const std::vector<std::string>& filesToDownload, FileStartCallback onFileStartDownload);
    static void OnBulkRequestChildSucceeded(Requests::AssetDownloadRequest& request);
    static void OnBulkRequestFailed(Requests::AssetDownloadRequest& request);
    static void OnBulkRequestCompleted(Requests::AssetDownloadRequest& request);

    static inline bool s_isInitialized = false;
    static inline bool s_isInitializing = false;
    static inline std::shared_ptr<Requests::TextDownloadRequest> s_manifestRequest;
    static inline std::shared_ptr<Requests::BulkRequest> s_bulkRequest;
    static inline std::unique_ptr<ServerManifest> s_serverManifest;
    static inline std::unique_ptr<LocalManifest> s_localManifest;
};

}
