#include "game/items/TiltableIngredientObject.h"

#include "engine/audio/AudioClip.h"
#include "framework/audio/AudioManager.h"
#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/animations/IngredientAnimation.h"
#include "game/items/mixtures/Volume.h"
#include "game/items/pouring/PouringTilt.h"

namespace Kelto::Baking {

REGISTER_TYPE(TiltableIngredientObject, IngredientObject);
REGISTER_TYPE(UnitTiltableIngredientObject, TiltableIngredientObject);
REGISTER_TYPE(VolumeTiltableIngredientObject, TiltableIngredientObject);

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
    if (!AudioManager::IsInstanceNull() && AudioManager::Instance()->IsLoopingSFXPlaying(m_PourTagSFX))
        AudioManager::Instance()->StopLoopingSFX(m_PourTagSFX, false);
}

void TiltableIngredientObject::AddIngredients() {
    if (!m_IngredientAnimation) return;
    DisableInactivityAnimation();
    RegisterAnimationCallbacks();
    if (m_Tilt) {
        m_Tilt->SetIsActive(true);
        m_Tilt->ActivateHint();
    }
    Notify(eIngredientObjectEvent::DRAG_SUCCESSFUL);
    m_IngredientAnimation->StartPreparePourAnimation();
}

void TiltableIngredientObject::BeginPouring() {
    if (m_CurrentState != State::ADD_INGREDIENTS || m_IsPouring) return;
    if (m_Tilt) m_Tilt->DisableHint();
    if (m_IngredientAnimation) m_IngredientAnimation->StartAnimation();
    if (!AudioManager::Instance()->IsLoopingSFXPlaying(m_PourTagSFX)) StartRoutine(StartPourSound(m_PourSoundRequest));
    Notify(eIngredientObjectEvent::POUR_INGREDIENT_START);
    m_IsPouring = true;
}

Routine TiltableIngredientObject::StartPourSound(int request) {
    if (m_PourStartOffset > 0) co_await WaitSeconds(m_PourStartOffset);
    if (request != m_PourSoundRequest) co_return;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (!m_LoopSFX) {
        if (m_PourStartSFX) audio->PlaySFX(m_PourStartSFX);
    } else if (m_PourLoopSFX && !audio->IsLoopingSFXPlaying(m_PourTagSFX)) {
        audio->PlayLoopingSFX(m_PourTagSFX, m_PourStartSFX, m_PourLoopSFX, m_PourStopSFX, 1, false);
    }
}

void TiltableIngredientObject::StopPourSound() {
    ++m_PourSoundRequest;
    const Ref<AudioManager> audio = AudioManager::Instance();
    if (audio->IsLoopingSFXPlaying(m_PourTagSFX)) audio->StopLoopingSFX(m_PourTagSFX, false);
}

void TiltableIngredientObject::PausePouring() {
    if (!m_Pausable || m_CurrentState != State::ADD_INGREDIENTS || !m_IsPouring) return;
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    if (m_Tilt) m_Tilt->ActivateHint();
    StopPourSound();
    Notify(eIngredientObjectEvent::POUR_INGREDIENT_PAUSED);
    m_IsPouring = false;
}

void TiltableIngredientObject::UpdateState() {
    // A pour paused while its container was still tilting in adds nothing once the tilt is over.
    if (m_IsPouring || !m_Pausable) IngredientObject::UpdateState();
}

void TiltableIngredientObject::OnIngredientsAdded() {
    IngredientObject::OnIngredientsAdded();
    if (m_Tilt) m_Tilt->SetIsActive(false);
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    StopPourSound();
}

void TiltableIngredientObject::OnStepChange() {
    const bool wasAdding = m_CurrentState == State::ADD_INGREDIENTS;
    IngredientObject::OnStepChange();
    if (wasAdding && m_IngredientAnimation) {
        switch (m_IngredientAnimation->GetAddIngredientState()) {
        case AnimationState::PREPARE_ADDING:
        case AnimationState::ADDING: OnIngredientsAdded(); break;
        case AnimationState::BACK_TO_IDLE: m_IngredientAnimation->SetIsAddingCompleted(true); break;
        default: m_CurrentState = State::NONE; break;
        }
    }
    if (m_Tilt) m_Tilt->SetIsActive(false);
}

void TiltableIngredientObject::OnItemHidden() {
    if (m_Tilt) m_Tilt->SetIsActive(false);
    IngredientObject::OnItemHidden();
}

void UnitTiltableIngredientObject::WhenCreated() {
    TiltableIngredientObject::WhenCreated();
    m_AnimationDurationTimer = Timer(m_PouringAddIngredientDuration);
    m_AnimationDurationTimer.OnDone.Add(this, &UnitTiltableIngredientObject::OnPourTimeOver);
}

void UnitTiltableIngredientObject::EachFrame() {
    TiltableIngredientObject::EachFrame();
    m_AnimationDurationTimer.Update();
}

void UnitTiltableIngredientObject::OnAddIngredientsAnimationStarted() {
    if (!m_AnimationDurationTimer.IsStarted() && !m_IsIngredientsAdded) m_AnimationDurationTimer.Start();
    TiltableIngredientObject::OnAddIngredientsAnimationStarted();
    AddIngredientToContainer(false);
}

void UnitTiltableIngredientObject::OnAddIngredientsAnimationEnded() {
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    m_IsAddingIngredients = false;
}

void UnitTiltableIngredientObject::OnIngredientsAdded() {
    if (m_IsIngredientsAdded) TiltableIngredientObject::OnIngredientsAdded();
}

void VolumeTiltableIngredientObject::Describe(Fields<VolumeTiltableIngredientObject>& fields) {
    fields.Optional("volume", &VolumeTiltableIngredientObject::m_Volume);
    fields.Optional("volumeStartRatio", &VolumeTiltableIngredientObject::m_VolumeStartRatio);
}

void VolumeTiltableIngredientObject::WhenStarted() {
    TiltableIngredientObject::WhenStarted();
    ShowVolume();
}

void VolumeTiltableIngredientObject::ShowVolume() {
    if (!m_Volume) return;
    const float initial = m_RecipeIngredient.GetInitialQuantity();
    const float share = initial > 0 ? Math::Clamp01(m_RecipeIngredient.GetQuantity() / initial) : 1;
    m_Volume->SetRatio(Math::Clamp01(m_VolumeStartRatio) * share);
}

void VolumeTiltableIngredientObject::UpdateState() {
    TiltableIngredientObject::UpdateState();
    ShowVolume();
}

}
