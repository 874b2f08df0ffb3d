/*
 * Runs an appliance worked by one button, either held down and let go in time or tapped to keep a
 * meter inside a band. Button notices and each unpaused frame move the completion ratio; the ratio
 * picks the state, and the state decides what the next frame does and what observers are told.
 * Success passes through FINISHED and CHANGE_STEP before the end is announced, while failure is
 * announced and then waits in WAITING_FOR_RESET. Init has to hand over the dessert and start
 * listening to the button, and Reset makes the appliance ready for another attempt. The meter
 * class only draws the ratio it is given.
 */
#include "game/steps/appliances/PushButtonApplianceTool.h"

#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/touch/TouchHandler.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/presentation/audio/BakingAudioManager.h"
#include "game/recipe/BakingCommonFunctions.h"
#include "game/recipe/voice/BakingVOController.h"

#include <utility>

namespace Kelto::Baking {

REGISTER_TYPE(PushButtonApplianceToolMeter, Component);
REGISTER_TYPE(PushButtonApplianceTool, ApplianceTool);

namespace {

// Null when there is no audio manager; the helpers below then do nothing, and the appliance works
// on in silence.
Ref<AudioManager> Audio() { return AudioManager::IsInstanceNull() ? nullptr : AudioManager::Instance(); }

bool IsPlaying(const std::shared_ptr<AudioClip>& clip) {
    const Ref<AudioManager> audio = Audio();
    return clip && audio && audio->IsSFXPlaying(clip);
}

void Play(const std::shared_ptr<AudioClip>& clip) {
    if (const Ref<AudioManager> audio = Audio(); clip && audio) audio->PlaySFX(clip);
}

void Stop(const std::shared_ptr<AudioClip>& clip) {
    if (const Ref<AudioManager> audio = Audio(); clip && audio && audio->IsSFXPlaying(clip)) audio->StopSFX(clip);
}

}

// The meter

void PushButtonApplianceToolMeter::Describe(Fields<PushButtonApplianceToolMeter>& fields) {
    fields.Optional("orientation", &PushButtonApplianceToolMeter::m_Orientation);
    fields.Optional("fillRenderer", &PushButtonApplianceToolMeter::m_FillRenderer);
    fields.Optional("needle", &PushButtonApplianceToolMeter::m_Needle);
    fields.Optional("maxAnchor", &PushButtonApplianceToolMeter::m_MaxAnchor);
    fields.Optional("minAnchor", &PushButtonApplianceToolMeter::m_MinAnchor);
}

void PushButtonApplianceToolMeter::SetCompletionRatio(float ratio) {
    // Stored first, because both updates below read it back through GetCurrentMeterPosition.
    m_CompletionRatio = ratio;
    UpdateClippingMask();
    UpdateNeedlePosition();
}

void PushButtonApplianceToolMeter::Reset() { SetCompletionRatio(0); }

float PushButtonApplianceToolMeter::GetMinMeterPosition() const {
    if (!m_MinAnchor) {
        // A meter without its anchor goes on working with 0 as that end, and warns each time the
        // position is asked for.
        Log::Warning("m_MinAnchor is null. ({})", GetObject().GetPath());
        return 0;
    }
    return AxisOf(m_MinAnchor->GetPosition());
}

float PushButtonApplianceToolMeter::GetMaxMeterPosition() const {
    if (!m_MaxAnchor) {
        Log::Warning("m_MaxAnchor is null. ({})", GetObject().GetPath());
        return 0;
    }
    return AxisOf(m_MaxAnchor->GetPosition());
}

float PushButtonApplianceToolMeter::GetCurrentMeterPosition() const {
    const float min = GetMinMeterPosition();
    // With the ends at 100 and 300, a ratio of 0.25 gives 100 + 0.25 * 200 = 150.
    return min + m_CompletionRatio * (GetMaxMeterPosition() - min);
}

void PushButtonApplianceToolMeter::UpdateClippingMask() {
    if (!m_FillRenderer) return;
    const std::shared_ptr<Material>& material = m_FillRenderer->GetMaterial();
    // Both clip properties are needed; a material with only one of them is left untouched.
    if (!material || !material->HasProperty(CLIP_SHADER_BOTTOM_PROPERTY_NAME) ||
        !material->HasProperty(CLIP_SHADER_TOP_PROPERTY_NAME))
        return;
    material->SetFloat(CLIP_SHADER_BOTTOM_PROPERTY_NAME, GetMinMeterPosition());
    material->SetFloat(CLIP_SHADER_TOP_PROPERTY_NAME, GetCurrentMeterPosition());
}

void PushButtonApplianceToolMeter::UpdateNeedlePosition() {
    if (!m_Needle) return;
    // Only the coordinate along the meter is replaced, so the needle keeps its place on the other
    // two axes.
    Vector3 position = m_Needle->GetPosition();
    (m_Orientation == eOrientation::VERTICAL ? position.y : position.x) = GetCurrentMeterPosition();
    m_Needle->SetPosition(position);
}

// The appliance

void PushButtonApplianceTool::Describe(Fields<PushButtonApplianceTool>& fields) {
    fields.Optional("mechanic", &PushButtonApplianceTool::m_Mechanic);
    fields.Optional("meter", &PushButtonApplianceTool::m_Meter);
    fields.Optional("activationButton", &PushButtonApplianceTool::m_ActivationButton);
    fields.Optional("miniCheckmarkOn", &PushButtonApplianceTool::m_MiniCheckmark_On);
    fields.Optional("completionRatioDecrementStep", &PushButtonApplianceTool::m_CompletionRatioDecrementStep);
    fields.Optional("completionRatioIncrementStep", &PushButtonApplianceTool::m_CompletionRatioIncrementStep);
    fields.Optional("checkmarkSFX", &PushButtonApplianceTool::m_CheckmarkSFX);
    fields.Optional("completionIncreaseSFX", &PushButtonApplianceTool::m_CompletionIncreaseSFX);
    fields.Optional("completionDecreaseSFX", &PushButtonApplianceTool::m_CompletionDecreaseSFX);
    fields.Optional("completionIncrementalSFX", &PushButtonApplianceTool::m_CompletionIncrementalSFX);
    fields.Optional("failSFX", &PushButtonApplianceTool::m_FailSFX);
    fields.Optional("resetSFX", &PushButtonApplianceTool::m_ResetSFX);
    fields.Optional("tooFarSFX", &PushButtonApplianceTool::m_TooFarSFX);
    fields.Optional("timerLoopSFX", &PushButtonApplianceTool::m_TimerLoopSFX);
    fields.Optional("tapMechanicTimeToWinOrFail", &PushButtonApplianceTool::m_TapMechanicTimeToWinOrFail);
    fields.Optional("applianceAnimation", &PushButtonApplianceTool::m_ApplianceAnimation);
    fields.Optional("failAnimationName", &PushButtonApplianceTool::m_FailAnimationName);
    fields.Optional("failPuff", &PushButtonApplianceTool::m_FailPuff);
    fields.Optional("onButtonTappedAnimation", &PushButtonApplianceTool::m_OnButtonTappedAnimation);
    fields.Optional("dessertSpace", &PushButtonApplianceTool::m_DessertSpace);
    fields.Optional("dessertAnchor", &PushButtonApplianceTool::m_DessertAnchor);
    fields.Optional("onButtonTappedAnimationSpeed", &PushButtonApplianceTool::m_OnButtonTappedAnimationSpeed);
    fields.Optional("checkmarkTemplateSuffix", &PushButtonApplianceTool::m_CheckmarkTemplateSuffix);
    fields.Optional("successReactionVOPath", &PushButtonApplianceTool::m_SuccessReactionVOPath);
    fields.Optional("failReactionVOPath", &PushButtonApplianceTool::m_FailReactionVOPath);
}

void PushButtonApplianceTool::WhenStarted() {
    ApplianceTool::WhenStarted();
    // A virtual call, through which each kind of appliance settles its own rates before the first
    // frame uses them.
    InitializeApplianceParameters();
    ResetCompletionRatio();
}

void PushButtonApplianceTool::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    // The button must not keep a destroyed appliance among its observers.
    if (m_ActivationButton) m_ActivationButton->UnregisterObserver(this);
    m_ActivationButton = nullptr;
    // The audio manager plays the loop, so it has to be told to stop when the appliance goes.
    StopLoopingSFX(m_TimerLoopSFX, false);
}

