#pragma once

#include "device/DesktopDevice.h"
#include "engine/platform/Bridge.h"

#include <string>
#include <vector>

namespace DesktopDevice {

using namespace Engine;

// Each defines a group of classes, in the source file of the same name.
void InstallSystemClasses();
void InstallPlatformClasses();
void InstallDialogClasses();
void InstallStorageClasses();
void InstallHardwareClasses();
void InstallPermissionClasses();
void InstallImageClasses(eGallery gallery);
void InstallIdentityClasses();
void InstallLocaleClasses();
void InstallReferrerClass();
void InstallAnalyticsClass();
void InstallRatingClass();
void InstallSharingClass();
void InstallWebViewClass();
void InstallNetworkClasses();

/// Calls a method of the app's proxy in the next frame, as a plug-in's own thread would. A missing proxy is skipped.
void CallBackLater(BridgeHandle proxy, std::string method, std::vector<BridgeValue> arguments = {});

}
