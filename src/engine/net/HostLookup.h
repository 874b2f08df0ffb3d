#pragma once

#include <future>
#include <string>
#include <vector>

namespace Engine {

/// Resolves a host name in the background; poll it each frame. It may be dropped at any time.
class HostLookup {
public:
    explicit HostLookup(std::string host);

    bool IsDone() const;
    /// The numeric addresses, once done. Throws SocketError when the name could not be resolved.
    const std::vector<std::string>& GetAddresses() const;

private:
    std::string m_Host;
    std::shared_future<std::vector<std::string>> m_Addresses;
};

}
