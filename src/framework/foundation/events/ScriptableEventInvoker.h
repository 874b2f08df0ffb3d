/*
 * Lets a derived component raise the event asset named in its scene file, or do nothing when none
 * is set.
 */
#pragma once

#include "framework/foundation/events/ScriptableEvent.h"

namespace Kelto {

/// Base of a component that raises an event asset.
template <class T>
class ScriptableEventInvoker : public Component {
public:
    // A template, so that a derived class can pass its own `Fields` and still have this private
    // field described.
    template <class Concrete>
    static void Describe(Fields<Concrete>& fields) {
        fields.Optional("event", &ScriptableEventInvoker::_event);
    }

    void Invoke(T arguments) {
        if (_event) _event->Invoke(arguments);
    }

private:
    std::shared_ptr<ScriptableEvent<T>> _event;
};

}
