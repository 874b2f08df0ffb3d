#pragma once

#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {

class ITappable {
public:
    virtual ~ITappable() = default;

    /// True accepts the touch.
    virtual bool OnTapped(const TouchEvent& evt) = 0;
};

/// Reports a finger coming down, and nothing after that.
class TappableComponent : public BaseTouchComponent {
public:
    explicit TappableComponent(Component& owner)
        : BaseTouchComponent(owner, true), _tappable(RequireOwner<ITappable>(owner, "TappableComponent")) {}

    bool FingerBegin(const TouchEvent& evt) override { return _tappable && _tappable->OnTapped(evt); }

private:
    Ref<ITappable> _tappable;
};

}
