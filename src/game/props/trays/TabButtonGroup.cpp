/*
 * Keeps the pulse hints of a strip of tabs in step with the tab in use. WhenCreated maps each
 * button's id to the hint found under it, and the pulsing methods work through that map. In a
 * pulsing strip, SetActiveButton starts the new tab's hint, then brings that tab forward. Show and
 * Hide act on the panel, or on the object itself when there is none.
 */
#include "game/props/trays/TabButtonGroup.h"

#include "framework/ui/components/buttons/UIToggleButton.h"
#include "framework/ui/components/panels/UIPanel.h"
#include "game/presentation/feedback/BakingPulseHint.h"

namespace Kelto::Baking {

using UI::Components::UIToggleButton;

REGISTER_TYPE(TabButtonGroup, ToggleButtonGroup);

void TabButtonGroup::Describe(Fields<TabButtonGroup>& fields) {
    fields.Optional("uiPanel", &TabButtonGroup::m_UIPanel);
    fields.Optional("isPulsing", &TabButtonGroup::m_IsPulsing);
}

void TabButtonGroup::WhenCreated() {
    ToggleButtonGroup::WhenCreated();
    // A button without a hint gets no entry, so lookups by id must allow for a miss. When two
    // buttons share an id, emplace keeps the first hint.
    for (const Ref<UIToggleButton>& button : ToggleButtons)
        if (button)
            if (const auto hint = button->GetObject().GetComponentInChildren<BakingPulseHint>())
                m_PulseHintByButtonId.emplace(button->UIButtonID, hint);
}

void TabButtonGroup::WhenDestroyed() {
    ToggleButtonGroup::WhenDestroyed();
    m_PulseHintByButtonId.clear();
}

void TabButtonGroup::Show() {
    if (!m_UIPanel)
        GetObject().SetActive(true);
    else if (m_UIPanel->IsHidden())
        m_UIPanel->Show(true, true, false);
}

void TabButtonGroup::Hide() {
    if (!m_UIPanel)
        GetObject().SetActive(false);
    else if (!m_UIPanel->IsHidden())
        m_UIPanel->Hide(true, true, false);
}

void TabButtonGroup::SetActiveButton(int buttonId) {
    ToggleButtonGroup::SetActiveButton(buttonId);
    if (buttonId == m_PulsingButtonId) return;
    // Must come before BringCategoryToFront: StartPulsing compares the id with the tab selected
    // until now, and would stop the hint instead of starting it if the new tab were already
    // selected.
    OnButtonActivated(buttonId);
    BringCategoryToFront(m_PulsingButtonId);
}

void TabButtonGroup::OnButtonActivated(int buttonId) {
    if (m_IsPulsing) StartPulsing(buttonId);
}

void TabButtonGroup::StartPulsing(int buttonId) {
    m_PulsingButtonId = buttonId;
    for (const auto& [id, hint] : m_PulseHintByButtonId) {
        if (!hint) continue;
        if (id == buttonId && buttonId != m_SelectedButtonId)
            hint->StartPulsing(false, false);
        else
            hint->StopPulsing(false, false, nullptr);
    }
}

void TabButtonGroup::StopPulsing() {
    // Forgetting the id lets SetActiveButton act again on the same tab. The overload with an id
    // leaves it remembered.
    m_PulsingButtonId = -1;
    for (const auto& [id, hint] : m_PulseHintByButtonId)
        if (hint) hint->StopPulsing(false, false, nullptr);
}

void TabButtonGroup::StopPulsing(int buttonId) {
    const auto found = m_PulseHintByButtonId.find(buttonId);
    if (found != m_PulseHintByButtonId.end() && found->second) found->second->StopPulsing(false, false, nullptr);
}

void TabButtonGroup::BringCategoryToFront(int buttonId) {
    m_SelectedButtonId = buttonId;
    for (const Ref<UIToggleButton>& button : ToggleButtons) {
        if (!button) continue;
        SceneObject& tab = button->GetObject();
        // Only the depth changes, so each tab keeps its place in the strip.
        const Vector3 position = tab.GetLocalPosition();
        tab.SetLocalPosition(
            {position.x, position.y, button->UIButtonID == buttonId ? IN_FRONT_TAB_DEPTH : BACK_TAB_DEPTH});
    }
}

}
