/*
 * Connects single cameras to the shared managers and adjusts what they show. `CameraSetup` and
 * `ManagedCamera` hand their camera to a manager early in their life and take it back when
 * destroyed. `DepthModifier` reads the registered cameras to place its own above them, and the
 * render texture component replaces the picture as it is drawn.
 */
#include "framework/presentation/cameras/CameraComponents.h"

#include "engine/render/Painter.h"
#include "engine/render/RenderTexture.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/touch/TouchManager.h"

namespace Kelto {

REGISTER_TYPE(CameraCompanion, Component);
REGISTER_TYPE(CameraSetup, CameraCompanion);
REGISTER_TYPE(ManagedCamera, CameraCompanion);
REGISTER_TYPE(DepthModifier, CameraCompanion);
REGISTER_TYPE(CameraRenderTextureRenderer, Component);
REGISTER_TYPE(iPhoneX, Component);

void CameraCompanion::Describe(Fields<CameraCompanion>& fields) {
    fields.Optional("camera", &CameraCompanion::_camera);
}

void CameraSetup::Describe(Fields<CameraSetup>& fields) {
    fields.Optional("addToTouchManager", &CameraSetup::AddToTouchManager);
}

void CameraSetup::WhenStarted() {
    if (AddToTouchManager) TouchManager::Instance()->AddCamera(GetCamera());
}

void CameraSetup::WhenDestroyed() {
    if (AddToTouchManager && !TouchManager::IsInstanceNull()) TouchManager::Instance()->RemoveCamera(GetCamera());
}

void ManagedCamera::Describe(Fields<ManagedCamera>& fields) {
    fields.Optional("cameraName", &ManagedCamera::CameraName);
}

// An empty name or one already taken is refused with an error, and the camera is then not fitted
// to the screen.
void ManagedCamera::WhenCreated() { CameraManager::Instance()->RegisterCamera(CameraName, GetCamera(), true); }

void ManagedCamera::WhenDestroyed() {
    // Checked first, because `Instance` would create a new manager, with its standing cameras, if
    // the old one were already gone.
    if (!CameraManager::IsInstanceNull()) CameraManager::Instance()->UnregisterCamera(CameraName);
}

void DepthModifier::WhenEnabled() {
    const Ref<CameraManager> manager = CameraManager::Instance();
    std::vector<float> depths;
    for (const std::string& key : manager->GetRegisteredKeys())
        if (const Ref<Camera> camera = manager->GetCamera(key)) depths.push_back(camera->GetDepth());
    // With registered depths of -1 and 5 the camera gets 6. The list must not be empty for `max`,
    // so without registered cameras the depth stays as it is. Cameras registered later count only
    // at the next enabling.
    if (!depths.empty()) GetCamera()->SetDepth(std::ranges::max(depths) + 1);
}

void CameraRenderTextureRenderer::Describe(Fields<CameraRenderTextureRenderer>& fields) {
    fields.Optional("renderTexture", &CameraRenderTextureRenderer::_renderTexture);
}

void CameraRenderTextureRenderer::WhenImageRendered(const std::shared_ptr<RenderTexture>& source,
                                                    RenderTexture& destination) {
    // Without a render texture the camera's own picture is passed on.
    Blit(_renderTexture ? _renderTexture : source, destination);
}

}
