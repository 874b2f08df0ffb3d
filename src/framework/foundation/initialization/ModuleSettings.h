#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// Base of a module's options, which `FrameworkSettings` gathers.
class ModuleSettings : public Asset {
public:
    static void Describe(Fields<ModuleSettings>& fields);

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }

private:
    bool _isEnabled = true;
};

/// Base of the options that differ from store to store.
class PlatformSpecificModuleSettings : public ModuleSettings {};

}
