/*
 * Pours an ingredient out of a container tipped at the bowl. AddIngredients readies the container
 * and leaves it waiting, BeginPouring and PausePouring start and hold the flow, and
 * OnIngredientsAdded or OnStepChange ends it. The ADD_INGREDIENTS state and m_IsPouring guard
 * these calls, and m_PourSoundRequest keeps delayed sounds in step with them. The derived kinds
 * differ in how the quantity goes in: in animation rounds under a timer, as a visibly sinking
 * volume, or all at once when a falling piece has landed. Juice also reports to a mould when its
 * flow begins.
 */
#include "game/items/TiltableIngredientObject.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/IFruitPopMold.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlContentController.h"
#include "game/items/mixtures/SpecialIngredient.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/presentation/animation/BaseAnimation.h"
#include "game/presentation/rendering/MaterialTint.h"
#include "game/props/BakingTouchableObject.h"
#include "game/recipe/RecipeManager.h"

namespace Kelto::Baking {

REGISTER_TYPE(TiltableIngredientObject, IngredientObject);
REGISTER_TYPE(UnitTiltableIngredientObject, TiltableIngredientObject);
REGISTER_TYPE(VolumeTiltableIngredientObject, TiltableIngredientObject);
REGISTER_TYPE(MeltingTiltableIngredientObject, TiltableIngredientObject);
REGISTER_TYPE(JuiceIngredientObject, VolumeTiltableIngredientObject);

using State = IngredientObject::eIngredientObjectState;
using AnimationState = IngredientAnimation::eAddIngredientState;

void TiltableIngredientObject::Describe(Fields<TiltableIngredientObject>& fields) {
    fields.Optional("tilt", &TiltableIngredientObject::m_Tilt);
    fields.Optional("pouringAddIngredientDuration", &TiltableIngredientObject::m_PouringAddIngredientDuration);
    fields.Optional("pausable", &TiltableIngredientObject::m_Pausable);
    fields.Optional("loopSFX", &TiltableIngredientObject::m_LoopSFX);
    fields.Optional("pourTagSFX", &TiltableIngredientObject::m_PourTagSFX);
    fields.Optional("pourStartSFX", &TiltableIngredientObject::m_PourStartSFX);
    fields.Optional("pourStopSFX", &TiltableIngredientObject::m_PourStopSFX);
    fields.Optional("pourLoopSFX", &TiltableIngredientObject::m_PourLoopSFX);
    fields.Optional("pourStartOffset", &TiltableIngredientObject::m_PourStartOffset);
}

void TiltableIngredientObject::WhenCreated() {
    IngredientObject::WhenCreated();
    if (m_Tilt) m_Tilt->SetPouringItem(this);
    m_CurrentAddIngredientDuration = m_PouringAddIngredientDuration;
}

void TiltableIngredientObject::WhenDestroyed() {
    IngredientObject::WhenDestroyed();
    // The audio manager may already be gone when the scene closes, so it is tested before
    // Instance() is called. A loop still playing would otherwise outlast its container.
    if (!AudioManager::IsInstanceNull() && AudioManager::Instance()->IsLoopingSFXPlaying(m_PourTagSFX))
        AudioManager::Instance()->StopLoopingSFX(m_PourTagSFX, false);
}

// Only prepares the pour; nothing flows until BeginPouring is called.
void TiltableIngredientObject::AddIngredients() {
    if (!m_IngredientAnimation) return;
    DisableInactivityAnimation();
    // Registered before the animation starts, so that none of its callbacks is missed.
    RegisterAnimationCallbacks();
    if (m_Tilt) {
        m_Tilt->SetIsActive(true);
        m_Tilt->ActivateHint();
    }
    Notify(eIngredientObjectEvent::DRAG_SUCCESSFUL);
    m_IngredientAnimation->StartPreparePourAnimation();
    AnswerTouchesWhileWaiting(true);
}

// A waiting container answers a touch but cannot be dragged off. With false it is deaf to touches,
// yet set draggable again for the next time it is made active.
void TiltableIngredientObject::AnswerTouchesWhileWaiting(bool isWaiting) {
    if (!m_TouchableObject) return;
    m_TouchableObject->SetIsDraggable(!isWaiting);
    m_TouchableObject->SetIsActive(isWaiting);
}

void TiltableIngredientObject::OnValidTouchBegan() {
    // At the bowl a touch must not start a new drag: the container just wobbles, and while it
    // pours it does not react at all.
    if (m_CurrentState != State::ADD_INGREDIENTS) return IngredientObject::OnValidTouchBegan();
    if (!m_IsPouring) WobbleUnderFinger();
}

void TiltableIngredientObject::BeginPouring() {
    // Makes repeated calls harmless: a second one during the same pour does not restart the
    // animation or the sound.
    if (m_CurrentState != State::ADD_INGREDIENTS || m_IsPouring) return;
    if (m_Tilt) m_Tilt->DisableHint();
    AnswerTouchesWhileWaiting(false);
    if (m_IngredientAnimation) m_IngredientAnimation->StartAnimation();
    // The routine gets the request number by value, as it stands now, and can tell later whether
    // the pour was stopped in the meantime.
    if (!AudioManager::Instance()->IsLoopingSFXPlaying(m_PourTagSFX)) StartRoutine(StartPourSound(m_PourSoundRequest));
    Notify(eIngredientObjectEvent::POUR_INGREDIENT_START);
    // Set last, so observers of POUR_INGREDIENT_START still find m_IsPouring false, and a
    // PausePouring called from there would return at once.
    m_IsPouring = true;
}

Routine TiltableIngredientObject::StartPourSound(int request) {
    if (m_PourStartOffset > 0) co_await WaitSeconds(m_PourStartOffset);
    // A stop during the wait makes this start void. Say it was started with request 4 and an
    // offset of 0.5 seconds: a pause after 0.2 seconds raises the number to 5, and the routine
    // ends without a sound.
    if (request != m_PourSoundRequest) co_return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    // Without looping, the start clip plays once by itself. With looping, it is handed over along
    // with the loop and stop clips, and nothing plays if the loop clip is missing.
    if (!m_LoopSFX) {
        if (m_PourStartSFX) audio->PlaySFX(m_PourStartSFX);
    } else if (m_PourLoopSFX && !audio->IsLoopingSFXPlaying(m_PourTagSFX)) {
        audio->PlayLoopingSFX(m_PourTagSFX, m_PourStartSFX, m_PourLoopSFX, m_PourStopSFX, 1, false);
    }
}

void TiltableIngredientObject::StopPourSound() {
    // Raised even when no loop is playing, because a start may still be waiting out its offset.
    ++m_PourSoundRequest;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(m_PourTagSFX)) audio->StopLoopingSFX(m_PourTagSFX, false);
}

