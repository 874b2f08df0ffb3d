#include "framework/foundation/authentication/AndroidInternalAppAuthenticationService.h"

#include "engine/platform/Bridge.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/SettingsFile.h"

namespace Kelto {

void AndroidInternalAppAuthenticationService::Refresh() {
    if (const auto packages = GetInstalledPackages())
        _isAuthenticated = std::ranges::count(*packages, SettingsFile::GetText("internal.authenticatorPackage")) > 0;
    Updated(*this);
}

std::optional<std::vector<std::string>> AndroidInternalAppAuthenticationService::GetInstalledPackages() {
    std::optional<std::vector<std::string>> packages;
    if (DeviceFacts::IsEditor() || !DeviceFacts::IsAndroid()) return packages;
    Guarded({}, [&] {
        packages = Bridge::GetClass("com.kelto.analytics.AndroidAppSecurity")
                       ->Call<decltype(packages)>("getInstalledPackageNames");
    });
    return packages;
}

}
