/*
 * Passes store addresses and device queries to a Java class through the bridge, looking the class
 * up by name on each call. Each function tests for Android first, so other platforms never reach
 * the bridge and get an empty text or 0 where an answer is due.
 */
#include "framework/crosspromo/network/KeltoNetworkNativeUtilities.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"

namespace Kelto::KeltoNetwork {

void KeltoNetworkNativeUtilities::OpenGoogleStore(const std::string& url) {
    if (DeviceFacts::IsAndroid() && !url.empty()) Bridge::GetClass(JavaClassName)->Call("OpenGoogleStoreWithURL", url);
}

void KeltoNetworkNativeUtilities::OpenAmazonStore(const std::string& url) {
    if (DeviceFacts::IsAndroid() && !url.empty()) Bridge::GetClass(JavaClassName)->Call("OpenAmazonStoreWithURL", url);
}

std::string KeltoNetworkNativeUtilities::GetAndroidDeviceArchitecture() {
    if (!DeviceFacts::IsAndroid()) return "";
    return Bridge::GetClass(JavaClassName)->Call<std::string>("GetDeviceArchitecture");
}

float KeltoNetworkNativeUtilities::GetDeviceVolume() {
    if (!DeviceFacts::IsAndroid()) return 0;
    return Bridge::GetClass(JavaClassName)->Call<float>("GetDeviceVolume");
}

}
