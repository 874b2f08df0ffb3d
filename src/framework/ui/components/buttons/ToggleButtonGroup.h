#pragma once

#include "framework/foundation/patterns/Subject.h"

namespace Kelto::UI::Components {

class UIToggleButton;

/// Keeps exactly the last tapped toggle on. Observers get its id, as an `int`.
class ToggleButtonGroup : public Subject, public IObserver {
public:
    static void Describe(Fields<ToggleButtonGroup>& fields);

    std::vector<Ref<UIToggleButton>> ToggleButtons;

    int GetPriority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    virtual void SetActiveButton(int id);

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    int _priority = 0;
};

}
