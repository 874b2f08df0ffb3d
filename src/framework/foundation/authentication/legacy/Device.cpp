#include "framework/foundation/authentication/legacy/Device.h"

#include "engine/core/Strings.h"

namespace Kelto::Authentication::Legacy {

bool Device::IsInternal() {
    return s_currentDevice->IsInternal() || (s_currentDevice->UseNetworkValidation() && s_isConnectedToInternalNetwork);
}

void Device::UpdateStatus() {
    LogStatus();
    if (s_fileRequest) return;
    if (s_isConnectedToInternalNetwork || !s_currentDevice->UseNetworkValidation()) return FileRequestComplete();

    s_fileRequest = std::make_unique<NetworkFileRequest>();
    s_fileRequest->RequestComplete.Add(&OnNetworkFileRequestCompleted);
    s_fileRequest->Send();
}

void Device::OnNetworkFileRequestCompleted(bool success) {
    LogStatus();
    s_fileRequest.reset();
    s_isConnectedToInternalNetwork = success;
    FileRequestComplete();
}

void Device::LogStatus() {
    s_currentDevice->Log(Strings::Format("Internal - Device: {0}, Network: {1}", s_currentDevice->IsInternal(),
                                         s_isConnectedToInternalNetwork));
}

}
