#pragma once

#include "framework/foundation/authentication/IAuthenticationService.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

/// Registers the platform's `IAuthenticationService`.
class AuthenticationInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;

private:
    static std::shared_ptr<IAuthenticationService> CreateService();
};

}
