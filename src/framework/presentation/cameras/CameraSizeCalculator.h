#pragma once

#include "framework/foundation/Kelto.h"

namespace Engine {
class Camera;
}

namespace Kelto {

class CameraAspect;

/// Works out how a camera fits the screen, and applies that. Without the aspect asset it leaves cameras alone.
class CameraSizeCalculator {
public:
    void CalculateAspect();
    void ApplyAspect(Camera& camera) const;

private:
    std::shared_ptr<CameraAspect> _aspectLimits;
    std::optional<float> _orthographicSize;
    float _aspectRatio = 1;
    Rect _viewPort{0, 0, 1, 1};
};

}
