#pragma once

#include "framework/flow/hardware/IHardwareDevice.h"

namespace Kelto {

/// Where the app's files live. Sizes are in bytes.
class IStorage : public IHardwareDevice {
public:
    static constexpr std::int64_t RequiredDiskSpace = 50'000'000;

    virtual std::int64_t GetAvailableFreeSpace() const = 0;
    virtual std::int64_t GetTotalSize() const = 0;

    bool HasDiskSpace() const { return GetAvailableFreeSpace() >= RequiredDiskSpace; }
};

}
