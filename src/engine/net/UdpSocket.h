#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A datagram socket that talks to one peer and never blocks; poll it each frame. Failures throw SocketError.
class UdpSocket {
public:
    /// `address` is numeric, as HostLookup gives it.
    UdpSocket(const std::string& address, int port);
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;
    ~UdpSocket();

    void Send(std::string_view datagram);
    /// The next datagram, when one has arrived. Throws when the peer's port turned out to be closed.
    std::optional<std::string> TryReceive();

private:
    int m_Descriptor = -1;
};

}
