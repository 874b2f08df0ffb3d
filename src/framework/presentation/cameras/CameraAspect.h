#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

enum class CameraDimension { Width, Height };
ENUM_NAMES(CameraDimension, Width, Height)

/// The range of screen shapes that the cameras fill. Outside it the picture gets bars.
class CameraAspect : public Asset {
public:
    static constexpr const char* Path = "Prefabs/Cameras/CameraAspect";

    static void Describe(Fields<CameraAspect>& fields);

    CameraDimension GetFitTo() const { return _fitTo; }
    float GetFixedCameraWidth() const { return _fixedCameraWidth; }
    bool GetChangeOrthographicSize() const { return _changeOrthographicSize; }
    /// The limits, as width over height.
    void Get(float& min, float& max) const;

private:
    bool _changeOrthographicSize = true;
    Vector2 _screenSizeTallest{1};
    Vector2 _screenSizeWidest{1};
    CameraDimension _fitTo = CameraDimension::Width;
    float _fixedCameraWidth = 768;
};

}
