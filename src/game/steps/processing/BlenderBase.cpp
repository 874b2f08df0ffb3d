/*
 * Runs a blender base as a set of states, advanced once per frame and by the child's input. The
 * subclasses turn a held button or a turned crank into OnBlend and OnStopBlend; EachFrame adds up
 * the blending time and moves from BLENDING to BLENDING_ENOUGH and, if the child goes on too long,
 * to FAILED. Letting go decides the rest: success in BLENDING_ENOUGH, a plain pause before it. A
 * failure plays an explosion, waits, and returns to IDLE, which observers hear so that they can
 * set the jar and lid up again. The contents of the jar are drawn by a controller that
 * EnableAppliance looks up from the current step's bowl, so a step with a bowl has to be current
 * by then.
 */
#include "game/steps/processing/BlenderBase.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/configuration/ConfigurationManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "framework/presentation/animation/KeltoAnimator.h"
#include "framework/presentation/animation/interpolation/InterpolationAnimation.h"
#include "framework/presentation/cameras/CameraManager.h"
#include "framework/presentation/geometry/ColorExtensions.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/feedback/BakingFlash.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/presentation/hints/HintAnimation.h"
#include "game/props/touch/CrankingBehaviour.h"
#include "game/recipe/RecipeAssetsLoader.h"
#include "game/recipe/RecipeManager.h"
#include "game/recipe/model/RecipeStep.h"

#include <cmath>

namespace Kelto::Baking {

REGISTER_TYPE(BlenderBase, ApplianceTool);
REGISTER_TYPE(AutomaticBlender, BlenderBase);
REGISTER_TYPE(ManualBlender, BlenderBase);
REGISTER_TYPE(DoughvaleManualBlender, ManualBlender);

void BlenderBase::Describe(Fields<BlenderBase>& fields) {
    // Only the jar's anchor is required here. The code below copes with a base that has no lid,
    // explosion, flash, lamp, ring or hint.
    fields.Required("blenderAnchor", &BlenderBase::m_BlenderAnchor);
    fields.Optional("capAnchor", &BlenderBase::m_CapAnchor);
    fields.Optional("blenderCap", &BlenderBase::m_BlenderCap);
    fields.Optional("explosionAnimation", &BlenderBase::m_ExplosionAnimation);
    fields.Optional("explosionAnimationName", &BlenderBase::m_ExplosionAnimationName);
    fields.Optional("explosionSFX", &BlenderBase::m_ExplosionSFX);
    fields.Optional("resetSFX", &BlenderBase::m_ResetSFX);
    fields.Optional("timeBetweenFailAndReset", &BlenderBase::m_TimeBetweenFailAndReset);
    fields.Optional("flashAnimation", &BlenderBase::m_FlashAnimation);
    fields.Optional("shakingSFX", &BlenderBase::m_ShakingSFX);
    fields.Optional("loopSFXShakingStart", &BlenderBase::m_LoopSFXShakingStart);
    fields.Optional("loopSFXShakingLoop", &BlenderBase::m_LoopSFXShakingLoop);
    fields.Optional("loopSFXShakingEnd", &BlenderBase::m_LoopSFXShakingEnd);
    fields.Optional("loopSFXBlendStart", &BlenderBase::m_LoopSFXBlendStart);
    fields.Optional("loopSFXBlendLoop", &BlenderBase::m_LoopSFXBlendLoop);
    fields.Optional("loopSFXBlendEnd", &BlenderBase::m_LoopSFXBlendEnd);
    fields.Optional("inactivityHint", &BlenderBase::m_InactivityHint);
    fields.Optional("checkmark", &BlenderBase::m_Checkmark);
    fields.Optional("readyLamp", &BlenderBase::m_ReadyLamp);
    fields.Optional("progressRing", &BlenderBase::m_ProgressRing);
    fields.Optional("mixtureFailRatio", &BlenderBase::m_MixtureFailRatio);
}

void AutomaticBlender::Describe(Fields<AutomaticBlender>& fields) {
    fields.Required("blendingButton", &AutomaticBlender::m_BlendingButton);
}

void ManualBlender::Describe(Fields<ManualBlender>& fields) {
    // Only the crank itself is required. The handle can be drawn by an arm that points at the knob
    // or by an animation clip, as UpdateHandle decides.
    fields.Required("crankingBehaviour", &ManualBlender::m_CrankingBehaviour);
    fields.Optional("handleAnimation", &ManualBlender::m_HandleAnimation);
    fields.Optional("handleArm", &ManualBlender::m_HandleArm);
    fields.Optional("handleAnimationName", &ManualBlender::m_HandleAnimationName);
    fields.Optional("handleRotationSpeed", &ManualBlender::m_HandleRotationSpeed);
    fields.Optional("wrongWaySFX", &ManualBlender::m_WrongWaySFX);
    fields.Optional("grabSFX", &ManualBlender::m_GrabSFX);
}

void DoughvaleManualBlender::Describe(Fields<DoughvaleManualBlender>& fields) {
    fields.Optional("handHint", &DoughvaleManualBlender::m_HandHint);
}

bool BlenderBase::IsGamePaused() { return PauseManager::IsGamePaused(); }

// Observers act on what they hear, so a change that is internal to the base passes false. Some
// callers also set the state quietly first and notify by hand when the rest of their work is done.
void BlenderBase::SetState(eState state, bool notify) {
    m_CurrentState = state;
    if (notify) NotifyObservers(state);
}

// Sounds

void BlenderBase::StopShakingLoop() {
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(SHAKING_SFX_TAG)) audio->StopLoopingSFX(SHAKING_SFX_TAG, false);
}

