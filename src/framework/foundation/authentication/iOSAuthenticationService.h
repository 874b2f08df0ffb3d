#pragma once

#include "framework/foundation/authentication/AuthenticationServiceBase.h"

namespace Kelto {

/// Asks the native authenticator; an enterprise build is internal whatever that says.
class iOSAuthenticationService : public AuthenticationServiceBase {
public:
    /// The native functions are reached as the methods of this bridge class.
    static constexpr const char* PlugIn = "ios.KeltoAuthenticator";

    static bool IsEnterprise();

    iOSAuthenticationService();

    void Refresh() override;
    void UpdatePrivateKey(const std::string& bytes);

private:
    static void OnRefreshStatusCompleted(bool isAuthenticated);
    void OnStatusRefreshed(bool isAuthenticated);

    static inline Event<bool> s_statusRefreshed;
};

}
