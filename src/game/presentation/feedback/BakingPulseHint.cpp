/*
 * Draws the eye to an object by changing its scale, and times spoken reminders for a next button.
 * The pulse hint is a chain of scale animations in which the completion of each step starts the
 * next, with EachFrame counting down the pause between runs. The two button components instead set
 * a sine-driven scale every frame and share the static Breathe and IsReminderDue, each passing in
 * its own timers. In the buttons, breathing and reminder are independent: stopping one leaves the
 * other running.
 */
#include "game/presentation/feedback/BakingPulseHint.h"

#include "engine/render/Renderer.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "game/presentation/motion/MotionComponents.h"
#include "game/recipe/voice/BakingVOController.h"

namespace Kelto::Baking {

REGISTER_TYPE(BakingPulseHint, Component);
REGISTER_TYPE(BakingPulseNextButtonAnimation, Component);
REGISTER_TYPE(PulseNextButtonAnimation, Component);

void BakingPulseHint::Describe(Fields<BakingPulseHint>& fields) {
    fields.Optional("maxScale", &BakingPulseHint::m_MaxScale);
    fields.Optional("minScale", &BakingPulseHint::m_MinScale);
    fields.Optional("pulseDuration", &BakingPulseHint::m_PulseDuration);
    fields.Optional("nbPulse", &BakingPulseHint::m_NbPulse);
    fields.Optional("isLooping", &BakingPulseHint::m_IsLooping);
    fields.Optional("delayBetweenLoop", &BakingPulseHint::m_DelayBetweenLoop);
    fields.Optional("requiresDirectTapToStopPulsing", &BakingPulseHint::m_RequiresDirectTapToStopPulsing);
    fields.Optional("hintSprite", &BakingPulseHint::m_HintSprite);
}

void BakingPulseHint::ShowGlow(bool isShown) {
    if (m_HintSprite) m_HintSprite->SetEnabled(isShown);
}

void BakingPulseHint::WhenCreated() { ShowGlow(false); }

// Every pulse is a multiple of this scale and every stop returns to it, so it has to be read
// before a pulse has changed the object.
void BakingPulseHint::WhenStarted() { m_InitialScale = GetObject().GetLocalScale(); }

void BakingPulseHint::StartPulsing(bool forcePulsing, bool withDelay) {
    if (m_IsPulsing && !forcePulsing) return;
    // Only the countdown is armed here; m_IsPulsing keeps its value, and EachFrame starts the run
    // when the time is up.
    if (withDelay) {
        m_CurrentDelayBetweenLoop = m_DelayBetweenLoop;
        return;
    }
    m_IsPulsing = true;
    m_CurrentDelayBetweenLoop = 0;
    m_CurrentNbPulse = m_NbPulse;
    ShowGlow(true);
    PulseUp(&GetObject());
}

void BakingPulseHint::ScaleTo(Vector3 scale, void (BakingPulseHint::*then)(Ref<SceneObject>)) {
    if (m_PulsingAnimation) {
        // The old completion is cleared before stopping, or the replaced animation could still
        // start its next step and two chains would drive the same scale.
        m_PulsingAnimation->InterpolationCompleted.Clear();
        m_PulsingAnimation->StopAnimation(false);
    }
    SceneObject& object = GetObject();
    m_PulsingAnimation = InterpolationAnimation::InterpolateObject(
        &object, object.GetLocalPosition(), object.GetLocalEulerAngles(), scale, m_PulseDuration,
        InterpolationEaseInOutType::Quad, {this, then}, true, false);
    m_PulsingAnimation->IsLocal = true;
    m_PulsingAnimation->StartAnimation();
}

void BakingPulseHint::PulseUp(Ref<SceneObject> /*object*/) {
    if (!m_IsPulsing) return;
    // Looping with a negative delay pulses without end and skips the count. Otherwise, with 2
    // pulses, the count goes 2 to 1 and 1 to 0 for two swells; the third call finds 0, arms the
    // pause and eases back to the initial scale.
    if (!(m_IsLooping && m_DelayBetweenLoop < 0)) {
        if (m_CurrentNbPulse-- <= 0) {
            m_CurrentDelayBetweenLoop = m_DelayBetweenLoop;
            PulseBack();
            return;
        }
    }
    ScaleTo({m_InitialScale.x * m_MaxScale, m_InitialScale.y * m_MaxScale, 1}, &BakingPulseHint::PulseDown);
}

void BakingPulseHint::PulseDown(Ref<SceneObject> /*object*/) {
    if (!m_IsPulsing) return;
    ScaleTo({m_InitialScale.x * m_MinScale, m_InitialScale.y * m_MinScale, 1}, &BakingPulseHint::PulseUp);
}

void BakingPulseHint::PulseBack() { ScaleTo(m_InitialScale, &BakingPulseHint::OnPulseBackEnded); }

void BakingPulseHint::OnPulseBackEnded(Ref<SceneObject> /*object*/) { ShowGlow(false); }

void BakingPulseHint::EachFrame() {
    if (PauseManager::Instance()->IsPaused() || m_CurrentDelayBetweenLoop <= 0) return;
    m_CurrentDelayBetweenLoop -= Time::Delta();
    // Forced, because m_IsPulsing stays true through the pause between runs and an unforced start
    // would be ignored.
    if (m_CurrentDelayBetweenLoop <= 0) StartPulsing(true, false);
}

void BakingPulseHint::StopPulsing(bool forceStop, bool tapInput, Ref<SceneObject> container) {
    // Without force the hint must be pulsing, so a first run that is still only counting down is
    // not cancelled. When a direct tap is required, a tap without a container does not count.
    const bool mayStop = forceStop || (m_IsPulsing && (!m_RequiresDirectTapToStopPulsing || (tapInput && container)));
    if (!mayStop) return;
    // A container that is given must be this object, even when the stop is forced.
    if (!container || container.Get() == &GetObject()) StopPulse(forceStop);
}

void BakingPulseHint::StopPulse(bool forceStop) {
    m_IsPulsing = false;
    m_CurrentNbPulse = 0;
    m_CurrentDelayBetweenLoop = 0;
    // An unforced stop eases back and hides the glow at the end of that animation; a forced one
    // drops the animation and sets the scale at once.
    if (!forceStop) {
        PulseBack();
        return;
    }
    StopPulsingAnimation();
    GetObject().SetLocalScale(m_InitialScale);
}

void BakingPulseHint::StopPulsingAnimation() {
    if (!m_PulsingAnimation) return;
    m_PulsingAnimation->InterpolationCompleted.Clear();
    m_PulsingAnimation->StopAnimation(false);
    m_PulsingAnimation = nullptr;
}

// The next button

void BakingPulseNextButtonAnimation::Describe(Fields<BakingPulseNextButtonAnimation>& fields) {
    fields.Optional("initialScale", &BakingPulseNextButtonAnimation::m_InitialScale);
}

void BakingPulseNextButtonAnimation::WhenStarted() {
    m_CurrentTimeRemainingToPlayVO = DEFAULT_VO_DELAY;
    StartPulsing();
}

void BakingPulseNextButtonAnimation::StartPulsing() {
    m_CurrentPulseVelocity = 0;
    m_IsPulsing = true;
}

void BakingPulseNextButtonAnimation::StopPulsing() {
    m_IsPulsing = false;
    GetObject().SetLocalScale(m_InitialScale);
}

// The caller's pulseTime is the running time of the sine. With velocity 5 one breath takes 2π / 5,
// about 1.26 s, and an amplitude of 0.05 on a scale of 1 moves it between 0.95 and 1.05. Starting
// from time 0 begins at the initial scale, without a jump.
void BakingPulseNextButtonAnimation::Breathe(SceneObject& button, Vector3 initialScale, Vector3 amplitude,
                                             float& pulseTime) {
    pulseTime += Time::Delta();
    button.SetLocalScale(initialScale + amplitude * std::sin(PULSE_SIN_VELOCITY * pulseTime));
}

bool BakingPulseNextButtonAnimation::IsReminderDue(float& timeRemaining) {
    // Zero means the prompt is paused, as PausePrompt leaves it; it stays silent until
    // ResumePrompt sets the delay again.
    if (timeRemaining <= 0) return false;
    // Any moment in which a voice may not play starts the wait again.
    if (!BakingVOController::Instance()->CanPlayVO()) {
        timeRemaining = DEFAULT_VO_DELAY;
        return false;
    }
    timeRemaining -= Time::Delta();
    if (timeRemaining > 0) return false;
    timeRemaining = DEFAULT_VO_DELAY;
    return true;
}

void BakingPulseNextButtonAnimation::EachFrame() {
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_IsPulsing) Breathe(GetObject(), m_InitialScale, PULSE_SCALE, m_CurrentPulseVelocity);
    if (IsReminderDue(m_CurrentTimeRemainingToPlayVO)) PlayCustomVO();
}