void PushButtonApplianceTool::InitializeApplianceParameters() {
    // Zero or less means that the template gave no rate; anything above 0 is kept.
    if (m_CompletionRatioDecrementStep <= 0) m_CompletionRatioDecrementStep = GetDefaultCompletionRatioDecrementStep();
    if (m_CompletionRatioIncrementStep <= 0) m_CompletionRatioIncrementStep = GetDefaultCompletionRatioIncrementStep();
}

// Neither the state nor the ratio is touched here; starting another attempt is the work of Reset.
void PushButtonApplianceTool::Init(Ref<RecipeItem> dessert) {
    m_Dessert = dessert;
    if (m_ActivationButton) m_ActivationButton->RegisterObserver(this);
    m_IsButtonDown = false;
    m_TapMechanicTimeSpentInFailState = 0;
    m_TapMechanicTimeSpentInOKState = 0;
    InitializeOnButtonTappedAnimation();
    SetActivationButtonActive(true);
    SetCheckmarkActive(false);
    // A finger that went down on the button while the appliance waited for its reset, and stays there, is a press
    // from now on: the button took it, but the appliance did not listen until now.
    const Ref<TouchHandler> touches = m_ActivationButton ? m_ActivationButton->GetTouchHandler() : nullptr;
    if (m_CurrentState == eState::NORMAL && touches && !touches->GetClaimedTouches().empty()) {
        // Tap before down, the same order as for a fresh press in OnNotify. With the tap mechanic
        // the waiting finger counts as one tap; with the hold mechanic the meter starts to rise on
        // the next frame.
        OnButtonTapped();
        OnButtonDown();
    }
}

