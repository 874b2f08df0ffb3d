#pragma once

#include "framework/foundation/debugging/DebugOverlay.h"

namespace Kelto {

/// In development builds, the smoothed frame time at the top left, while the debug buttons are on.
class FPSDisplay : public DebugOverlay {
protected:
    void EachFrame() override;
    void Draw() override;

private:
    float _deltaTime = 0;
};

}
