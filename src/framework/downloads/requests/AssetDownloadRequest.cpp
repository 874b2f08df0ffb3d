/*
 * Runs one content file's download as a chain of routines spread over frames. Send rejects a bad
 * path, checks free space and the server's hash, then keeps the local copy, fails, or awaits
 * Transfer. Transfer polls the web request while the download handler writes the body to a working
 * file; once that is whole, the handler calls back to move it into place and record it in the
 * local manifest. State flags and the fail reason are set before listeners hear of them, and a run
 * reports success or failure first and completion last. The header helpers pass results through
 * callbacks into locals of the routine that awaits them.
 */
#include "framework/downloads/requests/AssetDownloadRequest.h"

#include "engine/core/Strings.h"
#include "engine/core/TypeName.h"
#include "engine/net/HttpRequest.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/AssetDownloader.h"
#include "framework/downloads/AssetLocator.h"
#include "framework/downloads/files/AssetFiles.h"
#include "framework/downloads/manifest/ManifestManager.h"
#include "framework/downloads/requests/AssetDownloadHandler.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/flow/hardware/IStorage.h"
#include "framework/foundation/logging/Vevazez.h"
#include "framework/foundation/pausing/PauseManager.h"

#include <charconv>
#include <limits>

namespace Kelto::Downloads::Requests {

namespace {

constexpr const char* REQUEST_TAG = "AssetDownloadRequest";
/// Larger than any bundle of the game's content, so that only an endless or hostile answer is cut off.
constexpr std::uint64_t LARGEST_CONTENT_FILE = 256'000'000;

// Codes -1 and 0 pass so that polling goes on before a real status is there; RequestHeaders
// likewise keeps waiting on -1. 206 is the answer to a resumed range, while 416 fails the run.
bool IsPassingStatus(std::int64_t code) { return code == -1 || code == 0 || code == 200 || code == 206; }

// Turns an absolute path into the form used as a manifest key: with the folder "/data",
// "/data/ui/a.bin" becomes "/ui/a.bin" and then "ui/a.bin". A path of slashes alone ends up empty,
// because find_first_not_of then gives npos and everything is erased.
std::string WithoutContentFolder(const std::string& path) {
    std::string relative = path;
    const std::string folder = FileIO::Files::PersistentAssets.Path();
    if (relative.starts_with(folder)) relative.erase(0, folder.size());
    relative.erase(0, relative.find_first_not_of('/'));
    return relative;
}

}

AssetDownloadRequest::AssetDownloadRequest(std::string relativeBundlePath, int hashcode)
    : HashCode(hashcode), _relativePath(std::move(relativeBundlePath)) {}

// The handler's move callback holds a bare pointer to this object, so a transfer still under way
// is aborted here.
AssetDownloadRequest::~AssetDownloadRequest() {
    if (WebRequest) WebRequest->Abort();
}

// 32-bit FNV-1a over the bytes. std::hash would not do, since its values may differ between
// library builds.
int AssetDownloadRequest::StringHash(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // The cast to unsigned char gives bytes above 127 the same hash whether the platform's char is
    // signed or not.
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hashes from 2147483648 upwards come out negative, so callers must not expect a positive
    // number.
    return static_cast<int>(hash);
}

bool AssetDownloadRequest::IsComplete() const {
    return !_isDownloading && _hasStarted && _failReason == FailReason::None;
}

std::shared_ptr<AssetDownloadRequest> AssetDownloadRequest::StartDownload() {
    // A failed or aborted request may be started again on the same object; one that is running or
    // has succeeded is returned untouched.
    if ((!_hasStarted || IsFailed()) && !_isDownloading) AssetDownloader::Instance()->Download(shared_from_this());
    return shared_from_this();
}

std::shared_ptr<AssetDownloadRequest> AssetDownloadRequest::GetFailingRequest() {
    return IsFailed() ? shared_from_this() : nullptr;
}

Wait AssetDownloadRequest::UntilFinished() {
    // The captured shared pointer keeps the request alive for as long as a routine waits on it.
    return WaitWhile([self = shared_from_this()] { return !self->HasStarted() || self->IsDownloading(); });
}

std::string AssetDownloadRequest::ToString() const {
    return fmt::format("{}, IsChild:{} Current: {}", SimpleTypeName(typeid(*this)), _isChild ? "True" : "False",
                       _relativePath);
}

std::string AssetDownloadRequest::ReadRemoteUri() const { return AssetLocator::GetRemoteUri(_relativePath); }

void AssetDownloadRequest::CombineCallbacks(AssetDownloadRequest* combineInto, AssetDownloadRequest* combineFrom) {
    if (!combineInto)
        throw ArgumentError("You can't combine Asset Download Request delegates if combineInto target is null",
                            "combineInto");
    if (!combineFrom)
        throw ArgumentError("You can't combine Asset Download Request delegates if combineFrom target is null",
                            "combineFrom");
    // The handlers are copied, so `combineFrom` keeps its own and would still call them if it ran
    // too.
    for (const auto& [into, from] : {std::pair{&combineInto->OnFailed, &combineFrom->OnFailed},
                                     std::pair{&combineInto->OnSucceeded, &combineFrom->OnSucceeded},
                                     std::pair{&combineInto->OnCompleted, &combineFrom->OnCompleted},
                                     std::pair{&combineInto->OnProgressUpdated, &combineFrom->OnProgressUpdated}})
        for (const auto& handler : from->GetHandlers())
            into->Add(handler);
}

// Clears listeners only. The fail reason and flags stay readable after a run has completed.
void AssetDownloadRequest::OnDisposed() {
    OnCompleted.Clear();
    OnFailed.Clear();
    OnProgressUpdated.Clear();
    OnSucceeded.Clear();
}

// Leaves the listeners alone, because they are registered before the run starts and must survive
// into it.
void AssetDownloadRequest::ResetState() {
    _hasSufficientFreeSpace = false;
    _hashMatchesServer = false;
    _isCancelled = false;
    _isDownloading = false;
    _hasStarted = false;
    _failReason = FailReason::None;
    // A new run measures itself alone: what an earlier run reached or wasted must not cut it short.
    _progress = 0;
    _timeElapsedUnderPoorConnection = 0;
}

Routine AssetDownloadRequest::Send() {
    ResetState();
    _hasStarted = true;
    // Refused before any request is built, so a path that is empty or not a safe relative one
    // never becomes a file path or an address. The run still reports failure and completion, as a
    // waiting caller expects.
    if (_relativePath.empty() || !Paths::IsSafeRelative(_relativePath)) {
        OnFail(FailReason::InvalidRequest);
        OnComplete();
        co_return;
    }
    _isDownloading = true;
    // The stall clock starts before the checks below, so the time they take counts towards the
    // timeout in Transfer.
    LastProgressUpdateTime = Time::Now();
    const bool existsLocally = FileIO::Files::Exists(_relativePath);

    co_await CheckFreeSpace();
    if (existsLocally && !FileIO::Files::GetLocalPath(_relativePath).empty()) co_await CompareToServerHash();

    // Tested before the free space, since a copy that is kept needs no room: a full disk does not
    // fail a file that is already up to date.
    if (existsLocally && _hashMatchesServer) {
        // Nothing is transferred on this path, so progress has to be set by hand.
        SetProgress(1);
        OnSuccess();
    } else if (!_hasSufficientFreeSpace) {
        OnFail(FailReason::DiskFull);
    } else {
        co_await Transfer();
    }
    _isDownloading = false;
    OnComplete();
}

Routine AssetDownloadRequest::Transfer() {
    // The callback runs from the handler's CompleteContent, after the writer is closed, and is
    // valid only while this request lives.
    _downloadHandler =
        std::make_shared<AssetDownloadHandler>(FileIO::Files::PersistentAssets.Path(), _relativePath,
                                               [this](const std::string& source, const std::string& destination) {
                                                   OnDownloadHandlerMoveAsset(source, destination);
                                               });
    WebRequest = HttpRequest::Get(ReadRemoteUri());
    WebRequest->SetMaximumSize(LARGEST_CONTENT_FILE);
    for (const auto& [name, value] : _headers.GetHeaders())
        WebRequest->SetHeader(name, value);
    // Must come before Send, because it may add the Range header. It also deletes a partial file
    // that the local manifest does not list.
    if (_downloadHandler->PopulateRequestHeader(*WebRequest))
        Vevazez::Log("AssetDownloader", "Resuming Request: " + _relativePath);
    WebRequest->SetDownloadHandler(_downloadHandler);
    // The handler reads the status through this link. Without it the status is -1, which is not a
    // content status, and no byte would be written.
    _downloadHandler->SetRequest(WebRequest);
    WebRequest->Send();

    // Local references keep both objects valid across the awaits, even if ClearRequestAndHandler
    // resets the members meanwhile.
    const std::shared_ptr<HttpRequest> request = WebRequest;
    const std::shared_ptr<AssetDownloadHandler> handler = _downloadHandler;
    std::int64_t bytesSeen = 0;
    while (!request->IsDone()) {
        if (!Reachability::IsInternetReachable()) {
            OnFail(FailReason::CannotConnectToInternet);
            break;
        }
        co_await NextFrame();
        if (!IsPassingStatus(request->GetResponseCode())) {
            OnFail(FailReason::InvalidResponse);
            break;
        }
        if (handler->HasStartedReceiving()) {
            const float speed = handler->GetEstimatedSpeed();
            // The speed is an average since the transfer began: 409600 bytes in 100 seconds is 4,
            // which is below 5 and counts as poor. Poor time adds up over the whole run and does
            // not fall when the speed recovers.
            if (speed < PoorThroughput) _timeElapsedUnderPoorConnection += Time::Delta();
        }
        // Without a length there is no progress to watch, so the bytes themselves show that the transfer lives.
        if (handler->GetBytesReceived() > bytesSeen) {
            bytesSeen = handler->GetBytesReceived();
            if (!handler->HasReceivedContentLength()) LastProgressUpdateTime = Time::Now();
        }
        // Two separate limits of the same length: no progress for 120 seconds in a row, or more
        // than 120 seconds of poor speed in total.
        if (Time::Now() - LastProgressUpdateTime > _timeoutDuration ||
            _timeElapsedUnderPoorConnection > _timeoutDuration) {
            OnFail(FailReason::TimeOut);
            break;
        }
        co_await WaitIfPaused();
        if (handler->HasReceivedContentLength()) UpdateDownloadProgress();
    }

    // A break out of the loop has already called OnFail, so the result is judged only when the
    // request ended by itself.
    if (!IsFailed()) {
        // The last bytes may have arrived after the final poll, so listeners get the closing
        // progress here.
        if (handler->HasReceivedContentLength()) UpdateDownloadProgress();
        if (WasDownloadSuccessful(request.get())) {
            Vevazez::LogFormat("AssetDownloadRequestDetail", "Completed {0} in {1} seconds", _relativePath,
                               handler->GetElapsedTime());
            // Success returns before the cleanup below, so the request and its handler stay set
            // until a later transfer replaces them or an abort clears them.
            OnSuccess();
            co_return;
        }
        // Whatever did not arrive whole and good is no content.
        OnFail(request->GetResult() == HttpResult::ConnectionError ? FailReason::CannotConnectToInternet
                                                                   : FailReason::InvalidResponse);
    }
    // Aborting the handler also syncs and closes its writer, which leaves the partial file ready
    // for a resume.
    ClearRequestAndHandler();
}

Routine AssetDownloadRequest::WaitIfPaused() {
    co_await EndOfFrame();
    while (PauseManager::Instance()->IsPaused())
        co_await NextFrame();
}

Routine AssetDownloadRequest::CheckFreeSpace() {
    // Used when the server gives no readable length: the check then asks for more than 2147483647
    // free bytes.
    std::int64_t needed = std::numeric_limits<std::int32_t>::max();
    co_await RequestContentLength([&needed](bool parsed, std::int64_t length) {
        if (parsed) needed = length;
    });
    const auto storage = FindDevice<IStorage>();
    // Where no storage service is found, space counts as unlimited and the check passes.
    const std::int64_t available =
        storage ? storage->GetAvailableFreeSpace() : std::numeric_limits<std::int64_t>::max();
    // Strictly less: a file that would fill the disk to the last byte is refused.
    _hasSufficientFreeSpace = needed < available;
}

Routine AssetDownloadRequest::CompareToServerHash() {
    const std::string localPath = FileIO::Files::GetLocalPath(_relativePath);
    if (!localPath.empty()) co_await GetServerHash(localPath);
    const std::string localHash = CryptographyHelper::Md5(localPath);
    // A file shipped in the streaming assets, or one with no known server hash, counts as
    // matching. The local copy is then kept, so a missing manifest does not cause a new download.
    _hashMatchesServer = FileIO::Files::StreamingAssets.Exists(_relativePath) || _serverHash.empty() ||
                         CompareHashes(localHash, _serverHash);
}

Routine AssetDownloadRequest::GetServerHash(std::string path) {
    // The manifest's own hash comes through the downloader; other files are looked up in the
    // server manifest, which first has to be initialized.
    if (Paths::GetFileName(path) == "Manifest.json") {
        co_await AssetDownloader::Instance()->RequestServerHashRoutine(
            shared_from_this(), [this](const std::string& hash) { _serverHash = hash; });
        co_return;
    }
    const std::string relative = WithoutContentFolder(path);
    co_await Manifest::ManifestManager::WaitForInitialization();
    const auto* server = Manifest::ManifestManager::GetServerManifest();
    _serverHash = server ? server->GetHash(relative) : std::string();
}

// An exact comparison in which letter case counts. Two empty hashes are equal, though
// CompareToServerHash settles an empty server hash before it gets here.
bool AssetDownloadRequest::CompareHashes(const std::string& localHash, const std::string& serverHash) {
    if (localHash.empty() != serverHash.empty()) return false;
    return localHash == serverHash;
}

Routine AssetDownloadRequest::RequestHeaders(std::function<void(OrderedMap<std::string, std::string>)> callback) {
    const std::shared_ptr<HttpRequest> head = HttpRequest::Head(ReadRemoteUri());
    for (const auto& [name, value] : AssetDownloadRequestHeaders().GetHeaders())
        head->SetHeader(name, value);
    // A server that never answers must not hold the run for good.
    head->SetTimeout(TimeoutSeconds);
    head->Send();
    while (!head->IsDone() || head->GetResponseCode() == -1)
        co_await NextFrame();
    // On any other status the callback is not called at all, so callers must set their default
    // beforehand.
    if (head->GetResponseCode() == 200) callback(head->GetResponseHeaders());
}

Routine AssetDownloadRequest::RequestHeader(std::string name, std::function<void(std::string)> callback) {
    // Stays empty unless the header is found, and the callback below runs either way. Capturing it
    // by reference is sound because it lives in this routine's frame until the await ends.
    std::string value;
    co_await RequestHeaders([&](const OrderedMap<std::string, std::string>& headers) {
        if (const auto found = headers.find(name); found != headers.end()) value = found->second;
    });
    callback(value);
}

Routine AssetDownloadRequest::RequestHeader(Downloads::RequestHeader header,
                                            std::function<void(std::string)> callback) {
    return RequestHeader(RequestHeaderHelper::EnumToString(header), std::move(callback));
}

Routine AssetDownloadRequest::RequestContentLength(std::function<void(bool, std::int64_t)> callback) {
    std::string text;
    co_await RequestHeader(Downloads::RequestHeader::ContentLength,
                           [&text](std::string value) { text = std::move(value); });
    // from_chars does not skip leading blanks, so they have to go first.
    const std::string trimmed = Strings::Trim(text);
    std::int32_t length = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), length);
    // The whole text must be a number that fits 32 bits: "1024" parses, while "1024x" and
    // "3000000000" give false and 0.
    const bool parsed = !trimmed.empty() && error == std::errc() && end == trimmed.data() + trimmed.size();
    callback(parsed, parsed ? length : 0);
}

