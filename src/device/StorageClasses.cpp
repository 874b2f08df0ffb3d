#include "device/Plugins.h"
#include "engine/platform/SettingsFile.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

namespace DesktopDevice {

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
    storage.Define("getTotalDeviceSpace", [] { return FileSystem::GetTotalSpace(DataFolders::GetPersistent()); });
    storage.Define("getAvailableFreeSpace", [] {
        return SettingsFile::IsSet("device.freeBytes") ? SettingsFile::GetInt64("device.freeBytes")
                                                       : FileSystem::GetAvailableSpace(DataFolders::GetPersistent());
    });
}

}
