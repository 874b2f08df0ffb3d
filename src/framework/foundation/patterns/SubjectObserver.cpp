/*
 * Lets one component both notify and listen, registering with its listed subjects on start.
 */
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Kelto {

REGISTER_TYPE(SubjectObserver, Subject);

void SubjectObserver::Describe(Fields<SubjectObserver>& fields) {
    fields.Optional("subjectsList", &SubjectObserver::SubjectsList);
}

void SubjectObserver::RegisterSubjectsList() {
    for (const Ref<Subject>& subject : SubjectsList)
        if (subject) subject->RegisterObserver(this);
}

void SubjectObserver::WhenStarted() { RegisterSubjectsList(); }

void SubjectObserver::WhenDestroyed() {
    SubjectsList.clear();
    // Empties this component's own observers, which clearing the list above does not do.
    Subject::WhenDestroyed();
}

}
