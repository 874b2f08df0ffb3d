#include "framework/foundation/authentication/iOSAuthenticationService.h"

#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"

namespace Kelto {

bool iOSAuthenticationService::IsEnterprise() {
    return Strings::Contains(AppInfo::GetIdentifier(), SettingsFile::GetText("internal.enterpriseWord"));
}

iOSAuthenticationService::iOSAuthenticationService() {
    s_statusRefreshed.Add(this, &iOSAuthenticationService::OnStatusRefreshed);
    if (DeviceFacts::IsEditor()) return;

    const auto callback = std::make_shared<BridgeObject>("RefreshStatusCallback");
    callback->Define("Invoke", [](bool isAuthenticated) { OnRefreshStatusCompleted(isAuthenticated); });
    Bridge::GetClass(PlugIn)->Call("SetRefreshStatusCallback", callback);
}

void iOSAuthenticationService::Refresh() {
    if (DeviceFacts::IsEditor())
        s_statusRefreshed(IsAuthenticated());
    else
        Bridge::GetClass(PlugIn)->Call("RefreshStatus");
}

void iOSAuthenticationService::UpdatePrivateKey(const std::string& bytes) {
    Bridge::GetClass(PlugIn)->Call("SetPrivateKey", bytes, static_cast<int>(bytes.size()));
    Refresh();
}

void iOSAuthenticationService::OnRefreshStatusCompleted(bool isAuthenticated) {
    s_statusRefreshed(isAuthenticated || IsEnterprise());
}

void iOSAuthenticationService::OnStatusRefreshed(bool isAuthenticated) {
    if (isAuthenticated != IsAuthenticated()) SetAuthenticated(isAuthenticated || IsEnterprise());
}

}
