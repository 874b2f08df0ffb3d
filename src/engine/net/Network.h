#pragma once

#include "engine/core/Errors.h"

#include <string_view>

namespace Engine {

enum class NetworkStatus { NotReachable = 0, CarrierData = 1, LocalArea = 2 };

/// A name could not be resolved, or a socket failed.
class SocketError : public Error {
public:
    using Error::Error;
};

namespace Network {

/// The setting "network.status".
NetworkStatus GetStatus();

/// False for every host while the network is not reachable, and always for the placeholder hosts under ".example".
/// Requests, look-ups and sockets for such a host fail without sending anything.
bool MayContact(std::string_view host);

}

}
