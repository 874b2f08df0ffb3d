#pragma once

#include "framework/downloads/requests/AssetDownloadRequest.h"
#include "framework/foundation/collections/ValueConversion.h"

#include <list>

namespace Kelto::Downloads::Requests {

/// An operation that this kind of object does not offer.
class NotSupportedError : public Error {
public:
    using Error::Error;
};

/// A list of content files, fetched one after another as one request.
class BulkRequest : public AssetDownloadRequest {
public:
    /// The known bulk request of that tag and those files, or else a new one.
    static std::shared_ptr<BulkRequest> CreateOrGetRequest(const std::string& tag,
                                                           const std::vector<std::string>& bundleRelativePaths);
    static int CalculateAssetHash(const std::string& tag, const std::vector<std::string>& paths);

    /// Raised whenever another file's request becomes the active one, and with none.
    Event<const std::shared_ptr<AssetDownloadRequest>&> OnFileStartDownload;
    /// For each file that arrived, or was found up to date.
    Event<AssetDownloadRequest&> OnChildRequestSucceeded;

    void Enqueue(const std::string& bundleRelativePath);

    /// On, the first failed file ends the whole request; off, the others are still fetched.
    void SetAbortOnChildRequestFailed(bool abortOnFail) { _abortOnFail = abortOnFail; }
    const std::shared_ptr<AssetDownloadRequest>& GetActiveRequest() const { return _activeRequest; }
    int GetChildRequestCount() const { return static_cast<int>(_bundleRelativePaths.size()); }
    int GetCount() const { return _totalRequests; }
    const std::string& GetTag() const { return _tag; }
    const std::list<std::string>& GetRequestQueue() const { return _downloadRequestQueue; }
    /// The child paths in the given order.
    const std::vector<std::string>& GetPaths() const { return _bundleRelativePaths; }
    int GetRequestsCompleted() const { return _requestsCompleted; }

    bool IsComplete() const override;
    std::shared_ptr<AssetDownloadRequest> GetFailingRequest() override { return _requestThatFailed; }
    std::string ToString() const override;
    /// Throws: a bulk request stands for its list, not for one path.
    std::shared_ptr<AssetDownloadRequest> Clone(const std::string& relativePath) const override;

    bool operator==(const BulkRequest& other) const;

protected:
    BulkRequest(std::string tag, const std::vector<std::string>& bundleRelativePaths);

    void OnDisposed() override;
    Routine Send() override;
    void ResetState() override;
    bool OnRequestAborted(AssetDownloader& owner) override;

private:
    void OnRequestProgressUpdated(AssetDownloadRequest& request);
    void OnRequestFailed(AssetDownloadRequest& request);
    void SetActiveRequest(std::shared_ptr<AssetDownloadRequest> request);
    void Finish();

    int _totalRequests = 0;
    std::string _tag;
    std::shared_ptr<AssetDownloadRequest> _requestThatFailed;
    bool _abortOnFail = true;
    std::shared_ptr<AssetDownloadRequest> _activeRequest;
    std::vector<std::string> _bundleRelativePaths;
    int _requestsCompleted = 0;
    std::list<std::string> _downloadRequestQueue;
};

/// Makes the request for a path from its extension.
class RequestFactory {
public:
    /// Throws InvalidOperationError for a path without extension, NotSupportedError for one that no request serves.
    static std::shared_ptr<AssetDownloadRequest> CreateRequest(const std::string& relativePath);
    template <class T>
    static std::shared_ptr<T> CreateRequest(const std::string& relativePath) {
        const auto request = CreateRequest(relativePath);
        if (!request) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(request);
        if (!typed) throw InvalidCastError();
        return typed;
    }

    struct RequestHandler {
        std::vector<std::string> Extensions;
        std::shared_ptr<AssetDownloadRequest> Instance;
    };
    static const std::vector<RequestHandler>& GetRequestHandlers();
};

/// A text file: ".txt", ".xml", ".yaml" or ".json".
class TextDownloadRequest : public AssetDownloadRequestOf<std::string> {
public:
    static inline const std::vector<std::string> SupportedExtensions = {".txt", ".xml", ".yaml", ".json"};

    explicit TextDownloadRequest(std::string relativePath) : AssetDownloadRequestOf(std::move(relativePath)) {}

    std::shared_ptr<AssetDownloadRequest> Clone(const std::string& relativePath) const override {
        return std::make_shared<TextDownloadRequest>(relativePath);
    }
};

}
