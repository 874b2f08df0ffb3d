#include "framework/downloads/requests/AssetDownloadHandler.h"

#include "engine/net/HttpRequest.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"
#include "framework/downloads/manifest/ManifestManager.h"

#include <fmt/format.h>

namespace Kelto::Downloads {

AssetDownloadHandler::AssetDownloadHandler(const std::string& contentFolder, const std::string& relativePath,
                                           DownloaderHandlerMoveDelegate onAssetMoved)
    : _workingPath(Paths::Combine(contentFolder, WorkingDirectory, relativePath)),
      _completedPath(Paths::Combine(contentFolder, relativePath)), _moveDelegate(std::move(onAssetMoved)) {}

AssetDownloadHandler::~AssetDownloadHandler() = default;

std::string AssetDownloadHandler::GetRelativePath(const std::string& workingPath) {
    std::string relative = workingPath;
    const std::string contentFolder = Manifest::ManifestManager::GetPersistentDataPath();
    if (relative.starts_with(contentFolder)) relative.erase(0, contentFolder.size());
    relative.erase(0, relative.find_first_not_of('/'));
    // Only the working folder itself goes: a file may well have "Temp" in its own name.
    const std::string working = std::string(WorkingDirectory) + "/";
    if (relative.starts_with(working)) relative.erase(0, working.size());
    relative.erase(0, relative.find_first_not_of('/'));
    return relative;
}

bool AssetDownloadHandler::PopulateRequestHeader(HttpRequest& webRequest) {
    if (!FileSystem::FileExists(_workingPath)) return false;
    const auto* local = Manifest::ManifestManager::GetLocalManifest();
    if (local && local->Contains(GetRelativePath(_workingPath))) {
        _previousBytesReceived = FileSystem::GetFileSize(_workingPath);
        webRequest.SetHeader("Range", fmt::format("bytes={}-", _previousBytesReceived));
        return true;
    }
    FileSystem::DeleteFile(_workingPath);
    return false;
}

void AssetDownloadHandler::Abort() {
    CloseWriter();
    _requestAborted = true;
}

float AssetDownloadHandler::GetElapsedTime() const { return Time::Now() - _startTime; }

float AssetDownloadHandler::GetEstimatedSpeed() const {
    return static_cast<float>(_bytesReceived) / (GetElapsedTime() * 1024);
}

std::int64_t AssetDownloadHandler::GetStatus() const {
    const auto request = m_Request.lock();
    return request ? request->GetResponseCode() : -1;
}

bool AssetDownloadHandler::IsContentStatus() const {
    const std::int64_t status = GetStatus();
    return status == 200 || status == 206;
}

void AssetDownloadHandler::StartClock() {
    if (_hasStartTime) return;
    _startTime = Time::Now();
    _hasStartTime = true;
}

void AssetDownloadHandler::PrepareForBody() {
    if (_isPrepared) return;
    _isPrepared = true;
    // A server that ignores the range sends the whole file, which must not land behind the bytes we have; one that
    // cannot serve the range finds the working file no part of its file, so the next transfer starts from the first
    // byte.
    const std::int64_t status = GetStatus();
    if ((status == 200 && _previousBytesReceived > 0) || status == 416) {
        FileSystem::DeleteFile(_workingPath);
        _previousBytesReceived = 0;
    }
}

void AssetDownloadHandler::ReceiveContentLength(std::uint64_t length) {
    PrepareForBody();
    _receivedContentLength = true;
    _contentLength = static_cast<std::int64_t>(length);
    _startTime = Time::Now();
    _hasStartTime = true;
}

bool AssetDownloadHandler::ReceiveData(std::string_view chunk) {
    PrepareForBody();
    StartClock();
    // An error page is never content, whatever it says; nor is a storage service's error document.
    const bool isErrorDocument = chunk.starts_with("<?xml") && chunk.find("<Error>") != std::string_view::npos;
    if (IsContentStatus() && !isErrorDocument && !_requestAborted) {
        if (!_isFileStreamOpen) {
            _binaryWriter = std::make_unique<FileSystem::Appender>(_workingPath);
            _isFileStreamOpen = true;
        }
        _binaryWriter->Write(chunk);
    }
    _bytesReceived += static_cast<std::int64_t>(chunk.size());
    return !_requestAborted;
}

void AssetDownloadHandler::CompleteContent() {
    PrepareForBody();
    CloseWriter();
    if (_requestAborted || !IsContentStatus()) return;
    // Without a length the end of the body is its only measure; with one, every byte must be there.
    if (_receivedContentLength && _bytesReceived != _contentLength) return;
    if (!FileSystem::FileExists(_workingPath)) return;
    _isComplete = true;
    if (_moveDelegate) _moveDelegate(_workingPath, _completedPath);
}

std::optional<std::string> AssetDownloadHandler::GetData() const {
    if (!_isComplete || !FileSystem::FileExists(_completedPath)) return std::nullopt;
    return FileSystem::ReadBytes(_completedPath);
}

float AssetDownloadHandler::GetProgress() const {
    if (_bytesReceived == 0 || !_receivedContentLength) return 0;
    return static_cast<float>(static_cast<double>(_bytesReceived + _previousBytesReceived) /
                              static_cast<double>(_contentLength + _previousBytesReceived));
}

void AssetDownloadHandler::CloseWriter() {
    if (_binaryWriter) _binaryWriter->Sync();
    _binaryWriter.reset();
    _isFileStreamOpen = false;
}

}
