#include "framework/downloads/requests/ContentProvider.h"

#include "engine/core/MainThread.h"
#include "engine/core/Strings.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/requests/CachedDownloadRequest.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/hardware/IStorage.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Downloads::Requests {

namespace {

constexpr const char* PROVIDER_TAG = "ContentProvider";
constexpr std::int64_t LEAST_FREE_BYTES = 1'000'000;
/// Larger than any picture that the hub shows, and small enough to decode within a frame.
constexpr int LARGEST_PICTURE_SIDE = 2048;

/// The file below the persistent data that an address's path names.
std::string LocalFileOf(const std::string& uri) {
    const std::optional<Uri> parsed = Uri::TryParse(uri);
    if (!parsed) return {};
    std::string path = parsed->GetLocalPath();
    path.erase(0, path.find_first_not_of('/'));
    return Paths::IsSafeRelative(path) ? Paths::Combine(DataFolders::GetPersistent(), path) : std::string();
}

/// What the promotion network sends, each with the most that the cache takes of it.
struct FileKind {
    std::uint64_t MostBytes;
    /// For pictures, which are decoded to be checked; 0 for the others.
    int LargestSide;
    float TimeoutSeconds;
};

FileKind KindOf(const std::string& path) {
    const std::string extension = Strings::ToLower(Paths::GetExtension(path));
    if (extension == ".png" || extension == ".jpg" || extension == ".jpeg")
        return {4'000'000, LARGEST_PICTURE_SIDE, 60};
    if (extension == ".mp4" || extension == ".webm") return {64'000'000, 0, 300};
    return {1'000'000, 0, 60};
}

/// Why the bytes may not be kept under that name, or nothing.
std::optional<std::string> RefusalOf(const std::string& path, std::string_view bytes) {
    const FileKind kind = KindOf(path);
    if (bytes.empty()) return "it is empty";
    if (bytes.size() > kind.MostBytes)
        return fmt::format("it has {} bytes, more than {}", bytes.size(), kind.MostBytes);
    if (kind.LargestSide > 0 && !ImageCodec::Decode(bytes, kind.LargestSide))
        return fmt::format("it is no picture of at most {0} x {0} pixels", kind.LargestSide);
    return std::nullopt;
}

bool ContainsMask(std::string path) {
    std::ranges::transform(path, path.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return path.find("mask") != std::string::npos;
}

}

ContentProvider::~ContentProvider() {
    for (const auto& request : m_Requests)
        Unsubscribe(*request);
}

void ContentProvider::Download(const std::string& uri, Callback<> callback,
                               std::shared_ptr<CleanupCacheRequestInfo> cleanupCacheRequestInfo) {
    if (cleanupCacheRequestInfo) {
        cleanupCacheRequestInfo->Uri = uri;
        QueueCachedAssetsCleanup(cleanupCacheRequestInfo);
    }
    std::shared_ptr<CachedDownloadRequest> made;
    try {
        made = std::make_shared<CachedDownloadRequest>(uri);
    } catch (const FormatError& error) {
        // One bad address in a configuration must not stop the others.
        Vevazez::LogWarningFormat(PROVIDER_TAG, "Refused the address {0}: {1}", Strings::Excerpt(uri), error.what());
        if (callback) callback();
        return;
    }
    DropDamagedCopy(*made);
    const FileKind kind = KindOf(made->GetRemoteUri().GetLocalPath());
    made->MaximumBytes = kind.MostBytes;
    made->TimeoutSeconds = kind.TimeoutSeconds;
    _activeRequestInfos.push_back({uri, std::move(callback)});
    auto& request = *m_Requests.emplace_back(std::move(made));
    request.Completed.Add(this, &ContentProvider::OnRequestCompleted);
    request.Failed.Add(this, &ContentProvider::OnRequestFailed);
    request.Send();
}

void ContentProvider::QueueCachedAssetsCleanup(std::shared_ptr<CleanupCacheRequestInfo> cleanupCacheRequestInfo) {
    RequireArgument(cleanupCacheRequestInfo, "cleanupCacheRequestInfo");
    _queuedCleanupRequests.push_back(std::move(cleanupCacheRequestInfo));
    if (!_currentCleanupCacheRequest) DequeueAssetCleanup();
}

void ContentProvider::CompleteCachedAssetDeclarations() {
    ++_cleanupRequestsCount;
    if (_cleanupRequestsCount == _cleanupRequestsRequired && !_lastBaseUri.empty()) CleanupCachedAssets(_lastBaseUri);
}

std::shared_ptr<Texture2D> ContentProvider::GetTextureForUri(const std::string& uri) const {
    if (uri.empty()) throw ArgumentNullError("uri");
    const auto found = _uriRequest.find(uri);
    return found == _uriRequest.end() ? nullptr : LoadTexture(found->second);
}

std::shared_ptr<Texture2D> ContentProvider::GetTextureForRemoteUri(const std::string& assetUri) const {
    if (assetUri.empty()) return nullptr;
    auto texture = GetTextureForUri(assetUri);
    if (!texture) Vevazez::LogWarning(PROVIDER_TAG, assetUri);
    return texture;
}

std::shared_ptr<Texture2D> ContentProvider::LoadTexture(const std::string& filePath) {
    auto texture =
        std::make_shared<Texture2D>(0, 0, ContainsMask(filePath) ? eTextureFormat::ALPHA8 : eTextureFormat::RGB565);
    texture->SetWrap(eTextureWrap::CLAMP);
    if (FileSystem::FileExists(filePath) && FileSystem::GetFileSize(filePath) > 0)
        texture->Decode(FileSystem::ReadBytes(filePath), LARGEST_PICTURE_SIDE);
    return texture;
}

bool ContentProvider::IsAssetAvailable(const std::string& assetUri) const {
    const auto found = _uriRequest.find(assetUri);
    return found != _uriRequest.end() && FileSystem::FileExists(found->second);
}

std::string ContentProvider::LocalPath(const std::string& assetUri) const {
    const auto found = _uriRequest.find(assetUri);
    return found == _uriRequest.end() ? std::string() : found->second;
}

void ContentProvider::OnRequestCompleted(CachedDownloadRequest& request) {
    Unsubscribe(request);
    // A body that could not be written is no file: only what is on the device counts as fetched.
    if (!CheckRequestCompleted(request)) {
        SettleRequestInfo(request);
        DownloadFailed(request);
        return Forget(request);
    }
    SettleRequestInfo(request);
    DownloadCompleted(request);
    Forget(request);
}

void ContentProvider::DropDamagedCopy(const CachedDownloadRequest& request) {
    // A copy kept by an older version, or damaged on the device, would otherwise be taken for good.
    const std::string path = request.GetLocalUri().GetLocalPath();
    if (!request.IsInsideCache() || !FileSystem::FileExists(path)) return;
    const std::string bytes = FileSystem::ReadBytes(path);
    if (const auto refusal = RefusalOf(path, bytes)) {
        Vevazez::LogWarningFormat(PROVIDER_TAG, "The cached copy of {0} is dropped and fetched again: {1}.",
                                  request.GetRemoteUri().GetAbsoluteUri(), *refusal);
        FileSystem::DeleteFile(path);
    }
}

void ContentProvider::OnRequestFailed(CachedDownloadRequest& request) {
    Unsubscribe(request);
    const std::string status =
        request.ResponseCode > 0 ? fmt::format("status {}", request.ResponseCode) : std::string("no answer");
    Vevazez::LogWarningFormat(PROVIDER_TAG, "Could not fetch {0} ({1}): {2}", request.GetRemoteUri().GetAbsoluteUri(),
                              status, request.Error.empty() ? "no reason given" : request.Error);
    SettleRequestInfo(request);
    LogTelemetryEvent("KeltoNetworkHubImageDownloadFailed", {{"Error", request.Error},
                                                             {"ErrorCode", std::to_string(request.ResponseCode)},
                                                             {"Filename", request.GetRemoteUri().GetAbsoluteUri()}});
    DownloadFailed(request);
    Forget(request);
}

bool ContentProvider::CheckRequestCompleted(CachedDownloadRequest& request) {
    if (!request.IsLoadedFromCache()) {
        const std::string& body = request.GetDownloadedBytes().value_or(std::string());
        if (const auto refusal = RefusalOf(request.GetLocalUri().GetLocalPath(), body)) {
            Vevazez::LogWarningFormat(PROVIDER_TAG, "Refused {0} (status {1}): {2}; it is fetched again later.",
                                      request.GetRemoteUri().GetAbsoluteUri(), request.ResponseCode, *refusal);
            return false;
        }
        if (!CanSaveToDevice(&request)) return false;
        try {
            SaveToDisk(request);
        } catch (const IoError& error) {
            Vevazez::LogWarning(PROVIDER_TAG, error.what());
            return false;
        }
    }
    _uriRequest.insert_or_assign(request.GetRemoteUri().GetAbsoluteUri(), request.GetLocalUri().GetLocalPath());
    return true;
}

void ContentProvider::SettleRequestInfo(const CachedDownloadRequest& request) {
    if (auto info = TryRemoveRequestInfo(request); info && info->Completed) info->Completed();
}

bool ContentProvider::CanSaveToDevice(CachedDownloadRequest* request) {
    if (_canSaveToDevice && GetAvailableFreeSpace() <= LEAST_FREE_BYTES) {
        _canSaveToDevice = false;
        if (request) OnInsufficientStorageDetected(*request);
    }
    return _canSaveToDevice;
}

void ContentProvider::OnInsufficientStorageDetected(CachedDownloadRequest& request) {
    Unsubscribe(request);
    TryRemoveRequestInfo(request);
    LogTelemetryEvent("KeltoNetworkHubImageDiskWriteFail",
                      {{"Error", "DiskFull"}, {"Filename", request.GetRemoteUri().GetAbsoluteUri()}});
}

void ContentProvider::SaveToDisk(const CachedDownloadRequest& request) const {
    const auto& body = request.GetDownloadedBytes();
    if (!body || body->empty()) return;
    const std::string path = request.GetLocalUri().GetLocalPath();
    if (Paths::GetDirectoryName(path).empty()) return;
    FileSystem::Write(path, *body);
    Vevazez::LogFormat(PROVIDER_TAG, "Saved {0}", request.GetRemoteUri().GetAbsoluteUri());
}

std::optional<ContentProvider::RequestInfo>
ContentProvider::TryRemoveRequestInfo(const CachedDownloadRequest& downloadRequest) {
    const std::string canonical = downloadRequest.GetRemoteUri().ToString();
    // The caller's text may spell the address otherwise, escaped or not.
    const auto found = std::ranges::find_if(_activeRequestInfos, [&](const RequestInfo& info) {
        if (info.Uri == canonical) return true;
        const std::optional<Uri> parsed = Uri::TryParse(info.Uri);
        return parsed && parsed->ToString() == canonical;
    });
    if (found == _activeRequestInfos.end()) return std::nullopt;
    RequestInfo info = std::move(*found);
    _activeRequestInfos.erase(found);
    return info;
}

void ContentProvider::DequeueAssetCleanup() {
    while (!_queuedCleanupRequests.empty()) {
        _currentCleanupCacheRequest = std::move(_queuedCleanupRequests.front());
        _queuedCleanupRequests.pop_front();
        if (!_currentCleanupCacheRequest->Uri.empty())
            if (const std::string kept = LocalFileOf(_currentCleanupCacheRequest->Uri); !kept.empty())
                _cachedAssets.insert(kept);
        _lastBaseUri = _currentCleanupCacheRequest->GetBaseUri();
        // Until every client has declared all that it keeps, a file that is not declared yet may still be wanted.
        if (_cleanupRequestsRequired > 0 && _cleanupRequestsCount >= _cleanupRequestsRequired)
            CleanupCachedAssets(_lastBaseUri);
        _currentCleanupCacheRequest = nullptr;
    }
}

void ContentProvider::CleanupCachedAssets(const std::string& baseUri) const {
    const std::string folder = Paths::GetDirectoryName(LocalFileOf(baseUri));
    if (folder.empty() || !FileSystem::DirectoryExists(folder)) return;
    for (const std::string& file : FileSystem::ListFiles(folder))
        if (!_cachedAssets.contains(file) && FileSystem::FileExists(file)) FileSystem::DeleteFile(file);
}

void ContentProvider::Unsubscribe(CachedDownloadRequest& request) {
    request.Completed.Remove(this, &ContentProvider::OnRequestCompleted);
    request.Failed.Remove(this, &ContentProvider::OnRequestFailed);
}

void ContentProvider::Forget(const CachedDownloadRequest& request) {
    // The request is still reporting, so its memory goes once the frame is over.
    const auto found = std::ranges::find_if(m_Requests, [&](const auto& held) { return held.get() == &request; });
    if (found == m_Requests.end()) return;
    MainThread::Post(Unowned([held = std::move(*found)] {}));
    m_Requests.erase(found);
}

std::int64_t ContentProvider::GetAvailableFreeSpace() {
    const auto storage = FindDevice<IStorage>();
    return storage ? storage->GetAvailableFreeSpace() : 0;
}

void ContentProvider::LogTelemetryEvent(const std::string& eventName, std::map<std::string, std::string> parameters) {
    TelemetryParameters values;
    for (auto& [key, value] : parameters)
        values.insert({key, std::move(value)});
    KeltoTelemetry::LogDebug(eventName, std::move(values));
}

}