Routine AssetDownloadRequest::RequestServerHashAsync(std::function<void(std::string)> callback) {
    std::string tag;
    co_await RequestHeader(Downloads::RequestHeader::ETag, [&tag](std::string value) { tag = std::move(value); });
    // Strips the quotes at both ends: for "abc" in quotes, first is 1 and the last other character
    // is at 3, so 3 characters are kept. Text made of quotes alone becomes empty instead of
    // reaching substr with npos.
    const auto first = tag.find_first_not_of('"');
    tag = first == std::string::npos ? std::string() : tag.substr(first, tag.find_last_not_of('"') - first + 1);
    callback(tag);
}

Routine AssetDownloadRequest::ValidateUpToDateAsync(std::function<void(bool)> callback) {
    if (!FileIO::Files::Exists(_relativePath)) {
        callback(true);
        co_return;
    }
    const std::string localHash = CryptographyHelper::Md5(FileIO::Files::GetLocalPath(_relativePath));
    std::string serverHash;
    co_await RequestServerHashAsync([&serverHash](std::string hash) { serverHash = std::move(hash); });
    // The ETag is compared directly with an MD5, so this gives false only where the server uses
    // the file's MD5 as its ETag, in the same notation. A failed request leaves the server hash
    // empty, which here counts as a difference, unlike in CompareToServerHash.
    callback(localHash != serverHash);
}

