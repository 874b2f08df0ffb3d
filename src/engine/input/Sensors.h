#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <vector>

namespace Engine {

/// One reading of the accelerometer, in g, and the time it covers.
struct AccelerationEvent {
    Vector3 Acceleration{0};
    float DeltaTime = 0;
};

/// The device's compass. The desktop's stands still, facing north under a field of the usual strength.
class Compass {
public:
    bool IsEnabled() const { return m_IsEnabled; }
    /// Enabling takes a reading.
    void SetEnabled(bool isEnabled);

    /// In degrees; every answer is 0 while the compass is off.
    float GetHeadingAccuracy() const { return 0; }
    float GetMagneticHeading() const { return 0; }
    float GetTrueHeading() const { return 0; }
    /// In microtesla, in the device's axes.
    Vector3 GetRawVector() const;
    /// Seconds of the real-time clock at the last reading.
    double GetTimestamp() const { return m_Timestamp; }

private:
    bool m_IsEnabled = false;
    double m_Timestamp = 0;
};

/// The device's gyroscope. The desktop's is held still: it turns by nothing, and feels only the tilt of the
/// accelerometer.
class Gyroscope {
public:
    static constexpr float UPDATE_INTERVAL = 1.0f / 60;

    bool IsEnabled() const { return m_IsEnabled; }
    void SetEnabled(bool isEnabled) { m_IsEnabled = isEnabled; }

    /// Every answer is zero, or the identity, while the gyroscope is off.
    Quaternion GetAttitude() const;
    Vector3 GetGravity() const;
    Vector3 GetRotationRate() const { return Vector3(0); }
    Vector3 GetRotationRateUnbiased() const { return Vector3(0); }
    Vector3 GetUserAcceleration() const { return Vector3(0); }
    float GetUpdateInterval() const { return UPDATE_INTERVAL; }

private:
    bool m_IsEnabled = false;
};

/// The motion sensors. Which the device has is the setting "device.sensors"; a compass comes with every phone and
/// tablet.
namespace Sensors {

/// The accelerometer is read at a steady rate, so that a long frame holds several readings and a short one may
/// hold none.
constexpr float ACCELEROMETER_INTERVAL = 1.0f / 60;

bool HasAccelerometer();
bool HasGyroscope();
/// Those of this frame, oldest first.
const std::vector<AccelerationEvent>& GetAccelerationEvents();
std::shared_ptr<Compass> GetCompass();
std::shared_ptr<Gyroscope> GetGyroscope();

/// Takes the readings of the frame that begins.
void BeginFrame();

}

}
