/*
 * Answers the app's questions about the device's identity: its name, whether it is an
 * authenticated one, and whether a given file exists on it. The authenticator always answers no,
 * through the proxy and not as a return value.
 */
#include "device/Plugins.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/storage/DataFolders.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Paths.h"

namespace DesktopDevice {

namespace {

constexpr const char* AUTHENTICATOR_CLASS = "com.kelto.authentication.AndroidDeviceAuthenticator";

/// No desktop is one of the maker's authenticated devices.
BridgeHandle MakeAuthenticator() {
    auto authenticator = std::make_shared<BridgeObject>(AUTHENTICATOR_CLASS);
    // Both methods hold this one cell, so `refreshStatus` uses the proxy given last. Before
    // `setProxy` the cell is empty and `CallBackLater` skips the answer.
    const auto proxy = std::make_shared<BridgeHandle>();
    authenticator->Define("setProxy", [=](const BridgeHandle& given) { *proxy = given; });
    authenticator->Define("refreshStatus", [=] { CallBackLater(*proxy, "OnStatusRefreshed", {false}); });
    return authenticator;
}

}

void InstallIdentityClasses() {
    Bridge::DefineClass(AUTHENTICATOR_CLASS).Define(Bridge::Constructor, [] { return MakeAuthenticator(); });

    BridgeObject& device = Bridge::DefineClass("com.kelto.authentication.legacy.AndroidDevice");
    device.Define("GetDeviceName", [] { return DeviceFacts::GetName(); });
    device.Define("HasInternalFile", [](const std::string& folder, const std::string& fileName) {
        // The file is looked for in the shared data folder, so "a" and "b.txt" mean a/b.txt below
        // it.
        return FileSystem::FileExists(Paths::Combine(DataFolders::GetShared(), folder, fileName));
    });
}

}
