#pragma once

#include "framework/foundation/debugging/DebugOverlay.h"

namespace Kelto {

/// For testers: the validated clock at the foot of the screen, green while it is trusted and red otherwise.
class ValidatedTimeDebugGUI : public DebugOverlay {
protected:
    void Draw() override;
};

}
