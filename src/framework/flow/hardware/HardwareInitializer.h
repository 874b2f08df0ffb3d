#pragma once

#include "framework/flow/hardware/GenericDisplay.h"
#include "framework/flow/hardware/IHardwareService.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

class IPermissionsService;

/// The limits and the profiles that the first display starts with.
class HardwareSettings : public ModuleSettings {
public:
    static void Describe(Fields<HardwareSettings>& fields);

    float GetMinAspectRatio() const { return m_MinAspectRatio; }
    float GetMaxAspectRatio() const { return m_MaxAspectRatio; }
    const std::vector<ScreenAspectProfile>& GetScreenAspectProfiles() const { return m_ScreenAspectProfiles; }
    const std::optional<ScreenAspectProfile>& GetSplitScreenAspectProfile() const { return m_SplitScreenAspectProfile; }
    void SetSplitScreenAspectProfile(std::optional<ScreenAspectProfile> profile) {
        m_SplitScreenAspectProfile = std::move(profile);
    }

private:
    float m_MinAspectRatio = 0;
    float m_MaxAspectRatio = std::numeric_limits<float>::max();
    std::vector<ScreenAspectProfile> m_ScreenAspectProfiles;
    std::optional<ScreenAspectProfile> m_SplitScreenAspectProfile{ScreenAspectProfile({}, {}, 0, 3)};
};

/// Registers the `IHardwareService` for the platform. The permissions module must have run first.
class HardwareInitializer : public ModuleInitializerWith<HardwareSettings> {
public:
    static std::shared_ptr<IHardwareService> CreateService(std::shared_ptr<IPermissionsService> permissions);
    static void ConfigureDisplay(IDisplay& display, const HardwareSettings& settings);

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

/// Stops start-up behind a dialog that cannot be dismissed when the device has too little room left.
class StorageInitializer : public ModuleInitializer {
public:
    static constexpr const char* TitleKey = "ERROR_STORAGE_01";
    static constexpr const char* MessageKey = "ERROR_STORAGE_02";

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;

private:
    void ShowInsufficientFreeSpaceDialog();
};

}
