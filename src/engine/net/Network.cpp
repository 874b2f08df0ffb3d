#include "engine/net/Network.h"

#include "engine/core/Strings.h"
#include "engine/platform/SettingsFile.h"

namespace Engine::Network {

NetworkStatus GetStatus() {
    const std::string status = SettingsFile::GetText("network.status");
    if (status == "none") return NetworkStatus::NotReachable;
    if (status == "carrier") return NetworkStatus::CarrierData;
    if (status == "local") return NetworkStatus::LocalArea;
    throw FormatError("The setting network.status must be none, carrier or local.");
}

bool MayContact(std::string_view host) {
    // A name may end in the root's dot, which the resolver takes as the same name.
    while (host.ends_with('.'))
        host.remove_suffix(1);
    const std::string name = Strings::ToLower(host);
    return GetStatus() != NetworkStatus::NotReachable && name != "example" && !name.ends_with(".example");
}

}
