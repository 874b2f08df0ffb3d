/*
 * Forwards touch phases to the owner's ITouchable, refusing a new finger while one is held. A
 * cancel goes through the virtual FingerEnd(), so the ITouchable receives OnTouchEnded() either
 * way and cannot tell the two apart.
 */
#pragma once

#include "framework/presentation/touch/components/BaseTouchComponent.h"

namespace Kelto {

/// Passes on the phases of one finger at a time.
class SliderComponent : public BaseTouchComponent {
public:
    explicit SliderComponent(Component& owner) : SliderComponent(owner, "SliderComponent") {}

    bool FingerBegin(const TouchEvent& evt) override {
        return !HasFinger() && _draggable && _draggable->OnTouchBegan(evt);
    }
    void FingerCancel(const TouchEvent& evt) override { FingerEnd(evt); }
    void FingerEnd(const TouchEvent& evt) override {
        if (_draggable) _draggable->OnTouchEnded(evt);
    }
    void FingerMove(const TouchEvent& evt) override {
        if (_draggable) _draggable->OnTouchMoved(evt);
    }

protected:
    // Lets a derived class give RequireOwner its own name in place of this one's.
    SliderComponent(Component& owner, std::string_view behaviour)
        : BaseTouchComponent(owner, true), _draggable(RequireOwner<ITouchable>(owner, behaviour)) {}

private:
    Ref<ITouchable> _draggable;
};

}
