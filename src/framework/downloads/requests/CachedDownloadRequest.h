#pragma once

#include "engine/core/Event.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Uri.h"
#include "framework/foundation/Kelto.h"
#include "framework/telemetry/time/DurationTracker.h"

#include <optional>

namespace Engine {
class HttpRequest;
}

namespace Kelto::Downloads::Requests {

/// Fetches one remote file for a local cache path, or finds it there, and measures the transfer. It writes nothing:
/// its owner keeps `DownloadedBytes` where `LocalUri` says.
class CachedDownloadRequest : public Tracked {
public:
    /// Throws FormatError unless `uri` is an absolute address. An empty cache path is the persistent data.
    explicit CachedDownloadRequest(std::string_view uri, std::string cachePath = {});
    ~CachedDownloadRequest() override;

    /// The file address below the cache path that holds the remote file's path.
    static Uri ToLocalUri(const std::string& cachePath, const Uri& remoteUri);

    Event<CachedDownloadRequest&> Completed;
    Event<CachedDownloadRequest&> Failed;

    /// A file that is there already completes inside the call.
    void Send();
    /// False for an address whose file would lie outside the cache folder; such a request fails when sent.
    bool IsInsideCache() const;

    const Uri& GetRemoteUri() const { return m_RemoteUri; }
    const Uri& GetLocalUri() const { return m_LocalUri; }
    bool IsLoadedFromCache() const { return LoadedFromCache; }
    const std::optional<std::string>& GetDownloadedBytes() const { return DownloadedBytes; }

    std::uint64_t KBsDownloaded = 0;
    /// Whole KiB a second.
    double DataTransferSpeed = 0;
    bool LoadedFromCache = false;
    /// Whole milliseconds until the first bytes.
    double ResponseTime = 0;
    /// Milliseconds; at least 1 after a download.
    double DownloadTime = 0;
    std::string SeverInfo = "NA";
    std::string Error;
    bool IsIsHttpError = false;
    bool IsNetworkError = false;
    std::int64_t ResponseCode = -1;
    std::optional<std::string> DownloadedBytes;
    /// A larger body, announced or arriving, ends the download as a network error.
    std::uint64_t MaximumBytes = 2'000'000;
    /// Real seconds for the whole transfer, so that a server that drips its answer cannot hold it for ever.
    float TimeoutSeconds = 60;

private:
    void DownloadResource();
    void ProgressTracker();
    void OnDownloadResourceCompleted(HttpRequest& request);
    void StopTracking();

    Uri m_RemoteUri;
    Uri m_LocalUri;
    std::shared_ptr<HttpRequest> _currentProcessingRequest;
    DurationTracker _downloadDurationTracker;
    DurationTracker _responseDurationTracker;
    std::optional<FrameLoop::StepId> m_ProgressStep;
};

}