void TiltableIngredientObject::PausePouring() {
    // A container that is not pausable pours to its end once begun.
    if (!m_Pausable || m_CurrentState != State::ADD_INGREDIENTS || !m_IsPouring) return;
    // Paused first, so that the end of the add phase keeps what is left.
    m_IsPouring = false;
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    // From here on the container waits as it did after AddIngredients, so BeginPouring can take
    // the pour up again.
    if (m_Tilt) m_Tilt->ActivateHint();
    AnswerTouchesWhileWaiting(true);
    StopPourSound();
    Notify(eIngredientObjectEvent::POUR_INGREDIENT_PAUSED);
}

// While a pausable container is held, the base update is skipped, and the state and quantity it
// would advance stay as they are.
void TiltableIngredientObject::UpdateState() {
    // A pour paused while its container was still tilting in adds nothing once the tilt is over.
    if (m_IsPouring || !m_Pausable) IngredientObject::UpdateState();
}

void TiltableIngredientObject::OnIngredientsAdded() {
    IngredientObject::OnIngredientsAdded();
    AnswerTouchesWhileWaiting(false);
    if (m_Tilt) m_Tilt->SetIsActive(false);
    // Moves the animation on from its pouring phase, as PausePouring does, but here touches and
    // tilt are switched off as well.
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    StopPourSound();
}

