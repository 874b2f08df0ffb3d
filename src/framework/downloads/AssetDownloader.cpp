/*
 * Runs the app's content downloads as routines and decides when each may start. Download joins a
 * request to a known one for the same path or hands it to Wrap, which holds it back while
 * yielding, queues it when the slots are full, or runs it to its end. When a top-level request
 * ends, Wrap frees its slot and starts the next queued one. The active, queued and held-back lists
 * are searched together by Find and emptied together when the app is paused or the downloader is
 * destroyed.
 */
#include "framework/downloads/AssetDownloader.h"

#include "engine/core/Strings.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/AssetLocator.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/requests/BulkRequest.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/telemetry/KeltoTelemetry.h"

namespace Kelto::Downloads {

REGISTER_TYPE(AssetDownloader, SingletonComponentBase);

using Requests::AssetDownloadState;
using Requests::BulkRequest;

// Bulk requests skip both the path check and the search for a known request. For the others, a
// known request that is waiting or downloading takes on the new one's callbacks, and the new
// object is disposed of.
void AssetDownloader::Download(const Request& request) {
    RequireArgument(request, "request");
    if (!std::dynamic_pointer_cast<BulkRequest>(request)) {
        if (request->GetRelativePath().empty())
            throw ArgumentError("You can't start a request without defining it's FilePath.", "request");
        // A request that has just finished is no longer handling the file, so a new one runs on its own.
        const Request known = GetRequest(request->GetRelativePath());
        if (known && known != request && (!known->HasStarted() || known->IsDownloading())) {
            Requests::AssetDownloadRequest::CombineCallbacks(known.get(), request.get());
            request->Dispose();
            return;
        }
    }
    StartRoutine(Wrap(request));
}

// Taken by value, so the routine keeps the request alive after its caller has returned. Yielding
// is checked before the limit, so while it is on even a child request is held back.
Routine AssetDownloader::Wrap(Request request) {
    if (_isYieldingRequests) {
        _yieldedRequests.push_back(request);
        co_return;
    }
    // A child passes the limit and takes no slot, so with a limit of 1 it can still run while a
    // top-level request holds the only slot.
    if (_maxConcurrentRequests > 0 && _allocatedRequestSlots >= _maxConcurrentRequests && !request->IsChild()) {
        _pendingRequestQueue.push_back(request);
        co_return;
    }
    // Read once, before the wait, so that the release below matches what was taken here.
    const bool takesSlot = !request->IsChild();
    if (takesSlot) ++_allocatedRequestSlots;
    _activeDownloadRequests.push_back(request);
    request->SetRoutine(StartRoutine(request->ProcessRequest()));
    if (!request->IsComplete()) co_await request->GetRoutine();

    std::erase(_activeDownloadRequests, request);
    if (!takesSlot) co_return;
    --_allocatedRequestSlots;
    // With a limit of 2 and three requests, the third is queued; when the first ends, the count
    // falls from 2 to 1, and the third starts. If the limit drops from 3 to 1 with three running,
    // the count must reach 0 before another starts.
    const bool hasRoom = _maxConcurrentRequests < 1 || _allocatedRequestSlots < _maxConcurrentRequests;
    if (!_pendingRequestQueue.empty() && hasRoom) {
        // Copied out before the erase destroys the queue's element. It goes through Wrap from the
        // top, so it is held back if yielding began while it waited.
        Request next = _pendingRequestQueue.front();
        _pendingRequestQueue.erase(_pendingRequestQueue.begin());
        StartRoutine(Wrap(next));
    }
}

// Running requests are left alone; Wrap reads the new limit the next time a request arrives or
// ends.
void AssetDownloader::SetMaxConcurrentRequests(int maxConcurrentRequests) {
    if (maxConcurrentRequests == 0)
        throw ArgumentError("The value for maxConcurrentRequests MUST be bigger then 0 or -1 for unlimited requests.",
                            "maxConcurrentRequests");
    _maxConcurrentRequests = maxConcurrentRequests;
}

void AssetDownloader::ResumeYieldedRequests() {
    // Cleared before the loop, or Wrap would put the requests straight back into the held list.
    _isYieldingRequests = false;
    // The list is emptied first, since Wrap adds to it again if yielding is switched back on
    // during the loop.
    const std::vector<Request> held = std::exchange(_yieldedRequests, {});
    for (const Request& request : held)
        StartRoutine(Wrap(request));
}

bool AssetDownloader::RemoveQueuedRequest(const Request& request) {
    return std::erase(_pendingRequestQueue, request) > 0;
}

AssetDownloader::Request AssetDownloader::Find(const std::function<bool(const Request&)>& isWanted) const {
    for (const std::vector<Request>* list : {&_activeDownloadRequests, &_pendingRequestQueue, &_yieldedRequests})
        for (const Request& request : *list)
            if (isWanted(request)) return request;
    return nullptr;
}

AssetDownloader::Request AssetDownloader::GetRequest(const std::string& relativeBundlePath) const {
    return Find([&](const Request& request) { return request->GetRelativePath() == relativeBundlePath; });
}

std::shared_ptr<BulkRequest> AssetDownloader::GetBulkDownloadRequest(const std::string& tag) const {
    return std::dynamic_pointer_cast<BulkRequest>(Find([&](const Request& request) {
        const auto bulk = std::dynamic_pointer_cast<BulkRequest>(request);
        return bulk && bulk->GetTag() == tag;
    }));
}

AssetDownloadState AssetDownloader::GetRequestState(const std::string& assetPath) const {
    const Request found = GetRequest(assetPath);
    if (!found) return AssetDownloadState::NotStarted;
    return std::ranges::find(_yieldedRequests, found) != _yieldedRequests.end() ? AssetDownloadState::Yielded
                                                                                : AssetDownloadState::Downloading;
}

// The request is told first, then taken out of whichever list holds it. The slot count is left to
// Wrap.
void AssetDownloader::AbortRequest(const Request& request) {
    if (!request) return;
    request->AbortRequest(*this);
    std::erase(_activeDownloadRequests, request);
    std::erase(_pendingRequestQueue, request);
    std::erase(_yieldedRequests, request);
}

void AssetDownloader::AbortAllRequests(bool /*suppressUserNotifications*/) {
    // Each list is emptied before its requests are told, so code that changes the lists during an
    // abort cannot upset the loop.
    for (std::vector<Request>* list : {&_activeDownloadRequests, &_pendingRequestQueue, &_yieldedRequests})
        for (const Request& request : std::exchange(*list, {}))
            // One that has just ended, and waits only to leave the active set, keeps its verdict.
            if (request->IsDownloading() || !request->HasStarted()) request->AbortRequest(*this);
}

void AssetDownloader::RequestServerHash(const Request& request, std::function<void(std::string)> callback) {
    RequestServerHashRoutine(request, std::move(callback));
}

RoutineHandle AssetDownloader::RequestServerHashRoutine(const Request& request,
                                                        std::function<void(std::string)> callback) {
    return StartRoutine(request->RequestServerHashAsync(std::move(callback)));
}

void AssetDownloader::ValidateServer(const Request& request, std::function<void(bool)> callback) {
    StartRoutine(ValidateServerRoutine(request, std::move(callback)));
}

// Sends a HEAD request, which asks for headers without the content, and looks at it once a frame
// until it is done.
Routine AssetDownloader::ValidateServerRoutine(Request request, std::function<void(bool)> callback) {
    const std::shared_ptr<HttpRequest> head = HttpRequest::Head(request->GetRemoteUri());
    for (const auto& [name, value] : AssetDownloadRequestHeaders().GetHeaders())
        head->SetHeader(name, value);
    head->SetTimeout(Requests::AssetDownloadRequest::TimeoutSeconds);
    head->Send();
    while (!head->IsDone())
        co_await NextFrame();
    callback(head->GetResult() == HttpResult::Success);
}

void AssetDownloader::ValidateUpToDate(const Request& request, std::function<void(bool)> callback) {
    StartRoutine(request->ValidateUpToDateAsync(std::move(callback)));
}

bool AssetDownloader::FileExists(const std::string& filePath) { return FileIO::Files::Exists(filePath); }

void AssetDownloader::DeleteBundle(const std::string& bundleName) {
    FileIO::Files::PersistentAssets.Delete(AssetLocator::GetBundlePath(bundleName));
}

std::string AssetDownloader::GetDownloadFailureErrorMessage(FailReason failReason) {
    return ErrorMessages::GetDownloadFailureErrorMessage(failReason);
}

// Without an extension, "menu" and "en-US" give "menu_en-us". With one, the suffix takes the
// extension's place and the extension is put back after it.
std::string AssetDownloader::GetLocalizedBundleName(const std::string& bundleName, const std::string& locale) {
    const std::string lower = Strings::ToLower(locale);
    const std::string extension = Paths::GetExtension(bundleName);
    if (extension.empty()) return bundleName + "_" + lower;
    return Strings::Replace(bundleName, extension, "_" + lower) + extension;
}

std::string AssetDownloader::GetLocalizedBundleName(const std::string& bundleName) {
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    if (!localization || !localization->GetLocale()) return bundleName;
    return GetLocalizedBundleName(bundleName, localization->GetLocale()->GetID());
}

void AssetDownloader::WhenDestroyed() {
    for (std::vector<Request>* list : {&_activeDownloadRequests, &_pendingRequestQueue, &_yieldedRequests})
        for (const Request& request : std::exchange(*list, {}))
            request->Dispose();
    SingletonComponent::WhenDestroyed();
}

void AssetDownloader::WhenAppPaused(bool isPaused) {
    if (isPaused) AbortAllRequests(false);
}

// Writes the event and its parameters as one coloured log entry, then sends the same data to
// KeltoTelemetry.
void AssetDownloaderTelemetry::LogEvent(const std::string& eventName,
                                        const OrderedMap<std::string, std::string>& parameters) {
    std::string line = "<color=cyan>Logging Event: " + eventName + "</color>";
    for (const auto& [key, value] : parameters)
        line += fmt::format("\n  <color=cyan><b>{}</b>: {}</color>", key, value);
    Vevazez::Log("AssetDownloaderTelemetry", line);
    KeltoTelemetry::LogEvent(eventName, parameters, false);
}

}
