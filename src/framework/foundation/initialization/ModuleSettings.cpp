/*
 * Registers the two base classes for module options and ties the enabled flag to its optional
 * field.
 */
#include "framework/foundation/initialization/ModuleSettings.h"

namespace Kelto {

REGISTER_TYPE(ModuleSettings, Asset);
REGISTER_TYPE(PlatformSpecificModuleSettings, ModuleSettings);

void ModuleSettings::Describe(Fields<ModuleSettings>& fields) {
    fields.Optional("isEnabled", &ModuleSettings::_isEnabled);
}

}
