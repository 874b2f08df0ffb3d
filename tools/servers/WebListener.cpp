#include "servers/WebListener.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"
#include "servers/LoopbackCertificate.h"
#include "servers/WebService.h"

#include <httplib.h>

namespace Servers {

namespace {

constexpr std::size_t KILOBYTE = 1024;
/// Far above what the game sends, so that only a hostile body is refused.
constexpr std::size_t LARGEST_BODY = 8 << 20;
/// Enough workers that a few slow clients leave the others served, each of whom must keep sending.
constexpr std::size_t WORKERS = 64;
constexpr time_t SLOWEST_CLIENT_SECONDS = 5;

/// A compressed body may grow far past the limit as it is read, and a chunked one announces no size to check.
httplib::Server::HandlerResponse RefuseUnboundedBodies(const httplib::Request& request, httplib::Response& response) {
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") {
        response.status = 415;
        response.set_content("Compressed bodies are not taken", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }
    if (request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
        response.status = 411;
        response.set_content("A body must announce its length", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

void SendBody(WebResponse answer, const Faults& faults, httplib::Response& response) {
    const bool isPlain = !faults.CutAfterBytes && faults.PausePerKilobyte.count() == 0 && !faults.HidesLength;
    if (answer.Body.empty() || isPlain) return response.set_content(answer.Body, answer.ContentType);

    const std::size_t size = answer.Body.size();
    auto nextChunk = [body = std::move(answer.Body), pause = faults.PausePerKilobyte,
                      allowance = faults.CutAfterBytes.value_or(size)](std::size_t offset, std::size_t length) mutable {
        std::this_thread::sleep_for(pause);
        const std::size_t count = std::min({length, KILOBYTE, allowance});
        allowance -= count;
        return std::string_view(body).substr(offset, count);
    };
    if (faults.HidesLength) {
        response.set_chunked_content_provider(answer.ContentType,
                                              [size, nextChunk](std::size_t offset, httplib::DataSink& sink) mutable {
                                                  if (offset >= size) {
                                                      sink.done();
                                                      return true;
                                                  }
                                                  const std::string_view chunk = nextChunk(offset, size - offset);
                                                  return !chunk.empty() && sink.write(chunk.data(), chunk.size());
                                              });
        return;
    }
    response.set_content_provider(size, answer.ContentType,
                                  [nextChunk](std::size_t offset, std::size_t length, httplib::DataSink& sink) mutable {
                                      const std::string_view chunk = nextChunk(offset, length);
                                      return !chunk.empty() && sink.write(chunk.data(), chunk.size());
                                  });
}

void Serve(WebService& service, const httplib::Request& request, httplib::Response& response) {
    // The library cuts every body to the asked range, so a server that ignores ranges must not see them. The request
    // is the library's own, and not constant.
    if (service.GetFaults().IgnoresRanges) const_cast<httplib::Request&>(request).ranges.clear();
    WebResponse answer = service.Serve({request.method,
                                        request.path,
                                        {request.params.begin(), request.params.end()},
                                        {request.headers.begin(), request.headers.end()},
                                        request.body});
    response.status = answer.Status;
    if (!request.ranges.empty()) {
        if (answer.Status == 200) response.status = request.ranges.front().first < std::ssize(answer.Body) ? 206 : 416;
        // The library cuts any body down to the range, an error's too.
        if (response.status != 206) answer.Body.clear();
    }
    response.headers.insert(answer.Headers.begin(), answer.Headers.end());
    response.set_header("Server", "DoughvaleLocal");
    Engine::Log::Info("{} {}: {}", request.method, request.path, response.status);
    SendBody(std::move(answer), service.GetFaults(), response);
}

}

WebListener::WebListener(Router router, const LoopbackCertificate* certificate) {
    if (certificate)
        m_Server = std::make_unique<httplib::SSLServer>(certificate->GetCertificate(), certificate->GetPrivateKey());
    else
        m_Server = std::make_unique<httplib::Server>();

    const auto handler = [route = std::move(router)](const httplib::Request& request, httplib::Response& response) {
        Serve(route(request.path), request, response);
    };
    m_Server->Get(".*", handler).Put(".*", handler).Post(".*", handler);
    m_Server->set_pre_routing_handler(RefuseUnboundedBodies);
    m_Server->set_payload_max_length(LARGEST_BODY);
    m_Server->set_read_timeout(SLOWEST_CLIENT_SECONDS, 0);
    m_Server->set_write_timeout(SLOWEST_CLIENT_SECONDS, 0);
    m_Server->new_task_queue = [] { return new httplib::ThreadPool(WORKERS); };
    // An idle kept-alive connection would hold a worker, and hold up stopping.
    m_Server->set_keep_alive_max_count(1);
    m_Server->set_tcp_nodelay(true);

    const int port = m_Server->bind_to_any_port("127.0.0.1");
    if (port < 0) throw Engine::SocketError("The web server found no free port.");
    m_Host = "127.0.0.1:" + std::to_string(port);
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // A server that is not yet running ignores a request to stop.
    while (!m_Server->is_running())
        std::this_thread::yield();
}

WebListener::~WebListener() {
    m_Server->stop();
    m_Thread.join();
}

}
