#pragma once

#include "engine/core/Enums.h"

#include <string>

namespace Engine {

enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    iOS = 8,
    Android = 11
};
enum class DeviceType { Unknown, Handheld, Console, Desktop };
enum class OperatingSystemFamily { Other, MacOS, Windows, Linux };
enum class BatteryStatus { Unknown, Charging, Discharging, NotCharging, Full };

ENUM_NAMES(RuntimePlatform, OSXEditor, OSXPlayer, WindowsPlayer, WindowsEditor, iOS, Android)
ENUM_NAMES(DeviceType, Unknown, Handheld, Console, Desktop)
ENUM_NAMES(BatteryStatus, Unknown, Charging, Discharging, NotCharging, Full)

/// What the device says about itself. It presents itself as an Android tablet; the [device] settings can change each
/// answer, and the machine is asked where a setting is blank.
namespace DeviceFacts {

RuntimePlatform GetPlatform();
inline bool IsAndroid() { return GetPlatform() == RuntimePlatform::Android; }
/// Whether the app runs inside an authoring tool; only tests say so.
bool IsEditor();

/// 32 hexadecimal digits, made on first use and kept in the data folder.
std::string GetUniqueIdentifier();
std::string GetModel();
std::string GetName();
DeviceType GetType();

/// Such as "Android OS 13 / API-33".
std::string GetOperatingSystem();
OperatingSystemFamily GetOperatingSystemFamily();
/// A language tag such as "en-US"; empty when the machine names none.
std::string GetLocale();

/// Megabytes.
int GetSystemMemorySize();
int GetProcessorCount();
/// Megahertz, or 0 when unknown.
int GetProcessorFrequency();
std::string GetProcessorType();

/// From 0 to 1, or -1 without a battery.
float GetBatteryLevel();
BatteryStatus GetBatteryStatus();

}

}
