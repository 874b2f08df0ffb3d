#include "framework/downloads/requests/BulkRequest.h"

#include "engine/storage/Paths.h"
#include "framework/downloads/AssetDownloader.h"

namespace Kelto::Downloads::Requests {

BulkRequest::BulkRequest(std::string tag, const std::vector<std::string>& bundleRelativePaths)
    : AssetDownloadRequest({}, CalculateAssetHash(tag, bundleRelativePaths)), _tag(std::move(tag)) {
    for (const std::string& path : bundleRelativePaths) {
        if (path.empty()) continue;
        _bundleRelativePaths.push_back(path);
        Enqueue(path);
    }
    _totalRequests = static_cast<int>(_bundleRelativePaths.size());
}

std::shared_ptr<BulkRequest> BulkRequest::CreateOrGetRequest(const std::string& tag,
                                                             const std::vector<std::string>& bundleRelativePaths) {
    auto known = AssetDownloader::Instance()->GetBulkDownloadRequest(tag);
    if (known && known->GetHashCode() == CalculateAssetHash(tag, bundleRelativePaths)) return known;
    return std::shared_ptr<BulkRequest>(new BulkRequest(tag, bundleRelativePaths));
}

int BulkRequest::CalculateAssetHash(const std::string& tag, const std::vector<std::string>& paths) {
    auto hash = static_cast<std::uint32_t>(StringHash(tag));
    for (const std::string& path : paths)
        if (!path.empty()) hash += static_cast<std::uint32_t>(StringHash(path));
    return static_cast<int>(hash);
}

void BulkRequest::Enqueue(const std::string& bundleRelativePath) {
    if (bundleRelativePath.empty() ||
        std::ranges::find(_downloadRequestQueue, bundleRelativePath) != _downloadRequestQueue.end())
        return;
    if (HasStarted() && IsComplete())
        throw InvalidOperationError(
            "You are trying to enqueue a request to a bulk download request that has already finished.");
    _downloadRequestQueue.push_back(bundleRelativePath);
}

bool BulkRequest::IsComplete() const { return static_cast<int>(_downloadRequestQueue.size()) == _requestsCompleted; }

std::string BulkRequest::ToString() const {
    return fmt::format("BulkRequest, IsChild:{} Count:{} Current: {}", IsChild() ? "True" : "False", _totalRequests,
                       _activeRequest ? _activeRequest->GetRelativePath() : "No Active Request");
}

std::shared_ptr<AssetDownloadRequest> BulkRequest::Clone(const std::string& /*relativePath*/) const {
    throw NotSupportedError("You can clone an instance of BulkRequest just a relative path");
}

bool BulkRequest::operator==(const BulkRequest& other) const {
    return _tag == other._tag && _totalRequests == other._totalRequests && GetHashCode() == other.GetHashCode();
}

void BulkRequest::OnDisposed() {
    AssetDownloadRequest::OnDisposed();
    OnChildRequestSucceeded.Clear();
}

void BulkRequest::ResetState() {
    AssetDownloadRequest::ResetState();
    _activeRequest = nullptr;
    _requestThatFailed = nullptr;
    _requestsCompleted = 0;
}

void BulkRequest::SetActiveRequest(std::shared_ptr<AssetDownloadRequest> request) {
    _activeRequest = std::move(request);
    OnFileStartDownload(_activeRequest);
}

Routine BulkRequest::Send() {
    ResetState();
    SetIsDownloading(true);
    SetHasStarted(true);
    const std::vector<std::string> paths(_downloadRequestQueue.begin(), _downloadRequestQueue.end());
    for (const std::string& path : paths) {
        co_await WaitIfPaused();
        std::shared_ptr<AssetDownloadRequest> child = AssetDownloader::Instance()->GetRequest(path);
        if (!child) {
            SetActiveRequest(nullptr);
            try {
                child = RequestFactory::CreateRequest(path);
            } catch (const Error& error) {
                // A file that no request can fetch fails on its own; it does not hold up the list.
                Log::Warning("BulkRequest: {}", error.what());
                if (!IsFailed()) {
                    SetFailReason(FailReason::InvalidRequest);
                    RaiseGuarded(OnFailed);
                }
                if (_abortOnFail) break;
                ++_requestsCompleted;
                continue;
            }
            child->SetIsChild(true);
        }
        SetActiveRequest(child);

        if (child->IsComplete()) {
            ++_requestsCompleted;
            OnChildRequestSucceeded(*child);
            continue;
        }
        child->OnProgressUpdated.Add(this, &BulkRequest::OnRequestProgressUpdated);
        child->OnFailed.Add(this, &BulkRequest::OnRequestFailed);
        child->StartDownload();
        co_await child->UntilFinished();

        if (child->IsFailed() && _abortOnFail) {
            SetFailReason(child->GetFailReason());
            break;
        }
        ++_requestsCompleted;
        if (!child->IsFailed()) OnChildRequestSucceeded(*child);
        OnRequestProgressUpdated(*child);
    }
    Finish();
}

void BulkRequest::Finish() {
    SetIsDownloading(false);
    if (IsComplete() && !IsFailed()) OnSuccess();
    OnComplete();
}

void BulkRequest::OnRequestProgressUpdated(AssetDownloadRequest& request) {
    const float unit = _downloadRequestQueue.empty() ? 0 : 1.0f / static_cast<float>(_downloadRequestQueue.size());
    const bool isActive = _activeRequest.get() == &request && !request.IsComplete() && !request.IsFailed();
    SetProgress(unit * static_cast<float>(_requestsCompleted) + (isActive ? unit * request.GetProgress() : 0));
    RaiseProgress();
}

void BulkRequest::OnRequestFailed(AssetDownloadRequest& request) {
    if (IsFailed()) return;
    _requestThatFailed = request.shared_from_this();
    SetFailReason(request.GetFailReason());
    if (_abortOnFail) SetIsDownloading(false);
    RaiseGuarded(OnFailed);
}

bool BulkRequest::OnRequestAborted(AssetDownloader& owner) {
    if (_activeRequest) _activeRequest->AbortRequest(owner);
    return AssetDownloadRequest::OnRequestAborted(owner);
}

const std::vector<RequestFactory::RequestHandler>& RequestFactory::GetRequestHandlers() {
    // One row for each kind of request, with a prototype that is cloned for each path.
    static const std::vector<RequestHandler> s_requestHandlers = {
        {TextDownloadRequest::SupportedExtensions, std::make_shared<TextDownloadRequest>("[COPY INSTANCE]")},
    };
    return s_requestHandlers;
}

std::shared_ptr<AssetDownloadRequest> RequestFactory::CreateRequest(const std::string& relativePath) {
    const std::string extension = Paths::GetExtension(Paths::GetFileName(relativePath));
    if (extension.empty()) throw InvalidOperationError("There is no extension on the relative path " + relativePath);
    for (const RequestHandler& handler : GetRequestHandlers())
        if (std::ranges::find(handler.Extensions, extension) != handler.Extensions.end())
            return handler.Instance->Clone(relativePath);
    throw NotSupportedError("Unsupported extension '" + extension + "'. Can't create request for type");
}

}
