#pragma once

#include "framework/flow/hardware/IHardwareService.h"

namespace Kelto {

class IPermissionsService;
class Permission;

/// The registry of what the device can do, filled once at creation. Displays are looked for again when the engine
/// reports a change of displays, cameras and microphones when their permission changes.
class HardwareService : public IHardwareService, public Tracked {
public:
    /// Builds one and runs its detectors.
    template <std::derived_from<HardwareService> T>
    static std::shared_ptr<T> Create(std::shared_ptr<IPermissionsService> permissions) {
        auto service = std::make_shared<T>(std::move(permissions));
        service->DetectAll();
        return service;
    }

    explicit HardwareService(std::shared_ptr<IPermissionsService> permissions);
    ~HardwareService() override;

    using IHardwareService::AddDevice;
    using IHardwareService::GetDevices;

    std::string GetDeviceModel() const override { return DeviceFacts::GetModel(); }
    std::string GetDeviceName() const override { return DeviceFacts::GetName(); }
    DeviceType GetDeviceType() const override { return m_DeviceType; }
    int GetSystemMemorySize() const override { return m_SystemMemorySize; }
    /// A negative size counts as 0.
    void SetSystemMemorySize(int megabytes) override { m_SystemMemorySize = std::max(megabytes, 0); }

    /// Raised once the displays found anew have replaced the old ones in the registry.
    Event<> DisplaysReplaced;

protected:
    void DetectAll();

    void AddDevice(std::type_index capability, std::shared_ptr<IHardwareDevice> device) override;
    Devices GetDevices(std::type_index capability) const override;

    virtual Devices DetectAccelerometers();
    virtual Devices DetectBatteries();
    virtual Devices DetectCameras(IPermissionsService& permissions);
    virtual Devices DetectCompasses();
    virtual Devices DetectDisplays();
    virtual Devices DetectGyroscopes();
    virtual Devices DetectMicrophones(IPermissionsService& permissions);
    virtual Devices DetectSpeakers();
    virtual Devices DetectStorage();
    virtual Devices DetectPhotoLibrary();

private:
    struct Entry {
        Devices Items;
        /// What the detectors give has a fixed size; adding to it makes a list that grows.
        bool IsGrowable = false;
    };

    void OnDisplaysUpdated();
    void OnPermissionUpdated(const Permission& permission);

    std::unordered_map<std::type_index, std::optional<Entry>> m_Devices;
    std::shared_ptr<IPermissionsService> m_Permissions;
    std::vector<std::shared_ptr<IHardwareDevice>> m_RetiredDisplays;
    DeviceType m_DeviceType;
    int m_SystemMemorySize;
};

/// What runs on the device: its own speaker, storage and photo picker.
class AndroidHardwareService : public HardwareService {
public:
    explicit AndroidHardwareService(std::shared_ptr<IPermissionsService> permissions);

protected:
    Devices DetectSpeakers() override;
    Devices DetectStorage() override;
    Devices DetectPhotoLibrary() override;
};

}