void BlenderBase::StopBlendingLoop() {
    // The tag is the same for every base, so a base stops the motor sound only if it started it.
    if (!m_LoopSFXStarted) return;
    m_LoopSFXStarted = false;
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(BLENDING_SFX_TAG)) audio->StopLoopingSFX(BLENDING_SFX_TAG, false);
}

// Cuts both sounds off at once, for a pause or the end of the base. The two stop methods above let
// a loop play its end part instead.
void BlenderBase::SilenceLoops() {
    m_LoopSFXStarted = false;
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    for (const char* tag : {SHAKING_SFX_TAG, BLENDING_SFX_TAG})
        if (audio->IsLoopingSFXPlaying(tag)) audio->RemoveLoopingSFX(tag);
}

// The frame

void BlenderBase::EachFrame() {
    if (IsGamePaused()) {
        // A pause acts like letting go, without an outcome: the blended time is kept and observers
        // are not told. Paused at 1.2 seconds, the child goes on from 1.2 with the next press.
        m_BlendingSpeed = 0;
        if (m_CurrentState == eState::BLENDING || m_CurrentState == eState::BLENDING_ENOUGH) SilenceLoops();
        // FAILED is kept, because the check further down needs it to notice the end of the
        // explosion and start the reset.
        if (m_CurrentState != eState::FAILED) m_CurrentState = eState::IDLE;
        return;
    }
    const float delta = Time::Delta();
    if (m_CurrentState == eState::BLENDING || m_CurrentState == eState::BLENDING_ENOUGH) {
        m_BlendTimer += delta;
        if (m_CurrentState == eState::BLENDING_ENOUGH) Shake();
    } else if (m_CurrentState == eState::IDLE || m_CurrentState == eState::SUCCESS) {
        // Each frame takes away a fixed share of the remaining speed, so the contents slow down
        // gradually instead of stopping dead.
        m_BlendingSpeed += (0 - m_BlendingSpeed) * DECCERATING_LOW_PASS_FILTER_FACTOR;
    }
    // The two checks follow each other so that one long frame can pass both limits. With a
    // duration of 3 and a time-out of 5, a frame that takes the timer from 2.9 to 5.1 goes through
    // BLENDING_ENOUGH and fails at once.
    if (m_CurrentState == eState::BLENDING && m_BlendTimer >= m_BlendDuration) OnBlendEnough();
    if (m_CurrentState == eState::BLENDING_ENOUGH && m_BlendTimer >= m_BlendTimeOut) OnBlendFailed();
    // A base with no explosion clip leaves FAILED in the same frame.
    if (m_CurrentState == eState::FAILED && (!m_ExplosionAnimation || !m_ExplosionAnimation->IsPlaying()))
        OnExplosionEnded();
    // Also runs after the child has let go, as long as some speed is left, which shows the
    // contents slowing down.
    if (m_BlendingSpeed > 0 && m_CurrentState != eState::FAILED) UpdateBlenderAnimation();
    // Above zero only between the explosion's end and the reset. Crossing zero starts the reset
    // once, as the next frame no longer enters here.
    if (m_ResetTimer > 0) {
        m_ResetTimer -= delta;
        if (m_ResetTimer <= 0) BlenderReset();
    }
    if (m_ReadyLamp)
        m_ReadyLamp->SetEnabled(m_CurrentState == eState::BLENDING_ENOUGH || m_CurrentState == eState::SUCCESS);
    ShowProgress();
}

// Gives the filled share of the ring, or nothing when the ring should be hidden: with nothing
// blended yet, and from a failure until the reset.
std::optional<float> BlenderBase::GetShownProgress() const {
    if (m_CurrentState == eState::FAILED || m_CurrentState == eState::WAITING_FOR_RESET) return std::nullopt;
    const bool done = m_CurrentState == eState::BLENDING_ENOUGH || m_CurrentState == eState::SUCCESS;
    // A duration of zero would divide by zero, so it counts as no progress.
    float share = m_BlendDuration > 0 ? Math::Clamp01(m_BlendTimer / m_BlendDuration) : 0;
    // While the hint demonstrates the hold, the ring shows the hint's share if that is ahead of
    // the child's own.
    if (m_HeldShare) share = std::max(share, *m_HeldShare);
    if (done || share >= 1) return 1.0f;
    if (share <= 0) return std::nullopt;
    // A frame short of enough was drawn all but whole, and a child who let go there waited for nothing.
    return share * RING_SHORT_OF_ENOUGH;
}

