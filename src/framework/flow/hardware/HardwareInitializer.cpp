/*
 * Brings up the hardware registry at start-up, then stops start-up if the disk is too full.
 * HardwareInitializer builds the registry on top of the permissions service, publishes it and a
 * disk-space view of it in CoreServices, and hands the configured limits and profiles to the first
 * display. StorageInitializer reads the registry back from CoreServices, so it has to run later;
 * without a registry it reports failure.
 */
#include "framework/flow/hardware/HardwareInitializer.h"

#include "framework/data/IDiskSpaceService.h"
#include "framework/flow/hardware/HardwareService.h"
#include "framework/flow/hardware/IStorage.h"
#include "framework/flow/permissions/IPermissionsService.h"
#include "framework/flow/platform/IPlatformService.h"

namespace Kelto {

REGISTER_TYPE(HardwareSettings, ModuleSettings);
REGISTER_TYPE(HardwareInitializer, ModuleInitializer);
REGISTER_TYPE(StorageInitializer, ModuleInitializer);

namespace {

/// What the configuration cache asks of the storage, from the registry's first storage device.
class DiskSpaceService : public IDiskSpaceService {
public:
    explicit DiskSpaceService(std::shared_ptr<IHardwareService> hardware) : m_Hardware(std::move(hardware)) {}

    // Looks the storage up on each call, so a change in the registry shows at once. -1 means that
    // there is no storage device, which keeps that case apart from a full disk at 0.
    std::int64_t GetAvailableFreeSpace() const override {
        const auto storage = m_Hardware->GetDevice<IStorage>();
        return storage ? storage->GetAvailableFreeSpace() : -1;
    }
    // False when there is no storage device, whereas StorageInitializer lets start-up go on in
    // that case.
    bool HasDiskSpace() const override {
        const auto storage = m_Hardware->GetDevice<IStorage>();
        return storage && storage->HasDiskSpace();
    }

private:
    std::shared_ptr<IHardwareService> m_Hardware;
};

}

void HardwareSettings::Describe(Fields<HardwareSettings>& fields) {
    fields.Optional("minAspectRatio", &HardwareSettings::m_MinAspectRatio);
    fields.Optional("maxAspectRatio", &HardwareSettings::m_MaxAspectRatio);
    fields.Optional("screenAspectProfiles", &HardwareSettings::m_ScreenAspectProfiles);
    fields.Optional("splitScreenAspectProfile", &HardwareSettings::m_SplitScreenAspectProfile);
}

std::shared_ptr<IHardwareService> HardwareInitializer::CreateService(std::shared_ptr<IPermissionsService> permissions) {
    if (!permissions) throw ArgumentNullError("permissions");
    // The editor is tested first, so it gets the generic service even if it also reports Android.
    // Any other platform ends in null, which InitializeModule turns into a failure.
    if (DeviceFacts::IsEditor()) return HardwareService::Create<HardwareService>(std::move(permissions));
    if (DeviceFacts::IsAndroid()) return HardwareService::Create<AndroidHardwareService>(std::move(permissions));
    return nullptr;
}

void HardwareInitializer::ConfigureDisplay(IDisplay& display, const HardwareSettings& settings) {
    display.SetMaxAspectRatio(settings.GetMaxAspectRatio());
    display.SetMinAspectRatio(settings.GetMinAspectRatio());
    const auto& split = settings.GetSplitScreenAspectProfile();
    // The display gets its own copies of the profiles, so it shares no object with the settings.
    // An empty setting clears the split-screen profile.
    display.SetSplitScreenAspectProfile(split ? std::make_shared<ScreenAspectProfile>(*split) : nullptr);
    // The order of the list matters, because the display applies the first profile that fits.
    for (const ScreenAspectProfile& profile : settings.GetScreenAspectProfiles())
        display.AddProfile(std::make_shared<ScreenAspectProfile>(profile));
}

void HardwareInitializer::InitializeModule() {
    const auto service = CreateService(CoreServices::Get<IPermissionsService>());
    if (!service) Fail("This platform has no hardware service.");
    CoreServices::Set<IHardwareService>(service);
    CoreServices::Set<IDiskSpaceService>(std::make_shared<DiskSpaceService>(service));
    if (const auto display = service->GetDevice<IDisplay>()) ConfigureDisplay(*display, *GetSettings());
    OnSuccess();
}

bool HardwareInitializer::IsModuleInitialized() const { return CoreServices::Get<IHardwareService>() != nullptr; }

void StorageInitializer::InitializeModule() {
    const auto hardware = CoreServices::Get<IHardwareService>();
    if (!hardware) return OnFailure();
    // A device without storage passes. With the limit of 50,000,000 bytes, 49,999,999 free bytes
    // stop start-up and exactly 50,000,000 let it go on.
    if (const auto storage = hardware->GetDevice<IStorage>(); storage && !storage->HasDiskSpace()) {
        ShowInsufficientFreeSpaceDialog();
        return;
    }
    OnSuccess();
}

void StorageInitializer::ShowInsufficientFreeSpaceDialog() {
    const auto platform = CoreServices::Get<Platforms::IPlatformService>();
    // The dialog is optional: without a platform service or a native dialog, the module still
    // fails below.
    if (const auto dialog = platform ? platform->CreateNativeDialog() : nullptr) {
        dialog->SetLocalized(true);
        dialog->SetTitle(TitleKey);
        dialog->SetMessage(MessageKey);
        dialog->SetCancellable(false);
        if (DeviceFacts::IsEditor()) dialog->AddButton({0, "Exit playmode.", {}});
        dialog->Show();
    }
    Fail("Insufficient disk space.");
}

bool StorageInitializer::IsModuleInitialized() const { return CoreServices::Get<IHardwareService>() != nullptr; }

}
