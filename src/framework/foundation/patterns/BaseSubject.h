#pragma once

#include "framework/foundation/patterns/IObserver.h"

namespace Kelto {

/// The observers of one subject, in the order in which they registered. Destroyed ones are never called.
class BaseSubject {
public:
    /// `subject` is the sender that observers see, and must outlive this.
    explicit BaseSubject(ISubject* subject) : _subject(subject) {}

    /// An observer that is already there keeps its place.
    void RegisterObserver(Ref<IObserver> observer);
    void UnregisterObserver(Ref<IObserver> observer);
    /// Walks the live list: an observer that registers on the way is called too, and one that unregisters makes the
    /// next one miss this notification.
    void NotifyObservers(const std::any& args);
    void Clear() { _observerList.clear(); }

private:
    ISubject* _subject;
    std::vector<Ref<IObserver>> _observerList;
    int _walksInProgress = 0;
};

}
