#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// A component that hears of the global pause while it is enabled.
class PausableBehaviour : public Component {
protected:
    /// A subclass that overrides these two calls them too.
    void WhenEnabled() override;
    void WhenDisabled() override;

    virtual void OnPaused() = 0;
    virtual void OnResumed() = 0;
};

}
