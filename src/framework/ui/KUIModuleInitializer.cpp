/*
 * Ties the interface library into start-up. A hook that runs before the first scene gives
 * telemetry a function that builds the quit dialog. When the module initializes, it copies the
 * configured event system template into the scene and registers the copy's controller as the
 * default; with no template it skips that and still reports success.
 */
#include "framework/ui/KUIModuleInitializer.h"

#include "framework/telemetry/TelemetryHooks.h"
#include "framework/ui/dialogs/AppQuitConfirmationDialog.h"
#include "framework/ui/views/InputSystemHandler.h"

namespace Kelto::UI {

REGISTER_TYPE(KUIModuleSettings, ModuleSettings);
REGISTER_TYPE(KUIModuleInitializer, ModuleInitializer);

namespace {

// The Android launch action asks for the quit prompt through telemetry, which sits below this library.
std::shared_ptr<Flow::IConfirmationDialog> CreateQuitDialog() { return std::make_shared<AppQuitConfirmationDialog>(); }

void InstallQuitDialog() { Analytics::TelemetryHooks::CreateQuitDialog = &CreateQuitDialog; }

}

REGISTER_HOOK(BEFORE_FIRST_SCENE, InstallQuitDialog);

void KUIModuleSettings::Describe(Fields<KUIModuleSettings>& fields) {
    fields.Optional("defaultEventSystemTemplate", &KUIModuleSettings::_defaultEventSystemTemplate);
}

void KUIModuleInitializer::InitializeModule() {
    if (const Ref<SceneObject>& eventSystemTemplate = GetSettings()->GetDefaultEventSystemTemplate()) {
        // The copy is kept across scenes, so the controller registered below is not lost at a
        // scene change.
        const Ref<SceneObject> copy = Instantiate(eventSystemTemplate);
        copy->KeepAcrossScenes();
        _defaultEventSystemController = copy->GetComponent<IInputSystemController>();
        InputSystemHandler::RegisterDefaultSystem(_defaultEventSystemController);
    }
    OnSuccess();
}

}
