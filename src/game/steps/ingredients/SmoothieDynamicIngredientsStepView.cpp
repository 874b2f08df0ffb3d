/*
 * Lets the player drag add-ins one after another into a blender jar, until the jar has no room for
 * one more layer. When an add-in is displayed, the special order hint is hidden or a drag is let
 * go off target, StartHandHint aims and plays the drag hint, and OnNotify stops it when a drag
 * begins or succeeds. Once an add-in is hidden, OnIngredientHidden measures the jar and either
 * finishes the step or brings the tray back.
 */
#include "game/steps/ingredients/SmoothieDynamicIngredientsStepView.h"

#include "game/items/IngredientObject.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/scenes/SceneSetup.h"

namespace Kelto::Baking {

REGISTER_TYPE(SmoothieDynamicIngredientsStepView, AddDynamicIngredientsStepViewBase);

void SmoothieDynamicIngredientsStepView::Describe(Fields<SmoothieDynamicIngredientsStepView>& fields) {
    fields.Optional("dragHint", &SmoothieDynamicIngredientsStepView::m_DragHint);
}

Ref<DoughvaleAddIngredientSceneSetup> SmoothieDynamicIngredientsStepView::CustomSceneSetup() const {
    return GetSceneSetup().As<DoughvaleAddIngredientSceneSetup>();
}

void SmoothieDynamicIngredientsStepView::StartHandHint() {
    if (!m_DragHint || !CustomSceneSetup() || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    m_DragHint->SetPathSource({this, &SmoothieDynamicIngredientsStepView::AimHandHint});
    // The hint already has this method as its path source, but calling it here puts the path in
    // place before the animation starts.
    AimHandHint();
    m_DragHint->StartAnimation();
}

void SmoothieDynamicIngredientsStepView::AimHandHint() {
    const Ref<DoughvaleAddIngredientSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !m_Bowl) return;
    // The hand takes the add-in where it stands and carries its picture to where it waits over the jar once let go,
    // as the jugs before it; a bare finger going down into the jar showed nothing to carry.
    m_HintedIngredient = m_SelectedIngredientObject && m_SelectedIngredientObject->GetTouchableObject()
                             ? m_SelectedIngredientObject
                             : nullptr;
    // Without a selected add-in that has a touchable object, the hand runs from the set-up's hint
    // position straight to the drop point.
    Vector3 start = m_HintedIngredient ? m_HintedIngredient->GetTouchableObject()->GetObject().GetPosition()
                                       : setup->GetIngredientHintPosition();
    // FindHintWaitingPlace may give no place; the drop point then serves as the end.
    Vector3 end = m_HintedIngredient ? FindHintWaitingPlace(*m_HintedIngredient).value_or(GetHintDropPoint())
                                     : GetHintDropPoint();
    // Both ends take the hint's own depth, so they differ only in x and y.
    start.z = end.z = m_DragHint->GetObject().GetPosition().z;
    m_DragHint->SetDraggingPositions(start, m_HintedIngredient ? FindHintWay(*m_HintedIngredient, start, end)
                                                               : std::vector<Vector3>{end});
}

void SmoothieDynamicIngredientsStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    AddDynamicIngredientsStepViewBase::OnNotify(subject, args);
    const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
    // The cast gives null for other kinds of argument, so only ingredient events from an
    // IngredientObject reach the hint.
    if (!event || !m_DragHint || !CustomSceneSetup() || !subject.As<IngredientObject>()) return;
    using eEvent = IngredientObject::eIngredientObjectEvent;
    if (*event == eEvent::DRAG_BEGAN || *event == eEvent::DRAG_SUCCESSFUL)
        m_DragHint->StopAnimation();
    else if (*event == eEvent::DRAG_RELEASE_OUTSIDE_TARGET_ZONE)
        StartHandHint();
}

void SmoothieDynamicIngredientsStepView::OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) {
    AddDynamicIngredientsStepViewBase::OnSpecialOrderHintHidden(specialOrderItemObj);
    StartHandHint();
}

void SmoothieDynamicIngredientsStepView::OnIngredientDisplayed() {
    AddDynamicIngredientsStepViewBase::OnIngredientDisplayed();
    StartHandHint();
}

bool SmoothieDynamicIngredientsStepView::IsJarFull() const {
    const Ref<BlenderContentController> jar =
        m_Bowl ? m_Bowl->GetBowlContentController().As<BlenderContentController>() : nullptr;
    const Ref<BlenderLayerController> layers = jar ? jar->GetBlenderLayerController() : nullptr;
    // A bowl without layers gives false here, so a caller must check for layers first, as
    // OnIngredientHidden does.
    return layers && layers->IsExceedingOnAdd(DEFAULT_LAYER_HEIGHT);
}

void SmoothieDynamicIngredientsStepView::OnIngredientHidden() {
    const Ref<BlenderContentController> jar =
        m_Bowl ? m_Bowl->GetBowlContentController().As<BlenderContentController>() : nullptr;
    if (!jar || !jar->GetBlenderLayerController()) {
        // A bowl without layers has no room to measure: the step's count rule stands in.
        Log::Error("The smoothie's bowl has no blender layers; its count rule decides");
        AddDynamicIngredientsStepViewBase::OnIngredientHidden();
        return;
    }
    // The base method is not called on this path, so unloading the item, clearing the selection
    // and showing the tray are done here.
    UnloadSelectedItem();
    if (IsJarFull()) {
        OnStepFinish();
        return;
    }
    m_ItemSelected = false;
    ShowTray();
}

void SmoothieDynamicIngredientsStepView::WhenDestroyed() {
    AddDynamicIngredientsStepViewBase::WhenDestroyed();
    m_DragHint = nullptr;
}

}
