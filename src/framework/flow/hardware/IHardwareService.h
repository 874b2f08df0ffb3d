#pragma once

#include "engine/platform/DeviceFacts.h"
#include "framework/flow/hardware/IHardwareDevice.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

/// What the device can do, by capability interface. Found in `CoreServices`.
///
///     if (const auto display = hardware->GetDevice<IDisplay>()) ...
class IHardwareService {
public:
    virtual ~IHardwareService() = default;

    virtual std::string GetDeviceModel() const = 0;
    virtual std::string GetDeviceName() const = 0;
    virtual DeviceType GetDeviceType() const = 0;
    /// In megabytes.
    virtual int GetSystemMemorySize() const = 0;
    virtual void SetSystemMemorySize(int megabytes) = 0;

    /// Appends it, unless it is there already.
    template <class T>
    void AddDevice(std::type_identity_t<std::shared_ptr<T>> device) {
        AddDevice(typeid(T), std::move(device));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> GetDevices() const {
        std::vector<std::shared_ptr<T>> devices;
        for (const auto& device : GetDevices(typeid(T)))
            devices.push_back(std::dynamic_pointer_cast<T>(device));
        return devices;
    }

    /// Null when there is none.
    template <class T>
    std::shared_ptr<T> GetDevice(int index = 0) const {
        if (index < 0) throw ArgumentOutOfRangeError("index");
        const auto devices = GetDevices<T>();
        return index < std::ssize(devices) ? devices[index] : nullptr;
    }

    template <class T>
    bool TryGetDevice(std::shared_ptr<T>& device, int index = 0) const {
        device = GetDevice<T>(index);
        return device != nullptr;
    }

protected:
    using Devices = std::vector<std::shared_ptr<IHardwareDevice>>;

    virtual void AddDevice(std::type_index capability, std::shared_ptr<IHardwareDevice> device) = 0;
    virtual Devices GetDevices(std::type_index capability) const = 0;
};

/// The first device of a kind; null when there is none, or no hardware service.
template <class T>
std::shared_ptr<T> FindDevice() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    return hardware ? hardware->GetDevice<T>() : nullptr;
}

}
