/*
 * Defines the Android system classes the game asks about: the activity, the system version, the
 * build's version code and java.io.File. InstallSystemClasses builds the activity once and stores
 * it as a value, while version numbers are given as functions that read the settings. Object
 * answers such as getApplicationInfo are made afresh on each call.
 */
#include "device/Plugins.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Window.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"

namespace DesktopDevice {

namespace {

BridgeHandle MakeActivity() {
    auto activity = std::make_shared<BridgeObject>("android.app.Activity");
    activity->Define("getApplicationInfo", [] {
        auto info = std::make_shared<BridgeObject>("android.content.pm.ApplicationInfo");
        info->Set("dataDir", DataFolders::GetRoot());
        return info;
    });
    // The task goes to the background and lives on, as on a phone: the window is minimised, and restoring it
    // brings the game back where it was.
    activity->Define("moveTaskToBack", [](bool) {
        Window::Minimize();
        return true;
    });

    // There is no stylus, so these stay at rest.
    const auto resetStylus = [self = activity.get()] {
        for (const char* field :
             {"mStylusTilt", "mStylusOrientation", "mStylusPositionX", "mStylusPositionY", "mStylusPressure"})
            self->Set(field, 0.0f);
    };
    // Run once here so that the fields hold a value before anything calls the reset.
    resetStylus();
    // The function holds the activity by raw pointer because the activity keeps the function; a
    // shared_ptr in it would make a cycle that is never freed.
    activity->Define("resetStylus", resetStylus);
    return activity;
}

}

void InstallSystemClasses() {
    Bridge::DefineClass(Bridge::PlayerClass).Set("currentActivity", MakeActivity());

    BridgeObject& version = Bridge::DefineClass("android.os.Build$VERSION");
    version.DefineField("RELEASE", [] { return SettingsFile::GetText("device.osRelease"); });
    version.DefineField("SDK_INT", [] { return SettingsFile::GetInt("device.sdkLevel"); });

    Bridge::DefineClass(AppInfo::GetIdentifier() + ".BuildConfig").DefineField("VERSION_CODE", [] {
        if (!SettingsFile::IsSet("app.versionCode")) throw BridgeError("This build has no version code.");
        return SettingsFile::GetInt("app.versionCode");
    });

    // The path is copied into `exists`, which outlives the constructor's argument. A folder counts
    // as existing just as a file does.
    Bridge::DefineClass("java.io.File").Define(Bridge::Constructor, [](const std::string& path) {
        auto file = std::make_shared<BridgeObject>("java.io.File");
        file->Define("exists", [path] { return FileSystem::FileExists(path) || FileSystem::DirectoryExists(path); });
        return file;
    });
}

}
