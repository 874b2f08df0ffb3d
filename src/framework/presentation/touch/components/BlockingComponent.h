#pragma once

#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {

/// Swallows every finger and does nothing with it.
class BlockingComponent : public BaseTouchComponent {
public:
    explicit BlockingComponent(Component& owner) : BaseTouchComponent(owner, true) {
        GetTouchHandler().HandleMultipleTouch = true;
    }

    bool FingerBegin(const TouchEvent&) override { return true; }
};

}
