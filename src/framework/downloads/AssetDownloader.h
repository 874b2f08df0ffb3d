#pragma once

#include "framework/downloads/requests/AssetDownloadRequest.h"
#include "framework/foundation/services/SingletonComponent.h"

namespace Kelto::Downloads::Requests {

class BulkRequest;

/// Where a file's request stands, as the downloader sees it.
enum class AssetDownloadState { NoState = 0, NotStarted = 2, Cached = 4, Queued = 8, Yielded = 16, Downloading = 32 };
ENUM_NAMES(AssetDownloadState, NoState, NotStarted, Cached, Queued, Yielded, Downloading)

}

namespace Kelto::Downloads {

/// The app's one download manager, on whose object every download routine runs. A request for a file that is being
/// handled joins the known one; top-level requests beyond the limit wait their turn; going to the background cancels
/// everything.
class AssetDownloader : public SingletonComponent<AssetDownloader> {
public:
    using Request = std::shared_ptr<Requests::AssetDownloadRequest>;

    static void Describe(Fields<AssetDownloader>&) {}

    void Download(const Request& request);
    /// Any value below 1 but 0 means no limit.
    void SetMaxConcurrentRequests(int maxConcurrentRequests);
    int GetMaxConcurrentRequests() const { return _maxConcurrentRequests; }
    bool IsDownloading() const { return _allocatedRequestSlots > 0; }
    bool IsYieldingRequests() const { return _isYieldingRequests; }
    const std::vector<Request>& GetActiveDownloadRequests() const { return _activeDownloadRequests; }

    void YieldNewRequests() { _isYieldingRequests = true; }
    void ResumeYieldedRequests();
    /// The dropped requests hear nothing.
    void ClearRequestQueue() { _pendingRequestQueue.clear(); }
    bool RemoveQueuedRequest(const Request& request);

    Request GetRequest(const std::string& relativeBundlePath) const;
    std::shared_ptr<Requests::BulkRequest> GetBulkDownloadRequest(const std::string& tag) const;
    Requests::AssetDownloadState GetRequestState(const std::string& assetPath) const;

    void AbortRequest(const Request& request);
    void AbortAllRequests(bool suppressUserNotifications);

    void RequestServerHash(const Request& request, std::function<void(std::string)> callback);
    RoutineHandle RequestServerHashRoutine(const Request& request, std::function<void(std::string)> callback);
    /// Whether the content server answers for the request's file.
    void ValidateServer(const Request& request, std::function<void(bool)> callback);
    /// True when the local copy is missing or differs from the server's.
    void ValidateUpToDate(const Request& request, std::function<void(bool)> callback);

    static bool FileExists(const std::string& filePath);
    static void DeleteBundle(const std::string& bundleName);
    static std::string GetDownloadFailureErrorMessage(FailReason failReason);
    static std::string GetLocalizedBundleName(const std::string& bundleName, const std::string& locale);
    /// With the current locale, when there is one.
    static std::string GetLocalizedBundleName(const std::string& bundleName);

protected:
    void WhenDestroyed() override;
    void WhenAppPaused(bool isPaused) override;

private:
    Routine Wrap(Request request);
    Routine ValidateServerRoutine(Request request, std::function<void(bool)> callback);
    /// The active ones, then the queued, then the held back.
    Request Find(const std::function<bool(const Request&)>& isWanted) const;

    int _allocatedRequestSlots = 0;
    std::vector<Request> _activeDownloadRequests;
    std::vector<Request> _yieldedRequests;
    std::vector<Request> _pendingRequestQueue;
    int _maxConcurrentRequests = -1;
    bool _isYieldingRequests = false;
};

/// Logs the downloads' events, and shows them in the log.
class AssetDownloaderTelemetry {
public:
    static void LogEvent(const std::string& eventName, const OrderedMap<std::string, std::string>& parameters = {});
};

}
