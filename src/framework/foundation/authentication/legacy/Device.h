#pragma once

#include "framework/foundation/authentication/legacy/NamedDevice.h"
#include "framework/foundation/authentication/legacy/NetworkFileRequest.h"

namespace Kelto::Authentication::Legacy {

/// This device is internal by its name, by a marker file, or by being on our own network.
class Device {
public:
    /// Raised when `UpdateStatus` has its answer.
    static inline Event<> FileRequestComplete;

    static bool IsInternal();
    static void SetInternal(bool isInternal) { s_currentDevice->SetInternal(isInternal); }
    static void UpdateStatus();

private:
    static void OnNetworkFileRequestCompleted(bool success);
    static void LogStatus();

    static inline const std::unique_ptr<IDevice> s_currentDevice = std::make_unique<AndroidDevice>();
    static inline bool s_isConnectedToInternalNetwork = false;
    static inline std::unique_ptr<NetworkFileRequest> s_fileRequest;
};

}
