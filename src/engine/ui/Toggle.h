#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class ToggleGroup;

enum class eToggleTransition { NONE, FADE };
ENUM_NAMES(eToggleTransition, NONE, FADE)

/// On or off; a tap or a submit flips it. Its `graphic`, the check mark, shows only while it is on.
class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Fields<Toggle>& fields);

    Event<bool> ValueChanged;

    bool IsOn() const { return m_IsOn; }
    /// Raises `ValueChanged` when the value changes; a group may turn the others off, or refuse the last one off.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);
    Ref<ToggleGroup> GetGroup() const { return m_Group; }
    /// Leaves the old group and joins the new one.
    void SetGroup(Ref<ToggleGroup> group);
    Ref<Graphic> GetGraphic() const { return m_Graphic; }
    void SetGraphic(Ref<Graphic> graphic);
    eToggleTransition GetToggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(eToggleTransition transition) { m_ToggleTransition = transition; }

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void WhenDestroyed() override;

private:
    friend class ToggleGroup;

    void Set(bool isOn, bool notifies);
    void ShowGraphic(bool isInstant);

    bool m_IsOn = false;
    Ref<ToggleGroup> m_Group;
    Ref<Graphic> m_Graphic;
    eToggleTransition m_ToggleTransition = eToggleTransition::FADE;
};

}
