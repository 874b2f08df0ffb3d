/*
 * Starts the camera module: it creates the camera manager, prepares the touch manager, puts up the
 * overlays if the settings ask for them, and reports success last.
 */
#include "framework/presentation/cameras/CamerasInitializer.h"

#include "framework/foundation/initialization/InitializerUtility.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

REGISTER_TYPE(CamerasSettings, ModuleSettings);
REGISTER_TYPE(CamerasInitializer, ModuleInitializer);

void CamerasSettings::Describe(Fields<CamerasSettings>& fields) {
    fields.Optional("isOverlayEnabled", &CamerasSettings::_isOverlayEnabled);
    fields.Optional("overlays", &CamerasSettings::_overlays);
}

void CamerasInitializer::InitializeModule() {
    CameraManager::Init();
    // Touch components never create the manager, and stay unregistered without it.
    TouchManager::PrewarmInstance();
    if (GetSettings()->IsOverlayEnabled())
        InitializerUtility::KeepAcrossSceneLoads(InitializerUtility::Instantiate(GetSettings()->GetOverlays()));
    OnSuccess();
}

// True as soon as a camera manager exists, even one created by an earlier call to
// `CameraManager::Instance`. It says nothing about the touch manager or the overlays.
bool CamerasInitializer::IsModuleInitialized() const { return !CameraManager::IsInstanceNull(); }

}
