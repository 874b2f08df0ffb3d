#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace Engine {

/// Raises `Clicked` when a tap ends on it or it is submitted, while it is interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    static void Describe(Fields<Button>& fields);

    Event<> Clicked;

    /// Acts as a tap would, without any pointer: shows the press and raises `Clicked`, when active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;

protected:
    void AfterFrame() override;

private:
    void Fire();

    std::vector<PersistentCall> m_ClickCalls;
    /// Frames left until a submitted press lets go of the pressed state.
    int m_PressedFrames = 0;
};

}