void BlenderBase::ShowProgress() {
    if (!m_ProgressRing) return;
    const std::optional<float> shown = GetShownProgress();
    m_ProgressRing->SetEnabled(shown.has_value());
    // The cutoff runs against the share: a quarter done sets 0.75, and a whole ring sets 0. A
    // hidden ring keeps its last value.
    if (const std::shared_ptr<Material>& material = m_ProgressRing->GetMaterial(); material && shown)
        material->SetFloat(RING_CUTOFF_PROPERTY, 1 - *shown);
}

void BlenderBase::UpdateBlenderAnimation() { OnUpdateBlenderAnimation(); }

void BlenderBase::OnUpdateBlenderAnimation() {
    if (m_BlenderController)
        m_BlenderController->UpdateBlendingAnimation(m_BlendingSpeed, m_BlendTimer, m_BlendDuration);
}

// Blending

void BlenderBase::OnBlend() {
    // Input may repeat this call while blending, as the crank does with each move. Only the first
    // call from IDLE counts, and a press during a failure or after success does nothing.
    if (m_CurrentState != eState::IDLE) return;
    SetState(eState::BLENDING, true);
    StopInactivityHint();
    if (m_LoopSFXBlendLoop && !m_LoopSFXStarted && !AudioManager::IsInstanceNull()) {
        // A quick press again comes while the last stop's end part still plays: the motor starts afresh.
        if (AudioManager::Instance()->IsLoopingSFXPlaying(BLENDING_SFX_TAG))
            AudioManager::Instance()->RemoveLoopingSFX(BLENDING_SFX_TAG);
        AudioManager::Instance()->PlayLoopingSFX(BLENDING_SFX_TAG, m_LoopSFXBlendStart, m_LoopSFXBlendLoop,
                                                 m_LoopSFXBlendEnd, 1, false);
        m_LoopSFXStarted = true;
    }
}

// Decides the outcome when the child lets go. It may be called more than once for one release:
// outside the two blending states it just makes sure that the motor sound is stopped.
void BlenderBase::OnStopBlend() {
    if (m_CurrentState == eState::BLENDING_ENOUGH) {
        OnBlendSuccess();
    } else if (m_CurrentState == eState::BLENDING) {
        // Goes idle without telling observers, because the view mounts the jar and lid again
        // whenever it hears IDLE. The timer stays, so presses add up: 2 seconds and then 1 second
        // reach a duration of 3.
        SetState(eState::IDLE, false);
        ResetInactivityHint();
    }
    StopBlendingLoop();
}

void BlenderBase::OnBlendEnough() {
    SetState(eState::BLENDING_ENOUGH, false);
    if (AudioManager::IsInstanceNull()) return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    // A single shaking clip takes precedence. The three-part sound is used without it, and only if
    // all three parts are there.
    if (m_ShakingSFX)
        audio->PlayLoopingSFX(SHAKING_SFX_TAG, m_ShakingSFX, 1, false);
    else if (m_LoopSFXShakingStart && m_LoopSFXShakingLoop && m_LoopSFXShakingEnd)
        audio->PlayLoopingSFX(SHAKING_SFX_TAG, m_LoopSFXShakingStart, m_LoopSFXShakingLoop, m_LoopSFXShakingEnd, 1,
                              false);
}

void BlenderBase::Shake() {
    const float span = m_BlendTimeOut - m_BlendDuration;
    // Grows from 0 when the blend is enough to 1 at the time-out. With a duration of 3 and a
    // time-out of 5, a timer of 4 gives 0.5, so the base swings half as far as it will at the end.
    const float growth = span > 0 ? (m_BlendTimer - m_BlendDuration) / span : 0;
    const Vector3 position = GetObject().GetPosition();
    // The swing is measured from the recorded x, not from the current one, so that the offsets do
    // not add up and carry the base away.
    GetObject().SetPosition(
        {m_InitialPosition.x + std::sin(SHAKE_SPEED_MODIFIER * m_BlendTimer) * SHAKE_AMPLITUDE_MODIFIER * growth,
         position.y, position.z});
}

void BlenderBase::OnBlendSuccess() {
    StopInactivityHint();
    if (m_Checkmark) m_Checkmark->Show();
    StopShakingLoop();
    SetState(eState::SUCCESS, false);
    if (m_BlenderController) m_BlenderController->PlayEndBlenderAnimation();
    // Observers are told last, because the view finishes the step on this news. By then the tick
    // is shown, the state is set and the contents have begun their end animation.
    NotifyObservers(eState::SUCCESS);
}

void BlenderBase::OnBlendFailed() {
    StopInactivityHint();
    EnableAppliance(false);
    // Has to come before the state and the explosion: Reset puts the state back to IDLE and hides
    // the explosion, and would undo both. It also ends the shake by returning the base to its
    // place.
    Reset();
    SetState(eState::FAILED, false);
    PlayBlendingExplosionAnimation();
    if (m_BlenderController) m_BlenderController->PlayEndBlenderAnimation();
    OnBlendingFailed();
    StopShakingLoop();
    if (m_ExplosionSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_ExplosionSFX);
    StopBlendingLoop();
    // Told last, once the explosion is playing and the sounds have changed over.
    NotifyObservers(eState::FAILED);
}

