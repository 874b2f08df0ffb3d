#pragma once

#include "framework/flow/hardware/IHardwareDevice.h"

namespace Kelto {

/// The pen, as it was at the start of the frame. Angles are in radians; all is zero while no pen is used.
class IStylus : public IHardwareDevice {
public:
    virtual float GetAltitudeAngle() const = 0;
    virtual float GetAzimuthAngle() const = 0;
    virtual Vector2 GetPosition() const = 0;
    virtual float GetPressure() const = 0;
    /// Where it leans: of length 1 when it lies flat.
    virtual Vector2 GetTilt() const = 0;
};

}
