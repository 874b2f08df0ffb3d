#pragma once

#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"

namespace Kelto::Baking {

/// The smoothie's add-ins go into the blender jar until it is full: the step ends once the jar cannot take one more
/// layer, whatever the count. A hand shows the way from the counter to the jar.
class SmoothieDynamicIngredientsStepView : public AddDynamicIngredientsStepViewBase {
public:
    static constexpr float DEFAULT_LAYER_HEIGHT = 50;

    static void Describe(Fields<SmoothieDynamicIngredientsStepView>& fields);

    void OnNotify(Ref<ISubject> subject, const std::any& args) override;

    Ref<DoughvaleAddIngredientSceneSetup> CustomSceneSetup() const;
    /// Whether the jar has no room for another layer; without layers in the bowl, the count rule decides.
    bool IsJarFull() const;

protected:
    bool AcceptsStep(const RecipeStep& step) const override {
        return dynamic_cast<const SmoothieDynamicIngredientsRecipeStep*>(&step) != nullptr;
    }
    void WhenDestroyed() override;
    void OnSpecialOrderHintHidden(Ref<SceneObject> specialOrderItemObj) override;
    void OnIngredientDisplayed() override;
    void OnIngredientHidden() override;

    void StartHandHint();
    /// Points the hand from the add-in on the counter to the jar; it carries the add-in's picture.
    void AimHandHint();
    const DoughvaleDragHint* IngredientHand() const override { return m_DragHint.Get(); }

    Ref<DoughvaleDragHint> m_DragHint;
};

}
