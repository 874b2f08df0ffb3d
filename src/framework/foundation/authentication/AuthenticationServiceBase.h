#pragma once

#include "framework/foundation/authentication/IAuthenticationService.h"

namespace Kelto {

/// The answer that every platform's variant keeps.
class AuthenticationServiceBase : public Tracked, public IAuthenticationService {
public:
    bool IsAuthenticated() const override { return _isAuthenticated; }

protected:
    /// Raises `Updated` when the answer changes.
    void SetAuthenticated(bool isAuthenticated) {
        if (std::exchange(_isAuthenticated, isAuthenticated) != isAuthenticated) Updated(*this);
    }

    bool _isAuthenticated = false;
};

}
