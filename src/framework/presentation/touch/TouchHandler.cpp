/*
 * Applies one receiver's rules to a new finger and passes its phases on to the delegate.
 * `TouchBegan` only answers whether the finger is taken: `TouchManager` writes it into
 * `_claimedTouches` afterwards, and picks the receivers of later phases by those claims.
 * Cancelling walks the same claims and reports each finger with the event stored when it began.
 */
#include "framework/presentation/touch/TouchHandler.h"

namespace Kelto {

namespace {

/// Whether the newest finger is alone, or takes the place of one that lifts in this very frame.
bool IsOnlyFinger() {
    const std::vector<Finger>& touches = Input::GetTouches();
    // Only a pair needs the closer look below: one finger that began while the other lifted
    // passes, one that began beside a resting finger does not.
    if (touches.size() != 2) return touches.size() < 2;
    const auto replaces = [](const Finger& a, const Finger& b) {
        return a.Phase == eFingerPhase::BEGAN && b.IsLifted();
    };
    return replaces(touches[0], touches[1]) || replaces(touches[1], touches[0]);
}

}

void TouchHandler::Describe(Fields<TouchHandler>& fields) {
    fields.Optional("swallowsTouches", &TouchHandler::SwallowsTouches);
    fields.Optional("isEnabled", &TouchHandler::IsEnabled);
    fields.Optional("handleMultipleTouch", &TouchHandler::HandleMultipleTouch);
    fields.Optional("shouldCancelPreviousTouches", &TouchHandler::ShouldCancelPreviousTouches);
    fields.Optional("priority", &TouchHandler::_priority);
}

// The delegate, the claims and the cancels under way stay as they are, so new rules can be
// assigned to a handler without dropping its fingers.
TouchHandler& TouchHandler::operator=(const TouchHandler& other) {
    SwallowsTouches = other.SwallowsTouches;
    IsEnabled = other.IsEnabled;
    HandleMultipleTouch = other.HandleMultipleTouch;
    ShouldCancelPreviousTouches = other.ShouldCancelPreviousTouches;
    _priority = other._priority;
    return *this;
}

bool TouchHandler::TouchBegan(const TouchEvent& evt) {
    if (!IsEnabled || (!HandleMultipleTouch && !IsOnlyFinger())) return false;
    // Taken before the cancels, whose callbacks may discard this handler: from then on only the
    // local reference is used.
    const Ref<ITouchHandler> delegate = Delegate;
    if (HandleMultipleTouch && ShouldCancelPreviousTouches) CancelPreviousTouches(evt);
    return delegate && delegate->FingerBegin(evt);
}

void TouchHandler::TouchMoved(const TouchEvent& evt) {
    if (Delegate) Delegate->FingerMove(evt);
}

void TouchHandler::TouchEnded(const TouchEvent& evt) {
    if (Delegate) Delegate->FingerEnd(evt);
}

void TouchHandler::TouchCanceled(const TouchEvent& evt) {
    if (Delegate) Delegate->FingerCancel(evt);
}

void TouchHandler::CancelTouchesExcept(std::optional<int> sparedFinger) {
    // The delegate may discard this handler, or cancel again, from inside its callback.
    const Ref<TouchHandler> self = this;
    // Walks a copy, because callbacks may change the claims. With fingers 1 and 2 held, a cancel
    // from inside the callback for 1 skips 1, delivers 2 and clears the map; the outer loop then
    // no longer finds 2 and skips it.
    for (auto [finger, evt] : OrderedMap<int, TouchEvent>(_claimedTouches)) {
        if (finger == sparedFinger || !_claimedTouches.contains(finger) ||
            std::ranges::count(_cancellingFingers, finger))
            continue;
        evt.Phase = eFingerPhase::CANCELED;
        _cancellingFingers.push_back(finger);
        Guarded("TouchHandler", [this, cancelled = evt] { TouchCanceled(cancelled); });
        if (!self) return;
        std::erase(_cancellingFingers, finger);
    }
    _claimedTouches.clear();
}

std::string TouchHandler::ToString() const {
    const Ref<SceneObject> owner = GetOwner();
    return fmt::format("[TouchHandler: priority={}, owner={}, depth={}]", EnumName(_priority),
                       owner ? owner->GetName() : "NULL", owner ? fmt::to_string(owner->GetPosition().z) : "NaN");
}

}
