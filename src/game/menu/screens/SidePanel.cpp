/*
 * Slides a panel between three resting places and, separately, fades a list of pictures. For the
 * panel, `TogglePanel` enters a moving state, starts the animation and turns the buttons off, and
 * `OnArrived` settles the state and tells the observers. Taps that come during a slide are
 * ignored, while `Open`, `Close` and `Hide` overwrite the state first so that they can interrupt
 * one. `AlphaOutSplash` shares nothing with the panel and works from its own countdown.
 */
#include "game/menu/screens/SidePanel.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/ui/components/buttons/UIButton.h"

namespace Doughvale::Screens {

REGISTER_TYPE(SidePanel, SubjectObserver);
REGISTER_TYPE(AlphaOutSplash, Component);

void SidePanel::Describe(Fields<SidePanel>& fields) {
    fields.Optional("openButton", &SidePanel::m_OpenButton);
    fields.Optional("touchBlocker", &SidePanel::m_TouchBlocker);
    fields.Optional("closedPosition", &SidePanel::m_ClosedPosition);
    fields.Optional("openedPosition", &SidePanel::m_OpenedPosition);
    fields.Optional("hiddenPosition", &SidePanel::m_HiddenPosition);
    fields.Optional("transitionDuration", &SidePanel::m_TransitionDuration);
    fields.Optional("openOnStart", &SidePanel::m_OpenOnStart);
}

void SidePanel::WhenCreated() {
    if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(false);
    // The panel slides to its opened place instead of appearing there, so `OnPreOpen` and the
    // observers' notice happen as for any other opening.
    if (m_OpenOnStart && m_State != eState::OPENED) {
        m_State = eState::CLOSED;
        TogglePanel(eState::OPENED);
    }
}

bool SidePanel::IsMoving() const {
    return m_State == eState::OPENING || m_State == eState::CLOSING || m_State == eState::HIDDING;
}

// Takes a resting state as its target. The moving states are set here and nowhere else, and each
// has its matching end in `OnArrived`.
void SidePanel::TogglePanel(eState toState) {
    if (IsMoving()) return;
    // An animation is still held here only when a caller interrupted a slide, since `OnArrived`
    // clears the reference. It has to go before the new one starts, or both would move the same
    // panel.
    if (m_Animation) {
        m_Animation->StopAnimation(false);
        m_Animation->GetObject().Destroy();
        m_Animation = nullptr;
    }
    Vector2 target;
    switch (toState) {
    case eState::HIDDEN:
        m_State = eState::HIDDING;
        OnPreHide();
        target = Vector2(m_HiddenPosition);
        break;
    case eState::CLOSED:
        m_State = eState::CLOSING;
        target = m_ClosedPosition;
        break;
    case eState::OPENED:
        m_State = eState::OPENING;
        OnPreOpen();
        target = m_OpenedPosition;
        break;
    default: return;
    }
    SceneObject& panel = GetObject();
    // Only x and y come from the configured places. The panel keeps its own depth, and the z of
    // the hidden position is dropped.
    const float z = panel.GetLocalPosition().z;
    m_Animation = InterpolationAnimation::InterpolateObject(
        &panel, {target.x, target.y, z}, panel.GetLocalEulerAngles(), panel.GetLocalScale(), m_TransitionDuration,
        InterpolationEaseInOutType::Quad, {this, &SidePanel::OnArrived}, true, false);
    m_Animation->StartAnimation();
    // The blocker is active during every slide, closing included. It stays active once the panel
    // is open and is switched off on arrival at the closed or hidden place.
    if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(true);
    EnableButtons(false);
}

// The reference is cleared before the observers are told, so a slide that one of them starts does
// not try to stop the animation that has just finished.
void SidePanel::OnArrived(Ref<SceneObject> /*panel*/) {
    m_Animation = nullptr;
    switch (m_State) {
    case eState::OPENING:
        m_State = eState::OPENED;
        NotifyObservers(eState::OPENED);
        EnableButtons(true);
        break;
    case eState::CLOSING:
        if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(false);
        EnableButtons(true);
        m_State = eState::CLOSED;
        NotifyObservers(eState::CLOSED);
        OnPostClose();
        break;
    // Unlike the other two arrivals, this one leaves the buttons' colliders off; they come back
    // when the panel next arrives opened or closed.
    case eState::HIDDING:
        if (m_TouchBlocker) m_TouchBlocker->GetObject().SetActive(false);
        m_State = eState::HIDDEN;
        NotifyObservers(eState::HIDDEN);
        break;
    default: break;
    }
}

void SidePanel::EnableButtons(bool enabled) {
    for (const Ref<Subject>& subject : SubjectsList) {
        if (!subject) continue;
        const Ref<Collider> collider = subject->GetComponent<Collider>();
        if (!collider) continue;
        // The scene objects are compared, not the components, because the subject and the blocker
        // are held through different types.
        const bool isBlocker = m_TouchBlocker && &subject->GetObject() == &m_TouchBlocker->GetObject();
        collider->SetEnabled(isBlocker ? !enabled : enabled);
    }
}

void SidePanel::OnNotify(Ref<ISubject> subject, const std::any& args) {
    const bool fromOpenButton = m_OpenButton && m_OpenButton->IsFired(subject, args);
    const bool fromBlocker = m_TouchBlocker && m_TouchBlocker->IsFired(subject, args);
    if (!fromOpenButton && !fromBlocker) return;
    // A tap opens a closed or hidden panel and closes an opened one. During a slide the call has
    // no effect, as `TogglePanel` returns early.
    TogglePanel(m_State == eState::HIDDEN || m_State == eState::CLOSED ? eState::OPENED : eState::CLOSED);
}

void SidePanel::Open() {
    if (m_State == eState::OPENED) return;
    // Setting the state first lets an opening break into a slide.
    m_State = eState::CLOSED;
    TogglePanel(eState::OPENED);
}

void SidePanel::Close() {
    // A hidden panel also slides to its closed place, and a call during a closing slide starts
    // that slide afresh from where the panel is.
    if (m_State == eState::CLOSED) return;
    m_State = eState::OPENED;
    TogglePanel(eState::CLOSED);
}

void SidePanel::Hide() {
    if (m_State == eState::HIDDEN) return;
    m_State = eState::CLOSED;
    TogglePanel(eState::HIDDEN);
}

// A hidden panel goes to its closed place here, whereas a tap would open it. The state is not
// overwritten first, so a slide in progress is left alone.
void SidePanel::Toggle() { TogglePanel(m_State == eState::CLOSED ? eState::OPENED : eState::CLOSED); }

void AlphaOutSplash::Describe(Fields<AlphaOutSplash>& fields) {
    fields.Optional("turnOnAlpha", &AlphaOutSplash::TurnOnAlpha);
    fields.Optional("dipAnimation", &AlphaOutSplash::DipAnimation);
}

void AlphaOutSplash::WhenCreated() {
    // Without a clip both times are 0, so `EachFrame` returns at once and never divides by a zero
    // total.
    const auto clip = DipAnimation ? DipAnimation->GetDefaultClip() : nullptr;
    m_TotalTime = m_CurrentTime = clip ? clip->GetLength() : 0;
}

void AlphaOutSplash::EachFrame() {
    if (m_CurrentTime <= 0) return;
    // The time runs down once for each picture, so that each is a little fainter than the one before.
    for (const Ref<Renderer>& renderer : TurnOnAlpha) {
        // The length of the fade depends on the number of pictures. With a clip of 2 seconds and 5
        // pictures, each frame takes off five tenths of its time, so the fade lasts about 4
        // seconds. An empty entry still uses up its share, because it is skipped only after the
        // subtraction.
        m_CurrentTime -= Time::Delta() / 10;
        float alpha = m_CurrentTime / m_TotalTime;
        if (m_CurrentTime <= 0) {
            m_CurrentTime = 0;
            alpha = 0;
        }
        if (!renderer) continue;
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        if (!material) continue;
        Color color = material->GetColor();
        color.a = alpha;
        material->SetColor(color);
    }
}

}
