/*
 * Exchanges datagrams with one peer and turns system errors into SocketError. Connecting the
 * socket fixes the peer, so sending and receiving need no address, and lets the system report a
 * closed port on a later call.
 */
#include "engine/net/UdpSocket.h"

#include "engine/net/Network.h"

#include <fmt/format.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <system_error>

namespace Engine {

namespace {

[[noreturn]] void FailSocket(std::string_view action, int code) {
    throw SocketError(fmt::format("Could not {}: {}.", action, std::generic_category().message(code)));
}

}

UdpSocket::UdpSocket(const std::string& address, int port) {
    if (!Network::MayContact(address)) FailSocket("open a socket", ENETUNREACH);
    // Numeric forms only, so this never waits for a name look-up.
    const addrinfo hints{.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV, .ai_socktype = SOCK_DGRAM};
    addrinfo* peer = nullptr;
    if (getaddrinfo(address.c_str(), std::to_string(port).c_str(), &hints, &peer) != 0)
        FailSocket("open a socket", EINVAL);

    m_Descriptor = socket(peer->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Saved at once, as the cleanup below may change errno.
    const int error = m_Descriptor >= 0 && connect(m_Descriptor, peer->ai_addr, peer->ai_addrlen) == 0 ? 0 : errno;
    freeaddrinfo(peer);
    if (error == 0) return;
    // The destructor does not run when the constructor throws.
    if (m_Descriptor >= 0) close(m_Descriptor);
    FailSocket("open a socket", error);
}

UdpSocket::~UdpSocket() { close(m_Descriptor); }

void UdpSocket::Send(std::string_view datagram) {
    if (send(m_Descriptor, datagram.data(), datagram.size(), 0) < 0) FailSocket("send a datagram", errno);
}

std::optional<std::string> UdpSocket::TryReceive() {
    // Exceeds the largest UDP payload over IPv4, 65,507 bytes. A count of 0 is an empty datagram.
    char buffer[64 * 1024];
    const auto count = recv(m_Descriptor, buffer, sizeof buffer, 0);
    if (count >= 0) return std::string(buffer, std::size_t(count));
    if (errno != EAGAIN && errno != EINTR) FailSocket("receive a datagram", errno);
    return std::nullopt;
}

}
