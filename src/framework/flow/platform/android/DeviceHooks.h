#pragma once

#include "engine/platform/BridgeProxy.h"
#include "framework/flow/hardware/IStylus.h"

namespace Kelto::Platforms::Android {

/// Hears from the activity that the system cancelled the touches, as palm rejection does. The report comes on the
/// device's own thread, so listeners must not touch the game.
class ActivityTouchEventProxy {
public:
    static constexpr const char* ProxyName = "com.kelto.platforms.android.ActivityTouchEventProxy";

    /// Installs the proxy in the activity on first use.
    static inline Event<> TouchCancelled;
    static inline bool IsPalmRejectionEnabled = true;

    /// What the activity calls; true when palm rejection took care of it.
    static bool OnTouchCancelled();
    static void Prepare();
};

/// The pen, sampled from the activity before each frame's update. All instances share the one sample.
class AndroidStylus : public IStylus {
public:
    static constexpr float HalfPI = 1.57079632679f;
    static constexpr float TwoPI = 6.28318530718f;

    /// Starts the sampling on first use.
    AndroidStylus();

    float GetAltitudeAngle() const override { return s_AltitudeAngle; }
    float GetAzimuthAngle() const override { return s_AzimuthAngle; }
    Vector2 GetPosition() const override { return s_Position; }
    float GetPressure() const override { return s_Pressure; }
    Vector2 GetTilt() const override { return ToUnitCirclePoint(s_AltitudeAngle, s_AzimuthAngle); }
    std::string ToString() const;

    /// Of length 1 when the pen lies flat, 0 when it stands upright.
    static Vector2 ToUnitCirclePoint(float altitude, float azimuth);
    static float ToAltitude(float tilt);
    static float ToAzimuth(float orientation);
    static void Sample();

private:
    static inline float s_AltitudeAngle = 0;
    static inline float s_AzimuthAngle = 0;
    static inline Vector2 s_Position{0, 0};
    static inline float s_Pressure = 0;
};

/// Every check of the system's strict mode, in development builds.
class AndroidStrictMode {
public:
    static constexpr const char* JavaClassName = "com.kelto.platforms.android.AndroidStrictMode";

    static void SetThreadPolicyDetectAll();
    static void SetVmPolicyDetectAll();
};

/// Keys compare ignoring case and keep the order in which they first came.
using QueryParameters = std::vector<std::pair<std::string, std::vector<std::string>>>;

class IDistributionService {
public:
    virtual ~IDistributionService() = default;
};

/// Opens an app's page in a store's web storefront, which the system hands to the store's app where there is one.
class DistributionService : public IDistributionService {
public:
    virtual void OpenProductPage(const std::string& appIdentifier,
                                 const std::optional<QueryParameters>& parameters) = 0;

    /// key=value pairs, both escaped, joined by "&".
    static std::string ToQueryString(const QueryParameters& parameters);

protected:
    void OpenPage(const std::string& host, const std::string& path, const std::string& key,
                  const std::string& appIdentifier, const std::optional<QueryParameters>& parameters) const;
};

class GoogleDistributionService : public DistributionService {
public:
    void OpenProductPage(const std::string& appIdentifier, const std::optional<QueryParameters>& parameters) override;
};

class AmazonDistributionService : public DistributionService {
public:
    void OpenProductPage(const std::string& appIdentifier, const std::optional<QueryParameters>& parameters) override;
};

}
