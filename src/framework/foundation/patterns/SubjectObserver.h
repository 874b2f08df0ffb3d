#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Kelto {

/// A subject that also observes: when it starts, it registers with the subjects in its list.
class SubjectObserver : public Subject, public IObserver {
public:
    static void Describe(Fields<SubjectObserver>& fields);

    std::vector<Ref<Subject>> SubjectsList;

    void OnNotify(Ref<ISubject> /*subject*/, const std::any& /*args*/) override {}
    virtual void RegisterSubjectsList();

protected:
    /// A subclass that overrides these calls them too.
    void WhenStarted() override;
    void WhenDestroyed() override;
};

}
