#pragma once

#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace Engine {

class Toggle;

/// Keeps at most one of its toggles on; unless it allows switching off, also at least one.
class ToggleGroup : public UiBehaviour {
public:
    static void Describe(Fields<ToggleGroup>& fields);

    bool IsAllowingSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowingSwitchOff(bool isAllowed) { m_AllowSwitchOff = isAllowed; }

    /// In the order they joined.
    const std::vector<Ref<Toggle>>& GetToggles() const { return m_Toggles; }
    void RegisterToggle(const Ref<Toggle>& toggle);
    void UnregisterToggle(const Ref<Toggle>& toggle);
    /// Turns the others off, raising their events.
    void NotifyToggleOn(const Toggle& toggle, bool notifies = true);
    /// The members that are on, in order.
    std::vector<Ref<Toggle>> GetActiveToggles() const;
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notifies = true);
    /// Turns one on when none is and switching off is not allowed.
    void EnsureValidState();

protected:
    void WhenStarted() override;

private:
    bool m_AllowSwitchOff = false;
    std::vector<Ref<Toggle>> m_Toggles;
};

}
