#include "framework/foundation/authentication/legacy/LegacyAuthenticationInitializer.h"

#include "framework/foundation/authentication/legacy/AuthenticationService.h"
#include "framework/foundation/services/CoreServices.h"

namespace Kelto::Authentication::Legacy {

REGISTER_TYPE(LegacyAuthenticationInitializer, ModuleInitializer);

void LegacyAuthenticationInitializer::InitializeModule() {
    CoreServices::Set<IAuthenticationService>(std::make_shared<AuthenticationService>());
    OnSuccess();
}

bool LegacyAuthenticationInitializer::IsModuleInitialized() const {
    return CoreServices::Get<IAuthenticationService>() != nullptr;
}

}
