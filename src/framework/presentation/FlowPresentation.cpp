/*
 * Fills in hooks through which the screen flow reaches touch input and the cameras. Each hook
 * fetches its manager when it is called, not when it is connected.
 */
#include "engine/render/Camera.h"
#include "framework/flow/FlowHooks.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/cameras/SceneCameraSetup.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

namespace {

/// Gives the screen flow, which lies below them, its hold on touch and the cameras.
void ConnectPresentationToFlow() {
    FlowHooks::TouchInputRequested.Add([](bool isOn) { TouchManager::Instance()->SetIsHandlingTouches(isOn); });
    FlowHooks::IsTouchInputEnabled = [] { return TouchManager::Instance()->IsHandlingTouches(); };
    FlowHooks::GetGuiCamera = [] { return CameraManager::Instance()->GetGUICamera(); };
    FlowHooks::CamerasDue.Add([](const std::string& viewKey) {
        // A request that comes while there is no camera setup is dropped.
        if (const auto& setup = CameraManager::Instance()->GetCameraSetup()) setup->RefreshCamerasForScene(viewKey);
    });
}

}

// Connects the hooks before the first scene.
REGISTER_HOOK(BEFORE_FIRST_SCENE, ConnectPresentationToFlow);

}
