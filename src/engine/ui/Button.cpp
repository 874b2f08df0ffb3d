#include "engine/ui/Button.h"

#include "engine/core/Time.h"
#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(Button, Selectable);

void Button::Describe(Fields<Button>& fields) { fields.Optional("clicked", &Button::m_ClickCalls); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Fire();
    // The press shows for as long as a fade takes, then the state it is really in.
    DoStateTransition(eSelectionState::PRESSED, false);
    m_PressedFrames = std::max(1, static_cast<int>(std::ceil(GetColors().FadeDuration / Time::FRAME)));
}

void Button::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) Fire();
}

void Button::OnSubmit() { Press(); }

void Button::AfterFrame() {
    if (m_PressedFrames > 0 && --m_PressedFrames == 0) EvaluateAndTransition(false);
}

void Button::Fire() {
    Clicked();
    PersistentCall::InvokeAll(m_ClickCalls);
}

}
