/*
 * Keeps a map from capability interface to the devices found for it. Construction only subscribes
 * to display and permission events; DetectAll must follow as a separate step, because a virtual
 * call made in the base constructor would not reach the Android detectors. Later events replace
 * single entries, and AddDevice extends a list by hand. Lookups return a copy of the list, so
 * replacing an entry does not disturb a caller that is still walking through an older one.
 */
#include "framework/flow/hardware/HardwareService.h"

#include "engine/storage/FileSystem.h"
#include "framework/flow/hardware/Devices.h"
#include "framework/flow/hardware/GenericDisplay.h"
#include "framework/flow/permissions/IPermissionsService.h"

namespace Kelto {

HardwareService::HardwareService(std::shared_ptr<IPermissionsService> permissions)
    : m_Permissions(std::move(permissions)), m_DeviceType(DeviceFacts::GetType()),
      m_SystemMemorySize(std::max(DeviceFacts::GetSystemMemorySize(), 0)) {
    // Tests the member, since the parameter has been moved from. A throw here comes before the
    // subscriptions, which matters because the destructor does not run for an object whose
    // constructor threw.
    if (!m_Permissions) throw ArgumentNullError("permissions");
    Screen::DisplaysUpdated.Add(this, &HardwareService::OnDisplaysUpdated);
    m_Permissions->Updated.Add(this, &HardwareService::OnPermissionUpdated);
}

HardwareService::~HardwareService() {
    Screen::DisplaysUpdated.Remove(this, &HardwareService::OnDisplaysUpdated);
    // The registry shares ownership of the permissions service, so the event is still there to
    // unsubscribe from.
    m_Permissions->Updated.Remove(this, &HardwareService::OnPermissionUpdated);
}

void HardwareService::DetectAll() {
    // Overwrites the entry, so a second run would drop whatever AddDevice had put in. A detector
    // that finds nothing still leaves an entry, with an empty list.
    const auto store = [this](std::type_index capability, Devices devices) {
        m_Devices[capability] = Entry{std::move(devices)};
    };
    store(typeid(IAccelerometer), DetectAccelerometers());
    store(typeid(IBattery), DetectBatteries());
    store(typeid(ICamera), DetectCameras(*m_Permissions));
    store(typeid(ICompass), DetectCompasses());
    store(typeid(IDisplay), DetectDisplays());
    store(typeid(IGyroscope), DetectGyroscopes());
    store(typeid(IMicrophone), DetectMicrophones(*m_Permissions));
    store(typeid(ISpeaker), DetectSpeakers());
    store(typeid(IStorage), DetectStorage());
    m_Devices[typeid(IPhotoLibrary)] = Entry{DetectPhotoLibrary(), true};
}

// Duplicates are judged by pointer: the same object is added once, but two objects for one
// physical device both stay. New devices go to the end, so a detected device keeps index 0; for a
// capability with an empty list, such as cameras, the first one added gets index 0.
void HardwareService::AddDevice(std::type_index capability, std::shared_ptr<IHardwareDevice> device) {
    if (!device) throw ArgumentNullError("device");
    std::optional<Entry>& entry = m_Devices[capability];
    if (!entry) entry = Entry{{}, true};
    entry->IsGrowable = true;
    if (std::ranges::count(entry->Items, device) == 0) entry->Items.push_back(std::move(device));
}

IHardwareService::Devices HardwareService::GetDevices(std::type_index capability) const {
    // Uses find because operator[] would insert an entry. An unknown capability and an unset entry
    // both give an empty list.
    const auto found = m_Devices.find(capability);
    return found != m_Devices.end() && found->second ? found->second->Items : Devices();
}

namespace {

bool IsMobilePlatform() {
    const RuntimePlatform platform = DeviceFacts::GetPlatform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::iOS;
}

}

IHardwareService::Devices HardwareService::DetectAccelerometers() {
    return Sensors::HasAccelerometer() ? Devices{std::make_shared<GenericAccelerometer>()} : Devices();
}

IHardwareService::Devices HardwareService::DetectBatteries() {
    return DeviceFacts::GetType() == DeviceType::Handheld ? Devices{std::make_shared<GenericBattery>()} : Devices();
}

// The game is offered no camera and no microphone, whatever the user allows.
IHardwareService::Devices HardwareService::DetectCameras(IPermissionsService&) { return {}; }
IHardwareService::Devices HardwareService::DetectMicrophones(IPermissionsService&) { return {}; }

IHardwareService::Devices HardwareService::DetectCompasses() {
    // Goes by the platform and not by a sensor query, unlike the accelerometer and the gyroscope,
    // so an entry here does not show that the sensor exists.
    return IsMobilePlatform() ? Devices{std::make_shared<GenericCompass>(Sensors::GetCompass())} : Devices();
}

IHardwareService::Devices HardwareService::DetectGyroscopes() {
    return Sensors::HasGyroscope() ? Devices{std::make_shared<GenericGyroscope>(Sensors::GetGyroscope())} : Devices();
}

// The window stands for the device's one screen.
IHardwareService::Devices HardwareService::DetectDisplays() { return {std::make_shared<GenericDisplay>(0)}; }
IHardwareService::Devices HardwareService::DetectSpeakers() { return {std::make_shared<GenericSpeaker>()}; }

// Gives one device per drive, in the order the file system lists them. That order counts, because
// the disk-space checks read only the first.
IHardwareService::Devices HardwareService::DetectStorage() {
    Devices drives;
    for (std::string& drive : FileSystem::GetDrives())
        drives.push_back(std::make_shared<GenericStorage>(std::move(drive)));
    return drives;
}

IHardwareService::Devices HardwareService::DetectPhotoLibrary() { return {std::make_shared<GenericPhotoLibrary>()}; }

void HardwareService::OnDisplaysUpdated() {
    // The new displays start afresh, with no limits and no profiles. The old ones go on serving whoever listens to
    // them, so they are kept for as long as the registry lives.
    for (const auto& display : GetDevices(typeid(IDisplay)))
        if (display) m_RetiredDisplays.push_back(display);
    // Comes after the loop above, which reads the old entry. The event is raised last, so a
    // listener that looks up the display gets the new one. With one display in the registry, three
    // updates leave three retired displays and one current.
    m_Devices[typeid(IDisplay)] = Entry{DetectDisplays()};
    DisplaysReplaced();
}

// Replaces the whole entry, including devices that came through AddDevice. Other permissions
// change nothing.
void HardwareService::OnPermissionUpdated(const Permission& permission) {
    if (permission == m_Permissions->GetCamera())
        m_Devices[typeid(ICamera)] = Entry{DetectCameras(*m_Permissions)};
    else if (permission == m_Permissions->GetMicrophone())
        m_Devices[typeid(IMicrophone)] = Entry{DetectMicrophones(*m_Permissions)};
}

AndroidHardwareService::AndroidHardwareService(std::shared_ptr<IPermissionsService> permissions)
    : HardwareService(std::move(permissions)) {}

// These three overrides are all that differs from the generic service. Storage is a single device
// here, not one per drive.
IHardwareService::Devices AndroidHardwareService::DetectSpeakers() { return {std::make_shared<AndroidSpeaker>()}; }
IHardwareService::Devices AndroidHardwareService::DetectStorage() { return {std::make_shared<AndroidStorage>()}; }
IHardwareService::Devices AndroidHardwareService::DetectPhotoLibrary() {
    return {std::make_shared<AndroidPhotoLibrary>()};
}

}
