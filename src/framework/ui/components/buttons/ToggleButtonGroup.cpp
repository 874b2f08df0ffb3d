/*
 * Makes a set of toggles exclusive. The group observes each listed button from the start; when one
 * fires, it switches them all by id and only then tells its own observers, who therefore see the
 * new state.
 */
#include "framework/ui/components/buttons/ToggleButtonGroup.h"

#include "framework/ui/components/buttons/UIToggleButton.h"

namespace Kelto::UI::Components {

REGISTER_TYPE(ToggleButtonGroup, Subject);

void ToggleButtonGroup::Describe(Fields<ToggleButtonGroup>& fields) {
    fields.Optional("toggleButtons", &ToggleButtonGroup::ToggleButtons);
    fields.Optional("priority", &ToggleButtonGroup::_priority);
}

void ToggleButtonGroup::WhenStarted() {
    for (const Ref<UIToggleButton>& button : ToggleButtons)
        if (button) button->RegisterObserver(this);
}

void ToggleButtonGroup::WhenDestroyed() {
    Subject::WhenDestroyed();
    ToggleButtons.clear();
}

void ToggleButtonGroup::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const Ref<UIToggleButton> button = subject.As<UIToggleButton>();
    if (!button || !ValueIs(args, ButtonComponentState::ButtonFire)) return;
    const int id = button->UIButtonID;
    SetActiveButton(id);
    NotifyObservers(id);
}

// Toggles that share the id all turn on, and an id that none has turns all off. The loop runs over
// a copy, so callbacks may change the list.
void ToggleButtonGroup::SetActiveButton(int id) {
    for (const Ref<UIToggleButton>& button : std::vector(ToggleButtons))
        if (button) button->SetButtonOn(button->UIButtonID == id);
}

}