void BlenderBase::OnBlendingFailed() {
    if (!m_BlenderController) return;
    // The failed look is set after the end animation has been asked for, and lasts until
    // OnBlenderReset resets the contents.
    m_BlenderController->SetRatio(m_MixtureFailRatio);
    m_BlenderController->StopAnimatedLayers();
}

void BlenderBase::PlayBlendingExplosionAnimation() {
    StopInactivityHint();
    if (m_ExplosionAnimation) {
        // Reset switched the explosion's object off, so it has to be on before the clip is played.
        m_ExplosionAnimation->GetObject().SetActive(true);
        if (m_BlenderController && m_BlenderController->ForceExplosionColor())
            SetForcedExplosionColor(m_BlenderController->ExplosionColor());
        // Comes second, so the bowl's average tint wins over the controller's own colour if both
        // are wanted.
        if (m_BlenderController && m_BlenderController->UseContentExplosionColor())
            if (const Ref<Bowl> bowl = m_BlenderController->GetObject().GetComponent<Bowl>())
                SetForcedExplosionColor(bowl->GetAverageTint());
        m_ExplosionAnimation->Play(m_ExplosionAnimationName);
    }
    if (!m_BlenderCap) return;
    const Ref<Renderer> renderer = m_BlenderCap->GetComponentInChildren<Renderer>();
    const float lidHeight = renderer ? renderer->GetBounds().Size.y : 0;
    float halfScreen = 0;
    if (!CameraManager::IsInstanceNull())
        if (const Ref<Camera> camera = CameraManager::Instance()->GetMainCamera())
            halfScreen = std::floor(camera->GetPixelRect().height / 2);
    const Vector3 position = m_BlenderCap->GetPosition();
    // Throws the lid up by half the screen's height plus its own: a view 1536 pixels high and a
    // lid 100 units tall send it to y 868. It stays there until the view mounts the parts again.
    const Ref<InterpolationAnimation> pop = InterpolationAnimation::InterpolateObject(
        m_BlenderCap, {position.x, lidHeight + halfScreen, position.z}, Vector3(0), Vector3(1),
        BLENDER_CAP_POP_DURATION, InterpolationEaseInOutType::Linear);
    pop->IsLocal = false;
    pop->StartAnimation();
}

void BlenderBase::SetForcedExplosionColor(Color color) {
    if (!m_ExplosionAnimation) return;
    // Switched-off pieces are included, so that a piece the clip turns on later has the colour
    // too.
    for (const Ref<Renderer>& renderer :
         m_ExplosionAnimation->GetObject().GetComponentsInChildren<Renderer>(eSearch::INCLUDE_INACTIVE)) {
        const std::shared_ptr<Material>& material = renderer->GetMaterial();
        if (!material) continue;
        // Gives each piece its own shade. The sign picks the direction: 0.1 darkens by 0.1, and
        // -0.1 lightens by 0.1.
        const float amount = Random::Range(-0.25f, 0.25f);
        material->SetColor(amount >= 0 ? ColorExtensions::Darken(color, amount)
                                       : ColorExtensions::Lighten(color, -amount));
    }
}

void BlenderBase::OnExplosionEnded() {
    // Leaving FAILED also keeps EachFrame from calling this again in the next frame.
    SetState(eState::WAITING_FOR_RESET, false);
    m_ResetTimer = m_TimeBetweenFailAndReset;
    // Without a wait the reset comes at once, rather than never.
    if (m_ResetTimer <= 0) BlenderReset();
}

void BlenderBase::BlenderReset() {
    // With a flash, the reset goes on when the flash calls back; without one it goes on
    // immediately.
    if (m_FlashAnimation)
        m_FlashAnimation->Play({this, &BlenderBase::OnBlendingSequenceComplete});
    else
        OnBlendingSequenceComplete();
}

void BlenderBase::OnBlendingSequenceComplete() {
    // This IDLE is announced, unlike the one after a short press. The view answers by mounting the
    // jar and lid again and then enabling the base, which OnBlendFailed had disabled.
    SetState(eState::IDLE, true);
    OnBlenderReset();
    if (m_ResetSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_ResetSFX);
}

void BlenderBase::OnBlenderReset() {
    if (m_BlenderController) m_BlenderController->ResetBlendingStep();
    ResetInactivityHint();
}

// Returns the base to the start of a blend without telling observers. The subclasses call this
// first and then read their timings again.
void BlenderBase::Reset() {
    ApplianceTool::Reset();
    m_CurrentState = eState::IDLE;
    m_BlendingSpeed = 0;
    m_BlendTimer = 0;
    // The place is the one OnItemDisplayed recorded, so the base should have been displayed before
    // it is reset.
    GetObject().SetPosition(m_InitialPosition);
    if (m_ExplosionAnimation) {
        m_ExplosionAnimation->Stop();
        m_ExplosionAnimation->GetObject().SetActive(false);
    }
    OnResetAppliance();
}

