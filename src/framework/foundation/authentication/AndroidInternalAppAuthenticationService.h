#pragma once

#include "framework/foundation/authentication/AuthenticationServiceBase.h"

namespace Kelto {

/// A device is internal when our authenticator app is installed on it.
class AndroidInternalAppAuthenticationService : public AuthenticationServiceBase {
public:
    /// Raises `Updated` whether or not anything changed.
    void Refresh() override;

private:
    static std::optional<std::vector<std::string>> GetInstalledPackages();
};

}
