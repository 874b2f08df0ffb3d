#pragma once

#include "game/steps/ingredients/AddToAnchorsStepView.h"

namespace Kelto::Baking {

class Bowl;

/// The child puts a straw into the drink.
class AddStrawRecipeStep : public AddToAnchorsRecipeStep {};

/// Shows the drink's glass, the step's first bowl, where the straw goes; the straw anchors of the glass hold each straw
/// at their own slant.
class AddStrawStepViewBase : public AddToAnchorsStepViewBase {
public:
    static void Describe(Fields<AddStrawStepViewBase>& /*fields*/) {}

    Ref<Bowl> GetBowl() const { return m_Bowl; }

protected:
    void WhenDestroyed() override;
    void LoadStep() override;
    void OnStepViewLoaded(const FlowParameters& parameters) override;

    Ref<Bowl> m_Bowl;
};

/// The straw screen of steps of class `T`.
template <class T>
class TypedAddStrawStepView : public AddStrawStepViewBase {
protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

class AddStrawStepView : public TypedAddStrawStepView<AddStrawRecipeStep> {};

}
