#pragma once

#include <cstdint>

namespace Kelto {

/// What the configuration cache needs to know of the device's storage. The hardware module puts it in `CoreServices`.
class IDiskSpaceService {
public:
    virtual ~IDiskSpaceService() = default;

    /// In bytes; -1 without a storage device.
    virtual std::int64_t GetAvailableFreeSpace() const = 0;
    /// False without a storage device.
    virtual bool HasDiskSpace() const = 0;
};

}