void BlenderBase::EnableAppliance(bool enabled) {
    // Without a recipe manager the step is null and the ID empty, so the branch below that uses
    // the manager is not reached.
    const std::shared_ptr<RecipeStep> step =
        RecipeManager::IsInstanceNull() ? nullptr : RecipeManager::Instance()->GetCurrentRecipeStep();
    const std::string bowlID = step ? step->RecipeStepBowl() : std::string();
    if (bowlID.empty()) {
        Log::Error("Bowl ID is invalid.");
    } else if (const Ref<Bowl> bowl =
                   RecipeManager::Instance()->GetRecipeItem<Bowl>(bowlID, BakingEnums::eComponentTypes::BOWL)) {
        if (const Ref<BlenderContentController> contents =
                bowl->GetBowlContentController().As<BlenderContentController>())
            m_BlenderController = contents;
    }
    // Only enabling resets. The reset comes after the lookup and before OnApplianceEnabled, which
    // needs the controller.
    if (enabled) Reset();
    OnApplianceEnabled(enabled);
}

// For a jar of ice the base's explosion is replaced by a special one loaded from the recipe
// assets. Other contents keep the explosion they have.
void BlenderBase::OnApplianceEnabled(bool enabled) {
    if (!enabled) return;
    const Ref<IceBlenderContentController> ice = m_BlenderController.As<IceBlenderContentController>();
    if (!ice) return;
    ice->Init();
    const Ref<ClipPlayer> loaded =
        RecipeAssetsLoader::LoadAsset<ClipPlayer>(ICE_FAIL_STATE_TEMPLATE, ICE_FAIL_STATE_FOLDER);
    if (!loaded) return;
    if (m_ExplosionAnimation) {
        SceneObject& current = m_ExplosionAnimation->GetObject();
        // The new explosion takes over the old one's parent, position and scale, which have to be
        // read before the old object is destroyed. A later enabling replaces the loaded one in the
        // same way.
        loaded->GetObject().SetParent(current.GetParent(), eKeep::LOCAL_POSE);
        loaded->GetObject().SetLocalPosition(current.GetLocalPosition());
        loaded->GetObject().SetLocalScale(current.GetLocalScale());
        current.Destroy();
    } else {
        loaded->GetObject().SetParent(&GetObject(), eKeep::LOCAL_POSE);
    }
    // Hidden until PlayBlendingExplosionAnimation switches it on.
    loaded->GetObject().SetActive(false);
    m_ExplosionAnimation = loaded;
}

void BlenderBase::OnItemDisplayed() {
    ApplianceTool::OnItemDisplayed();
    // Recorded before observers are told. With no lid and a jar that does not travel, the view
    // enables the base within that notification, and the reset that follows already moves the base
    // to this place.
    m_InitialPosition = GetObject().GetPosition();
    ResetInactivityHint();
    // The state is normally IDLE here, and hearing it is what makes the view start mounting the
    // jar.
    NotifyObservers(m_CurrentState);
}

void BlenderBase::ReadTimings(const char* durationKey, float defaultDuration, const char* timeOutKey,
                              float defaultTimeOut) {
    const bool hasConfig = !ConfigurationManager::IsInstanceNull();
    m_BlendDuration =
        hasConfig ? ConfigurationManager::Instance()->GetFloatValue(durationKey, defaultDuration) : defaultDuration;
    m_BlendTimeOut =
        hasConfig ? ConfigurationManager::Instance()->GetFloatValue(timeOutKey, defaultTimeOut) : defaultTimeOut;
}

float BlenderBase::GetBlendTimeToShake() const {
    // Aims a third of the way into the shaking, well clear of both limits. With a duration of 3, a
    // time-out of 6 and 1 second blended, the target is 4 and 3 seconds remain. Past the target
    // the result is 0.
    return std::max(m_BlendDuration + (m_BlendTimeOut - m_BlendDuration) / 3 - m_BlendTimer, 0.0f);
}

void BlenderBase::ResetInactivityHint() {
    if (m_InactivityHint) m_InactivityHint->StartAnimation();
}

void BlenderBase::StopInactivityHint() {
    if (m_InactivityHint) m_InactivityHint->StopAnimation();
}

void BlenderBase::WhenDestroyed() {
    ApplianceTool::WhenDestroyed();
    m_BlenderAnchor = nullptr;
    m_CapAnchor = nullptr;
    m_BlenderCap = nullptr;
    m_ExplosionAnimation = nullptr;
    m_FlashAnimation = nullptr;
    m_ReadyLamp = nullptr;
    m_ProgressRing = nullptr;
    // A base swapped out or closed while it blends must not leave its motor or its rattle sounding.
    SilenceLoops();
}

// The button blender

void AutomaticBlender::OnNotify(Ref<ISubject> subject, const std::any& args) {
    BlenderBase::OnNotify(subject, args);
    if (!m_BlendingButton) return;
    // A press starts the motor, and any way of ending it stops it, a cancelled press included. If
    // two endings come for one press, the second finds the blend already stopped.
    if (m_BlendingButton->IsDown(subject, args))
        OnBlend();
    else if (m_BlendingButton->IsFired(subject, args) || m_BlendingButton->IsCanceled(subject, args) ||
             m_BlendingButton->IsUp(subject, args))
        OnStopBlend();
}

