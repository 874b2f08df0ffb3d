#pragma once

#include "game/recipe/appliances/ApplianceTool.h"

#include <optional>

namespace Engine {
class AudioClip;
class Collider;
class ParticleSystem;
class Renderer;
}

namespace Kelto::UI::Components {
class UIButton;
}

namespace Kelto::Animations {
class KeltoAnimator;
}

namespace Kelto::Baking {

/// The meter of a push-button appliance: a fill clipped at the current level and a needle that follows it.
class PushButtonApplianceToolMeter : public Component {
public:
    enum class eOrientation { HORIZONTAL, VERTICAL };
    static constexpr const char* CLIP_SHADER_BOTTOM_PROPERTY_NAME = "_PositionBottom";
    static constexpr const char* CLIP_SHADER_TOP_PROPERTY_NAME = "_PositionTop";

    static void Describe(Fields<PushButtonApplianceToolMeter>& fields);

    float GetCompletionRatio() const { return m_CompletionRatio; }
    /// Redraws.
    void SetCompletionRatio(float ratio);
    void Reset();
    void UpdateClippingMask();
    void UpdateNeedlePosition();
    /// Along the meter's axis, in world units; 0, with a warning, without its anchor.
    float GetMinMeterPosition() const;
    float GetMaxMeterPosition() const;
    float GetCurrentMeterPosition() const;

private:
    float AxisOf(Vector3 position) const { return m_Orientation == eOrientation::VERTICAL ? position.y : position.x; }

    eOrientation m_Orientation = eOrientation::VERTICAL;
    Ref<Renderer> m_FillRenderer;
    Ref<SceneObject> m_Needle;
    Ref<SceneObject> m_MaxAnchor;
    Ref<SceneObject> m_MinAnchor;
    float m_CompletionRatio = 0;
};

/// An appliance with one button and a meter: the oven of the bake step and the freezer of the freeze step. While it
/// works the meter fills, and otherwise it drains; the child must stop in the OK zone. With HOLD the child lets go
/// there; with TAP each tap adds a step and the child keeps the meter in the zone long enough. Overfilling fails,
/// and the appliance then waits for its screen to reset it. Observers get its `eState` as it enters each, an
/// `eActionEvent` when the button goes down, and a boolean when it ends.
class PushButtonApplianceTool : public ApplianceTool {
public:
    enum class eState { NORMAL, SUCCESS, FAILING, FAIL, WAITING_FOR_RESET, FINISHED, CHANGE_STEP, OK };
    enum class eMechanic { HOLD, TAP };
    enum class eActionEvent { PRESS, TAP };

    static constexpr float DEFAULT_COMPLETION_RATIO_DECREMENT_STEP = 0.5f;
    static constexpr float DEFAULT_COMPLETION_RATIO_INCREMENT_STEP = 0.25f;
    /// How long a full meter takes to empty, in seconds, once the appliance has failed.
    static constexpr float FAILED_METER_EMPTYING_TIME = 0.8f;
    /// How far and how long the meter shakes as it goes past the green band.
    static constexpr float TOO_FAR_SHAKE = 10;
    static constexpr float TOO_FAR_SHAKE_SECONDS = 0.5f;

    static void Describe(Fields<PushButtonApplianceTool>& fields);

    virtual float GetDefaultCompletionRatioDecrementStep() const { return DEFAULT_COMPLETION_RATIO_DECREMENT_STEP; }
    virtual float GetDefaultCompletionRatioIncrementStep() const { return DEFAULT_COMPLETION_RATIO_INCREMENT_STEP; }

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;
    void Reset() override;
    virtual void Init(Ref<RecipeItem> dessert);

    Ref<Collider> GetDessertSpace() const { return m_DessertSpace; }
    Ref<SceneObject> GetDessertAnchor() const { return m_DessertAnchor; }
    Ref<UIButton> GetActivationButton() const { return m_ActivationButton; }
    Ref<RecipeItem> GetDessert() const { return m_Dessert; }
    eState GetCurrentState() const { return m_CurrentState; }
    eMechanic GetMechanic() const { return m_Mechanic; }
    float GetCompletionRatio() const { return m_CompletionRatio; }
    float GetOkStateStartThreshold() const { return m_OkStateStartThreshold; }
    float GetFailStateStartThreshold() const { return m_FailStateStartThreshold; }
    float GetCompletionRatioIncrementStep() const { return m_CompletionRatioIncrementStep; }
    float GetCompletionRatioDecrementStep() const { return m_CompletionRatioDecrementStep; }
    float GetTimeSpentInOkState() const { return m_TapMechanicTimeSpentInOKState; }
    float GetTimeSpentInFailState() const { return m_TapMechanicTimeSpentInFailState; }
    bool IsButtonDown() const { return m_IsButtonDown; }
    /// While a hand shows the hold on an untouched appliance, its meter rises with the hand's press and its lamp
    /// lights in the green band, as the child's own hold would make them; none puts the meter back to its value.
    void ShowHintRatio(std::optional<float> ratio);

    void StopLoopingSFX(const std::shared_ptr<AudioClip>& clip, bool fadeOut);
    void StopOnButtonTappedAnimation();
    void PlayOnButtonTappedAnimation();

protected:
    void WhenStarted() override;
    void EachFrame() override;
    void WhenDestroyed() override;

