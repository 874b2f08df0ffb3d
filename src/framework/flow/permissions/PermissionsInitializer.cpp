/*
 * Puts a new PermissionsService into CoreServices and reports success at once; the module counts
 * as initialized while an IPermissionsService is registered there.
 */
#include "framework/flow/permissions/PermissionsInitializer.h"

#include "framework/flow/permissions/Permissions.h"

namespace Kelto {

REGISTER_TYPE(PermissionsInitializer, ModuleInitializer);

void PermissionsInitializer::InitializeModule() {
    CoreServices::Set<IPermissionsService>(std::make_shared<PermissionsService>());
    OnSuccess();
}

bool PermissionsInitializer::IsModuleInitialized() const { return CoreServices::Get<IPermissionsService>() != nullptr; }

}
