/*
 * Keeps one set of named cameras across scenes and fits them to the window. The first call to
 * `Init` or `Instance` creates the manager, which makes the two standing cameras from prefabs and
 * then listens for window resizes. Each resize works out the fit once and applies it to every
 * registered camera.
 */
#include "framework/presentation/cameras/CameraManager.h"

#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "framework/presentation/cameras/SceneCameraSetup.h"

namespace Kelto {

REGISTER_TYPE(CameraManager, Component);

void CameraManager::Init() {
    if (!s_instance)
        SceneObject::Create("CameraManager")->AddComponent<CameraManager>()->GetObject().KeepAcrossScenes();
}

Ref<CameraManager> CameraManager::Instance() {
    // `WhenCreated` has to set `s_instance` before `Init` returns, or the result would be empty.
    Init();
    return s_instance;
}

Ref<Camera> CameraManager::FindMainCamera() {
    for (const Ref<Camera>& camera : Camera::GetAllEnabled())
        if (camera->GetObject().GetTag() == MAIN_CAMERA_KEY) return camera;
    return {};
}

void CameraManager::WhenCreated() {
    // A second manager stops here, before it makes cameras or listens for resizes, and the first
    // stays in use.
    if (s_instance) {
        Log::Warning("CameraManager has already been initialized.");
        return;
    }
    // Set before the rest of the setup, so that code run from here on that asks for `Instance`
    // gets this manager instead of creating another.
    s_instance = this;
    _cameraSetup = SceneCameraSetup::GetCameraSetup();
    _cameraResizer.CalculateAspect();

    PreAwake();
    _mainCamera = CreateStandingCamera(MAIN_CAMERA_KEY);
    CreateStandingCamera(GUI_CAMERA_KEY);
    PostAwake();

    // Fits the standing cameras, which entered the map without passing through `RegisterCamera`.
    RecalculateAspect();
    Window::Resized.Add(this, &CameraManager::RecalculateAspect);
}

void CameraManager::WhenDestroyed() {
    PreDestroy();
    // A second manager that was turned away must not clear the pointer to the one in use.
    if (s_instance == this) s_instance = nullptr;
    PostDestroy();
}

Ref<Camera> CameraManager::CreateStandingCamera(const std::string& key) {
    // The key doubles as the prefab's name: "GUICamera" is loaded from
    // "Prefabs/Cameras/GUICamera".
    const Ref<Camera> camera = Instantiate(Resources::Load<Camera>("Prefabs/Cameras/" + key));
    camera->GetObject().KeepAcrossScenes();
    return _cameras[key] = camera;
}

Ref<Camera> CameraManager::GetCamera(const std::string& key) const {
    const auto found = _cameras.find(key);
    // An entry with an empty reference counts as missing, just like an unknown key.
    if (found != _cameras.end() && found->second) return found->second;
    Log::Error("Camera is not registered");
    return {};
}

std::vector<std::string> CameraManager::GetRegisteredKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, camera] : _cameras)
        keys.push_back(key);
    return keys;
}

void CameraManager::RegisterCamera(const std::string& cameraName, Ref<Camera> cam, bool applyAspect) {
    if (cameraName.empty()) {
        Log::Error("Cannot register a camera with a null or empty string name.");
    } else if (_cameras.contains(cameraName)) {
        Log::Error("Camera with this name already exists!");
    } else {
        // Without `applyAspect` the camera keeps its own settings only until the next
        // `RecalculateAspect`, which fits every entry of the map.
        if (applyAspect) ApplyAspect(cam);
        _cameras[cameraName] = cam;
    }
}

void CameraManager::UnregisterCamera(const std::string& cameraName) {
    if (_cameras.erase(cameraName) == 0) Log::Warning("Camera already removed!");
}

void CameraManager::ApplyAspect(Ref<Camera> cam) const {
    if (cam) _cameraResizer.ApplyAspect(*cam);
}

void CameraManager::RecalculateAspect() {
    _cameraResizer.CalculateAspect();
    for (const auto& [key, camera] : _cameras)
        ApplyAspect(camera);
}

void CameraManager::ChangeOrthographicSize(float orthographicSize) {
    // This size may not outlast the next `RecalculateAspect`, which sets its own when the aspect
    // asset fixes the width.
    _mainCamera->SetOrthographicSize(orthographicSize);
    GetGUICamera()->SetOrthographicSize(orthographicSize);
    OnOrthograpicCameraSizeChanged();
}

void CameraManager::SetAllCamerasEnabled(bool isEnabled, const std::vector<std::string>& excludedKeys) {
    for (const auto& [key, camera] : _cameras)
        if (camera && std::ranges::find(excludedKeys, key) == excludedKeys.end()) camera->SetEnabled(isEnabled);
}

}
