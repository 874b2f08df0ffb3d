/*
 * Registers the settings asset and ties its list to the optional "settings" field.
 */
#include "framework/foundation/initialization/FrameworkSettings.h"

namespace Kelto {

REGISTER_TYPE(FrameworkSettings, Asset);

void FrameworkSettings::Describe(Fields<FrameworkSettings>& fields) {
    fields.Optional("settings", &FrameworkSettings::_settings);
}

}