    virtual void CheckTapMechanicFailOrSuccess();
    virtual void DecreaseCompletion();
    virtual void OnCompletionRatioUpdated();
    virtual void IncreaseCompletion();
    virtual void End(bool success);
    virtual void OnButtonDown();
    virtual void OnButtonReleased();
    virtual void OnButtonTapped();
    virtual void OnCheckmarkDisappeared();
    virtual void OnVoReactionCompleted();
    virtual void InitializeApplianceParameters();
    virtual void InitializeOnButtonTappedAnimation();
    virtual bool IsButtonTappedAnimationPlaying() const;
    virtual void PlayCheckmarkSFX();
    virtual void PlayFailAnimation();
    virtual void PlayLoopingSFX(const std::shared_ptr<AudioClip>& clip, float volume, bool fadeIn);
    virtual void ResetCompletionRatio();
    virtual void SetActivationButtonActive(bool active);
    virtual void SetCheckmarkActive(bool active);
    virtual void StopFailAnimation();
    virtual void UpdateMeter();
    bool IsShowingHint() const;
    virtual void UpdateApplianceState();
    virtual void ProcessStateBehaviour(eState state);
    virtual void SetState(eState state);
    virtual void OnChangeStepState() {}
    virtual void OnFinishedState() {}
    virtual void OnNormalState();
    virtual void OnFailState();
    virtual void OnFailingState();
    /// The meter has just gone past the green band: the child hears it and sees the meter shake, while there is still
    /// a moment before the appliance fails.
    void OnWentTooFar();
    virtual void OnOkState();
    virtual void OnSuccessState();
    virtual void ChangeStepStateBehaviour();
    virtual void FailStateBehaviour();
    virtual void FinishedStateBehaviour();
    virtual void FailingStateBehaviour();
    virtual void NormalStateBehaviour();
    virtual void OkStateBehaviour();
    virtual void SuccessStateBehaviour();

    /// From SUCCESS or FAIL to the next reset, the button has had its say.
    bool IsIgnoringButton() const;
    void PlayCompletionSFX(bool rising);
    void StopRisingAndFallingSFX();
    void SetAnimationSpeed(float speed);

    eMechanic m_Mechanic = eMechanic::HOLD;
    Ref<PushButtonApplianceToolMeter> m_Meter;
    Ref<UIButton> m_ActivationButton;
    Ref<Renderer> m_MiniCheckmark_On;
    float m_CompletionRatioDecrementStep = 0;
    float m_CompletionRatioIncrementStep = 0;
    std::shared_ptr<AudioClip> m_CheckmarkSFX;
    std::shared_ptr<AudioClip> m_CompletionIncreaseSFX;
    std::shared_ptr<AudioClip> m_CompletionDecreaseSFX;
    std::vector<std::shared_ptr<AudioClip>> m_CompletionIncrementalSFX;
    std::shared_ptr<AudioClip> m_FailSFX;
    /// Played as the appliance comes back after a failure, to say that the child may go again.
    std::shared_ptr<AudioClip> m_ResetSFX;
    /// Played as the meter goes past the green band.
    std::shared_ptr<AudioClip> m_TooFarSFX;
    std::shared_ptr<AudioClip> m_TimerLoopSFX;
    eState m_CurrentState = eState::NORMAL;
    Ref<RecipeItem> m_Dessert;
    bool m_IsButtonDown = false;
    bool m_FailSFXPlayed = false;
    bool m_CheckmarkSFXPlayed = false;
    bool m_FailVOPlayed = false;
    float m_CompletionRatio = 0;
    /// What the meter shows: the value, except that after a failure it empties while the appliance waits.
    float m_ShownRatio = 0;
    std::optional<float> m_HintRatio;
    float m_FailStateStartThreshold = 0.74f;
    float m_OkStateStartThreshold = 0.5f;
    float m_TapMechanicTimeSpentInFailState = 0;
    float m_TapMechanicTimeSpentInOKState = 0;
    float m_TapMechanicTimeToWinOrFail = 0.7f;
    Ref<KeltoAnimator> m_ApplianceAnimation;
    std::string m_FailAnimationName;
    /// Played once as the appliance gives up, with its fail clip: a puff out of its top that a child sees.
    Ref<ParticleSystem> m_FailPuff;
    std::string m_OnButtonTappedAnimation;
    Ref<Collider> m_DessertSpace;
    Ref<SceneObject> m_DessertAnchor;
    float m_OnButtonTappedAnimationSpeed = 4;
    std::string m_CheckmarkTemplateSuffix;
    std::string m_SuccessReactionVOPath;
    std::string m_FailReactionVOPath;
    eState m_InternalState = eState::NORMAL;
    bool m_EndCalled = false;
    bool m_IsCheckmarkDisappeared = false;
    bool m_IsReactionVOCompleted = false;
    int m_SFXCurrentIndex = 0;
};

ENUM_NAMES(PushButtonApplianceToolMeter::eOrientation, HORIZONTAL, VERTICAL)
ENUM_NAMES(PushButtonApplianceTool::eState, NORMAL, SUCCESS, FAILING, FAIL, WAITING_FOR_RESET, FINISHED, CHANGE_STEP,
           OK)
ENUM_NAMES(PushButtonApplianceTool::eMechanic, HOLD, TAP)
ENUM_NAMES(PushButtonApplianceTool::eActionEvent, PRESS, TAP)

}
