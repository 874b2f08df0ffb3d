#pragma once

#include "engine/core/Version.h"
#include "framework/flow/platform/INativeDialog.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Platforms {

/// Hands an address to the browser, the store or whichever app takes it.
class IUriHandler {
public:
    virtual ~IUriHandler() = default;

    virtual void Open(const std::string& uri) = 0;
};

/// The operating system. Found in `CoreServices`.
class IPlatformService {
public:
    virtual ~IPlatformService() = default;

    virtual std::shared_ptr<IUriHandler> GetUriHandler() const = 0;
    /// None when the system's release is no number.
    virtual std::optional<Version> GetVersion() const = 0;
    virtual std::shared_ptr<INativeDialog> CreateNativeDialog() = 0;
    /// By the other app's package name.
    virtual bool IsInstalled(const std::string& id) const = 0;
    virtual void OpenAppSettings() = 0;
};

}
