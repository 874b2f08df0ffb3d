#include "servers/TimeServer.h"

#include "engine/net/Network.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>

namespace Servers {

using namespace Engine;

namespace {

/// The packet of RFC 4330 as twelve big-endian words.
using Packet = std::array<std::uint32_t, 12>;

constexpr int ORIGINATE = 6, RECEIVE = 8, TRANSMIT = 10;
/// No leap warning, version 4, server mode, stratum 1.
constexpr std::uint32_t REPLY_HEADER = 0x24010000;

/// Not the engine's clock, which tests fix and only the main thread may read.
DateTime GetMachineTime() {
    const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::FromUnixSeconds(sinceEpoch.count());
}

Packet MakeReply(const Packet& request, DateTime now) {
    const std::int64_t ticks = (now - DateTime(1900, 1, 1)).GetTicks();
    const auto seconds = std::uint32_t(ticks / TimeSpan::TicksPerSecond);
    const auto fraction = std::uint32_t(((ticks % TimeSpan::TicksPerSecond) << 32) / TimeSpan::TicksPerSecond);
    Packet reply{htonl(REPLY_HEADER)};
    reply[ORIGINATE] = request[TRANSMIT];
    reply[ORIGINATE + 1] = request[TRANSMIT + 1];
    reply[RECEIVE] = reply[TRANSMIT] = htonl(seconds);
    reply[RECEIVE + 1] = reply[TRANSMIT + 1] = htonl(fraction);
    return reply;
}

}

TimeServer::TimeServer() : m_Socket(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(m_Socket, generic, length) != 0 || getsockname(m_Socket, generic, &length) != 0) {
        close(m_Socket);
        throw SocketError("The time server found no free port.");
    }
    m_Port = ntohs(address.sin_port);
    m_Thread = std::thread(&TimeServer::Listen, this);
}

TimeServer::~TimeServer() {
    m_IsStopping = true;
    // Wakes the thread from its wait for a request.
    shutdown(m_Socket, SHUT_RDWR);
    m_Thread.join();
    close(m_Socket);
}

void TimeServer::SetTime(DateTime utcNow) { m_TicksAhead = (utcNow - GetMachineTime()).GetTicks(); }

void TimeServer::Listen() {
    while (!m_IsStopping) {
        Packet request{};
        sockaddr_storage sender{};
        socklen_t length = sizeof sender;
        auto* client = reinterpret_cast<sockaddr*>(&sender);
        if (recvfrom(m_Socket, request.data(), sizeof request, 0, client, &length) != sizeof request) continue;
        ++m_RequestCount;
        if (m_Mode == eMode::SILENT) continue;

        Packet reply = MakeReply(request, GetMachineTime() + TimeSpan(m_TicksAhead));
        if (m_Mode == eMode::UNSYNCHRONIZED) reply[TRANSMIT] = reply[TRANSMIT + 1] = 0;
        if (m_Mode == eMode::GARBLED) reply.fill(0x5A5A5A5A);
        sendto(m_Socket, reply.data(), sizeof reply - (m_Mode == eMode::TRUNCATED ? 6 : 0), 0, client, length);
    }
}

}