void PushButtonApplianceTool::Reset() {
    // Read before the state goes back to NORMAL below, so that the reset sound plays only after a
    // failure.
    const bool again = m_CurrentState == eState::FAIL || m_CurrentState == eState::WAITING_FOR_RESET;
    ApplianceTool::Reset();
    m_CheckmarkSFXPlayed = false;
    m_IsButtonDown = false;
    m_FailSFXPlayed = false;
    m_TapMechanicTimeSpentInFailState = 0;
    m_TapMechanicTimeSpentInOKState = 0;
    m_EndCalled = false;
    m_FailVOPlayed = false;
    m_IsCheckmarkDisappeared = false;
    m_IsReactionVOCompleted = false;
    SetState(eState::NORMAL);
    InitializeOnButtonTappedAnimation();
    // Comes after the change to NORMAL, since in WAITING_FOR_RESET the meter would go on emptying
    // gradually and not show 0 at once.
    ResetCompletionRatio();
    StopFailAnimation();
    SetActivationButtonActive(true);
    SetCheckmarkActive(false);
    // End stopped listening to the button, so another attempt needs this registration.
    if (m_ActivationButton) m_ActivationButton->RegisterObserver(this);
    if (again) Play(m_ResetSFX);
}

void PushButtonApplianceTool::EachFrame() {
    if (!PauseManager::IsInstanceNull() && PauseManager::Instance()->IsPaused()) return;
    ProcessStateBehaviour(m_CurrentState);
}

// Works on the state the frame began with, even when the behaviour moves the appliance to another
// one. A frame that begins in SUCCESS sets FINISHED, yet still tells observers SUCCESS; they hear
// of FINISHED on the following frame.
void PushButtonApplianceTool::ProcessStateBehaviour(eState state) {
    switch (state) {
    case eState::NORMAL: NormalStateBehaviour(); break;
    case eState::SUCCESS: SuccessStateBehaviour(); break;
    case eState::FAILING: FailingStateBehaviour(); break;
    case eState::FAIL: FailStateBehaviour(); break;
    case eState::FINISHED: FinishedStateBehaviour(); break;
    case eState::CHANGE_STEP: ChangeStepStateBehaviour(); break;
    case eState::OK: OkStateBehaviour(); break;
    case eState::WAITING_FOR_RESET: break;
    }
    // The last state told is remembered, so observers hear of a state once on entry and not on
    // each frame.
    if (state != m_InternalState) {
        m_InternalState = state;
        NotifyObservers(state);
    }
    UpdateMeter();
}

// The button

