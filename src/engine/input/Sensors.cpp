/*
 * Simulates a device's motion sensors from the settings and from the tilt that Input reports.
 * BeginFrame fills the frame's list of accelerometer readings, while the compass and the gyroscope
 * are shared objects that answer when asked. All of them live in one SensorState.
 */
#include "engine/input/Sensors.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsFile.h"

#include <algorithm>

namespace Engine {

namespace {

struct SensorState {
    std::vector<AccelerationEvent> Events;
    // Time that no reading has covered yet, carried from frame to frame.
    float Unread = 0;
    std::shared_ptr<Compass> TheCompass = std::make_shared<Compass>();
    std::shared_ptr<Gyroscope> TheGyroscope = std::make_shared<Gyroscope>();

    static SensorState& Get() {
        static SensorState state;
        return state;
    }
};

bool IsListed(const char* sensor) { return std::ranges::count(SettingsFile::GetList("device.sensors"), sensor) > 0; }

}

void Compass::SetEnabled(bool isEnabled) {
    m_IsEnabled = isEnabled;
    // Switching off keeps the old time; switching on again renews it.
    if (isEnabled) m_Timestamp = Time::Real();
}

Vector3 Compass::GetRawVector() const { return m_IsEnabled ? Vector3(0, 20, -40) : Vector3(0); }

Quaternion Gyroscope::GetAttitude() const { return Quaternion(1, 0, 0, 0); }

Vector3 Gyroscope::GetGravity() const {
    if (!m_IsEnabled) return Vector3(0);
    const Vector3 pull = Input::GetAcceleration();
    // A zero vector has no direction, and normalizing it would divide by zero.
    return glm::length(pull) > 0 ? glm::normalize(pull) : pull;
}

namespace Sensors {

bool HasAccelerometer() { return IsListed("accelerometer"); }
bool HasGyroscope() { return IsListed("gyroscope"); }

const std::vector<AccelerationEvent>& GetAccelerationEvents() { return SensorState::Get().Events; }
std::shared_ptr<Compass> GetCompass() { return SensorState::Get().TheCompass; }
std::shared_ptr<Gyroscope> GetGyroscope() { return SensorState::Get().TheGyroscope; }

void BeginFrame() {
    SensorState& state = SensorState::Get();
    // Cleared before the check, so the list is empty on a device without the sensor.
    state.Events.clear();
    if (!HasAccelerometer()) return;
    state.Unread += Time::UnscaledDelta();
    // A frame of 40 ms gives two readings and carries about 6.7 ms over. Both hold the same
    // vector, the tilt at the frame's start.
    for (; state.Unread >= ACCELEROMETER_INTERVAL; state.Unread -= ACCELEROMETER_INTERVAL)
        state.Events.push_back({Input::GetAcceleration(), ACCELEROMETER_INTERVAL});
}

}

}
