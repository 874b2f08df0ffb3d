#pragma once

#include "game/recipe/appliances/ApplianceTool.h"

#include <optional>

namespace Engine {
class AudioClip;
class ClipPlayer;
class Renderer;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

class BakingFlash;
class BlenderContentController;
class Checkmark;
class CircularHintAnimation;
class CrankingBehaviour;
class DoughvaleCircularHintAnimation;
class HintAnimation;

/// The motor block on which a blend step mounts the jar. Blending must last the blend duration; stopping after that
/// is a success, while blending on until the time-out makes the contents explode, and the base then resets for
/// another try. Observers get its `eState` on display, BLENDING, SUCCESS, FAILED and, after the reset, IDLE.
class BlenderBase : public ApplianceTool {
public:
    enum class eState { IDLE, BLENDING, BLENDING_ENOUGH, SUCCESS, WAITING_FOR_RESET, FAILED };

    static constexpr const char* SHAKING_SFX_TAG = "shaking";
    static constexpr const char* BLENDING_SFX_TAG = "Blender";
    static constexpr const char* EXPLOSION_ANIMATION_NAME = "explosion";
    static constexpr const char* ICE_FAIL_STATE_TEMPLATE = "IceFailState";
    static constexpr const char* ICE_FAIL_STATE_FOLDER = "Slush/";
    static constexpr float BLENDER_MAX_SPEED = 1;
    static constexpr float ACCERATING_LOW_PASS_FILTER_FACTOR = 0.025f;
    static constexpr float DECCERATING_LOW_PASS_FILTER_FACTOR = 1.0f / 30;
    static constexpr float BLENDER_CAP_POP_DURATION = 0.5f;
    static constexpr float SHAKE_AMPLITUDE_MODIFIER = 5;
    static constexpr float SHAKE_SPEED_MODIFIER = 50;
    static constexpr float TIME_BETWEEN_FAIL_AND_RESET = 0.5f;
    static constexpr float MIXTURE_FAIL_RATIO = 0.5f;
    /// The shader property of the progress ring by which it is wiped away from the top: 1 hides it, 0 shows it whole.
    static constexpr const char* RING_CUTOFF_PROPERTY = "_Cutoff";
    /// How much of the ring is drawn at most while letting go would not yet finish the blend: the gap left is plain to
    /// see, so that a child who lets go once the ring looks whole has blended enough.
    static constexpr float RING_SHORT_OF_ENOUGH = 0.9f;

    static void Describe(Fields<BlenderBase>& fields);

    eState GetCurrentState() const { return m_CurrentState; }
    float GetBlendTimer() const { return m_BlendTimer; }
    void SetBlendTimer(float seconds) { m_BlendTimer = seconds; }
    float GetBlendDuration() const { return m_BlendDuration; }
    float GetBlendTimeOut() const { return m_BlendTimeOut; }
    float GetBlendingSpeed() const { return m_BlendingSpeed; }
    Ref<SceneObject> GetBlenderAnchor() const { return m_BlenderAnchor; }
    Ref<SceneObject> GetCapAnchor() const { return m_CapAnchor; }
    Ref<SceneObject> GetBlenderCap() const { return m_BlenderCap; }
    Ref<Checkmark> GetCheckmark() const { return m_Checkmark; }
    Ref<ClipPlayer> GetExplosionAnimation() const { return m_ExplosionAnimation; }
    Ref<BlenderContentController> GetBlenderController() const { return m_BlenderController; }
    Vector3 GetInitialPosition() const { return m_InitialPosition; }
    /// How much of the ring round the button is drawn, 0 to 1, and none when it is hidden: whole only where letting
    /// go finishes the blend.
    std::optional<float> GetShownProgress() const;

    void OnItemDisplayed() override;
    /// Idle, still, with no time blended, at rest, with the durations read again.
    void Reset() override;
    /// Finds the jar's contents; enabling also resets.
    void EnableAppliance(bool enabled) override;

