/*
 * Holds the list of joined toggles and enforces the choice among them by calling `Toggle::Set`,
 * which in turn asks this group whether the last one may go off. Toggles add and remove themselves
 * as they are enabled and disabled, and the state is first checked when the group starts.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/reflection/Fields.h"
#include "engine/ui/Toggle.h"

namespace Engine {

REGISTER_TYPE(ToggleGroup, UiBehaviour);

void ToggleGroup::Describe(Fields<ToggleGroup>& fields) {
    fields.Optional("allowSwitchOff", &ToggleGroup::m_AllowSwitchOff);
}

void ToggleGroup::RegisterToggle(const Ref<Toggle>& toggle) {
    // Joining also drops references to destroyed toggles, and a second registration changes
    // nothing.
    std::erase_if(m_Toggles, [](const Ref<Toggle>& member) { return !member; });
    if (toggle && std::ranges::find(m_Toggles, toggle) == m_Toggles.end()) m_Toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(const Ref<Toggle>& toggle) { std::erase(m_Toggles, toggle); }

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notifies) {
    // Walks a copy, as handlers of the raised events may add or remove members.
    for (const Ref<Toggle>& member : std::vector(m_Toggles))
        if (member && member.Get() != &toggle) member->Set(false, notifies);
}

std::vector<Ref<Toggle>> ToggleGroup::GetActiveToggles() const {
    std::vector<Ref<Toggle>> on;
    for (const Ref<Toggle>& member : m_Toggles)
        if (member && member->IsOn()) on.push_back(member);
    return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !GetActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool notifies) {
    // Lifted for the loop, or `Toggle::Set` would turn the last member back on.
    const bool allowed = std::exchange(m_AllowSwitchOff, true);
    for (const Ref<Toggle>& member : std::vector(m_Toggles))
        if (member) member->Set(false, notifies);
    m_AllowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(m_Toggles, [](const Ref<Toggle>& member) { return !member; });
    const std::vector<Ref<Toggle>> on = GetActiveToggles();
    if (on.empty() && !m_AllowSwitchOff && !m_Toggles.empty()) {
        m_Toggles.front()->SetIsOn(true);
        NotifyToggleOn(*m_Toggles.front());
    } else if (on.size() > 1) {
        // With several on, the earliest to join stays on.
        NotifyToggleOn(*on.front());
    }
}

void ToggleGroup::WhenStarted() { EnsureValidState(); }

}
