#pragma once

#include "engine/net/HttpRequest.h"

#include <curl/curl.h>

namespace Engine {

/// Carries out one HttpRequest with libcurl. All transfers advance once a frame on the main thread, without blocking.
class HttpTransfer {
public:
    static void Queue(std::shared_ptr<HttpRequest> request);
    static void AdvanceAll();
    /// Drops every transfer without telling anyone.
    static void DropAll();

    explicit HttpTransfer(std::shared_ptr<HttpRequest> request) : m_Request(std::move(request)) {}
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;
    ~HttpTransfer();

private:
    void Start();
    void SetUpMethod();
    void SetUpTrust();
    void OnHeaderLine(std::string_view line);
    void OnHeadersComplete();
    /// Ends the request before it follows a redirect to another host.
    void CheckRedirect(std::string_view location);
    void OnChunk(std::string_view chunk);
    void OnConnected();
    void OnEnded(CURLcode code);

    /// Runs a step that calls the request's hooks, whose errors must not pass through libcurl. Returns whether the
    /// request is still running.
    bool RunStep(const std::function<void()>& step);

    std::shared_ptr<HttpRequest> m_Request;
    CURL* m_Handle = nullptr;
    curl_slist* m_HeaderList = nullptr;
    /// The first line of the response, such as "HTTP/1.1 404 Not Found".
    std::string m_StatusLine;
    OrderedMap<std::string, std::string> m_ReceivedHeaders;
};

}
