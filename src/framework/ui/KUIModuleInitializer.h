#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::UI {

class IInputSystemController;

class KUIModuleSettings : public ModuleSettings {
public:
    static void Describe(Fields<KUIModuleSettings>& fields);

    /// The event system that takes touches whenever no screen has its own; it must carry a controller.
    const Ref<SceneObject>& GetDefaultEventSystemTemplate() const { return _defaultEventSystemTemplate; }

private:
    Ref<SceneObject> _defaultEventSystemTemplate;
};

/// Puts the default event system into the scene for the whole run and makes it the registry's default.
class KUIModuleInitializer : public ModuleInitializerWith<KUIModuleSettings> {
protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return true; }

private:
    Ref<IInputSystemController> _defaultEventSystemController;
};

}
