/*
 * Chooses one of two orthographic sizes by the key of a screen and hands it to the
 * `CameraManager`, which sets it on both standing cameras and announces the change.
 */
#include "framework/presentation/cameras/SceneCameraSetup.h"

#include "engine/platform/Window.h"
#include "framework/presentation/cameras/CameraManager.h"

namespace Kelto {

REGISTER_TYPE(SceneCameraSetup, Asset);

void SceneCameraSetup::Describe(Fields<SceneCameraSetup>& fields) {
    fields.Optional("respectSafeAreas", &SceneCameraSetup::_respectSafeAreas);
    fields.Optional("defaultCameraOrthographicSize", &SceneCameraSetup::_defaultCameraOrthographicSize);
    fields.Optional("minSupportAspectRatio", &SceneCameraSetup::_minSupportAspectRatio);
    fields.Optional("orthographicSize", &SceneCameraSetup::_orthographicSize);
    fields.Optional("sceneKeys", &SceneCameraSetup::_sceneKeys);
}

void SceneCameraSetup::RefreshCamerasForScene(const std::string& sceneKey) const {
    // Returning here leaves the cameras at whatever size they have; it does not put the default
    // back.
    if (!_respectSafeAreas || Window::GetAspect() == _minSupportAspectRatio) return;
    // With the built-in values a listed key gives 320 and any other gives 384, so leaving a listed
    // screen needs another call, with the new key, to undo the closer view.
    if (ContainsKeyForScene(sceneKey))
        CameraManager::Instance()->ChangeOrthographicSize(_orthographicSize);
    else
        ReloadDefaults();
}

void SceneCameraSetup::ReloadDefaults() const {
    CameraManager::Instance()->ChangeOrthographicSize(_defaultCameraOrthographicSize);
}

bool SceneCameraSetup::ContainsKeyForScene(const std::string& sceneKey) const {
    return std::ranges::find(_sceneKeys, sceneKey) != _sceneKeys.end();
}

}