    virtual void UpdateBlenderAnimation();
    /// The child starts blending.
    virtual void OnBlend();
    /// The child stops.
    virtual void OnStopBlend();
    virtual void OnBlendEnough();
    virtual void OnBlendSuccess();
    virtual void OnBlendFailed();
    virtual void SetForcedExplosionColor(Color color);
    virtual void BlenderReset();
    virtual void OnBlendingSequenceComplete();
    virtual void OnExplosionEnded();
    virtual void OnBlendingFailed();
    virtual void OnUpdateBlenderAnimation();
    virtual void OnResetAppliance() {}
    virtual void OnBlenderReset();
    virtual void ResetInactivityHint();
    virtual void StopInactivityHint();

    void PlayBlendingExplosionAnimation();
    void Shake();

protected:
    void EachFrame() override;
    void WhenDestroyed() override;

    void OnApplianceEnabled(bool enabled);
    void SetState(eState state, bool notify);
    static bool IsGamePaused();
    /// Both loops at once, end parts too: a paused or destroyed blender must not go on sounding.
    void SilenceLoops();
    /// The blend's length and time-out from the configuration, or the defaults when there is none.
    void ReadTimings(const char* durationKey, float defaultDuration, const char* timeOutKey, float defaultTimeOut);
    /// Blending time from the time blended so far to a third of the way into the shaking: what a hand shows, so that a
    /// child who blends as long as it does blends enough and not too much.
    float GetBlendTimeToShake() const;
    void StopShakingLoop();
    void StopBlendingLoop();
    /// The ring shows the time blended against the blend's length, whole once letting go finishes the blend, or what a
    /// hand's hold is showing, as far as it has got.
    void ShowProgress();

    Ref<SceneObject> m_BlenderAnchor;
    Ref<SceneObject> m_CapAnchor;
    Ref<SceneObject> m_BlenderCap;
    Ref<ClipPlayer> m_ExplosionAnimation;
    std::string m_ExplosionAnimationName = EXPLOSION_ANIMATION_NAME;
    std::shared_ptr<AudioClip> m_ExplosionSFX;
    /// Played as the blender comes back after a splash, to say that the child may go again.
    std::shared_ptr<AudioClip> m_ResetSFX;
    float m_TimeBetweenFailAndReset = TIME_BETWEEN_FAIL_AND_RESET;
    Ref<BakingFlash> m_FlashAnimation;
    std::shared_ptr<AudioClip> m_ShakingSFX;
    std::shared_ptr<AudioClip> m_LoopSFXShakingStart;
    std::shared_ptr<AudioClip> m_LoopSFXShakingLoop;
    std::shared_ptr<AudioClip> m_LoopSFXShakingEnd;
    std::shared_ptr<AudioClip> m_LoopSFXBlendStart;
    std::shared_ptr<AudioClip> m_LoopSFXBlendLoop;
    std::shared_ptr<AudioClip> m_LoopSFXBlendEnd;
    float m_BlendTimer = 0;
    Ref<HintAnimation> m_InactivityHint;
    float m_BlendDuration = 0;
    float m_BlendTimeOut = 0;
    eState m_CurrentState = eState::IDLE;
    float m_BlendingSpeed = 0;
    Ref<Checkmark> m_Checkmark;
    /// Lit while letting go finishes the blend, as a freezer's lamp lights in its green band.
    Ref<Renderer> m_ReadyLamp;
    /// Round the button, filling as the blend goes on and staying as far as it got when the child lets go, so that a
    /// short press is seen to count and a long one to be needed.
    Ref<Renderer> m_ProgressRing;
    /// The share of the blend that a hand's hold shows now, none while no hand holds.
    std::optional<float> m_HeldShare;
    Vector3 m_InitialPosition{0};
    Ref<BlenderContentController> m_BlenderController;
    float m_MixtureFailRatio = MIXTURE_FAIL_RATIO;
    float m_ResetTimer = 0;
    bool m_LoopSFXStarted = false;
};

/// Blends while its button is held.
class AutomaticBlender : public BlenderBase {
public:
    static constexpr const char* DURATION_KEY = "AutomaticBlenderDuration";
    static constexpr const char* TIME_OUT_KEY = "AutomaticBlenderTimeOut";
    static constexpr float DEFAULT_DURATION = 4.5f;
    static constexpr float DEFAULT_TIME_OUT = 8;

    static void Describe(Fields<AutomaticBlender>& fields);

