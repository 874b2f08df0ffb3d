#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto {

/// An event that is an asset, so that components which never see each other can share it.
class ScriptableEventBase : public Asset {
public:
    /// With the default argument.
    virtual void Invoke() = 0;
};

/// Register a concrete event with `REGISTER_TYPE(Mine, Asset)`.
template <class T>
class ScriptableEvent : public ScriptableEventBase {
public:
    Event<T> Invoked;

    void Invoke() override { Invoke(T{}); }
    virtual void Invoke(T arguments) { Invoked(arguments); }
};

}
