#include "device/Plugins.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/UrlOpener.h"

// The cross-promotion network's native helpers. The desktop has no store app, so a Google store page opens in the
// browser and an Amazon one, whose address the browser cannot take, is only logged.
namespace DesktopDevice {

void InstallNetworkClasses() {
    BridgeObject& utilities = Bridge::DefineClass("com.kelto.KeltoNetwork.KeltoNetworkNativeUtilities");
    utilities.Define("OpenGoogleStoreWithURL", [](const std::string& url) { UrlOpener::Open(url); });
    utilities.Define("OpenAmazonStoreWithURL",
                     [](const std::string& url) { Log::Info("The Amazon store would show {}", url); });
    utilities.Define("GetDeviceArchitecture", [] { return DeviceFacts::GetProcessorType(); });
    utilities.Define("GetDeviceVolume", [] { return SettingsFile::GetFloat("device.volume"); });
}

}
