#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Authentication::Legacy {

class IDevice {
public:
    virtual ~IDevice() = default;

    virtual std::string ToString() const = 0;
    virtual bool IsInternal() const = 0;
    virtual void SetInternal(bool isInternal) = 0;
    /// Whether being on our own network also makes the device internal.
    virtual bool UseNetworkValidation() const = 0;
    virtual std::string GetName() const = 0;
    virtual void Log(std::string_view message) const = 0;
};

}
