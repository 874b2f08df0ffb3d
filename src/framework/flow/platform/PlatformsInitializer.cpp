/*
 * Registers the platform's services in `CoreServices`: the application and platform services
 * outside the editor only, the store's service in both cases.
 */
#include "framework/flow/platform/PlatformsInitializer.h"

#include "framework/flow/platform/AndroidPlatformService.h"
#include "framework/flow/platform/android/DeviceHooks.h"

namespace Kelto::Platforms {

REGISTER_TYPE(PlatformsInitializer, ModuleInitializer);

void PlatformsInitializer::InitializeModule() {
    if (!DeviceFacts::IsEditor()) {
        CoreServices::Set<IApplicationService>(std::make_shared<AndroidApplicationService>());
        Android::ActivityTouchEventProxy::Prepare();
        CoreServices::Set<IPlatformService>(std::make_shared<AndroidPlatformService>());
    }
    CoreServices::Set<Android::IDistributionService>(std::make_shared<Android::GoogleDistributionService>());
    OnSuccess();
}

// The editor branch above leaves both of these services out, so there this turns true only when
// other code has registered them.
bool PlatformsInitializer::IsModuleInitialized() const {
    return CoreServices::Get<IApplicationService>() && CoreServices::Get<IPlatformService>();
}

}
