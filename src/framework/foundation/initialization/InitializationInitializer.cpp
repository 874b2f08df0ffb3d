/*
 * Links the module queue to the start-up screen by handing the template from the settings to
 * AppInitializer, which copies and shows it.
 */
#include "framework/foundation/initialization/InitializationInitializer.h"

#include "framework/foundation/initialization/AppInitializer.h"

namespace Kelto {

REGISTER_TYPE(InitializationSettings, ModuleSettings);
REGISTER_TYPE(InitializationInitializer, ModuleInitializer);

void InitializationSettings::Describe(Fields<InitializationSettings>& fields) {
    fields.Optional("initializationScreen", &InitializationSettings::_initializationScreen);
}

void InitializationInitializer::InitializeModule() {
    // Without a template the module still succeeds, and start-up goes on with no screen.
    if (const auto screen = GetSettings()->GetInitializationScreen()) AppInitializer::Show(screen);
    OnSuccess();
}

}
