/*
 * Makes a component the delegate of its own `TouchHandler`, so that fingers on its object run
 * configured calls and code listeners. The handler keeps the rules and the claimed fingers, while
 * this class answers for the owner and spreads each phase through `Raise`. The delegate has to be
 * set before the handler is registered.
 */
#pragma once

#include "framework/foundation/events/ScriptableEventHandler.h"
#include "framework/presentation/touch/TouchHandler.h"

namespace Kelto {

/// A touch receiver that a scene file wires up. The file's calls come before the events.
class TouchHandlerBehaviour : public Component, public ITouchHandler {
public:
    using TouchNotice = Event<ITouchHandler&, const TouchEvent&>;

    static void Describe(Fields<TouchHandlerBehaviour>& fields);

    TouchNotice TouchCancelled;
    TouchNotice TouchEnded;
    TouchNotice TouchMoved;
    TouchNotice TouchStarted;
    /// Decides whether a touch is accepted; without one, all are.
    Callback<bool(const TouchEvent&)> Filter;

    bool FingerBegin(const TouchEvent& evt) override;
    void FingerCancel(const TouchEvent& evt) override { Raise(_touchCancelled, TouchCancelled, evt); }
    void FingerEnd(const TouchEvent& evt) override { Raise(_touchEnded, TouchEnded, evt); }
    void FingerMove(const TouchEvent& evt) override { Raise(_touchMoved, TouchMoved, evt); }
    Ref<SceneObject> GetOwner() const override { return GetObject(); }

protected:
    // `AddTouchHandler` asks the delegate for the owner and ignores a handler that has none, so
    // this must come before `WhenEnabled`.
    void WhenCreated() override { _handler.Delegate = this; }
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void Raise(const std::vector<MethodCall>& calls, const TouchNotice& notice, const TouchEvent& evt);

    TouchHandler _handler;
    std::vector<MethodCall> _touchCancelled;
    std::vector<MethodCall> _touchEnded;
    std::vector<MethodCall> _touchMoved;
    std::vector<MethodCall> _touchStarted;
};

}
