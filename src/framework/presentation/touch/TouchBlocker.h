#pragma once

#include "framework/presentation/touch/components/BlockingComponent.h"

namespace Kelto {

/// Eats the touches on its collider, so that nothing of a lower priority or further back gets them.
class TouchBlocker : public Component {
public:
    static void Describe(Fields<TouchBlocker>& fields);

    TouchPriority Priority = TouchPriority::Interface6;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override { Blocking.reset(); }

    /// None before its first frame.
    std::unique_ptr<BlockingComponent> Blocking;
};

}