void AssetDownloadRequest::UpdateDownloadProgress() {
    const float progress = WebRequest ? WebRequest->GetDownloadProgress() : 0;
    // Only a real advance renews the stall clock; an unchanged value lets the timeout run on.
    if (progress <= _progress) return;
    LastProgressUpdateTime = Time::Now();
    if (_progress <= 1) OnProgressUpdated(*this);
    _progress = progress;
}

bool AssetDownloadRequest::WasDownloadSuccessful(const HttpRequest* request) const {
    if (!request || request->GetResult() != HttpResult::Success) return false;
    const std::int64_t code = request->GetResponseCode();
    if (code != 0 && code != 200 && code != 206) return false;
    // True only after the handler has seen the body end with the expected bytes and has called the
    // move callback.
    if (!_downloadHandler || !_downloadHandler->IsComplete()) return false;
    if (!_downloadHandler->HasReceivedContentLength()) return true;
    const float progress = request->GetDownloadProgress();
    // Near 1 the tolerance is 0.000001, so rounding is forgiven: 0.9999995 passes and 0.99999 does
    // not.
    const float tolerance = std::max(1e-6f * std::max(std::abs(progress), 1.0f), 8 * std::numeric_limits<float>::min());
    return std::abs(progress - 1) <= tolerance;
}

