/*
 * Answers for the Android platform classes: installed packages, clearing the app's data, the
 * native log, strict mode and backup. The packages come from the setting
 * `device.installedPackages`, while clearing works on the real preferences and data folders.
 * Strict mode and backup have nothing behind them here, so their methods do nothing, log a line or
 * return a fixed value.
 */
#include "device/Plugins.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace DesktopDevice {

namespace {

std::optional<std::vector<std::string>> GetInstalledPackages() {
    // "unknown" stands for a device that does not tell its packages. The app then gets no list at
    // all, which differs from an empty list, where nothing is installed.
    if (SettingsFile::GetText("device.installedPackages") == "unknown") return std::nullopt;
    return SettingsFile::GetList("device.installedPackages");
}

bool IsPackageInstalled(const std::string& package) {
    // The app itself always counts as installed, whatever the setting lists.
    return package == AppInfo::GetIdentifier() ||
           std::ranges::count(SettingsFile::GetList("device.installedPackages"), package) > 0;
}

void ClearAppData(const std::string& package) {
    // A request for another package is ignored without an error, since only this app's data is at
    // hand.
    if (package != AppInfo::GetIdentifier()) return;
    Preferences::DeleteAll();
    Preferences::Save();
    // The folders go with all they contain. The one from `GetShared`, which the app knows as the
    // external storage directory, is not on this list.
    for (const auto& folder :
         {DataFolders::GetPersistent(), DataFolders::GetExternal(), DataFolders::GetTemporaryCache()})
        FileSystem::DeleteDirectory(folder);
}

}

void InstallPlatformClasses() {
    BridgeObject& platform = Bridge::DefineClass("com.kelto.platforms.android.AndroidPlatform");
    platform.Define("isInstalled", [](const std::string& package) { return IsPackageInstalled(package); });
    platform.Define("clearData", [](const std::string& package) { ClearAppData(package); });
    platform.Define("GetExternalStorageDirectory", [] { return DataFolders::GetShared(); });
    platform.Define("logNative", [](const std::string& tag, const std::string& message) {
        // Keeps the app's own tag, so its lines can be told from the engine's in the log.
        Log::Write(eLogLevel::INFO, tag, message);
        return true;
    });

    Bridge::DefineClass("com.kelto.analytics.AndroidAppSecurity").Define("getInstalledPackageNames", [] {
        return GetInstalledPackages();
    });

    // The desktop has no such checks to switch on.
    BridgeObject& strictMode = Bridge::DefineClass("com.kelto.platforms.android.AndroidStrictMode");
    strictMode.Define("setThreadPolicyDetectAll", [] {});
    strictMode.Define("setVmPolicyDetectAll", [] {});

    // Nor has it a backup service, or data left by older releases.
    BridgeObject& backup = Bridge::DefineClass("com.kelto.platforms.android.google.backup.KeltoGoogleBackup");
    backup.Define("backupDataChanged", [] { Log::Info("The data to be backed up has changed."); });
    backup.Define("loadKeltoTelemetrySharedPreferencesValue", [](const std::string&) { return ""; });
    backup.Define("removeKeltoTelemetrySharedPreferencesKey", [](const std::string&) {});
}

}
