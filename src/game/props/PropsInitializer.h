#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Baking {

/// Plugs the trays and the scene set-ups into the recipe engine: how a step's tray is read, made,
/// placed and closed, and how a step's arrangement is switched on.
class PropsInitializer : public ModuleInitializer {
public:
    /// Also for tests, which start no modules.
    static void InstallHooks();

protected:
    void InitializeModule() override;
    bool IsModuleInitialized() const override { return s_IsInstalled; }

private:
    static inline bool s_IsInstalled = false;
};

}