void TiltableIngredientObject::OnStepChange() {
    // Remembered before the base call, which may change the state.
    const bool wasAdding = m_CurrentState == State::ADD_INGREDIENTS;
    if (wasAdding) AnswerTouchesWhileWaiting(false);
    IngredientObject::OnStepChange();
    if (wasAdding && !m_IngredientAnimation) {
        // A container without an animation has nothing to finish: it just stops.
        m_CurrentState = State::NONE;
    } else if (wasAdding) {
        // A pour being prepared or under way is closed like a finished one. If the animation is
        // already on its way back, as it may be after a pause, it just learns that no more pouring
        // follows.
        switch (m_IngredientAnimation->GetAddIngredientState()) {
        case AnimationState::PREPARE_ADDING:
        case AnimationState::ADDING: OnIngredientsAdded(); break;
        case AnimationState::BACK_TO_IDLE: m_IngredientAnimation->SetIsAddingCompleted(true); break;
        default: m_CurrentState = State::NONE; break;
        }
    }
    // Done whatever the state was, so that no tilt stays active into the next step.
    if (m_Tilt) m_Tilt->SetIsActive(false);
}

void TiltableIngredientObject::OnItemHidden() {
    // Switched off before the base hides the item, so the tilt does not stay active for a
    // container that is out of sight.
    if (m_Tilt) m_Tilt->SetIsActive(false);
    IngredientObject::OnItemHidden();
}

void UnitTiltableIngredientObject::WhenCreated() {
    TiltableIngredientObject::WhenCreated();
    m_AnimationDurationTimer = Timer(m_PouringAddIngredientDuration);
    // Added after the timer is assigned, since a timer assigned later would replace the one that
    // carries this handler.
    m_AnimationDurationTimer.OnDone.Add(this, &UnitTiltableIngredientObject::OnPourTimeOver);
}

void UnitTiltableIngredientObject::EachFrame() {
    TiltableIngredientObject::EachFrame();
    m_AnimationDurationTimer.Update();
}

void UnitTiltableIngredientObject::OnAddIngredientsAnimationStarted() {
    // The animation may start many times in one pour, but the timer starts with the first round
    // alone. Once everything is in, a further round does not start it again.
    if (!m_AnimationDurationTimer.IsStarted() && !m_IsIngredientsAdded) m_AnimationDurationTimer.Start();
    TiltableIngredientObject::OnAddIngredientsAnimationStarted();
    // Called at each start of the animation, so the container gains its content round by round and
    // not in one go.
    AddIngredientToContainer(false);
}

// Closes one round, not the whole pour; whether everything is in is decided by
// m_IsIngredientsAdded.
void UnitTiltableIngredientObject::OnAddIngredientsAnimationEnded() {
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    m_IsAddingIngredients = false;
}

void UnitTiltableIngredientObject::OnIngredientsAdded() {
    // Calls that come before everything is in are ignored, so tilt and sound are not shut down
    // between rounds.
    if (m_IsIngredientsAdded) TiltableIngredientObject::OnIngredientsAdded();
}

void VolumeTiltableIngredientObject::Describe(Fields<VolumeTiltableIngredientObject>& fields) {
    fields.Optional("volume", &VolumeTiltableIngredientObject::m_Volume);
    fields.Optional("volumeStartRatio", &VolumeTiltableIngredientObject::m_VolumeStartRatio);
}

void VolumeTiltableIngredientObject::WhenStarted() {
    TiltableIngredientObject::WhenStarted();
    // Shown once at the start, so the filling is right before the first state update.
    ShowVolume();
}

void VolumeTiltableIngredientObject::ShowVolume() {
    if (!m_Volume) return;
    const float initial = m_RecipeIngredient.GetInitialQuantity();
    // The share still left scales the starting level: 50 left of 200 is 0.25, and with a start
    // ratio of 0.8 the volume shows 0.2. An initial quantity of zero counts as full, which also
    // avoids the division. The clamp keeps a quantity above the initial one from overfilling the
    // container.
    const float share = initial > 0 ? Math::Clamp01(m_RecipeIngredient.GetQuantity() / initial) : 1;
    m_Volume->SetRatio(Math::Clamp01(m_VolumeStartRatio) * share);
}