void BakingPulseNextButtonAnimation::WhenDestroyed() {
    m_IsPulsing = false;
    PausePrompt();
}

void PulseNextButtonAnimation::Describe(Fields<PulseNextButtonAnimation>& fields) {
    fields.Optional("initialScale", &PulseNextButtonAnimation::m_InitialScale);
    fields.Optional("pulseScale", &PulseNextButtonAnimation::m_Pulse_Scale);
    fields.Optional("bouncyScale", &PulseNextButtonAnimation::m_BouncyScale);
}

void PulseNextButtonAnimation::WhenStarted() {
    m_CurrentTimeRemainingToPlayVO = DEFAULT_VO_DELAY;
    // Breathing sets the scale every frame, so it waits until the bounce reports its end. The
    // reminder does not wait: its countdown already runs during the bounce.
    if (m_BouncyScale)
        m_BouncyScale->StartBounce({this, &PulseNextButtonAnimation::StartPulsing});
    else
        StartPulsing();
}

void PulseNextButtonAnimation::StartPulsing() {
    m_CurrentPulseVelocity = 0;
    m_IsPulsing = true;
}

// The scale returns to the described initialScale, 1 by default, not to one read from the object.
// The reminder goes on; PausePrompt is what silences it.
void PulseNextButtonAnimation::StopPulsing() {
    m_IsPulsing = false;
    GetObject().SetLocalScale(m_InitialScale);
}

void PulseNextButtonAnimation::EachFrame() {
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_IsPulsing)
        BakingPulseNextButtonAnimation::Breathe(GetObject(), m_InitialScale, m_Pulse_Scale, m_CurrentPulseVelocity);
    if (BakingPulseNextButtonAnimation::IsReminderDue(m_CurrentTimeRemainingToPlayVO)) PlayCustomVO();
}

void PulseNextButtonAnimation::PlayCustomVO() {
    BakingVOController::Instance()->PlayVO(BakingVOController::sVOInfo(INACTIVITY_VO_PATH, "TIP", true, true, 0, 0.1f));
}

void PulseNextButtonAnimation::WhenDestroyed() {
    m_IsPulsing = false;
    GetObject().SetLocalScale(m_InitialScale);
    m_CurrentTimeRemainingToPlayVO = 0;
}

}
