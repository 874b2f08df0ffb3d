#pragma once

#include "engine/platform/BridgeProxy.h"
#include "framework/foundation/authentication/AuthenticationServiceBase.h"

namespace Kelto {

/// Asks the native authenticator, but only on a device that holds a valid signature file.
class AndroidAuthenticationService : public AuthenticationServiceBase {
public:
    static std::string GetSignatureFilePath();
    static std::string GetPfxFilePath();

    /// Whether the file, an RSAKeyValue with a Signature inside, holds that key's signature of the payload.
    static bool VerifyFile(const std::string& filePath, std::string_view payload);
    /// Writes such a file with the key of the packaged certificate, if there is one.
    static void CreateFile(const std::string& filePath, std::string_view payload, const std::string& password);

    AndroidAuthenticationService();

    void Refresh() override;
    void Dispose();

private:
    BridgeHandle _javaObject;
    BridgeProxy _proxy{"com.kelto.authentication.AndroidDeviceAuthenticatorProxy"};
};

}