void AssetDownloadRequest::OnDownloadHandlerMoveAsset(const std::string& source, const std::string& destination) {
    // Content paths may have subfolders that do not exist yet.
    FileSystem::CreateDirectory(Paths::GetDirectoryName(destination));
    FileSystem::Move(source, destination);

    const std::string relative = WithoutContentFolder(destination);
    // The file is in place by now; without an initialized manifest it is just not recorded.
    if (relative.empty() || !Manifest::ManifestManager::IsInitialized()) return;
    const auto* server = Manifest::ManifestManager::GetServerManifest();
    const Manifest::ManifestData* entry = server ? (*server)[relative] : nullptr;
    auto* local = Manifest::ManifestManager::GetLocalManifest();
    if (!entry || !local) return;
    // A known entry is copied, brought up to the server's data and stored again; an unknown one is
    // added from the server manifest. The handler resumes a partial file only if the local
    // manifest lists its path.
    if (const Manifest::LocalManifestData* known = (*local)[relative]) {
        auto updated = std::make_unique<Manifest::LocalManifestData>(*known);
        updated->Update(*entry);
        local->Update(relative, std::move(updated), true);
    } else {
        local->AddFromServerManifest(relative, true);
    }
}

void AssetDownloadRequest::RaiseGuarded(const Event<AssetDownloadRequest&>& event) {
    // Iterates over a copy, so a listener may add or remove listeners, or dispose the request,
    // while the event is being raised.
    for (const auto& handler : std::vector(event.GetHandlers())) {
        try {
            handler(*this);
        } catch (const MissingObjectError& error) {
            Vevazez::LogWarningFormat(REQUEST_TAG,
                                      "An object that registered a delegate was destroyed before unregistering: {0}",
                                      error.what());
        } catch (const std::exception& error) {
            Vevazez::LogError(REQUEST_TAG, error.what());
        }
    }
}

