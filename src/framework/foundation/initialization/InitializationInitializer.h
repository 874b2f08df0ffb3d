/*
 * Declares the module that displays the start-up screen, together with the settings that hold its
 * template.
 */
#pragma once

#include "framework/foundation/initialization/InitializationScreen.h"
#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto {

class InitializationSettings : public ModuleSettings {
public:
    static void Describe(Fields<InitializationSettings>& fields);

    /// A template.
    Ref<InitializationScreen> GetInitializationScreen() const { return _initializationScreen; }

private:
    Ref<InitializationScreen> _initializationScreen;
};

/// Puts up the start-up screen.
class InitializationInitializer : public ModuleInitializerWith<InitializationSettings> {
protected:
    void InitializeModule() override;
    // The base class also asks for a reported success, so that alone decides here. A missing
    // screen does not count as uninitialized.
    bool IsModuleInitialized() const override { return true; }
};

}
