/*
 * Holds two camera sizes and the list of screen keys that choose between them, in an asset loaded
 * from a fixed path.
 */
#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Names the screens that the standing cameras show closer up, on displays that are not 4:3.
class SceneCameraSetup : public Asset {
public:
    static constexpr const char* Path = "Prefabs/Cameras/SceneCameraSetup";
    static constexpr Rect CameraDefaultRect{0, 0, 1, 1};

    static void Describe(Fields<SceneCameraSetup>& fields);
    static std::shared_ptr<SceneCameraSetup> GetCameraSetup() { return Resources::Load<SceneCameraSetup>(Path); }

    void RefreshCamerasForScene(const std::string& sceneKey) const;
    void ReloadDefaults() const;
    bool ContainsKeyForScene(const std::string& sceneKey) const;

private:
    // When false, `RefreshCamerasForScene` does nothing, while `ReloadDefaults` still sets the
    // default size.
    bool _respectSafeAreas = true;
    // Half the height in view: 384 shows 768 units, and the closer size of 320 shows 640.
    float _defaultCameraOrthographicSize = 384;
    float _minSupportAspectRatio = 4.0f / 3;
    float _orthographicSize = 320;
    std::vector<std::string> _sceneKeys;
};

}