    Ref<UIButton> GetBlendingButton() const { return m_BlendingButton; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Reset() override;
    void EnableAppliance(bool enabled) override;

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenAppPaused(bool isPaused) override;
    void WhenDestroyed() override;
    /// A holding hand shows the button held down from the time blended so far to a third of the way into the
    /// shaking, so that a child who holds as long as it does blends enough and not too much; it shows only while
    /// the button takes a press.
    void ResetInactivityHint() override;
    float HoldToShake();
    /// While the hand holds the button, the ring fills as the child's own hold would fill it.
    void ShowHeldShare(std::optional<float> held);

    Ref<UIButton> m_BlendingButton;
};

/// Blends while its crank turns the required way, as fast as the crank turns.
class ManualBlender : public BlenderBase {
public:
    static constexpr const char* DURATION_KEY = "ManualBlenderDuration";
    static constexpr const char* TIME_OUT_KEY = "ManualBlenderTimeOut";
    static constexpr float DEFAULT_DURATION = 7;
    static constexpr float DEFAULT_TIME_OUT = 12;
    static constexpr const char* HANDLE_ANIMATION_NAME = "handle_rotation";
    static constexpr float DEFAULT_HANDLE_ROTATION_SPEED = 1;
    static constexpr const char* HINT_TEMPLATE = "CircularHint";
    static constexpr const char* HINT_FOLDER = "Hints/";

    static void Describe(Fields<ManualBlender>& fields);

    Ref<CrankingBehaviour> GetCrankingBehaviour() const { return m_CrankingBehaviour; }
    /// Crank turns a second, times the handle factor, in the last frame.
    float GetHandleSpeed() const { return m_HandleSpeed; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Reset() override;
    void EnableAppliance(bool enabled) override;
    void OnBlend() override;
    void OnStopBlend() override;
    virtual void PlayHint(bool play);
    /// A turn the wrong way blends nothing, but is answered at once: a click, and the hand showing the right way.
    void AnswerWrongWay();
    virtual void ShowHintNow();

    void UpdateHandle(float handleSpeed);

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    Ref<CrankingBehaviour> m_CrankingBehaviour;
    Ref<KeltoAnimator> m_HandleAnimation;
    /// The arm that carries the knob: it points at the knob wherever the finger has taken it, in place of the
    /// turning clip, which only followed the knob's speed and drifted off it.
    Ref<SceneObject> m_HandleArm;
    std::string m_HandleAnimationName = HANDLE_ANIMATION_NAME;
    float m_HandleRotationSpeed = DEFAULT_HANDLE_ROTATION_SPEED;
    Ref<CircularHintAnimation> m_Hint;
    bool m_HintLoaded = false;
    float m_HandleSpeed = 0;
    /// Degrees the crank turned the wanted way since the last frame, and how long it has not turned while blending:
    /// a finger resting on the knob sends no move, so the blender stops on its own after `REST_TIME`.
    float m_TurnedSinceFrame = 0;
    float m_StillTime = 0;
    static constexpr float REST_TIME = 0.25f;
    std::shared_ptr<AudioClip> m_WrongWaySFX;
    /// Heard as the finger takes the knob, before it turns far enough to blend.
    std::shared_ptr<AudioClip> m_GrabSFX;
    float m_NextWrongWayAnswer = 0;
    static constexpr float WRONG_WAY_ANSWER_INTERVAL = 0.5f;
};

/// A manual blender whose hint is the hand drawn on its own template.
class DoughvaleManualBlender : public ManualBlender {
public:
    static void Describe(Fields<DoughvaleManualBlender>& fields);

    void PlayHint(bool play) override;
    void ShowHintNow() override;

protected:
    void WhenDestroyed() override;
    void AfterFrame() override;
    /// The hand goes round from the time blended so far to a third of the way into the shaking, at its own pace.
    float TurnToShake();
    /// While the hand goes round and no finger holds the crank, the knob goes round under the hand's finger, as it
    /// does under a child's.
    void TurnKnobWithHand();

    Ref<DoughvaleCircularHintAnimation> m_HandHint;
};

ENUM_NAMES(BlenderBase::eState, IDLE, BLENDING, BLENDING_ENOUGH, SUCCESS, WAITING_FOR_RESET, FAILED)

}
