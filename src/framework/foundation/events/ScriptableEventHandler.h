#pragma once

#include "framework/foundation/events/ScriptableEvent.h"

namespace Kelto {

/// A bound method that a scene file names: `<Call target="Lamp" method="Switch" argument="true" />`.
struct MethodCall {
    static void Describe(Fields<MethodCall>& fields) {
        fields.Required("target", &MethodCall::Target);
        fields.Required("method", &MethodCall::Method);
        fields.Optional("argument", &MethodCall::Argument);
    }

    Ref<SceneObject> Target;
    std::string Method;
    std::string Argument;
};

/// Base of a component that, while enabled, answers an event asset with the calls that its scene file lists.
template <class T>
class ScriptableEventHandler : public Component {
public:
    template <class Concrete>
    static void Describe(Fields<Concrete>& fields) {
        fields.Optional("event", &ScriptableEventHandler::_event);
        fields.Optional("response", &ScriptableEventHandler::_calls);
    }

    /// For listeners in code; raised after the file's calls.
    Event<T> Response;

    const std::shared_ptr<ScriptableEvent<T>>& GetEvent() const { return _event; }

    void SetEvent(std::shared_ptr<ScriptableEvent<T>> event) {
        StopListening();
        _event = std::move(event);
        if (IsActiveAndEnabled()) Listen();
    }

protected:
    void WhenEnabled() override { Listen(); }
    void WhenDisabled() override { StopListening(); }

private:
    void Listen() {
        if (_event) _event->Invoked.Add(this, &ScriptableEventHandler::OnEventInvoked);
    }

    void StopListening() {
        if (_event) _event->Invoked.Remove(this, &ScriptableEventHandler::OnEventInvoked);
    }

    void OnEventInvoked(T arguments) {
        for (const MethodCall& call : _calls)
            if (call.Target) call.Target->CallMethod(call.Method, call.Argument);
        Response(arguments);
    }

    std::shared_ptr<ScriptableEvent<T>> _event;
    std::vector<MethodCall> _calls;
};

}
