#pragma once

#include "engine/core/Routine.h"
#include "framework/downloads/requests/AssetDownloadRequestHeaders.h"
#include "framework/foundation/Kelto.h"

#include <memory>

namespace Engine {
class HttpRequest;
}

namespace Kelto::Downloads {

class AssetDownloader;
class AssetDownloadHandler;

enum class FailReason {
    None,
    Cancelled,
    CannotConnectToInternet,
    DiskFull,
    InvalidResponse,
    InvalidRequest,
    ManifestOfflineRequiresDownload,
    TimeOut
};
ENUM_NAMES(FailReason, None, Cancelled, CannotConnectToInternet, DiskFull, InvalidResponse, InvalidRequest,
           ManifestOfflineRequiresDownload, TimeOut)

}

namespace Kelto::Downloads::Requests {

class AssetDownloadRequest;

/// What the downloader runs: single files and lists of them.
class IAssetRequest {
public:
    virtual ~IAssetRequest() = default;

    virtual Routine ProcessRequest() = 0;
    virtual std::string GetRelativePath() const = 0;
    virtual const RoutineHandle& GetRoutine() const = 0;
    virtual void SetRoutine(RoutineHandle routine) = 0;
    virtual void SetIsChild(bool isChild) = 0;
    virtual bool IsFailed() const = 0;
    virtual bool IsComplete() const = 0;
    virtual FailReason GetFailReason() const = 0;
    virtual bool AbortRequest(AssetDownloader& owner) = 0;
    virtual std::shared_ptr<AssetDownloadRequest> StartDownload() = 0;
};

/// One content file, fetched into the persistent content folder by its path below that folder. A copy that matches
/// the server's hash is not fetched again, a cut transfer goes on from its working file, and a transfer that stalls
/// or crawls gives up. Listeners hear a run once: the lists are emptied when it completes.
class AssetDownloadRequest : public Tracked,
                             public IAssetRequest,
                             public std::enable_shared_from_this<AssetDownloadRequest> {
public:
    static constexpr float TimeoutSeconds = 120;
    /// Kilobytes a second below which a transfer counts as poor.
    static constexpr float PoorThroughput = 5;

    ~AssetDownloadRequest() override;

    Event<AssetDownloadRequest&> OnCompleted;
    Event<AssetDownloadRequest&> OnFailed;
    Event<AssetDownloadRequest&> OnProgressUpdated;
    Event<AssetDownloadRequest&> OnSucceeded;

    /// Hands the request to the downloader, unless it is running or has succeeded.
    std::shared_ptr<AssetDownloadRequest> StartDownload() override;
    Routine ProcessRequest() override { return Send(); }

    std::string GetRelativePath() const override { return _relativePath; }
    const RoutineHandle& GetRoutine() const override { return _routine; }
    void SetRoutine(RoutineHandle routine) override { _routine = std::move(routine); }
    bool IsChild() const { return _isChild; }
    void SetIsChild(bool isChild) override { _isChild = isChild; }
    FailReason GetFailReason() const override { return _failReason; }
    bool IsFailed() const override { return _failReason != FailReason::None; }
    bool IsComplete() const override;
    bool IsDownloading() const { return _isDownloading; }
    bool HasStarted() const { return _hasStarted; }
    /// The last run was aborted by the downloader.
    bool IsCancelled() const { return _isCancelled; }
    virtual float GetProgress() const { return _progress; }
    std::string GetRemoteUri() const { return ReadRemoteUri(); }
    virtual std::shared_ptr<AssetDownloadRequest> GetFailingRequest();
    bool AbortRequest(AssetDownloader& owner) override { return OnRequestAborted(owner); }

    /// Holds a routine while the request has not started or is still running.
    Wait UntilFinished();

    /// Appends the listeners of `combineFrom` to those of `combineInto`.
    static void CombineCallbacks(AssetDownloadRequest* combineInto, AssetDownloadRequest* combineFrom);

    /// The ETag of the remote file, without its quotes.
    Routine RequestServerHashAsync(std::function<void(std::string)> callback);
    /// True when there is no local copy, or it differs from the server's.
    Routine ValidateUpToDateAsync(std::function<void(bool)> callback);
    /// Only for an answer of 200.
    Routine RequestHeaders(std::function<void(OrderedMap<std::string, std::string>)> callback);
    /// Empty when the header or the answer is missing.
    Routine RequestHeader(std::string name, std::function<void(std::string)> callback);
    Routine RequestHeader(Downloads::RequestHeader header, std::function<void(std::string)> callback);
    Routine RequestContentLength(std::function<void(bool, std::int64_t)> callback);

    void Dispose() { OnDisposed(); }
    int GetHashCode() const { return HashCode; }
    virtual std::string ToString() const;
    virtual std::shared_ptr<AssetDownloadRequest> Clone(const std::string& relativePath) const = 0;

    /// Stable across runs and builds, for telling requests apart by their paths.
    static int StringHash(std::string_view text);

protected:
    AssetDownloadRequest(std::string relativeBundlePath, int hashcode);

    virtual void OnDisposed();
    virtual Routine Send();
    virtual void ResetState();
    virtual std::string ReadRemoteUri() const;
    virtual void OnDownloadHandlerMoveAsset(const std::string& source, const std::string& destination);
    virtual void OnComplete();
    virtual void OnFail(FailReason reason);
    virtual void OnSuccess();
    virtual bool OnRequestAborted(AssetDownloader& owner);
    Routine GetServerHash(std::string path);
    static bool CompareHashes(const std::string& localHash, const std::string& serverHash);
    bool WasDownloadSuccessful(const HttpRequest* request) const;
    /// Listeners run one by one: one that fails is logged, and the others still run.
    void RaiseGuarded(const Event<AssetDownloadRequest&>& event);
    /// To the end of the frame, and on for as long as the game is paused.
    static Routine WaitIfPaused();

    void SetFailReason(FailReason reason) { _failReason = reason; }
    void SetIsDownloading(bool isDownloading) { _isDownloading = isDownloading; }
    void SetHasStarted(bool hasStarted) { _hasStarted = hasStarted; }
    virtual void SetProgress(float progress) { _progress = progress; }
    void RaiseProgress() { OnProgressUpdated(*this); }

    int HashCode;
    std::shared_ptr<HttpRequest> WebRequest;
    float LastProgressUpdateTime = 0;

private:
    Routine CheckFreeSpace();
    Routine CompareToServerHash();
    Routine Transfer();
    void UpdateDownloadProgress();
    void ClearRequestAndHandler();

    FailReason _failReason = FailReason::None;
    bool _isCancelled = false;
    bool _isDownloading = false;
    bool _hasStarted = false;
    float _progress = 0;
    float _timeoutDuration = TimeoutSeconds;
    RoutineHandle _routine;
    bool _isChild = false;
    std::string _relativePath;
    AssetDownloadRequestHeaders _headers;
    float _timeElapsedUnderPoorConnection = 0;
    std::shared_ptr<AssetDownloadHandler> _downloadHandler;
    std::string _serverHash;
    bool _hasSufficientFreeSpace = false;
    bool _hashMatchesServer = false;
};

/// A request whose content is of the kind `T`.
template <class T>
class AssetDownloadRequestOf : public AssetDownloadRequest {
protected:
    AssetDownloadRequestOf(std::string relativeBundlePath, int hashcode)
        : AssetDownloadRequest(std::move(relativeBundlePath), hashcode) {}
    explicit AssetDownloadRequestOf(std::string relativeBundlePath)
        : AssetDownloadRequest(relativeBundlePath, StringHash(relativeBundlePath)) {}
};

}