void AutomaticBlender::WhenStarted() {
    BlenderBase::WhenStarted();
    if (m_BlendingButton) m_BlendingButton->RegisterObserver(this);
}

void AutomaticBlender::EachFrame() {
    BlenderBase::EachFrame();
    // The parent's early return ends only its own part of the frame, so the pause has to be
    // checked here again.
    if (IsGamePaused()) return;
    if (m_CurrentState == eState::BLENDING || m_CurrentState == eState::BLENDING_ENOUGH)
        m_BlendingSpeed += (BLENDER_MAX_SPEED - m_BlendingSpeed) * ACCERATING_LOW_PASS_FILTER_FACTOR;
}

void AutomaticBlender::EnableAppliance(bool enabled) {
    BlenderBase::EnableAppliance(enabled);
    // Has to come before the hint is asked for, because ResetInactivityHint keeps the hint away
    // while the button is off.
    if (m_BlendingButton) m_BlendingButton->SetEnabled(enabled);
    // The hand waits for the jar and lid to be on: a child who presses along with it presses a button that blends.
    if (enabled && m_CurrentState == eState::IDLE) ResetInactivityHint();
}

void AutomaticBlender::Reset() {
    BlenderBase::Reset();
    // Read at each reset, so a changed configuration value takes effect with the next attempt.
    ReadTimings(DURATION_KEY, DEFAULT_DURATION, TIME_OUT_KEY, DEFAULT_TIME_OUT);
}

void AutomaticBlender::ResetInactivityHint() {
    if (m_BlendingButton && !m_BlendingButton->IsEnabled) {
        StopInactivityHint();
        return;
    }
    // This kind of hint shows a finger holding the button. It asks the base how long to hold, and
    // reports back how much of the hold it has shown so that the ring can follow.
    if (const Ref<DoughvaleHoldHint> hold = m_InactivityHint.As<DoughvaleHoldHint>()) {
        hold->SetHoldSource({this, &AutomaticBlender::HoldToShake});
        hold->SetHoldShare({this, &AutomaticBlender::ShowHeldShare});
    }
    BlenderBase::ResetInactivityHint();
}

void AutomaticBlender::ShowHeldShare(std::optional<float> held) {
    // No share means that the hint is not holding, and the ring returns to the child's own
    // progress.
    if (!held || m_BlendDuration <= 0) {
        m_HeldShare.reset();
    } else {
        // The hand holds from the time blended so far; the ring is whole where letting go would finish the blend.
        m_HeldShare = Math::Clamp01((m_BlendTimer + *held * GetBlendTimeToShake()) / m_BlendDuration);
    }
    ShowProgress();
}

float AutomaticBlender::HoldToShake() {
    // The hand may first show before the base has been enabled, which reads its timings.
    if (m_BlendTimeOut <= m_BlendDuration) ReadTimings(DURATION_KEY, DEFAULT_DURATION, TIME_OUT_KEY, DEFAULT_TIME_OUT);
    return GetBlendTimeToShake();
}

void AutomaticBlender::WhenAppPaused(bool isPaused) {
    // Coming back needs no work: the state is idle by then and the child presses again.
    if (!isPaused) return;
    if (m_CurrentState == eState::BLENDING || m_CurrentState == eState::BLENDING_ENOUGH) SilenceLoops();
    // Does what a paused game does in EachFrame, but at once, without relying on another frame to
    // run before the app stops.
    if (m_CurrentState != eState::FAILED) m_CurrentState = eState::IDLE;
    m_BlendingSpeed = 0;
}

void AutomaticBlender::WhenDestroyed() {
    if (const Ref<DoughvaleHoldHint> hold = m_InactivityHint.As<DoughvaleHoldHint>()) {
        // The hint holds callbacks into this object, so they are cleared before the base goes.
        hold->SetHoldSource({});
        hold->SetHoldShare({});
    }
    BlenderBase::WhenDestroyed();
    if (m_BlendingButton) m_BlendingButton->UnregisterObserver(this);
    m_BlendingButton = nullptr;
}

// The crank blender

