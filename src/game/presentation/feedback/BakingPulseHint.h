#pragma once

#include "engine/scene/Component.h"
#include "framework/foundation/Kelto.h"

namespace Engine {
class Renderer;
}
namespace Kelto::Animations::Interpolation {
class InterpolationAnimation;
}

namespace Kelto::Baking {

class BouncyScale;

/// Makes an object swell and shrink a few times to draw the eye, in runs separated by a pause.
class BakingPulseHint : public Component {
public:
    static void Describe(Fields<BakingPulseHint>& fields);

    /// Ignored while pulsing unless forced; with a delay it only arms the countdown to the next run.
    virtual void StartPulsing(bool forcePulsing = false, bool withDelay = false);
    /// Unless forced or direct taps are not needed, only a tap on this very object stops it.
    virtual void StopPulsing(bool forceStop = false, bool tapInput = false, Ref<SceneObject> container = {});

    bool IsPulsing() const { return m_IsPulsing; }
    float GetCurrentDelayBetweenLoop() const { return m_CurrentDelayBetweenLoop; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override { StopPulsingAnimation(); }

private:
    void PulseUp(Ref<SceneObject> object);
    void PulseDown(Ref<SceneObject> object);
    void PulseBack();
    void StopPulse(bool forceStop);
    void OnPulseBackEnded(Ref<SceneObject> object);
    void StopPulsingAnimation();
    void ScaleTo(Vector3 scale, void (BakingPulseHint::*then)(Ref<SceneObject>));
    void ShowGlow(bool isShown);

    float m_MaxScale = 1.1f;
    float m_MinScale = 0.9f;
    float m_PulseDuration = 0.5f;
    int m_NbPulse = 2;
    bool m_IsLooping = true;
    float m_DelayBetweenLoop = 5;
    bool m_RequiresDirectTapToStopPulsing = false;
    Ref<Renderer> m_HintSprite;
    bool m_IsPulsing = false;
    float m_CurrentDelayBetweenLoop = 0;
    Vector3 m_InitialScale{1};
    int m_CurrentNbPulse = 0;
    Ref<InterpolationAnimation> m_PulsingAnimation;
};

/// Makes the next button breathe once a step is complete, with a reminder every ten seconds while voices may play.
class BakingPulseNextButtonAnimation : public Component {
public:
    static constexpr float PULSE_SIN_VELOCITY = 5;
    static constexpr float DEFAULT_VO_DELAY = 10;
    static inline const Vector3 PULSE_SCALE{0.05f, 0.05f, 0.05f};

    static void Describe(Fields<BakingPulseNextButtonAnimation>& fields);

    virtual void StartPulsing();
    virtual void StopPulsing();
    virtual void PausePrompt() { m_CurrentTimeRemainingToPlayVO = 0; }
    virtual void ResumePrompt() { m_CurrentTimeRemainingToPlayVO = DEFAULT_VO_DELAY; }
    /// The reminder; silent here.
    virtual void PlayCustomVO() {}

    bool IsPulsing() const { return m_IsPulsing; }
    float GetTimeRemainingToPlayVO() const { return m_CurrentTimeRemainingToPlayVO; }

    /// One frame of the breathing.
    static void Breathe(SceneObject& button, Vector3 initialScale, Vector3 amplitude, float& pulseTime);
    /// Counts the reminder down while voices may play; true once it is due, when it starts again.
    static bool IsReminderDue(float& timeRemaining);

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    Vector3 m_InitialScale{1};
    bool m_IsPulsing = false;
    float m_CurrentPulseVelocity = 0;
    float m_CurrentTimeRemainingToPlayVO = 0;
};

/// The game's next button: it breathes, bounces in first when it has a bounce, and reminds the child to go on.
class PulseNextButtonAnimation : public Component {
public:
    static constexpr float PULSE_SIN_VELOCITY = 5;
    static constexpr float DEFAULT_VO_DELAY = 10;
    static constexpr const char* INACTIVITY_VO_PATH = "DVQS_Instruction_confirm_arrow";

    static void Describe(Fields<PulseNextButtonAnimation>& fields);

    void StartPulsing();
    void StopPulsing();
    void PausePrompt() { m_CurrentTimeRemainingToPlayVO = 0; }
    void ResumePrompt() { m_CurrentTimeRemainingToPlayVO = DEFAULT_VO_DELAY; }
    void PlayCustomVO();

    bool IsPulsing() const { return m_IsPulsing; }
    float GetTimeRemainingToPlayVO() const { return m_CurrentTimeRemainingToPlayVO; }

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

private:
    Vector3 m_InitialScale{1};
    Vector3 m_Pulse_Scale{0.05f, 0.05f, 0.05f};
    Ref<BouncyScale> m_BouncyScale;
    bool m_IsPulsing = false;
    float m_CurrentPulseVelocity = 0;
    float m_CurrentTimeRemainingToPlayVO = 0;
};

}
