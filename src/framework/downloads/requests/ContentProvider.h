#pragma once

#include "engine/core/Event.h"
#include "framework/foundation/Kelto.h"

#include <deque>
#include <set>

namespace Engine {
class Texture2D;
}

namespace Kelto::Downloads::Requests {

class CachedDownloadRequest;

/// The cache of the promotion network's pictures and videos: each address is fetched once, into the persistent data,
/// and kept across runs. Clients declare the files that they keep; the others of the content folder are deleted
/// once every client has declared all of its own.
class ContentProvider : public Tracked {
public:
    struct RequestInfo {
        std::string Uri;
        Callback<> Completed;
    };

    /// The folder that it names, below the persistent data, is the one that is cleaned.
    class CleanupCacheRequestInfo {
    public:
        explicit CleanupCacheRequestInfo(std::string baseUri) : _baseUri(std::move(baseUri)) {}
        const std::string& GetBaseUri() const { return _baseUri; }
        /// The file to keep.
        std::string Uri;

    private:
        std::string _baseUri;
    };

    ContentProvider() = default;
    ~ContentProvider() override;

    /// Also for a file that was there already.
    Event<CachedDownloadRequest&> DownloadCompleted;
    Event<CachedDownloadRequest&> DownloadFailed;

    int GetTextureCount() const { return static_cast<int>(_uriRequest.size()); }

    /// The callback runs when the address is settled, either way; a file that is there settles inside the call.
    void Download(const std::string& uri, Callback<> callback = {},
                  std::shared_ptr<CleanupCacheRequestInfo> cleanupCacheRequestInfo = {});
    void QueueCachedAssetsCleanup(std::shared_ptr<CleanupCacheRequestInfo> cleanupCacheRequestInfo);
    /// Called once by each client that keeps files in the content folder, before it declares them.
    int RequiresCachedAssetCleanup() { return ++_cleanupRequestsRequired; }
    /// Called by such a client once it has declared every file that it keeps. When all have, the content folder
    /// loses the files that none declared, and again at each later declaration.
    void CompleteCachedAssetDeclarations();

    /// A new texture, empty when the file has gone; none for an address that was not fetched.
    std::shared_ptr<Texture2D> GetTextureForUri(const std::string& uri) const;
    /// The same, and a warning when there is none.
    std::shared_ptr<Texture2D> GetTextureForRemoteUri(const std::string& assetUri) const;
    /// Single-channel for a path that says "mask", else 16-bit colour. Empty when the file is missing.
    static std::shared_ptr<Texture2D> LoadTexture(const std::string& filePath);
    bool IsAssetAvailable(const std::string& assetUri) const;
    /// Empty when the address was not fetched.
    std::string LocalPath(const std::string& assetUri) const;

private:
    void OnRequestCompleted(CachedDownloadRequest& request);
    void OnRequestFailed(CachedDownloadRequest& request);
    /// Deletes the file that a request would be served from when it could not have been kept today.
    static void DropDamagedCopy(const CachedDownloadRequest& request);
    /// Records the file once it is on the device; false when it could not be kept.
    bool CheckRequestCompleted(CachedDownloadRequest& request);
    /// Calls back the first caller that waits for the request's address.
    void SettleRequestInfo(const CachedDownloadRequest& request);
    bool CanSaveToDevice(CachedDownloadRequest* request);
    void OnInsufficientStorageDetected(CachedDownloadRequest& request);
    void SaveToDisk(const CachedDownloadRequest& request) const;
    std::optional<RequestInfo> TryRemoveRequestInfo(const CachedDownloadRequest& downloadRequest);
    void DequeueAssetCleanup();
    void CleanupCachedAssets(const std::string& baseUri) const;
    void Unsubscribe(CachedDownloadRequest& request);
    void Forget(const CachedDownloadRequest& request);
    static std::int64_t GetAvailableFreeSpace();
    static void LogTelemetryEvent(const std::string& eventName, std::map<std::string, std::string> parameters);

    std::vector<RequestInfo> _activeRequestInfos;
    std::deque<std::shared_ptr<CleanupCacheRequestInfo>> _queuedCleanupRequests;
    std::shared_ptr<CleanupCacheRequestInfo> _currentCleanupCacheRequest;
    std::set<std::string> _cachedAssets;
    int _cleanupRequestsCount = 0;
    int _cleanupRequestsRequired = 0;
    bool _canSaveToDevice = true;
    std::map<std::string, std::string> _uriRequest;
    /// The requests in flight; each is owned until it has reported.
    std::vector<std::shared_ptr<CachedDownloadRequest>> m_Requests;
    /// The folder of the declarations so far, which is the one to clean.
    std::string _lastBaseUri;
};

}