void ManualBlender::OnNotify(Ref<ISubject> subject, const std::any& args) {
    BlenderBase::OnNotify(subject, args);
    using eStates = CrankingBehaviour::eStates;
    const auto* state = std::any_cast<eStates>(&args);
    if (!state || !m_CrankingBehaviour || subject.As<CrankingBehaviour>() != m_CrankingBehaviour) return;
    const bool clockwise =
        m_CrankingBehaviour->GetRotationDirection() == CrankingBehaviour::eRotationDirection::CLOCKWISE;
    switch (*state) {
    case eStates::STOPPED:
        if (m_CrankingBehaviour->TurnedTheWrongWay()) {
            // Calls the parent's version on purpose: the one of this class would also start the
            // usual hint, while AnswerWrongWay shows the hint at once.
            BlenderBase::OnStopBlend();
            AnswerWrongWay();
        } else {
            OnStopBlend();
        }
        break;
    case eStates::MOVING_CLOCKWISE:
    case eStates::MOVING_COUNTER_CLOCKWISE:
        // True when the knob moves the way this crank is set to turn. For a counter-clockwise
        // crank, a counter-clockwise move compares false with false and counts as right.
        if ((*state == eStates::MOVING_CLOCKWISE) == clockwise) {
            // Several moves can arrive between two frames, so the angles are added up here and
            // EachFrame turns the sum into a speed.
            m_TurnedSinceFrame += m_CrankingBehaviour->LastDeltaAngle();
            m_StillTime = 0;
            OnBlend();
        } else {
            OnStopBlend();
        }
        break;
    case eStates::STARTED:
        // The knob answers the finger that takes it at once; the motor follows once it turns.
        if (m_GrabSFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_GrabSFX);
        break;
    case eStates::COMPLETED_REQUIRED_REVOLUTIONS: break;
    }
}

void ManualBlender::WhenStarted() {
    BlenderBase::WhenStarted();
    if (m_CrankingBehaviour) m_CrankingBehaviour->RegisterObserver(this);
}

void ManualBlender::EachFrame() {
    BlenderBase::EachFrame();
    if (IsGamePaused()) return;
    m_HandleSpeed = 0;
    const float delta = Time::Delta();
    if ((m_CurrentState == eState::BLENDING || m_CurrentState == eState::BLENDING_ENOUGH) && m_CrankingBehaviour &&
        delta > 0) {
        // Turns the frame's angle into revolutions per second, scaled by m_HandleRotationSpeed. At
        // a scale of 1, 36 degrees in 0.1 seconds is a tenth of a turn and gives a speed of 1, the
        // most the contents can use after the clamp.
        m_HandleSpeed = m_HandleRotationSpeed * (m_TurnedSinceFrame / 360) / delta;
        m_BlendingSpeed += (Math::Clamp01(m_HandleSpeed) - m_BlendingSpeed) * ACCERATING_LOW_PASS_FILTER_FACTOR;
        // Time without any turning adds up, and the least movement sets it back to zero.
        m_StillTime = m_TurnedSinceFrame > 0 ? 0 : m_StillTime + delta;
    }
    // Cleared in every unpaused frame, blending or not, so that no angle is counted twice.
    m_TurnedSinceFrame = 0;
    UpdateHandle(m_HandleSpeed);
    // A child who holds the knob but no longer turns it counts as letting go. In BLENDING_ENOUGH
    // this means success.
    if (m_StillTime >= REST_TIME) {
        m_StillTime = 0;
        OnStopBlend();
    }
}

void ManualBlender::UpdateHandle(float handleSpeed) {
    if (const Ref<SceneObject> knob = m_CrankingBehaviour && m_HandleArm ? m_CrankingBehaviour->GetHandle() : nullptr) {
        // Knob and pivot have to be in the same space to be compared, so the knob's position is
        // brought into that of the arm's parent.
        const Vector3 from = m_HandleArm->GetParent()
                                 ? m_HandleArm->GetParent()->InverseTransformPoint(knob->GetPosition())
                                 : knob->GetPosition();
        const Vector3 pivot = m_HandleArm->GetLocalPosition();
        const Vector3 angles = m_HandleArm->GetLocalEulerAngles();
        // Points the arm at the knob by its z angle alone. A knob 50 units right of the pivot and
        // 50 above it gives 45 degrees.
        m_HandleArm->SetLocalEulerAngles(
            {angles.x, angles.y, glm::degrees(std::atan2(from.y - pivot.y, from.x - pivot.x))});
        return;
    }
    if (!m_HandleAnimation) return;
    if (!m_HandleAnimation->HasAnimation(m_HandleAnimationName))
        Log::Error("m_HandleAnimation is missing clip: {}", m_HandleAnimationName);
    else if (handleSpeed > 0 && !m_HandleAnimation->IsPlaying(m_HandleAnimationName))
        m_HandleAnimation->Play(m_HandleAnimationName);
    // The clip starts once the handle turns and then follows the handle's speed every frame, down
    // to 0 when it rests.
    m_HandleAnimation->SetSpeed(handleSpeed);
}

void ManualBlender::EnableAppliance(bool enabled) {
    BlenderBase::EnableAppliance(enabled);
    if (m_CrankingBehaviour) m_CrankingBehaviour->SetEnable(enabled);
    PlayHint(enabled);
}

void ManualBlender::OnBlend() {
    BlenderBase::OnBlend();
    // Runs with every move in the right direction, even when the parent ignores the call, so the
    // hint stays away while the child cranks.
    PlayHint(false);
}

void ManualBlender::OnStopBlend() {
    BlenderBase::OnStopBlend();
    // A release that finished the blend leaves SUCCESS, and then no hint should come back.
    if (m_CurrentState == eState::IDLE) PlayHint(true);
}

void ManualBlender::Reset() {
    BlenderBase::Reset();
    ReadTimings(DURATION_KEY, DEFAULT_DURATION, TIME_OUT_KEY, DEFAULT_TIME_OUT);
}