void AssetDownloadRequest::OnSuccess() {
    // Cleared before the listeners run, so that IsComplete already holds when they ask.
    _isDownloading = false;
    RaiseGuarded(OnSucceeded);
}

void AssetDownloadRequest::OnFail(FailReason reason) {
    // No web request exists yet when a first run fails on its path or on free space.
    if (WebRequest)
        Vevazez::LogWarningFormat(REQUEST_TAG, "Download failed ({0}): {1}, status {2}: {3}", WebRequest->GetUrl(),
                                  EnumName(reason), WebRequest->GetResponseCode(),
                                  WebRequest->GetError().empty() ? "no error text" : WebRequest->GetError());
    else
        Vevazez::LogWarningFormat(REQUEST_TAG, "Download failed: {0}", EnumName(reason));
    _failReason = reason;
    _isDownloading = false;
    // The earlier copy stays: only a finished transfer replaces it, and the working file waits for a resume.
    RaiseGuarded(OnFailed);
}

// Ends a run whatever its outcome. The lists are emptied only after OnCompleted has been raised,
// so a later run needs its listeners registered again.
void AssetDownloadRequest::OnComplete() {
    _isDownloading = false;
    RaiseGuarded(OnCompleted);
    Dispose();
}

bool AssetDownloadRequest::OnRequestAborted(AssetDownloader& /*owner*/) {
    const bool wasDownloading = _isDownloading;
    const RoutineHandle routine = _routine;
    // Stopped first, so that the running routine cannot go on and report a second outcome.
    routine.Stop();
    _hasStarted = false;
    _isCancelled = true;
    _isDownloading = false;
    // Comes before the cleanup because its log line reads the address and status from the web
    // request.
    OnFail(FailReason::Cancelled);
    ClearRequestAndHandler();
    OnComplete();
    return wasDownloading;
}

void AssetDownloadRequest::ClearRequestAndHandler() {
    _isDownloading = false;
    if (WebRequest) WebRequest->Abort();
    WebRequest.reset();
    // Marks the handler as aborted, so data that still arrives is not written and a late end of
    // the body moves no file.
    if (_downloadHandler) _downloadHandler->Abort();
    _downloadHandler.reset();
}

}
