#pragma once

#include "framework/foundation/time/BaseTimer.h"

namespace Kelto {

/// A timer that advances by itself, every frame before the components run.
class AutoTimer : public BaseTimer {
public:
    explicit AutoTimer(float startTime = 0, bool useUnscaledTime = false);

    void Dispose() override;
};

}