void ManualBlender::PlayHint(bool play) {
    if (!m_HintLoaded) {
        // Marked before loading, so a hint that cannot be loaded is tried once and not at every
        // call.
        m_HintLoaded = true;
        m_Hint = RecipeAssetsLoader::LoadAsset<CircularHintAnimation>(HINT_TEMPLATE, HINT_FOLDER);
    }
    if (!m_Hint) return;
    m_Hint->GetObject().SetParent(&GetObject(), eKeep::WORLD_POSE);
    if (m_CrankingBehaviour && m_CrankingBehaviour->GetCenterPositionAnchor())
        m_Hint->GetObject().SetPosition(m_CrankingBehaviour->GetCenterPositionAnchor()->GetPosition());
    if (play)
        m_Hint->StartAnimation();
    else
        m_Hint->StopAnimation();
}

void ManualBlender::AnswerWrongWay() {
    // A child who keeps pulling the wrong way stops the crank again and again. Within the interval
    // the whole answer is skipped, both sound and hint.
    if (Time::Now() < m_NextWrongWayAnswer) return;
    m_NextWrongWayAnswer = Time::Now() + WRONG_WAY_ANSWER_INTERVAL;
    if (m_WrongWaySFX && !AudioManager::IsInstanceNull()) AudioManager::Instance()->PlaySFX(m_WrongWaySFX);
    ShowHintNow();
}

void ManualBlender::ShowHintNow() {
    // The hint is loaded on first use by PlayHint, so a wrong turn before any hint was wanted has
    // to go through it first.
    if (!m_HintLoaded) PlayHint(true);
    if (m_Hint) m_Hint->ShowNow();
}

void DoughvaleManualBlender::ShowHintNow() {
    // Uses the hand placed on this base instead of the hint that the parent loads.
    if (m_HandHint) m_HandHint->ShowNow();
}

void ManualBlender::WhenDestroyed() {
    BlenderBase::WhenDestroyed();
    if (m_CrankingBehaviour) m_CrankingBehaviour->UnregisterObserver(this);
    m_CrankingBehaviour = nullptr;
    m_HandleAnimation = nullptr;
    m_HandleArm = nullptr;
}

void DoughvaleManualBlender::PlayHint(bool play) {
    if (!m_HandHint) return;
    // Set before the hand starts, because the hint asks through it how far to turn. The parent's
    // version is not called, so its hint is not loaded here.
    m_HandHint->SetTurnSource({this, &DoughvaleManualBlender::TurnToShake});
    if (play)
        m_HandHint->StartAnimation();
    else
        m_HandHint->StopAnimation();
}

float DoughvaleManualBlender::TurnToShake() {
    // The hand may be shown before the first reset has read the timings; equal limits are the sign
    // of that.
    if (m_BlendTimeOut <= m_BlendDuration) ReadTimings(DURATION_KEY, DEFAULT_DURATION, TIME_OUT_KEY, DEFAULT_TIME_OUT);
    // The hand's speed is in radians per second and the answer in degrees. At a speed of 2 with 3
    // seconds to go, 6 radians come to about 344 degrees.
    return glm::degrees(m_HandHint ? m_HandHint->GetSpeed() * GetBlendTimeToShake() : 0.0f);
}

void DoughvaleManualBlender::AfterFrame() {
    ManualBlender::AfterFrame();
    // Follows the hand once EachFrame is over, since that would have set the arm from the knob's
    // earlier place.
    TurnKnobWithHand();
}

void DoughvaleManualBlender::TurnKnobWithHand() {
    // The knob follows the hand only during the demonstration. As soon as the child holds it, the
    // child's finger decides where it is.
    if (!m_HandHint || !m_HandHint->IsAnimating() || !m_CrankingBehaviour || m_CrankingBehaviour->IsHeld()) return;
    const Ref<SceneObject> knob = m_CrankingBehaviour->GetHandle();
    const Ref<SceneObject> centre = m_CrankingBehaviour->GetCenterPositionAnchor();
    if (!knob || !centre) return;
    const Vector2 middle(centre->GetPosition());
    const Vector2 out = Vector2(m_HandHint->GetHandPosition()) - middle;
    // A hand almost on the centre gives no usable direction, and dividing by its distance could
    // divide by zero.
    if (glm::length(out) < 1) return;
    // Keeps the knob on its circle, in the direction of the hand. With the centre at (100, 100),
    // the hand at (100, 180) and a distance of 50, the knob goes to (100, 150).
    const Vector2 at = middle + out / glm::length(out) * m_CrankingBehaviour->GetDistanceFromCenterToHandle();
    knob->SetPosition({at.x, at.y, knob->GetPosition().z});
    // The arm was set in EachFrame before the knob moved, so it is pointed at the knob again.
    UpdateHandle(m_HandleSpeed);
}

void DoughvaleManualBlender::WhenDestroyed() {
    ManualBlender::WhenDestroyed();
    // The hint would otherwise keep a callback into a base that is gone.
    if (m_HandHint) m_HandHint->SetTurnSource({});
    m_HandHint = nullptr;
}

}
