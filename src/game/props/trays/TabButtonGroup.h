#pragma once

#include "framework/ui/components/buttons/ToggleButtonGroup.h"

#include <map>

namespace Kelto::UI::Components {
class UIPanel;
}

namespace Kelto::Baking {

class BakingPulseHint;

/// The strip of tabs above a tray: one toggle per item list, with the tab index as its id. It slides in and out with
/// its own panel, can pulse the tab to be tapped, and brings one tab in front of the others.
class TabButtonGroup : public UI::Components::ToggleButtonGroup {
public:
    static constexpr float BACK_TAB_DEPTH = 3;
    static constexpr float IN_FRONT_TAB_DEPTH = -1;

    static void Describe(Fields<TabButtonGroup>& fields);

    int GetSelectedButtonId() const { return m_SelectedButtonId; }
    int GetPulsingButtonId() const { return m_PulsingButtonId; }

    void SetActiveButton(int buttonId) override;
    virtual void Show();
    virtual void Hide();
    virtual void OnButtonActivated(int buttonId);
    virtual void StopPulsing();
    virtual void StopPulsing(int buttonId);
    virtual void BringCategoryToFront(int buttonId);
    void StartPulsing(int buttonId);

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    Ref<UI::Components::UIPanel> m_UIPanel;
    bool m_IsPulsing = false;
    std::map<int, Ref<BakingPulseHint>> m_PulseHintByButtonId;
    int m_SelectedButtonId = -1;
    int m_PulsingButtonId = -1;
};

}
