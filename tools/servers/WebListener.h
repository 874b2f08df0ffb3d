#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace Servers {

class LoopbackCertificate;
class WebService;

/// Listens on a free loopback port for as long as it lives, and passes each request to the service for its path.
class WebListener {
public:
    using Router = std::function<WebService&(const std::string& path)>;

    /// Speaks HTTPS when given a certificate.
    WebListener(Router router, const LoopbackCertificate* certificate);
    ~WebListener();

    /// "127.0.0.1:port"
    const std::string& GetHost() const { return m_Host; }

private:
    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Host;
    std::thread m_Thread;
};

}
