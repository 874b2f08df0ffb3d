/*
 * Subscribes a component to its listed subjects when it starts; calling RegisterSubjectsList again
 * reaches subjects added later.
 */
#include "framework/foundation/patterns/Observer.h"

#include "framework/foundation/patterns/Subject.h"

namespace Kelto {

REGISTER_TYPE(Observer, Component);

void Observer::Describe(Fields<Observer>& fields) { fields.Optional("subjectsList", &Observer::SubjectsList); }

void Observer::RegisterSubjectsList() {
    for (const Ref<Subject>& subject : SubjectsList)
        if (subject) subject->RegisterObserver(this);
}

void Observer::WhenStarted() { RegisterSubjectsList(); }

// Only the list is emptied; subjects skip destroyed observers by themselves.
void Observer::WhenDestroyed() { SubjectsList.clear(); }

}
