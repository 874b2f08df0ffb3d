#pragma once

#include "framework/foundation/initialization/ModuleInitializer.h"

namespace Kelto::Tweening {

/// The start-up module of the tweens, which need no setting up.
class TweenInitializer : public ModuleInitializer {
protected:
    void InitializeModule() override { OnSuccess(); }
    bool IsModuleInitialized() const override { return true; }
};

}