bool PushButtonApplianceTool::IsIgnoringButton() const {
    // The button counts until the outcome is settled. FAILING still listens, because letting go
    // there is what ends a held press in failure.
    switch (m_CurrentState) {
    case eState::SUCCESS:
    case eState::FINISHED:
    case eState::CHANGE_STEP:
    case eState::FAIL:
    case eState::WAITING_FOR_RESET: return true;
    case eState::NORMAL:
    case eState::FAILING:
    case eState::OK: return false;
    }
    return false;
}

void PushButtonApplianceTool::OnNotify(Ref<ISubject> subject, const std::any& args) {
    ApplianceTool::OnNotify(subject, args);
    if (IsIgnoringButton() || !subject.As<UIButton>()) return;
    // The pointer form of any_cast gives null for another type of argument, where the reference
    // form would throw.
    const auto* state = std::any_cast<ButtonComponentState>(&args);
    if (!state) return;
    switch (*state) {
    case ButtonComponentState::ButtonDown:
        // A second down notice without a release between them is not another tap.
        if (!m_IsButtonDown) OnButtonTapped();
        OnButtonDown();
        break;
    case ButtonComponentState::ButtonUp:
    case ButtonComponentState::ButtonCancel:
    case ButtonComponentState::ButtonFire: OnButtonReleased(); break;
    case ButtonComponentState::ButtonIdle: break;
    }
}

void PushButtonApplianceTool::OnButtonDown() {
    // Asked before the flag below is set, because a pressed button already counts as showing no
    // hint. The lamp lit for the hint goes out here, while a tap that has just reached the OK
    // state has left NORMAL and keeps its lamp.
    if (IsShowingHint()) SetCheckmarkActive(false);
    m_IsButtonDown = true;
}

void PushButtonApplianceTool::OnButtonTapped() {
    PlayOnButtonTappedAnimation();
    if (m_Mechanic == eMechanic::TAP) {
        IncreaseCompletion();
        NotifyObservers(eActionEvent::TAP);
    } else {
        NotifyObservers(eActionEvent::PRESS);
    }
}

void PushButtonApplianceTool::OnButtonReleased() {
    m_IsButtonDown = false;
    StopOnButtonTappedAnimation();
    if (m_Mechanic == eMechanic::TAP) return;
    if (m_CurrentState == eState::FAILING)
        SetState(eState::FAIL);
    else if (m_CompletionRatio >= m_OkStateStartThreshold && m_CompletionRatio < m_FailStateStartThreshold)
        SetState(eState::SUCCESS);
}

// The meter's value

void PushButtonApplianceTool::SetAnimationSpeed(float speed) {
    if (m_ApplianceAnimation) m_ApplianceAnimation->SetSpeed(speed);
}

void PushButtonApplianceTool::IncreaseCompletion() {
    SetAnimationSpeed(m_OnButtonTappedAnimationSpeed);
    // The increment is a rate per second when holding and a whole step when tapping. At 0.6, a
    // held frame of 0.02 seconds adds 0.012, while one tap adds 0.6.
    const float step =
        m_Mechanic == eMechanic::HOLD ? m_CompletionRatioIncrementStep * Time::Delta() : m_CompletionRatioIncrementStep;
    m_CompletionRatio = Math::Clamp01(m_CompletionRatio + step);
    PlayCompletionSFX(true);
    OnCompletionRatioUpdated();
}

void PushButtonApplianceTool::DecreaseCompletion() {
    // A negative speed runs the appliance's animation backwards while the meter sinks.
    SetAnimationSpeed(-m_OnButtonTappedAnimationSpeed);
    // The decrement is a rate per second in both mechanics.
    m_CompletionRatio = Math::Clamp01(m_CompletionRatio - m_CompletionRatioDecrementStep * Time::Delta());
    PlayCompletionSFX(false);
    OnCompletionRatioUpdated();
}

