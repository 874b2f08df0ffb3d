/*
 * Runs a short timer beside the pouring of an ingredient and holds back the report that it has
 * been added until the timer is done or the add animation ends. Both ends set
 * `m_IsIngredientsAdded`, which opens the gate in `OnIngredientsAdded`.
 */
#include "game/items/BrowniesFlour.h"

#include "framework/foundation/pausing/PauseManager.h"
#include "game/items/animations/IngredientAnimation.h"

namespace Kelto::Baking {

REGISTER_TYPE(BrowniesFlour, SpoonIngredientObject);

BrowniesFlour::BrowniesFlour() { m_CurrentAddIngredientDuration = ADD_DURATION; }

void BrowniesFlour::WhenStarted() {
    SpoonIngredientObject::WhenStarted();
    // Follows the base call, so this duration holds whatever the base start has set.
    m_CurrentAddIngredientDuration = ADD_DURATION;
    m_AnimationDurationTimer.SetHandlingPauseManager(true);
    m_AnimationDurationTimer.OnDone.Add(this, &BrowniesFlour::OnTimerDone);
}

void BrowniesFlour::EachFrame() {
    SpoonIngredientObject::EachFrame();
    if (!PauseManager::Instance()->IsPaused()) m_AnimationDurationTimer.Update();
}

void BrowniesFlour::UpdateState() {
    // Once all is in, the rest of the wait adds nothing.
    if (m_RecipeIngredient.GetQuantity() > 0) SpoonIngredientObject::UpdateState();
}

void BrowniesFlour::OnAddIngredientsAnimationStarted() {
    SpoonIngredientObject::OnAddIngredientsAnimationStarted();
    // The wait runs once per object; a repeated animation start does not restart it.
    if (m_TimerStarted || m_IsIngredientsAdded) return;
    m_TimerStarted = true;
    m_AnimationDurationTimer.Start();
}

void BrowniesFlour::OnTimerDone() {
    // The flag is set before the calls below, since `OnIngredientsAdded` does nothing while it is
    // false.
    if (std::exchange(m_IsIngredientsAdded, true)) return;
    AddRemainingToContainer();
    OnIngredientsAdded();
}

void BrowniesFlour::OnAddIngredientsAnimationEnded() {
    if (m_IngredientAnimation) m_IngredientAnimation->StartNextAnimation();
    // The add phase is over: the wait ends with it, and what is left goes in.
    m_AnimationDurationTimer.Stop();
    m_IsIngredientsAdded = true;
    SpoonIngredientObject::OnAddIngredientsAnimationEnded();
}

void BrowniesFlour::OnIngredientsAdded() {
    if (m_IsIngredientsAdded) SpoonIngredientObject::OnIngredientsAdded();
}

}
