#pragma once

#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/authentication/legacy/Device.h"

namespace Kelto::Authentication::Legacy {

/// A type of its own, so that the older check is registered beside the current one.
class IAuthenticationService : public Kelto::IAuthenticationService {};

class AuthenticationService : public Tracked, public IAuthenticationService {
public:
    AuthenticationService() { Device::FileRequestComplete.Add(this, &AuthenticationService::OnFileRequestComplete); }

    bool IsAuthenticated() const override { return _isInternalDevice || Device::IsInternal(); }
    void Refresh() override { Device::UpdateStatus(); }
    void Dispose() { Device::FileRequestComplete.Remove(this, &AuthenticationService::OnFileRequestComplete); }

private:
    void OnFileRequestComplete() {
        const bool isInternal = Device::IsInternal();
        if (std::exchange(_isInternalDevice, isInternal) != isInternal) Updated(*this);
    }

    bool _isInternalDevice = Device::IsInternal();
};

}
