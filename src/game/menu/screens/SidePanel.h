#pragma once

#include "framework/foundation/Kelto.h"
#include "framework/foundation/patterns/SubjectObserver.h"

namespace Engine {
class ClipPlayer;
class Renderer;
}

namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Doughvale::Screens {

/// A panel at the screen's edge that slides between its closed, opened and hidden places when its button or the
/// blocker behind it is tapped. Observers hear the `eState` it arrives at.
class SidePanel : public SubjectObserver {
public:
    enum class eState { OPENING = 0, OPENED = 1, CLOSING = 2, CLOSED = 3, HIDDING = 4, HIDDEN = 5 };

    static void Describe(Fields<SidePanel>& fields);

    eState GetState() const { return m_State; }
    void Open();
    void Close();
    void Hide();
    void Toggle();
    /// The blocker takes touches exactly when the panel's own buttons do not.
    void EnableButtons(bool enabled);
    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

protected:
    void WhenCreated() override;
    virtual void OnPreOpen() {}
    virtual void OnPostClose() {}
    virtual void OnPreHide() {}

private:
    bool IsMoving() const;
    void TogglePanel(eState toState);
    void OnArrived(Ref<SceneObject> panel);

    Ref<UIButton> m_OpenButton;
    Ref<UIButton> m_TouchBlocker;
    Vector2 m_ClosedPosition{0};
    Vector2 m_OpenedPosition{0};
    Vector3 m_HiddenPosition{0};
    float m_TransitionDuration = 0.4f;
    eState m_State = eState::CLOSED;
    bool m_OpenOnStart = false;
    Ref<InterpolationAnimation> m_Animation;
};

/// Fades the splash's pictures out, each a little ahead of the one before it.
class AlphaOutSplash : public Component {
public:
    static void Describe(Fields<AlphaOutSplash>& fields);

    std::vector<Ref<Renderer>> TurnOnAlpha;
    /// Its clip's length sets the fade's.
    Ref<ClipPlayer> DipAnimation;

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    float m_TotalTime = 0;
    float m_CurrentTime = 0;
};

ENUM_NAMES(SidePanel::eState, OPENING, OPENED, CLOSING, CLOSED, HIDDING, HIDDEN)

}
