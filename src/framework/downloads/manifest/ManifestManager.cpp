#include "framework/downloads/manifest/ManifestManager.h"

#include "engine/core/StartHooks.h"
#include "framework/downloads/AssetDownloader.h"
#include "framework/downloads/AssetLocator.h"
#include "framework/downloads/debug/DebugWindow.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "framework/foundation/BuildInfo.h"

namespace Kelto::Downloads::Manifest {

REGISTER_HOOK(ENGINE_STOP, ManifestManager::Reset);

namespace {

constexpr const char* BULK_TAG = "ManifestManagerBulkRequest";

}

std::string ManifestManager::GetPersistentDataPath() { return FileIO::Files::PersistentAssets.Path(); }

bool ManifestManager::IsUpdating() {
    return s_isInitializing && !s_isInitialized && s_bulkRequest && s_bulkRequest->GetProgress() > 0;
}

float ManifestManager::GetUpdateProgress() {
    if (!s_bulkRequest) return 0;
    if (s_bulkRequest->IsDownloading()) return s_bulkRequest->GetProgress();
    return s_bulkRequest->IsComplete() ? 1 : 0;
}

Wait ManifestManager::WaitForInitialization() {
    return WaitWhile([] { return s_isInitializing && !s_isInitialized; });
}

Wait ManifestManager::WaitForFileSynchronization() {
    return WaitWhile([] { return !s_isInitialized || (s_bulkRequest && !s_bulkRequest->IsComplete()); });
}

void ManifestManager::InitializeManifest() {
    if (s_isInitializing) return;
    // Set first, so that a sequence that ends at once, as offline, can clear it and a later call is not refused.
    s_isInitializing = true;
    s_isInitialized = false;
    InitializeLocalDiskManifest();
    InitializeServerManifest();
    if (BuildInfo::IsDevelopmentBuild() && Debug::DebugWindow::IsInstanceNull()) Debug::DebugWindow::PrewarmInstance();
}

void ManifestManager::InitializeServerManifest() {
    if (!Reachability::IsInternetReachable()) {
        AssetDownloaderTelemetry::LogEvent(EnumName(ManifestErrors::InternetNotAvailable));
        LoadManifest();
        return;
    }
    s_manifestRequest = Requests::RequestFactory::CreateRequest<Requests::TextDownloadRequest>("Manifest.json");
    AssetDownloader::Instance()->ValidateServer(s_manifestRequest, &ManifestManager::OnServerCheckComplete);
}

void ManifestManager::InitializeLocalDiskManifest() {
    s_localManifest = Manifest::CreateOrLoad<LocalManifest>();
    s_localManifest->Save();
}

void ManifestManager::OnServerCheckComplete(bool serverAvailable) {
    if (serverAvailable) {
        AssetDownloader::Instance()->ValidateUpToDate(s_manifestRequest, &ManifestManager::UpToDateValidationCallback);
        return;
    }
    AssetDownloaderTelemetry::LogEvent(
        EnumName(ManifestErrors::ServerNotAvailable),
        {{"RemoteHost", AssetLocator::GetRemoteHost()}, {"RemoteUri", s_manifestRequest->GetRemoteUri()}});
    LoadManifest();
}

void ManifestManager::UpToDateValidationCallback(bool hashDifferent) {
    if (!hashDifferent) return LoadManifest();
    s_manifestRequest->OnCompleted.Add(Unowned([](Requests::AssetDownloadRequest&) { LoadManifest(); }));
    s_manifestRequest->StartDownload();
}

void ManifestManager::LoadManifest() {
    s_serverManifest = Manifest::CreateOrLoad<ServerManifest>();
    s_isInitialized = true;
    s_isInitializing = false;
    if (!FileIO::Files::PersistentAssets.Exists("Manifest.json"))
        AssetDownloaderTelemetry::LogEvent(EnumName(ManifestErrors::ServerManifestMissing));
}

std::vector<std::string> ManifestManager::GetOutdatedFiles() {
    std::vector<std::string> outdated;
    if (!s_localManifest) return outdated;
    for (const std::string& path : s_localManifest->GetPaths()) {
        if (!IsFileForCurrentPlatform(path)) continue;
        const LocalManifestData* local = (*s_localManifest)[path];
        const std::string serverHash = s_serverManifest ? s_serverManifest->GetHash(path) : std::string();
        // A file that the server no longer lists has nothing newer to fetch; one that is not there yet is outdated.
        const bool isKnownToServer = s_serverManifest && s_serverManifest->Contains(path);
        const bool isHeld = local && (local->GetExists() || local->GetDownloading());
        const bool isUpToDate = isHeld && (!isKnownToServer || local->GetHash() == serverHash);
        if (!isUpToDate) outdated.push_back(path);
    }
    return outdated;
}

void ManifestManager::UpdateFiles(const std::vector<std::string>& filePaths, FileStartCallback onFileStartDownload) {
    DownloadFiles(filePaths, std::move(onFileStartDownload));
}

void ManifestManager::UpdateFile(const std::string& path, FileStartCallback onFileStartDownload) {
    DownloadFiles({path}, std::move(onFileStartDownload));
}

void ManifestManager::DownloadAll() {
    if (!BuildInfo::IsDevelopmentBuild() || !s_serverManifest || !s_localManifest) return;
    for (const std::string& path : s_serverManifest->GetPaths())
        if (IsFileForCurrentPlatform(path) && !s_localManifest->Contains(path))
            s_localManifest->AddFromServerManifest(path, false);
    s_localManifest->Save();
    DownloadFiles(GetOutdatedFiles(), {});
}

bool ManifestManager::IsFileForCurrentPlatform(const std::string& file) {
    return !AssetLocator::IsBundle(file) || AssetLocator::BundleIsForCurrentPlatform(file);
}

void ManifestManager::DownloadFiles(const std::vector<std::string>& filesToDownload,
                                    FileStartCallback onFileStartDownload) {
    if (!s_localManifest) return;
    // Only files that the device's manifest lists can be followed; the others are left to whoever adds them.
    std::vector<std::string> listed;
    for (const std::string& path : filesToDownload) {
        if (LocalManifestData* local = (*s_localManifest)[path]) {
            local->SetDownloading(true);
            listed.push_back(path);
        }
    }
    if (listed.empty()) return;
    s_bulkRequest = Requests::BulkRequest::CreateOrGetRequest(BULK_TAG, listed);
    s_bulkRequest->SetAbortOnChildRequestFailed(false);
    s_bulkRequest->OnChildRequestSucceeded.Add(Unowned(&ManifestManager::OnBulkRequestChildSucceeded));
    s_bulkRequest->OnFailed.Add(Unowned(&ManifestManager::OnBulkRequestFailed));
    s_bulkRequest->OnCompleted.Add(Unowned(&ManifestManager::OnBulkRequestCompleted));
    if (onFileStartDownload) s_bulkRequest->OnFileStartDownload.Add(Unowned(std::move(onFileStartDownload)));
    s_bulkRequest->StartDownload();
}

void ManifestManager::OnBulkRequestChildSucceeded(Requests::AssetDownloadRequest& request) {
    if (LocalManifestData* local = (*s_localManifest)[request.GetRelativePath()]) {
        local->SetDownloading(false);
        local->SetExists(true);
    }
    s_localManifest->MarkChanged();
    s_localManifest->Save();
}

void ManifestManager::OnBulkRequestFailed(Requests::AssetDownloadRequest& request) {
    if (const auto failing = request.GetFailingRequest(); failing && failing.get() != &request)
        AssetDownloaderTelemetry::LogEvent(EnumName(ManifestErrors::ServerMissingFile),
                                           {{"RemoteUri", failing->GetRemoteUri()}});
}

void ManifestManager::OnBulkRequestCompleted(Requests::AssetDownloadRequest& /*request*/) {
    // What did not arrive is no longer being fetched, and stays outdated until a later update brings it.
    for (LocalManifestData* local : s_localManifest->GetActiveDownloads())
        local->SetDownloading(false);
    s_localManifest->MarkChanged();
    s_localManifest->Save();
}

void ManifestManager::Reset() {
    s_isInitialized = false;
    s_isInitializing = false;
    s_manifestRequest = nullptr;
    s_bulkRequest = nullptr;
    s_serverManifest = nullptr;
    s_localManifest = nullptr;
}

}
