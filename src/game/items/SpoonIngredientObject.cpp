/*
 * Decides when a spoon's ingredient counts as added and how the spoon leaves after its animation.
 * The hide-on-drop flag steers this: it is passed to the spoon animation at the start, and once
 * the sequence ends it chooses between the base class's handling and the paths here, a direct
 * change of state or a glide back to the starting place.
 */
#include "game/items/SpoonIngredientObject.h"

#include "game/items/animations/SpoonAnimation.h"
#include "game/props/BakingTouchableObject.h"

namespace Kelto::Baking {

REGISTER_TYPE(SpoonIngredientObject, IngredientObject);

using Kelto::Animations::Interpolation::InterpolationEaseInOutType;
using State = IngredientObject::eIngredientObjectState;

void SpoonIngredientObject::Describe(Fields<SpoonIngredientObject>& fields) {
    fields.Optional("exitAnimationTime", &SpoonIngredientObject::m_ExitAnimationTime);
    fields.Optional("hideIngredientOnDrop", &SpoonIngredientObject::m_HideIngredientOnDrop);
}

void SpoonIngredientObject::WhenStarted() {
    IngredientObject::WhenStarted();
    m_SpoonAnimation = m_IngredientAnimation.As<SpoonAnimation>();
    if (m_SpoonAnimation) m_SpoonAnimation->SetHideIngredientOnDrop(m_HideIngredientOnDrop);
}

void SpoonIngredientObject::WhenDestroyed() {
    IngredientObject::WhenDestroyed();
    m_SpoonAnimation = nullptr;
}

void SpoonIngredientObject::OnAddIngredientsAnimationStarted() {
    // A spoonful left in the bowl has gone in whole before the spoon hears that it landed.
    if (m_IngredientAnimation && m_IngredientAnimation->IsAddingCompleted()) {
        AddToRecipeTotalsOnce();
        return;
    }
    IngredientObject::OnAddIngredientsAnimationStarted();
}

void SpoonIngredientObject::OnAnimationSequenceFinished() {
    if (!m_HideIngredientOnDrop) {
        IngredientObject::OnAnimationSequenceFinished();
        return;
    }
    if (!m_IsMultiComponent || !m_TouchableObject) {
        // Without several components, or without an object to move, there is no glide to wait for,
        // so the state changes at once: to NONE when marked as hiding, otherwise to EXIT.
        UpdateToNextState(m_IsMarkedAsHiding ? State::NONE : State::EXIT);
        return;
    }
    const Ref<SceneObject> target = &m_TouchableObject->GetObject();
    const Vector3 position = target->GetPosition();
    // The starting depth is set before the glide, so the object moves only in x and y on its way
    // back.
    target->SetPosition({position.x, position.y, m_InitialIngredientPosition.z});
    m_CurrentAnimation = InterpolationAnimation::InterpolateObject(
        target, m_InitialIngredientPosition, m_InitialIngredientAngles, target->GetLocalScale(), m_ExitAnimationTime,
        InterpolationEaseInOutType::Quad, {this, &SpoonIngredientObject::OnIngredientTransitionEnded}, true);
    m_CurrentAnimation->IsLocal = false;
    m_CurrentAnimation->StartAnimation();
}

void SpoonIngredientObject::OnIngredientTransitionEnded(Ref<SceneObject> object) {
    // The callbacks come off before the base class handles the end of the transition.
    if (m_HideIngredientOnDrop && m_IngredientAnimation) UnregisterAnimationCallbacks();
    IngredientObject::OnIngredientTransitionEnded(object);
}

}
