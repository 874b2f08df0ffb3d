#pragma once

#include "framework/presentation/touch/TouchEvent.h"

namespace Kelto {

/// Receives the phases of the fingers that its `TouchHandler` has claimed.
class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;

    /// True claims the finger.
    virtual bool FingerBegin(const TouchEvent& evt) = 0;
    virtual void FingerCancel(const TouchEvent& evt) = 0;
    virtual void FingerEnd(const TouchEvent& evt) = 0;
    virtual void FingerMove(const TouchEvent& evt) = 0;
    /// The object whose colliders stand for this receiver.
    virtual Ref<SceneObject> GetOwner() const = 0;
};

/// One receiver's registration with the `TouchManager`: its rules for accepting a touch, and the fingers it holds.
class TouchHandler : public Tracked {
public:
    static constexpr TouchPriority DefaultPriority = TouchPriority::Lowest;
    static constexpr TouchPriority HighestPriority = TouchPriority::Critical;

    static void Describe(Fields<TouchHandler>& fields);

    TouchHandler() = default;
    /// A copy has the same rules, but no delegate and no fingers.
    TouchHandler(const TouchHandler& other) : Tracked(other) { *this = other; }
    TouchHandler& operator=(const TouchHandler& other);

    /// Once it accepts a touch, nothing behind it is offered that touch.
    bool SwallowsTouches = false;
    /// A disabled handler refuses new fingers, but still follows those it holds.
    bool IsEnabled = true;
    Ref<ITouchHandler> Delegate;
    /// Whether it accepts a finger while others are on the screen.
    bool HandleMultipleTouch = false;
    bool ShouldCancelPreviousTouches = false;

    TouchPriority GetPriority() const { return _priority; }
    void SetPriority(TouchPriority priority) { _priority = priority; }
    /// By finger, each with the event at which it began.
    const OrderedMap<int, TouchEvent>& GetClaimedTouches() const { return _claimedTouches; }
    Ref<SceneObject> GetOwner() const { return Delegate ? Delegate->GetOwner() : nullptr; }

    bool TouchBegan(const TouchEvent& evt);
    void TouchMoved(const TouchEvent& evt);
    void TouchEnded(const TouchEvent& evt);
    void TouchCanceled(const TouchEvent& evt);

    void CancelPreviousTouches(const TouchEvent& currentTouch) { CancelTouchesExcept(currentTouch.FingerId); }
    void CancelAllTouches() { CancelTouchesExcept(std::nullopt); }
    /// Lets go of every finger without telling the delegate: their later phases reach it no more.
    void ForgetClaimedTouches() { _claimedTouches.clear(); }

    std::string ToString() const;

private:
    friend class TouchManager;

    void CancelTouchesExcept(std::optional<int> sparedFinger);

    TouchPriority _priority = DefaultPriority;
    OrderedMap<int, TouchEvent> _claimedTouches;
    /// The fingers whose cancel is being delivered: cancelling again from inside must not deliver it twice.
    std::vector<int> _cancellingFingers;
};

}
