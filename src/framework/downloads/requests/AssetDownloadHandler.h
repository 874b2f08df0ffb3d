#pragma once

#include "engine/net/HttpDownloadHandler.h"
#include "framework/foundation/Kelto.h"

#include <functional>
#include <memory>

namespace Engine {
class HttpRequest;
namespace FileSystem {
class Appender;
}
}

namespace Kelto::Downloads {

/// Called with the finished working file and the place that it belongs.
using DownloaderHandlerMoveDelegate = std::function<void(const std::string& srcPath, const std::string& dstPath)>;

/// Writes one transfer into a working file below "Temp" of the content folder, so that a cut transfer can go on from
/// where it stopped. Only the body of a good answer is written, and only a whole one is handed on.
class AssetDownloadHandler : public HttpDownloadHandler {
public:
    static constexpr const char* WorkingDirectory = "Temp";

    AssetDownloadHandler(const std::string& contentFolder, const std::string& relativePath,
                         DownloaderHandlerMoveDelegate onAssetMoved);
    ~AssetDownloadHandler() override;

    /// Asks for the rest of a partial working file that the local manifest knows; a partial file that it does not
    /// know cannot be trusted and is deleted. True when the request now asks for a range.
    bool PopulateRequestHeader(HttpRequest& webRequest);
    /// The answer's status decides whether its body is content.
    void SetRequest(const std::shared_ptr<HttpRequest>& webRequest) { m_Request = webRequest; }
    void Abort();

    /// Kilobytes a second since the transfer began.
    float GetEstimatedSpeed() const;
    float GetElapsedTime() const;
    bool HasReceivedContentLength() const { return _receivedContentLength; }
    /// Bytes of this transfer, written or not.
    std::int64_t GetBytesReceived() const { return _bytesReceived; }
    /// The first byte or the length has arrived, so the speed means something.
    bool HasStartedReceiving() const { return _hasStartTime; }
    /// The whole body arrived and took the place of the completed file.
    bool IsComplete() const { return _isComplete; }
    const std::string& GetWorkingPath() const { return _workingPath; }
    const std::string& GetCompletedPath() const { return _completedPath; }
    /// The completed file's bytes, once it is in place.
    std::optional<std::string> GetData() const;

    void ReceiveContentLength(std::uint64_t length) override;
    bool ReceiveData(std::string_view chunk) override;
    void CompleteContent() override;
    float GetProgress() const override;

    /// The path below the content folder that a working path stands for.
    static std::string GetRelativePath(const std::string& workingPath);

private:
    std::int64_t GetStatus() const;
    bool IsContentStatus() const;
    void StartClock();
    /// Once per answer: a full answer to a ranged request replaces the partial file.
    void PrepareForBody();
    void CloseWriter();

    std::unique_ptr<FileSystem::Appender> _binaryWriter;
    bool _isFileStreamOpen = false;
    float _startTime = 0;
    bool _hasStartTime = false;
    bool _requestAborted = false;
    bool _receivedContentLength = false;
    bool _isComplete = false;
    bool _isPrepared = false;
    std::int64_t _contentLength = 0;
    std::int64_t _previousBytesReceived = 0;
    std::int64_t _bytesReceived = 0;
    std::string _workingPath;
    std::string _completedPath;
    DownloaderHandlerMoveDelegate _moveDelegate;
    std::weak_ptr<HttpRequest> m_Request;
};

}
