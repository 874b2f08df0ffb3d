#pragma once

#include "framework/foundation/patterns/IObserver.h"

namespace Kelto {

class Subject;

/// A component that, when it starts, registers with the subjects in its list.
class Observer : public Component, public IObserver {
public:
    static void Describe(Fields<Observer>& fields);

    std::vector<Ref<Subject>> SubjectsList;

    void OnNotify(Ref<ISubject> /*subject*/, const std::any& /*args*/) override {}
    virtual void RegisterSubjectsList();

protected:
    /// A subclass that overrides these calls them too.
    void WhenStarted() override;
    void WhenDestroyed() override;
};

}
