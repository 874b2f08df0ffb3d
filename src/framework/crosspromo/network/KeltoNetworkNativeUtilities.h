#pragma once

#include "framework/foundation/Kelto.h"

#include <string>

namespace Kelto::KeltoNetwork {

/// The network's calls into the app's Android plug-in. Elsewhere they do nothing and give their empty answer; an
/// error of the plug-in reaches the caller.
class KeltoNetworkNativeUtilities {
public:
    static constexpr const char* JavaClassName = "com.kelto.KeltoNetwork.KeltoNetworkNativeUtilities";

    /// Nothing for an empty address.
    static void OpenGoogleStore(const std::string& url);
    static void OpenAmazonStore(const std::string& url);
    static std::string GetAndroidDeviceArchitecture();
    static float GetDeviceVolume();
    static void CloseStore() {}
};

}
