#pragma once

#include "framework/flow/hardware/IHardwareDevice.h"

namespace Kelto {

class ISpeaker : public IHardwareDevice {
public:
    virtual float GetVolume() const = 0;
    /// From 0 to 1.
    virtual float GetVolumeRatio() const = 0;
    /// Names the current output.
    virtual std::string GetAudioSource() const = 0;
};

}
