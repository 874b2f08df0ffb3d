#include "device/Plugins.h"
#include "engine/core/Log.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/IoError.h"
#include "engine/storage/Paths.h"

namespace DesktopDevice {

namespace {

/// A folder that cannot be made, as on a drive mounted read-only, has no room: the game's storage check then shows
/// its dialog.
std::int64_t MeasureFolder(std::int64_t (*measure)(const std::string&)) {
    try {
        return measure(DataFolders::GetPersistent());
    } catch (const IoError& error) {
        Log::Warning("AndroidStorage: there is no room for the game's files. {}", error.what());
        return 0;
    }
}

}

void InstallStorageClasses() {
    BridgeObject& files = Bridge::DefineClass("com.kelto.saving.AndroidFileStorage");
    files.Define("getFilesDir", [] { return DataFolders::GetPersistent(); });
    files.Define("getExternalFilesDir", [] { return DataFolders::GetExternal(); });

    // Callers append a folder name to this without a separator.
    Bridge::DefineClass("com.kelto.saving.Saving").Define("getPersistentDataPath", [] {
        return DataFolders::GetPersistent() + "/";
    });

    Bridge::DefineClass("com.kelto.platforms.android.AndroidStreamingAssets")
        .Define("fileExists", [](const std::string& path) {
            return FileSystem::FileExists(Paths::Combine(DataFolders::GetStreamingAssets(), path));
        });

    // Given an absolute path below the packaged files.
    Bridge::DefineClass("com.kelto.downloads.AssetDownloader").Define("fileExists", [](const std::string& path) {
        return FileSystem::FileExists(path);
    });

    BridgeObject& storage = Bridge::DefineClass("com.kelto.hardware.AndroidStorage");
    storage.Define("getTotalDeviceSpace", [] { return MeasureFolder(&FileSystem::GetTotalSpace); });
    storage.Define("getAvailableFreeSpace", [] {
        return SettingsFile::IsSet("device.freeBytes") ? SettingsFile::GetInt64("device.freeBytes")
                                                       : MeasureFolder(&FileSystem::GetAvailableSpace);
    });
}

}
