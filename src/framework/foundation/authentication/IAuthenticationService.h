#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Tells whether this is one of our own test devices. Where the service is missing, it is not.
class IAuthenticationService {
public:
    virtual ~IAuthenticationService() = default;

    Event<IAuthenticationService&> Updated;

    virtual bool IsAuthenticated() const = 0;
    virtual void Refresh() = 0;
};

}
