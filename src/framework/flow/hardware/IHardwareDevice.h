#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Base of every capability that the hardware service holds.
class IHardwareDevice {
public:
    virtual ~IHardwareDevice() = default;
};

/// No platform offers one yet.
class ICamera : public IHardwareDevice {};

}
