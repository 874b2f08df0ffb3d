#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// Takes a response's body as it arrives, whatever the status. The hooks run on the main thread; an error thrown in
/// one is logged and ends the request with a data-processing error.
class HttpDownloadHandler {
public:
    virtual ~HttpDownloadHandler() = default;

    /// Before the first chunk, and only when the response announces its length.
    virtual void ReceiveContentLength(std::uint64_t length) = 0;
    /// Answering false aborts the request.
    virtual bool ReceiveData(std::string_view chunk) = 0;
    /// After the last chunk of a body that arrived whole.
    virtual void CompleteContent() = 0;
    /// From 0 to 1; the request reports it as its own.
    virtual float GetProgress() const = 0;
};

}
