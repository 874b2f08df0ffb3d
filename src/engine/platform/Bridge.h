#pragma once

#include "engine/platform/BridgeObject.h"

/// The way to the device's plug-in classes, by name. Failures throw BridgeError.
///
///     Bridge::GetClass("com.kelto.hardware.AndroidStorage")->Call<std::int64_t>("getAvailableFreeSpace");
///     Bridge::New("java.io.File", path)->Call<bool>("exists");
///
/// A test changes what a plug-in answers with `GetClass(name)->Define(method, lambda)`.
namespace Engine::Bridge {

/// The class whose static field "currentActivity" holds the app's activity.
inline constexpr std::string_view PlayerClass = "engine.Player";
/// The method of a class that makes its objects. A class without one gives plain objects that share its methods.
inline constexpr std::string_view Constructor = "<init>";

/// For static methods and fields.
BridgeHandle GetClass(std::string_view name);
/// Null when there is no such class.
BridgeHandle FindClass(std::string_view name);
BridgeHandle GetCurrentActivity();

BridgeHandle Construct(std::string_view className, BridgeObject::Arguments arguments);

template <class... Args>
BridgeHandle New(std::string_view className, const Args&... args) {
    const std::vector<BridgeValue> values{BridgeValue(args)...};
    return Construct(className, values);
}

/// For the device: adds an empty class, in place of any of that name.
BridgeObject& DefineClass(std::string_view name);

}
