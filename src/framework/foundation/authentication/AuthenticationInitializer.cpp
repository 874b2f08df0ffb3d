#include "framework/foundation/authentication/AuthenticationInitializer.h"

#include "framework/foundation/authentication/AndroidInternalAppAuthenticationService.h"
#include "framework/foundation/authentication/AuthenticationService.h"
#include "framework/foundation/authentication/iOSAuthenticationService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto {

REGISTER_TYPE(AuthenticationInitializer, ModuleInitializer);

void AuthenticationInitializer::InitializeModule() {
    const auto service = CreateService();
    if (!service) Fail("This platform has no authentication service.");
    service->Refresh();
    CoreServices::Set<IAuthenticationService>(service);
    OnSuccess();
}

bool AuthenticationInitializer::IsModuleInitialized() const {
    return CoreServices::Get<IAuthenticationService>() != nullptr;
}

std::shared_ptr<IAuthenticationService> AuthenticationInitializer::CreateService() {
    if (DeviceFacts::IsEditor()) return std::make_shared<AuthenticationService>();
    if (DeviceFacts::GetPlatform() == RuntimePlatform::iOS) return std::make_shared<iOSAuthenticationService>();
    if (DeviceFacts::IsAndroid()) return std::make_shared<AndroidInternalAppAuthenticationService>();
    return nullptr;
}

}
