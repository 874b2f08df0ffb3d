/*
 * Pairs the settings of the camera module with the start-up step that reads them.
 */
#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

class CamerasSettings : public ModuleSettings {
public:
    static void Describe(Fields<CamerasSettings>& fields);

    bool IsOverlayEnabled() const { return _isOverlayEnabled; }
    /// Templates that stay on screen for the whole run.
    const std::vector<Ref<SceneObject>>& GetOverlays() const { return _overlays; }

private:
    // Decides whether the overlays are created at all, so they can be switched off without
    // emptying the list.
    bool _isOverlayEnabled = true;
    std::vector<Ref<SceneObject>> _overlays;
};

class CamerasInitializer : public ModuleInitializerWith<CamerasSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override;
};

}
