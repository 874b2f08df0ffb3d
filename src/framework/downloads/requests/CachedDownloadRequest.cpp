#include "framework/downloads/requests/CachedDownloadRequest.h"

#include "engine/net/HttpRequest.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/foundation/logging/Vevazez.h"

namespace Kelto::Downloads::Requests {

namespace {

constexpr const char* CACHED_TAG = "CachedDownloadRequest";

}

CachedDownloadRequest::CachedDownloadRequest(std::string_view uri, std::string cachePath)
    : m_RemoteUri(uri),
      m_LocalUri(ToLocalUri(cachePath.empty() ? DataFolders::GetPersistent() : cachePath, m_RemoteUri)) {}

CachedDownloadRequest::~CachedDownloadRequest() { StopTracking(); }

Uri CachedDownloadRequest::ToLocalUri(const std::string& cachePath, const Uri& remoteUri) {
    std::string path = remoteUri.GetLocalPath();
    path.erase(0, path.find_first_not_of('/'));
    return Uri::FromFilePath(Paths::Combine(cachePath, path));
}

bool CachedDownloadRequest::IsInsideCache() const {
    std::string path = m_RemoteUri.GetLocalPath();
    return Paths::IsSafeRelative(path.erase(0, path.find_first_not_of('/')));
}

void CachedDownloadRequest::Send() {
    // An address is the server's to choose, so it may not reach outside the cache.
    if (!IsInsideCache()) {
        Error = "The address leads outside the cache: " + m_RemoteUri.GetAbsoluteUri();
        Vevazez::LogWarning(CACHED_TAG, Error);
        Failed(*this);
        return;
    }
    if (FileSystem::FileExists(m_LocalUri.GetLocalPath())) {
        LoadedFromCache = true;
        Completed(*this);
        return;
    }
    DownloadResource();
}

void CachedDownloadRequest::DownloadResource() {
    _currentProcessingRequest = HttpRequest::Get(m_RemoteUri.GetAbsoluteUri());
    _currentProcessingRequest->SetMaximumSize(MaximumBytes);
    _currentProcessingRequest->SetTimeout(TimeoutSeconds);
    Vevazez::Log(CACHED_TAG, m_RemoteUri.GetAbsoluteUri());
    _downloadDurationTracker.BeginInMilliseconds();
    _responseDurationTracker.BeginInMilliseconds();
    _currentProcessingRequest->Completed.Add(this, &CachedDownloadRequest::OnDownloadResourceCompleted);
    _currentProcessingRequest->Send();
    // Each request watches for its own first bytes, so each one removes only its own step.
    m_ProgressStep = FrameLoop::Append(ePhase::UPDATE, typeid(CachedDownloadRequest),
                                       {this, &CachedDownloadRequest::ProgressTracker});
}

void CachedDownloadRequest::ProgressTracker() {
    if (!_currentProcessingRequest || _currentProcessingRequest->GetDownloadedBytes() == 0) return;
    ResponseTime = std::trunc(_responseDurationTracker.EndInMilliseconds());
    StopTracking();
}

void CachedDownloadRequest::OnDownloadResourceCompleted(HttpRequest& request) {
    request.Completed.Remove(this, &CachedDownloadRequest::OnDownloadResourceCompleted);
    StopTracking();

    Error = request.GetError();
    ResponseCode = request.GetResponseCode();
    IsIsHttpError = request.GetResult() == HttpResult::ProtocolError;
    // Anything short of a whole, good answer is a failure: an answer that could not be read would be cached for good.
    IsNetworkError = request.GetResult() != HttpResult::Success && !IsIsHttpError;
    if (IsIsHttpError || IsNetworkError) {
        Failed(*this);
        return;
    }

    KBsDownloaded = request.GetBody().size() >> 10;
    DownloadTime = _downloadDurationTracker.EndInMilliseconds();
    if (DownloadTime == 0) DownloadTime = 1;
    DataTransferSpeed = std::trunc(static_cast<double>(KBsDownloaded) / (DownloadTime / 1000));
    if (const auto server = request.GetResponseHeader("Server")) SeverInfo = *server;
    DownloadedBytes = request.GetBody();
    Completed(*this);
}

void CachedDownloadRequest::StopTracking() {
    if (m_ProgressStep) FrameLoop::Remove(*m_ProgressStep);
    m_ProgressStep.reset();
}

}
