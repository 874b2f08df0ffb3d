#pragma once

#include "engine/core/Event.h"
#include "engine/core/OrderedMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class HttpDownloadHandler;

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

/// One HTTP or HTTPS exchange, which advances with the frame loop. Once sent it lives until it is done, whether or not
/// anyone holds it. A routine waits for it with `while (!request->IsDone()) co_await NextFrame();`.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    /// Given the server's certificate in DER form, answers whether to trust it.
    using CertificateValidator = std::function<bool(std::string_view certificate)>;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> Head(std::string url);
    static std::shared_ptr<HttpRequest> Put(std::string url, std::string body);
    static std::shared_ptr<HttpRequest> Post(std::string url, std::string body);
    ~HttpRequest();

    /// Raised once, on the main thread, in a frame after Send; also for a request that was aborted.
    Event<HttpRequest&> Completed;

    /// Throws ArgumentError for a line break in either text.
    void SetHeader(const std::string& name, const std::string& value);
    /// The handler gets the body, which is then not kept.
    void SetDownloadHandler(std::shared_ptr<HttpDownloadHandler> handler) { m_Handler = std::move(handler); }
    /// Takes the place of the standard check of chain, dates and host name, as for a pinned key.
    void SetCertificateValidator(CertificateValidator validator) { m_Validator = std::move(validator); }
    /// Real seconds for the whole exchange. There is no limit unless one is set.
    void SetTimeout(float seconds) { m_Timeout = seconds; }
    /// The largest body to take, whether announced or counted as it arrives; a larger one ends the request with a
    /// data-processing error before more of it is kept. There is no limit unless one is set.
    void SetMaximumSize(std::uint64_t bytes) { m_MaximumSize = bytes; }

    void Send();
    /// Ends a running request with a connection error.
    void Abort();

    const std::string& GetUrl() const { return m_Url; }
    bool IsDone() const { return m_Result != HttpResult::InProgress; }
    /// A status of 400 or more is a protocol error.
    HttpResult GetResult() const { return m_Result; }
    /// Empty unless the request failed.
    const std::string& GetError() const { return m_Error; }
    /// The HTTP status; -1 while waiting for it, and 0 when the request ended without one.
    std::int64_t GetResponseCode() const { return m_ResponseCode; }
    const OrderedMap<std::string, std::string>& GetResponseHeaders() const { return m_ResponseHeaders; }
    /// The name's case does not matter.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::string& GetBody() const { return m_Body; }
    std::uint64_t GetDownloadedBytes() const { return m_DownloadedBytes; }
    float GetDownloadProgress() const;

private:
    friend class HttpTransfer;

    HttpRequest(std::string method, std::string url, std::string upload);
    void Finish(HttpResult result, std::string error);

    std::string m_Method;
    std::string m_Url;
    std::string m_Upload;
    OrderedMap<std::string, std::string> m_Headers;
    std::shared_ptr<HttpDownloadHandler> m_Handler;
    CertificateValidator m_Validator;
    float m_Timeout = 0;
    std::optional<std::uint64_t> m_MaximumSize;
    bool m_IsSent = false;

    HttpResult m_Result = HttpResult::InProgress;
    std::string m_Error;
    std::int64_t m_ResponseCode = -1;
    OrderedMap<std::string, std::string> m_ResponseHeaders;
    std::optional<std::uint64_t> m_ContentLength;
    std::string m_Body;
    std::uint64_t m_DownloadedBytes = 0;
};

}
