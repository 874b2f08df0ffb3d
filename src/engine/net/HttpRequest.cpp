/*
 * Keeps the data, progress and outcome of one HTTP request, while HttpTransfer carries it out. A
 * request is made by one of the factories, given its headers and sent once; Finish then settles
 * the result.
 */
#include "engine/net/HttpRequest.h"

#include "engine/core/Errors.h"
#include "engine/core/Strings.h"
#include "engine/net/HttpDownloadHandler.h"
#include "engine/net/HttpTransfer.h"

namespace Engine {

HttpRequest::HttpRequest(std::string method, std::string url, std::string upload)
    : m_Method(std::move(method)), m_Url(std::move(url)), m_Upload(std::move(upload)) {}

HttpRequest::~HttpRequest() = default;

// The factories return a shared_ptr because Send calls shared_from_this, which throws for an
// object that no shared_ptr owns.
std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest("GET", std::move(url), {}));
}

std::shared_ptr<HttpRequest> HttpRequest::Head(std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest("HEAD", std::move(url), {}));
}

std::shared_ptr<HttpRequest> HttpRequest::Put(std::string url, std::string body) {
    return std::shared_ptr<HttpRequest>(new HttpRequest("PUT", std::move(url), std::move(body)));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, std::string body) {
    return std::shared_ptr<HttpRequest>(new HttpRequest("POST", std::move(url), std::move(body)));
}

void HttpRequest::SetHeader(const std::string& name, const std::string& value) {
    // Checks name and value in one go, as a break in either would end the header's line early.
    if ((name + value).find_first_of("\r\n") != std::string::npos)
        throw ArgumentError("A header may not hold a line break.", "value");
    m_Headers[name] = value;
}

void HttpRequest::Send() {
    if (m_IsSent) throw InvalidOperationError("The request has already been sent.");
    m_IsSent = true;
    HttpTransfer::Queue(shared_from_this());
}

void HttpRequest::Abort() {
    // Does nothing before Send, and Finish ignores it once the request is done.
    if (m_IsSent) Finish(HttpResult::ConnectionError, "Request aborted");
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    // HTTP header names ignore case, so "content-type" finds "Content-Type". The first match wins.
    for (const auto& [header, value] : m_ResponseHeaders)
        if (Strings::EqualsIgnoreCase(header, name)) return value;
    return std::nullopt;
}

// A handler's own figure comes first. Otherwise a finished response counts as 1, even with an
// error status, and a running one gives its share: 250 of 1000 bytes is 0.25. With a length of 0
// or none announced it stays 0, which also avoids dividing by zero.
float HttpRequest::GetDownloadProgress() const {
    if (m_Handler) return m_Handler->GetProgress();
    if (m_Result == HttpResult::Success || m_Result == HttpResult::ProtocolError) return 1;
    return m_ContentLength.value_or(0) > 0 ? float(m_DownloadedBytes) / float(*m_ContentLength) : 0;
}

void HttpRequest::Finish(HttpResult result, std::string error) {
    // The first outcome stands: an Abort after a success changes nothing.
    if (IsDone()) return;
    m_Result = result;
    m_Error = std::move(error);
    // A code that is still negative becomes 0, while one already received, such as 404, is kept.
    if (m_ResponseCode < 0) m_ResponseCode = 0;
}

}
