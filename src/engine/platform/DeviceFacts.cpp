/*
 * Answers questions about the device, mostly from the settings, some of which give way to the
 * machine when blank: SDL, the environment or a file in the data folder. Apart from the identifier
 * nothing is kept between calls, so a setting changed during the run shows in the next answer.
 */
#include "engine/platform/DeviceFacts.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/crypto/Guid.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

#include <SDL2/SDL_cpuinfo.h>
#include <SDL2/SDL_power.h>
#include <sys/utsname.h>

#include <cstdlib>

namespace Engine::DeviceFacts {

namespace {

constexpr std::size_t IDENTIFIER_LENGTH = 32;

template <NamedEnum E>
E GetEnumSetting(std::string_view key) {
    if (const auto value = ParseEnum<E>(SettingsFile::GetText(key))) return *value;
    throw FormatError(
        fmt::format("The setting {} must be one of {}.", key, Strings::Join(GetEnumTable(E{}).GetNames(), ", ")));
}

/// A failure to read or keep it is passed on: a made-up identifier would make every signed save look forged.
std::string LoadOrMakeIdentifier() {
    const std::string path = Paths::Combine(DataFolders::GetRoot(), "device-id");
    if (FileSystem::FileExists(path)) {
        std::string stored = Strings::Trim(FileSystem::ReadText(path));
        // Only the length is checked; the trim has already removed the newline that is written
        // after the digits.
        if (stored.size() == IDENTIFIER_LENGTH) return stored;
        Log::Warning("The device identifier in {} is damaged; a new one takes its place.", path);
    }
    // A GUID in its usual form has 36 characters; the 32 left without the hyphens are the length
    // that the next start checks for.
    std::string identifier = Strings::Replace(Guid::New(), "-", "");
    FileSystem::Write(path, identifier + "\n");
    return identifier;
}

}

RuntimePlatform GetPlatform() { return GetEnumSetting<RuntimePlatform>("device.platform"); }
bool IsEditor() { return SettingsFile::GetBool("device.editor"); }

std::string GetUniqueIdentifier() {
    if (SettingsFile::IsSet("device.uniqueIdentifier")) return SettingsFile::GetText("device.uniqueIdentifier");
    // Made once, and only when the setting is blank. If reading or writing throws, the static
    // stays uninitialised and the next call tries again.
    static const std::string identifier = LoadOrMakeIdentifier();
    return identifier;
}

std::string GetModel() { return SettingsFile::GetText("device.model"); }
std::string GetName() { return SettingsFile::GetText("device.name"); }
DeviceType GetType() { return GetEnumSetting<DeviceType>("device.type"); }

std::string GetOperatingSystem() {
    const std::string release = SettingsFile::GetText("device.osRelease");
    // Only Android has an API level in its text; elsewhere the platform's name stands before the
    // release.
    if (!IsAndroid()) return EnumName(GetPlatform()) + " " + release;
    return fmt::format("Android OS {} / API-{}", release, SettingsFile::GetInt("device.sdkLevel"));
}

OperatingSystemFamily GetOperatingSystemFamily() {
    switch (GetPlatform()) {
    case RuntimePlatform::OSXEditor:
    case RuntimePlatform::OSXPlayer: return OperatingSystemFamily::MacOS;
    case RuntimePlatform::WindowsEditor:
    case RuntimePlatform::WindowsPlayer: return OperatingSystemFamily::Windows;
    // iOS and Android end here as well.
    default: return OperatingSystemFamily::Other;
    }
}

std::string GetLocale() {
    if (SettingsFile::IsSet("device.locale")) return SettingsFile::GetText("device.locale");
    // From the strongest variable to the weakest. The first that is not empty decides, even when
    // it names no language.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // "de_DE.UTF-8@euro" names the tag "de-DE".
        const std::string_view name = value;
        const std::string tag = Strings::Replace(name.substr(0, name.find_first_of(".@")), "_", "-");
        // The encoding is already cut off, so "C.UTF-8" counts as "C" and gives an empty tag.
        return tag == "C" || tag == "POSIX" ? std::string() : tag;
    }
    return {};
}

int GetSystemMemorySize() {
    return SettingsFile::IsSet("device.memoryMegabytes") ? SettingsFile::GetInt("device.memoryMegabytes")
                                                         : SDL_GetSystemRAM();
}

int GetProcessorCount() { return SDL_GetCPUCount(); }

int GetProcessorFrequency() {
    const std::string kilohertzFile = "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq";
    if (!FileSystem::FileExists(kilohertzFile)) return 0;
    // The file holds kilohertz: 1800000 becomes 1800. Text that is no number gives 0, the same as
    // a missing file.
    return Strings::ParseInt(FileSystem::ReadText(kilohertzFile)).value_or(0) / 1000;
}

std::string GetProcessorType() {
    utsname system{};
    uname(&system);
    return system.machine;
}

float GetBatteryLevel() {
    if (SettingsFile::IsSet("device.batteryLevel")) return SettingsFile::GetFloat("device.batteryLevel");
    // SDL leaves -1 here when it cannot tell the charge; 57 would become 0.57.
    int percent = -1;
    SDL_GetPowerInfo(nullptr, &percent);
    return percent < 0 ? -1 : float(percent) / 100;
}

BatteryStatus GetBatteryStatus() {
    // A level from the settings comes without a power state, so it counts as running on battery,
    // and a negative one as unknown. SDL is not asked, which keeps the two answers consistent.
    if (SettingsFile::IsSet("device.batteryLevel"))
        return GetBatteryLevel() < 0 ? BatteryStatus::Unknown : BatteryStatus::Discharging;
    switch (SDL_GetPowerInfo(nullptr, nullptr)) {
    case SDL_POWERSTATE_ON_BATTERY: return BatteryStatus::Discharging;
    case SDL_POWERSTATE_CHARGING: return BatteryStatus::Charging;
    case SDL_POWERSTATE_CHARGED: return BatteryStatus::Full;
    default: return BatteryStatus::Unknown;
    }
}

}
