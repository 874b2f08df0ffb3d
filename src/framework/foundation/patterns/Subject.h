#pragma once

#include "framework/foundation/patterns/BaseSubject.h"

namespace Kelto {

/// A component that others can observe. A subclass that overrides `WhenDestroyed` calls this one too.
class Subject : public Component, public ISubject {
public:
    virtual void RegisterObserver(Ref<IObserver> observer) { _baseSubject.RegisterObserver(observer); }
    virtual void UnregisterObserver(Ref<IObserver> observer) { _baseSubject.UnregisterObserver(observer); }
    virtual void NotifyObservers(const std::any& args = {}) { _baseSubject.NotifyObservers(args); }

protected:
    void WhenDestroyed() override { _baseSubject.Clear(); }

private:
    BaseSubject _baseSubject{this};
};

}
