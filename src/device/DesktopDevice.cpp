/*
 * Installs every group of device classes and gives them a common way to answer the app. Only the
 * image classes depend on the chosen gallery.
 */
#include "device/DesktopDevice.h"

#include "device/Plugins.h"
#include "engine/core/MainThread.h"

namespace DesktopDevice {

void Install(eGallery gallery) {
    InstallSystemClasses();
    InstallPlatformClasses();
    InstallDialogClasses();
    InstallStorageClasses();
    InstallHardwareClasses();
    InstallPermissionClasses();
    InstallImageClasses(gallery);
    InstallIdentityClasses();
    InstallLocaleClasses();
    InstallReferrerClass();
    InstallAnalyticsClass();
    InstallRatingClass();
    InstallSharingClass();
    InstallNetworkClasses();
    InstallWebViewClass();
}

void CallBackLater(BridgeHandle proxy, std::string method, std::vector<BridgeValue> arguments) {
    // The lambda holds its own copies, so the caller's handle and arguments may change before the
    // call runs.
    if (proxy) MainThread::Post(Unowned([=] { proxy->Invoke(method, arguments); }));
}

}
