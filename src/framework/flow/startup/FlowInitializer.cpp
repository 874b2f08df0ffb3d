/*
 * Carries the flow's settings into the `FlowManager` and starts it in two steps.
 * `InitializeModule` configures the manager and reports success; `FlowPostInitializationAction`
 * launches it later from the scene that is active at that moment.
 */
#include "framework/flow/startup/FlowInitializer.h"

#include "framework/flow/platform/android/BackButton.h"

namespace Kelto::Flow {

REGISTER_TYPE(FlowSettings, ModuleSettings);
REGISTER_TYPE(FlowInitializer, ModuleInitializer);
REGISTER_TYPE(FlowPostInitializationAction, ScriptableAction);

void FlowSettings::Describe(Fields<FlowSettings>& fields) {
    fields.Optional("flowResourcePath", &FlowSettings::FlowResourcePath);
    fields.Optional("flowOverridesResourcePath", &FlowSettings::FlowOverridesResourcePath);
    fields.Optional("initialViewKey", &FlowSettings::InitialViewKey);
    fields.Optional("loadingScreen", &FlowSettings::LoadingScreenTemplate);
    fields.Optional("overlay", &FlowSettings::OverlayTemplate);
    fields.Optional("isCloudSyncOnSceneChangeEnabled", &FlowSettings::IsCloudSyncOnSceneChangeEnabled);
}

Ref<Platforms::Android::IButton> FlowInitializer::CreateBackButton() {
    const auto button = Platforms::Android::BackButton::Create();
    // The active scene may be a view's own, which launching unloads.
    button->GetObject().KeepAcrossScenes();
    return button;
}

void FlowInitializer::InitializeModule() {
    const FlowSettings& settings = *GetSettings();
    const Ref<FlowManager> flow = FlowManager::Instance();
    // The button, the templates and the sync flag are set first, so that they are in place by the
    // time `Initialize` runs.
    flow->SetBackButton(CreateBackButton());
    flow->SetLoadingScreenTemplate(settings.LoadingScreenTemplate);
    flow->SetOverlayTemplate(settings.OverlayTemplate);
    flow->SetCloudSyncOnSceneChangeEnabled(settings.IsCloudSyncOnSceneChangeEnabled);
    // `GetValue` is called here, so the manager receives one plain view key and not the
    // platform-specific holder.
    flow->Initialize(settings.FlowResourcePath, settings.FlowOverridesResourcePath, settings.InitialViewKey.GetValue());
    OnSuccess();
}

void FlowPostInitializationAction::Invoke() {
    // Does nothing without a manager, so the action may also run where the flow module was not set
    // up.
    if (!FlowManager::IsInstanceNull()) FlowManager::Instance()->LaunchFromScene(Scenes::GetActive());
}

}
