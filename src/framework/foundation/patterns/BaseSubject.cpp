/*
 * Keeps an ordered list of observers and calls them in turn, counting the walks in progress so
 * that registering during a notification does not disturb it.
 */
#include "framework/foundation/patterns/BaseSubject.h"

namespace Kelto {

void BaseSubject::RegisterObserver(Ref<IObserver> observer) {
    // Dropping dead entries shifts the later ones, which would make a running walk skip some.
    if (_walksInProgress == 0) std::erase(_observerList, nullptr);
    if (observer && std::ranges::find(_observerList, observer) == _observerList.end())
        _observerList.push_back(observer);
}

void BaseSubject::UnregisterObserver(Ref<IObserver> observer) { std::erase(_observerList, observer); }

void BaseSubject::NotifyObservers(const std::any& args) {
    // Lowers the count even when an observer throws; nested notifications each add one.
    struct Walk {
        int& Count;
        ~Walk() { --Count; }
    } walk{++_walksInProgress};

    const Ref<ISubject> sender = _subject;
    // By index, since observers may come and go on the way.
    for (size_t index = 0; index < _observerList.size(); ++index) // NOLINT(modernize-loop-convert)
        if (IObserver* observer = _observerList[index].Get()) observer->OnNotify(sender, args);
}

}