void VolumeTiltableIngredientObject::UpdateState() {
    TiltableIngredientObject::UpdateState();
    // Comes after the base update, which may have changed the quantity. During a pause it simply
    // shows the same level again.
    ShowVolume();
}

void MeltingTiltableIngredientObject::Describe(Fields<MeltingTiltableIngredientObject>& fields) {
    fields.Optional("fallingAnimation", &MeltingTiltableIngredientObject::m_FallingAnimation);
    fields.Optional("fallingAnimationName", &MeltingTiltableIngredientObject::m_FallingAnimationName);
    fields.Optional("fellIdleAnimationName", &MeltingTiltableIngredientObject::m_FellIdleAnimationName);
    fields.Optional("isGreyScale", &MeltingTiltableIngredientObject::m_IsGreyScale);
    fields.Optional("loopSFXStart", &MeltingTiltableIngredientObject::m_LoopSFXStart);
    fields.Optional("loopSFXLoop", &MeltingTiltableIngredientObject::m_LoopSFXLoop);
    fields.Optional("loopSFXEnd", &MeltingTiltableIngredientObject::m_LoopSFXEnd);
    fields.Optional("anchorToDisableOnPartsFell", &MeltingTiltableIngredientObject::m_AnchorToDisableOnPartsFell);
}

void MeltingTiltableIngredientObject::WhenStarted() {
    TiltableIngredientObject::WhenStarted();
    // A falling piece cannot be halted halfway. This overrides a described value, makes
    // PausePouring return at once and lets UpdateState run whether or not m_IsPouring is set.
    m_Pausable = false;
    if (m_FallingAnimation && !m_FallingAnimationName.empty()) {
        // Playing at speed zero holds the piece in the pose where the clip begins, until
        // BeginPouring lets it run.
        m_FallingAnimation->SetSpeed(0);
        m_FallingAnimation->Play(m_FallingAnimationName);
    }
    if (!m_IsGreyScale || !m_FallingAnimation) return;
    const Ingredient* row = RecipeManager::Instance()->FindIngredient(m_ItemID);
    // An item that has no ingredient entry is tinted white.
    const Color tint = row ? row->GetTint() : Color::White();
    ShadeGreyPieces(m_FallingAnimation->GetObject(), tint);
}

void MeltingTiltableIngredientObject::WhenDestroyed() {
    TiltableIngredientObject::WhenDestroyed();
    m_FallingAnimation = nullptr;
    // This loop has its own tag, so the base class, which stops the one under m_PourTagSFX, does
    // not reach it.
    if (m_LoopSFXLoop && !AudioManager::IsInstanceNull()) AudioManager::Instance()->RemoveLoopingSFX(LOOP_TAG);
}

// Replaces the base method without calling it: no preparing animation starts, no callbacks are
// registered and DRAG_SUCCESSFUL is not sent.
void MeltingTiltableIngredientObject::AddIngredients() {
    if (!m_Tilt) return;
    m_Tilt->ActivateHint();
    m_Tilt->SetIsActive(true);
    AnswerTouchesWhileWaiting(true);
}

void MeltingTiltableIngredientObject::BeginPouring() {
    // Has to be read before the base call, which sets m_IsPouring. Without the test, a repeated
    // call would start the fall from the beginning.
    const bool isAccepted = m_CurrentState == State::ADD_INGREDIENTS && !m_IsPouring;
    TiltableIngredientObject::BeginPouring();
    if (!isAccepted) return;
    if (m_FallingAnimation) {
        if (!m_FallingAnimationName.empty()) {
            // Undoes the zero speed set in WhenStarted; otherwise the piece would hang still.
            m_FallingAnimation->SetSpeed(1);
            m_FallingAnimation->Play(m_FallingAnimationName);
        }
        if (!m_FellIdleAnimationName.empty()) {
            m_FallingAnimation->SetSpeed(1);
            // Queued behind the fall, so the falling clip stops counting as playing when the idle
            // loop takes over. EachFrame recognises the landing by that.
            m_FallingAnimation->PlayQueued(m_FellIdleAnimationName, eWrapMode::Loop);
        }
        // A clip that is not playing counts as fallen, so the check is armed no earlier than the
        // pour.
        m_CheckForAllPartsFell = true;
    }
    if (m_LoopSFXLoop)
        AudioManager::Instance()->PlayLoopingSFX(LOOP_TAG, m_LoopSFXStart, m_LoopSFXLoop, m_LoopSFXEnd, 1, false);
}