// Runs on each change of the ratio, so it must not restart a sound that is already going. A list
// of incremental clips, when there is one, replaces the pair of rising and falling clips.
void PushButtonApplianceTool::PlayCompletionSFX(bool rising) {
    const int count = static_cast<int>(m_CompletionIncrementalSFX.size());
    if (count >= 1) {
        // With four clips, a ratio of 0.6 gives floor(2.4) = 2; a ratio of 1 would give 4 and is
        // clamped to the last index, 3.
        const int slice = std::clamp(static_cast<int>(std::floor(m_CompletionRatio * count)), 0, count - 1);
        if (slice == m_SFXCurrentIndex) return;
        // Clamped because the stored index need not fit the list before the first slice has been
        // chosen.
        const int previous = std::clamp(m_SFXCurrentIndex, 0, count - 1);
        m_SFXCurrentIndex = slice;
        // The clip of the slice just left is allowed to finish; the new slice is then passed over
        // in silence, though it is already recorded as current.
        if (!IsPlaying(m_CompletionIncrementalSFX[static_cast<size_t>(previous)]))
            Play(m_CompletionIncrementalSFX[static_cast<size_t>(slice)]);
        return;
    }
    if (rising) {
        if (!IsPlaying(m_CompletionIncreaseSFX)) {
            Stop(m_CompletionDecreaseSFX);
            Play(m_CompletionIncreaseSFX);
        }
        return;
    }
    // The falling clip starts only at the turn from rising to falling, when the rising clip is
    // still heard, and so not again on later frames.
    if (IsPlaying(m_CompletionIncreaseSFX)) {
        Stop(m_CompletionIncreaseSFX);
        Play(m_CompletionDecreaseSFX);
    }
    if (m_CompletionRatio <= 0) Stop(m_CompletionDecreaseSFX);
}

void PushButtonApplianceTool::StopRisingAndFallingSFX() {
    Stop(m_CompletionIncreaseSFX);
    Stop(m_CompletionDecreaseSFX);
}

void PushButtonApplianceTool::OnCompletionRatioUpdated() {
    // The state follows the ratio first; the tap timers are judged after it and can replace that
    // state with a final one.
    UpdateApplianceState();
    if (m_Mechanic == eMechanic::TAP) CheckTapMechanicFailOrSuccess();
}

// The thresholds are tested from the top down, so the highest one reached wins. With a band from
// 0.6 to 0.8, a ratio of 0.7 is OK, 0.8 is FAILING and 1 is FAIL. Only the tap mechanic goes back
// to NORMAL below the band, since a held press that is let go inside it has already succeeded.
void PushButtonApplianceTool::UpdateApplianceState() {
    if (m_CompletionRatio >= 1)
        SetState(eState::FAIL);
    else if (m_CompletionRatio >= m_FailStateStartThreshold)
        SetState(eState::FAILING);
    else if (m_CompletionRatio >= m_OkStateStartThreshold)
        SetState(eState::OK);
    else if (m_Mechanic == eMechanic::TAP)
        SetState(eState::NORMAL);
}

void PushButtonApplianceTool::CheckTapMechanicFailOrSuccess() {
    // The states add to and drain these timers without limits. The floor of 0 keeps a long stay
    // outside the band from becoming a debt to work off, and the ceiling means that the time to
    // win or fail has to be at most 1 second.
    m_TapMechanicTimeSpentInFailState = Math::Clamp01(m_TapMechanicTimeSpentInFailState);
    m_TapMechanicTimeSpentInOKState = Math::Clamp01(m_TapMechanicTimeSpentInOKState);
    if (m_TapMechanicTimeSpentInOKState >= m_TapMechanicTimeToWinOrFail)
        SetState(eState::SUCCESS);
    else if (m_TapMechanicTimeSpentInFailState >= m_TapMechanicTimeToWinOrFail)
        SetState(eState::FAIL);
}

void PushButtonApplianceTool::ResetCompletionRatio() {
    m_CompletionRatio = 0;
    UpdateMeter();
}

// What the meter shows can differ from the completion ratio, but presses are judged by the
// completion ratio alone. A hint of 0.7 shows 0.7 while the real value sinks from 0.3.
void PushButtonApplianceTool::UpdateMeter() {
    // Failed, the appliance keeps its value until the step resets it, but its meter empties in the meantime, so that
    // the child sees it start again rather than jump back to nothing behind the flash.
    if (m_CurrentState == eState::WAITING_FOR_RESET && m_InternalState == eState::WAITING_FOR_RESET)
        m_ShownRatio = std::max(m_ShownRatio - Time::Delta() / FAILED_METER_EMPTYING_TIME, 0.0f);
    else if (IsShowingHint())
        m_ShownRatio = std::max(*m_HintRatio, m_CompletionRatio);
    else
        m_ShownRatio = m_CompletionRatio;
    if (m_Meter) m_Meter->SetCompletionRatio(m_ShownRatio);
}

