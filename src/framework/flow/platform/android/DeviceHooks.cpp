/*
 * Connects the game to the Android activity and to the stores' web pages. Cancelled touches come
 * in through a proxy that `Prepare` installs, while the pen's raw values are pulled from the
 * activity by `Sample`. `ToAltitude` and `ToAzimuth` convert those values into static fields that
 * all `AndroidStylus` instances read, and `ToUnitCirclePoint` derives the tilt from them. The
 * store services differ only in host, path and key; `OpenPage` builds the address for both.
 */
#include "framework/flow/platform/android/DeviceHooks.h"

#include "engine/core/Strings.h"
#include "engine/core/Uri.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"
#include "framework/foundation/time/PlayerLoopHooks.h"

#include <numbers>

namespace Kelto::Platforms::Android {

namespace {

bool IsZero(float value) { return Math::Approximately(value, 0); }

}

bool ActivityTouchEventProxy::OnTouchCancelled() {
    if (!IsPalmRejectionEnabled) return false;
    TouchCancelled();
    return true;
}

void ActivityTouchEventProxy::Prepare() {
    // The activity holds the proxy's handle for as long as the app runs.
    static const auto proxy = [] {
        // Runs on the first call only, so a later `Prepare` does not switch palm rejection back on
        // after other code has turned it off.
        IsPalmRejectionEnabled = true;
        auto made = std::make_shared<BridgeProxy>(ProxyName);
        made->Define("OnTouchCancelled", [] { return OnTouchCancelled(); });
        // Without an activity the proxy is made but handed to nobody, and this block runs once, so
        // the first `Prepare` belongs after the activity exists.
        if (const BridgeHandle activity = Bridge::GetCurrentActivity())
            activity->Set("mTouchEventProxy", made->GetHandle());
        return made;
    }();
    (void)proxy;
}

AndroidStylus::AndroidStylus() {
    // However many pens are created, the sampler joins the player loop once. A second entry would
    // read the activity again after `resetStylus`.
    static const bool isSampling = [] {
        PlayerLoopHooks::AddSubsystem<ePhase::PRE_UPDATE>(typeid(AndroidStylus), &AndroidStylus::Sample);
        return true;
    }();
    (void)isSampling;
}

// Tilt counts from upright and altitude from the surface, so a tilt of 0.5 gives about 1.07. A
// tilt of zero gives 0, not HalfPI.
float AndroidStylus::ToAltitude(float tilt) { return IsZero(tilt) ? 0 : HalfPI - tilt; }

float AndroidStylus::ToAzimuth(float orientation) {
    if (IsZero(orientation)) return 0;
    const float turn = std::clamp((orientation + std::numbers::pi_v<float>) / TwoPI, 0.0f, 1.0f);
    const float angle = TwoPI * turn + HalfPI;
    // The angle lies between HalfPI and TwoPI + HalfPI here, so its upper part has to wrap: an
    // orientation of 2 gives 6.712, which becomes 0.429. `ToUnitCirclePoint` throws on an azimuth
    // above TwoPI.
    return std::fmod(std::fmod(angle, TwoPI) + TwoPI, TwoPI);
}

void AndroidStylus::Sample() {
    const BridgeHandle activity = Bridge::GetCurrentActivity();
    if (!activity) {
        s_AltitudeAngle = s_AzimuthAngle = s_Pressure = 0;
        s_Position = {0, 0};
        return;
    }
    s_AltitudeAngle = ToAltitude(activity->Get<float>("mStylusTilt"));
    s_AzimuthAngle = ToAzimuth(activity->Get<float>("mStylusOrientation"));
    s_Position = {activity->Get<float>("mStylusPositionX"), activity->Get<float>("mStylusPositionY")};
    s_Pressure = activity->Get<float>("mStylusPressure");
    // Comes last, so that the reads above take the values as they stood before the reset.
    activity->Call("resetStylus");
}

Vector2 AndroidStylus::ToUnitCirclePoint(float altitude, float azimuth) {
    if (altitude < 0 || altitude > HalfPI) throw ArgumentOutOfRangeError("altitude");
    if (azimuth < 0 || azimuth > TwoPI) throw ArgumentOutOfRangeError("azimuth");
    // Both angles are zero when `Sample` finds no activity. Without this case that would count as
    // a pen lying flat and give {1, 0}.
    if (IsZero(altitude) && IsZero(azimuth)) return {0, 0};
    // Falls from 1 at altitude 0 to 0 at HalfPI. Half of HalfPI gives 0.5, and with an azimuth of
    // HalfPI the point is {0, -0.5}.
    const float lean = std::clamp((altitude - HalfPI) / -HalfPI, 0.0f, 1.0f);
    return {std::cos(azimuth) * lean, -std::sin(azimuth) * lean};
}

std::string AndroidStylus::ToString() const {
    const Vector2 position = GetPosition(), tilt = GetTilt();
    return fmt::format(
        "AndroidStylus (AltitudeAngle={}, AzimuthAngle={}, Position=({}, {}), Pressure={}, Tilt=({}, {}))",
        Strings::ToText(GetAltitudeAngle()), Strings::ToText(GetAzimuthAngle()), Strings::ToText(position.x),
        Strings::ToText(position.y), Strings::ToText(GetPressure()), Strings::ToText(tilt.x), Strings::ToText(tilt.y));
}

void AndroidStrictMode::SetThreadPolicyDetectAll() {
    if (DeviceFacts::IsAndroid()) Bridge::GetClass(JavaClassName)->Call("setThreadPolicyDetectAll");
}

void AndroidStrictMode::SetVmPolicyDetectAll() {
    if (DeviceFacts::IsAndroid()) Bridge::GetClass(JavaClassName)->Call("setVmPolicyDetectAll");
}

// A key with several values gives one pair for each: `a` with 1 and 2 becomes `a=1&a=2`. A key
// without values leaves no trace.
std::string DistributionService::ToQueryString(const QueryParameters& parameters) {
    std::vector<std::string> pairs;
    for (const auto& [key, values] : parameters)
        for (const std::string& value : values)
            pairs.push_back(Uri::EscapeDataString(key) + "=" + Uri::EscapeDataString(value));
    return Strings::Join(pairs, "&");
}

void DistributionService::OpenPage(const std::string& host, const std::string& path, const std::string& key,
                                   const std::string& appIdentifier,
                                   const std::optional<QueryParameters>& parameters) const {
    QueryParameters query = parameters.value_or(QueryParameters());
    // An entry of the caller's under the store's own key is dropped, whatever its case, so the
    // address names the app once: with the key `id`, a passed `ID` goes too.
    std::erase_if(query, [&](const auto& entry) { return Strings::EqualsIgnoreCase(entry.first, key); });
    query.emplace_back(key, std::vector{appIdentifier});
    UrlOpener::Open("https://" + host + "/" + path + "?" + ToQueryString(query));
}

void GoogleDistributionService::OpenProductPage(const std::string& appIdentifier,
                                                const std::optional<QueryParameters>& parameters) {
    OpenPage(SettingsFile::GetText("stores.googleHost"), "store/apps/details", "id", appIdentifier, parameters);
}

void AmazonDistributionService::OpenProductPage(const std::string& appIdentifier,
                                                const std::optional<QueryParameters>& parameters) {
    OpenPage(SettingsFile::GetText("stores.amazonHost"), "gp/mas/dl/android", "p", appIdentifier, parameters);
}

}