bool MeltingTiltableIngredientObject::CheckAllPartsAnimationDone(const std::string& animationName) const {
    return !m_FallingAnimation || !m_FallingAnimation->IsPlaying(animationName);
}

void MeltingTiltableIngredientObject::EachFrame() {
    TiltableIngredientObject::EachFrame();
    if (PauseManager::Instance()->IsPaused()) return;
    if (m_CheckForAllPartsFell && CheckAllPartsAnimationDone(m_FallingAnimationName)) OnAllPartsFell();
}

void MeltingTiltableIngredientObject::OnAllPartsFell() {
    // Disarmed first, so the quantity is added once and not again in each following frame.
    m_CheckForAllPartsFell = false;
    // The whole quantity goes in as the piece lands, measured or counted.
    AddRemainingToContainer();
    // Must come after the adding, because it looks for the special ingredient that was added last.
    AttachAnimationsToSpecialIngredient();
    UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
    if (m_AnchorToDisableOnPartsFell) m_AnchorToDisableOnPartsFell->SetActive(false);
    if (m_LoopSFXLoop && AudioManager::Instance()->IsLoopingSFXPlaying(LOOP_TAG))
        AudioManager::Instance()->StopLoopingSFX(LOOP_TAG, false);
    if (m_Tilt) m_Tilt->SetIsActive(false);
}

void MeltingTiltableIngredientObject::AttachAnimationsToSpecialIngredient() {
    if (!m_Bowl || !m_FallingAnimation) return;
    // The cast gives null when the last added ingredient of this type is of another kind, and then
    // nothing is attached. Otherwise the melting ingredient in the bowl receives the animation of
    // the piece that fell.
    if (const Ref<MeltingSpecialIngredient> melting = m_Bowl->GetBowlContentController()
                                                          ->GetLastAddedSpecialIngredient(m_IngredientType)
                                                          .As<MeltingSpecialIngredient>())
        melting->AddMeltingAnimation(m_FallingAnimation);
}

// Juice

void JuiceIngredientObject::Describe(Fields<JuiceIngredientObject>& fields) {
    fields.Optional("colorRampIndex", &JuiceIngredientObject::m_ColorRampIndex);
    fields.Optional("colorRampedRenderer", &JuiceIngredientObject::m_ColorRampedRenderer);
}

void JuiceIngredientObject::InitIngredient(const RecipeIngredient& recipeIngredient) {
    VolumeTiltableIngredientObject::InitIngredient(recipeIngredient);
    // The ramp index is written to the material, so it takes both a renderer and a material; if
    // either is missing, the colour stays as it is.
    if (m_ColorRampedRenderer && m_ColorRampedRenderer->GetSharedMaterial())
        m_ColorRampedRenderer->GetMaterial()->SetFloat("_RampIndex", m_ColorRampIndex);
}

// std::exchange reads the flag and sets it in one step, so later calls in the same pour skip the
// mould. The cast gives null for a bowl that is no mould.
void JuiceIngredientObject::AddIngredientToContainer(bool isTransfer) {
    // A mould files the juice once, as it starts to flow; any other bowl simply takes the pour.
    if (!std::exchange(m_IngredientAddingStarted, true))
        if (auto* mold = dynamic_cast<IFruitPopMold*>(m_Bowl.Get())) mold->OnAddIngredient(m_IngredientType);
    // Runs for every call, the first one included, so telling the mould does not replace the pour.
    VolumeTiltableIngredientObject::AddIngredientToContainer(isTransfer);
}

}