bool PushButtonApplianceTool::IsShowingHint() const {
    // The hint gives way as soon as the child presses or the appliance leaves NORMAL.
    return m_HintRatio && m_CurrentState == eState::NORMAL && !m_IsButtonDown;
}

void PushButtonApplianceTool::ShowHintRatio(std::optional<float> ratio) {
    // Compared with the situation after the change, so that the lamp is put out only if this hint
    // could have lit it.
    const bool was = IsShowingHint();
    m_HintRatio = ratio;
    if (IsShowingHint())
        SetCheckmarkActive(*m_HintRatio >= m_OkStateStartThreshold && *m_HintRatio < m_FailStateStartThreshold);
    else if (was && m_CurrentState == eState::NORMAL)
        SetCheckmarkActive(false);
    // Drawn at once, without waiting for the next frame, which does nothing while the game is
    // paused.
    UpdateMeter();
}

// States

void PushButtonApplianceTool::SetState(eState state) {
    // The new state is in place before its handler runs. Ratio updates set the same state again
    // frame after frame, so the handlers for NORMAL, OK and FAILING must bear repeated calls; the
    // previous state lets the shake and its sound happen only on entering FAILING.
    const eState previous = std::exchange(m_CurrentState, state);
    switch (state) {
    case eState::NORMAL: OnNormalState(); break;
    case eState::FAILING:
        OnFailingState();
        if (previous != eState::FAILING) OnWentTooFar();
        break;
    case eState::OK: OnOkState(); break;
    case eState::SUCCESS: OnSuccessState(); break;
    case eState::FAIL: OnFailState(); break;
    case eState::FINISHED: OnFinishedState(); break;
    case eState::CHANGE_STEP: OnChangeStepState(); break;
    case eState::WAITING_FOR_RESET: break;
    }
}

void PushButtonApplianceTool::OnNormalState() { SetCheckmarkActive(false); }

void PushButtonApplianceTool::OnFailingState() { SetCheckmarkActive(false); }

void PushButtonApplianceTool::OnWentTooFar() {
    Play(m_TooFarSFX);
    if (!m_Meter) return;
    // An earlier shake is stopped first, so that two of them do not move the meter together.
    Tween::StopAll(&m_Meter->GetObject());
    Tween::PunchPosition(&m_Meter->GetObject(), Vector3(TOO_FAR_SHAKE, 0, 0), TOO_FAR_SHAKE_SECONDS, 6, 0.5f);
}

void PushButtonApplianceTool::OnOkState() {
    SetCheckmarkActive(true);
    // Called again on each update inside the band; the method itself sees to it that the sound is
    // heard once.
    PlayCheckmarkSFX();
}

void PushButtonApplianceTool::OnSuccessState() {
    StopRisingAndFallingSFX();
    // The verdict is in, so the button takes no more presses until Init or Reset enables it.
    SetActivationButtonActive(false);
}

void PushButtonApplianceTool::OnFailState() {
    StopRisingAndFallingSFX();
    // The appliance has stopped working: its hum must not go on while it waits for the reset.
    StopLoopingSFX(m_TimerLoopSFX, false);
    // Cleared by hand, because the release that follows is ignored in this state and would leave
    // the button marked as held.
    m_IsButtonDown = false;
    // The button still takes a finger while the appliance waits for its reset, deaf to it: a child who presses again
    // as the meter empties sees and hears the button go down, and holds a press that counts once the appliance is
    // back, where a button that refused the finger stayed deaf to it after the reset too.
    PlayFailAnimation();
    // Played here, once on giving up, and not from the clip, which the reset plays again from its start.
    if (m_FailPuff) m_FailPuff->Play();
}

