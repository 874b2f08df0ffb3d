/*
 * Keeps an on/off value that clicks, submits and the setters all change through `Set`, which
 * settles it with the group, fades the check mark and raises `ValueChanged`. While enabled, a
 * toggle is registered with its group, and the group calls back into `Set` on the members it turns
 * off.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

REGISTER_TYPE(Toggle, Selectable);

void Toggle::Describe(Fields<Toggle>& fields) {
    fields.Optional("isOn", &Toggle::m_IsOn);
    fields.Optional("group", &Toggle::m_Group);
    fields.Optional("graphic", &Toggle::m_Graphic);
    fields.Optional("toggleTransition", &Toggle::m_ToggleTransition);
}

void Toggle::SetIsOn(bool isOn) { Set(isOn, true); }

void Toggle::SetIsOnWithoutNotify(bool isOn) { Set(isOn, false); }

void Toggle::SetGroup(Ref<ToggleGroup> group) {
    if (m_Group) m_Group->UnregisterToggle(this);
    m_Group = std::move(group);
    // A disabled toggle only remembers the group; `WhenEnabled` registers it later.
    if (m_Group && IsActiveAndEnabled()) {
        m_Group->RegisterToggle(this);
        if (m_IsOn) m_Group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Ref<Graphic> graphic) {
    m_Graphic = std::move(graphic);
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::OnSubmit() {
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!m_IsOn);
}

void Toggle::WhenEnabled() {
    Selectable::WhenEnabled();
    if (m_Group) {
        m_Group->RegisterToggle(this);
        // Others give way to this toggle without events, since enabling is not a change made by
        // the user.
        if (m_IsOn && m_Group->IsActiveAndEnabled()) m_Group->NotifyToggleOn(*this, false);
    }
    ShowGraphic(true);
}

void Toggle::WhenDisabled() {
    Selectable::WhenDisabled();
    if (m_Group) m_Group->UnregisterToggle(this);
}

void Toggle::WhenDestroyed() {
    if (m_Group) m_Group->UnregisterToggle(this);
}

void Toggle::Set(bool isOn, bool notifies) {
    if (m_IsOn == isOn) return;
    // Stored before the group is told: members that the group then turns off find this one on, so
    // the test below leaves them off.
    m_IsOn = isOn;
    // A group that must keep one on turns this one back on when it was the last.
    if (m_Group && m_Group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->IsAllowingSwitchOff())) {
            m_IsOn = true;
            m_Group->NotifyToggleOn(*this, notifies);
        }
    }
    ShowGraphic(m_ToggleTransition == eToggleTransition::NONE);
    if (notifies) ValueChanged(m_IsOn);
}

void Toggle::ShowGraphic(bool isInstant) {
    // Fades over 0.1 unless instant, so the graphic stays in place at alpha 0 while off.
    if (m_Graphic) m_Graphic->CrossFadeAlpha(m_IsOn ? 1 : 0, isInstant ? 0 : 0.1f, true);
}

}
