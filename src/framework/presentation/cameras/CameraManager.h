#pragma once

#include "framework/presentation/cameras/CameraSizeCalculator.h"

namespace Kelto {

class SceneCameraSetup;

/// Owns the world's and the interface's camera, knows other cameras by name, and keeps them all fitted to the screen.
class CameraManager : public Component {
public:
    static constexpr const char* MAIN_CAMERA_KEY = "MainCamera";
    static constexpr const char* GUI_CAMERA_KEY = "GUICamera";
    static constexpr Color ClearColor = Color::Black();

    static inline Event<> OnOrthograpicCameraSizeChanged;

    static void Init();
    static Ref<CameraManager> Instance();
    static bool IsInstanceNull() { return !s_instance; }
    /// The enabled camera that is tagged "MainCamera". It never creates the manager.
    static Ref<Camera> FindMainCamera();

    Event<> PreAwake;
    Event<> PostAwake;
    Event<> PreDestroy;
    Event<> PostDestroy;

    /// Logs an error for a key that is not registered.
    Ref<Camera> GetCamera(const std::string& key) const;
    Ref<Camera> GetMainCamera() const { return _mainCamera; }
    Ref<Camera> GetGUICamera() const { return GetCamera(GUI_CAMERA_KEY); }
    std::vector<std::string> GetRegisteredKeys() const;

    const std::shared_ptr<SceneCameraSetup>& GetCameraSetup() const { return _cameraSetup; }
    void SetCameraSetup(std::shared_ptr<SceneCameraSetup> setup) { _cameraSetup = std::move(setup); }

    void RegisterCamera(const std::string& cameraName, Ref<Camera> cam, bool applyAspect);
    void UnregisterCamera(const std::string& cameraName);
    void ApplyAspect(Ref<Camera> cam) const;
    void RecalculateAspect();
    /// Of the two standing cameras.
    void ChangeOrthographicSize(float orthographicSize);
    void SetAllCamerasEnabled(bool isEnabled, const std::vector<std::string>& excludedKeys = {});

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    Ref<Camera> CreateStandingCamera(const std::string& key);

    static inline Ref<CameraManager> s_instance;

    OrderedMap<std::string, Ref<Camera>> _cameras;
    CameraSizeCalculator _cameraResizer;
    Ref<Camera> _mainCamera;
    std::shared_ptr<SceneCameraSetup> _cameraSetup;
};

}
