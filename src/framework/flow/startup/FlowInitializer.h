/*
 * Declares the flow's settings together with the two steps that use them: a module that hands them
 * to the `FlowManager` and an action that launches the flow afterwards.
 */
#pragma once

#include "framework/flow/FlowManager.h"
#include "framework/flow/loading/LoadingScreen.h"
#include "framework/foundation/initialization/ModuleInitializer.h"
#include "framework/foundation/initialization/PlatformSpecific.h"
#include "framework/foundation/initialization/ScriptableAction.h"

namespace Kelto::Flow {

class FlowSettings : public ModuleSettings {
public:
    static void Describe(Fields<FlowSettings>& fields);

    std::string FlowResourcePath = FlowManager::DefaultPath;
    std::string FlowOverridesResourcePath = "XML/FlowOverrides";
    // May differ by platform; it is resolved when the module initializes, so a change after that
    // has no effect on the manager.
    PlatformSpecificString InitialViewKey{"SPLASH"};
    Ref<LoadingScreen> LoadingScreenTemplate;
    Ref<SceneObject> OverlayTemplate;
    bool IsCloudSyncOnSceneChangeEnabled = true;
};

/// Sets the flow manager up. Nothing is shown until `FlowPostInitializationAction` runs.
class FlowInitializer : public ModuleInitializerWith<FlowSettings> {
public:
    static Ref<Platforms::Android::IButton> CreateBackButton();

protected:
    void InitializeModule() override;
    // Asks only whether the manager exists, not whether its `Initialize` has been called.
    bool IsModuleInitialized() const override { return !FlowManager::IsInstanceNull(); }
};

/// Shows the first view.
class FlowPostInitializationAction : public ScriptableAction {
public:
    void Invoke() override;
};

}