// Holding raises the meter and letting go lowers it. When tapping, the meter sinks on every frame,
// and only the taps themselves, handled in OnButtonTapped, push it up.
void PushButtonApplianceTool::NormalStateBehaviour() {
    if (m_Mechanic == eMechanic::HOLD) {
        if (m_IsButtonDown) {
            IncreaseCompletion();
            PlayLoopingSFX(m_TimerLoopSFX, 1, false);
        } else {
            DecreaseCompletion();
            StopLoopingSFX(m_TimerLoopSFX, false);
        }
        return;
    }
    // Outside the band both timers run down. They change before DecreaseCompletion, which ends by
    // comparing them with the time to win or fail.
    m_TapMechanicTimeSpentInFailState -= Time::Delta();
    m_TapMechanicTimeSpentInOKState -= Time::Delta();
    if (IsButtonTappedAnimationPlaying())
        PlayLoopingSFX(m_TimerLoopSFX, 1, false);
    else
        StopLoopingSFX(m_TimerLoopSFX, false);
    DecreaseCompletion();
}

void PushButtonApplianceTool::OkStateBehaviour() {
    if (m_Mechanic == eMechanic::HOLD) {
        // A held press goes on rising through the band, so the child has to let go before the
        // meter leaves it.
        NormalStateBehaviour();
        return;
    }
    m_TapMechanicTimeSpentInFailState -= Time::Delta();
    // Time in the band builds up and is lost again outside it. If 0.5 seconds are needed, 0.3
    // inside followed by 0.1 below leaves 0.2, and 0.3 more are still to come.
    m_TapMechanicTimeSpentInOKState += Time::Delta();
    if (IsButtonTappedAnimationPlaying())
        PlayLoopingSFX(m_TimerLoopSFX, 1, false);
    else
        StopLoopingSFX(m_TimerLoopSFX, false);
    DecreaseCompletion();
}

void PushButtonApplianceTool::FailingStateBehaviour() {
    if (m_Mechanic == eMechanic::TAP) {
        m_TapMechanicTimeSpentInFailState += Time::Delta();
        m_TapMechanicTimeSpentInOKState -= Time::Delta();
    }
    // Past the band the meter climbs by itself, pressed or not, until it reaches 1 and fails; a
    // held press fails sooner if it is let go.
    IncreaseCompletion();
}

// End moves on to WAITING_FOR_RESET, so the failure is announced on one frame only.
void PushButtonApplianceTool::FailStateBehaviour() { End(false); }

void PushButtonApplianceTool::SuccessStateBehaviour() {
    // Leaving SUCCESS first makes this run once. The voice and the tick started below report back
    // through flags that FINISHED waits for.
    SetState(eState::FINISHED);
    StopLoopingSFX(m_TimerLoopSFX, false);
    if (!BakingVOController::IsInstanceNull()) BakingVOController::Instance()->StopVO();
    // Without audio nothing would call back, so the reaction is marked as done directly.
    if (Audio())
        BakingAudioManager::Instance()->PlayVOSFX(m_SuccessReactionVOPath,
                                                  Callback<>(this, &PushButtonApplianceTool::OnVoReactionCompleted));
    else
        OnVoReactionCompleted();
    // The child who let go in the green sees the big tick, whether or not a step before has shown one.
    BakingCommonFunctions::Instance()->ShowCheckmark(
        Vector3(0), Callback<>(this, &PushButtonApplianceTool::OnCheckmarkDisappeared), m_CheckmarkTemplateSuffix);
}

void PushButtonApplianceTool::FinishedStateBehaviour() {
    // With no audio, or with voices switched off, there is no reaction to wait for and the tick
    // alone holds the appliance here.
    const bool voiceDone = Audio() == nullptr || !Audio()->IsVOEnabled() || m_IsReactionVOCompleted;
    if (!m_IsCheckmarkDisappeared || !voiceDone) return;
    SetState(eState::CHANGE_STEP);
    // Opens the gate for the single End call made in CHANGE_STEP.
    m_EndCalled = false;
}

void PushButtonApplianceTool::ChangeStepStateBehaviour() {
    // The appliance stays in CHANGE_STEP, so without this flag the success would be announced
    // again on each frame.
    if (m_EndCalled) return;
    m_EndCalled = true;
    End(true);
}

// The callbacks only raise a flag; the state moves on in the next unpaused frame, whichever of the
// two arrives last.
void PushButtonApplianceTool::OnCheckmarkDisappeared() { m_IsCheckmarkDisappeared = true; }

void PushButtonApplianceTool::OnVoReactionCompleted() { m_IsReactionVOCompleted = true; }

