/*
 * Resolves a host name on a detached thread, which answers through a promise that the object polls
 * as a future. An empty list stands for every failure, and GetAddresses turns it into a
 * SocketError.
 */
#include "engine/net/HostLookup.h"

#include "engine/net/Network.h"

#include <fmt/format.h>
#include <netdb.h>

#include <thread>

namespace Engine {

namespace {

/// A failure has no addresses.
std::vector<std::string> ResolveHost(const std::string& host) {
    // Naming one socket type keeps getaddrinfo from listing an address once for each type.
    const addrinfo hints{.ai_socktype = SOCK_DGRAM};
    addrinfo* first = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &first) != 0) return {};
    std::vector<std::string> addresses;
    for (const addrinfo* entry = first; entry; entry = entry->ai_next) {
        char text[NI_MAXHOST];
        if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.emplace_back(text);
    }
    freeaddrinfo(first);
    return addresses;
}

}

HostLookup::HostLookup(std::string host) : m_Host(std::move(host)) {
    std::promise<std::vector<std::string>> result;
    m_Addresses = result.get_future();
    if (!Network::MayContact(m_Host)) {
        // A host that may not be contacted is answered at once: IsDone is true from the start, and
        // GetAddresses throws.
        result.set_value({});
        return;
    }
    // The system's look-up cannot be cancelled, so the thread owns all that it touches and nobody waits for it.
    std::thread([name = m_Host, answer = std::move(result)]() mutable {
        answer.set_value(ResolveHost(name));
    }).detach();
}

bool HostLookup::IsDone() const { return m_Addresses.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

const std::vector<std::string>& HostLookup::GetAddresses() const {
    // Waits if the answer is not there yet. A shared future can be read repeatedly, and the
    // reference stays valid while this object lives.
    if (m_Addresses.get().empty()) throw SocketError(fmt::format("Could not resolve the host \"{}\".", m_Host));
    return m_Addresses.get();
}

}
