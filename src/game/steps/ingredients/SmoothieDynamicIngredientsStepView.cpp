#include "game/steps/ingredients/SmoothieDynamicIngredientsStepView.h"

#include "game/items/IngredientObject.h"
#include "game/items/blender/BlenderContentController.h"
#include "game/items/blender/BlenderLayer.h"
#include "game/items/bowls/Bowl.h"
#include "game/presentation/hints/GestureHints.h"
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
    const Ref<DoughvaleAddIngredientSceneSetup> setup = CustomSceneSetup();
    if (!m_DragHint || !setup || !m_Bowl || !m_Bowl->GetAddIngredientAnchor()) return;
    // The hand lets the add-in go on the jar's picture, where a child drops it, rather than in the air above it where
    // it then tips.
    Vector3 start = setup->GetIngredientHintPosition();
    Vector3 end = GetHintDropPoint();
    start.z = end.z = m_DragHint->GetObject().GetPosition().z;
    m_DragHint->SetDraggingPositions(start, {end});
    m_DragHint->StartAnimation();
}

void SmoothieDynamicIngredientsStepView::OnNotify(Ref<ISubject> subject, const std::any& args) {
    AddDynamicIngredientsStepViewBase::OnNotify(subject, args);
    const auto* event = std::any_cast<IngredientObject::eIngredientObjectEvent>(&args);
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