void PushButtonApplianceTool::End(bool success) {
    if (m_ActivationButton) m_ActivationButton->UnregisterObserver(this);
    // Observers get a bool here and an eState from ProcessStateBehaviour, and can tell the two
    // apart by type. On failure the state becomes WAITING_FOR_RESET after this call, so an
    // observer that resets the appliance has to do it later and not from inside the notification.
    NotifyObservers(success);
    if (!success) {
        if (!m_FailSFXPlayed) {
            Play(m_FailSFX);
            m_FailSFXPlayed = true;
        }
        if (!m_FailVOPlayed && !m_FailReactionVOPath.empty()) {
            if (const Ref<AudioManager> audio = Audio()) audio->PlayVOSFX(m_FailReactionVOPath);
            m_FailVOPlayed = true;
        }
    }
    Stop(m_CompletionIncreaseSFX);
    if (!success) SetState(eState::WAITING_FOR_RESET);
}

// Sounds, animation, button and lamp

void PushButtonApplianceTool::PlayLoopingSFX(const std::shared_ptr<AudioClip>& clip, float volume, bool fadeIn) {
    const Ref<AudioManager> audio = Audio();
    // Loops are known by the clip's name. One that is already playing is left alone, which lets
    // the states ask for it on each frame.
    if (!clip || !audio || audio->IsLoopingSFXPlaying(clip->GetName())) return;
    audio->PlayLoopingSFX(clip->GetName(), clip, volume, fadeIn);
}

void PushButtonApplianceTool::StopLoopingSFX(const std::shared_ptr<AudioClip>& clip, bool fadeOut) {
    const Ref<AudioManager> audio = Audio();
    if (clip && audio && audio->IsLoopingSFXPlaying(clip->GetName())) audio->StopLoopingSFX(clip->GetName(), fadeOut);
}

void PushButtonApplianceTool::PlayCheckmarkSFX() {
    // Once in each attempt: a tapped meter that drops out of the band and comes back makes no
    // second sound until Reset clears the flag.
    if (m_CheckmarkSFXPlayed) return;
    Play(m_CheckmarkSFX);
    m_CheckmarkSFXPlayed = true;
}

void PushButtonApplianceTool::InitializeOnButtonTappedAnimation() {
    if (m_OnButtonTappedAnimation.empty() || !m_ApplianceAnimation) return;
    m_ApplianceAnimation->SetSpeed(m_OnButtonTappedAnimationSpeed);
    m_ApplianceAnimation->Stop();
}

bool PushButtonApplianceTool::IsButtonTappedAnimationPlaying() const {
    return !m_OnButtonTappedAnimation.empty() && m_ApplianceAnimation && m_ApplianceAnimation->IsPlaying();
}

void PushButtonApplianceTool::PlayOnButtonTappedAnimation() {
    if (!m_ApplianceAnimation) return;
    // The animated object is shown even when no tap animation is named.
    m_ApplianceAnimation->GetObject().SetActive(true);
    if (m_OnButtonTappedAnimation.empty()) return;
    m_ApplianceAnimation->SetSpeed(m_OnButtonTappedAnimationSpeed);
    m_ApplianceAnimation->Play(m_OnButtonTappedAnimation);
}

void PushButtonApplianceTool::StopOnButtonTappedAnimation() {
    // A speed of 0 holds the animation where it is; the next rise or fall of the meter sets it
    // moving again from there.
    if (!m_OnButtonTappedAnimation.empty() && m_ApplianceAnimation) m_ApplianceAnimation->SetSpeed(0);
}

void PushButtonApplianceTool::PlayFailAnimation() {
    if (!m_ApplianceAnimation || m_FailAnimationName.empty()) return;
    // The meter may have left the speed at 0 or below, which would keep the fail clip from running
    // forwards.
    m_ApplianceAnimation->SetSpeed(1);
    m_ApplianceAnimation->Play(m_FailAnimationName);
}

void PushButtonApplianceTool::StopFailAnimation() { SetAnimationSpeed(0); }

void PushButtonApplianceTool::SetActivationButtonActive(bool active) {
    if (m_ActivationButton) m_ActivationButton->SetEnabled(active);
}

void PushButtonApplianceTool::SetCheckmarkActive(bool active) {
    if (m_MiniCheckmark_On) m_MiniCheckmark_On->SetEnabled(active);
}

}
