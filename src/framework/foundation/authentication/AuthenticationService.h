#pragma once

#include "engine/platform/DeviceFacts.h"
#include "framework/foundation/authentication/AuthenticationServiceBase.h"

namespace Kelto {

/// An authoring tool counts as an internal device.
class AuthenticationService : public AuthenticationServiceBase {
public:
    void Refresh() override { SetAuthenticated(DeviceFacts::IsEditor()); }
};

}
