#pragma once

#include "game/recipe/views/RecipeStepViewBase.h"

namespace Kelto::Baking {

/// The screen of steps of class `T`. Register a kind with `REGISTER_TYPE(MixingStepView, RecipeStepViewBase)`.
template <class T = RecipeStep>
class RecipeStepView : public RecipeStepViewBase {
public:
    /// Empty until the view has loaded.
    Ref<T> GetStep() const { return static_cast<T*>(m_RecipeStep.get()); }

protected:
    bool AcceptsStep(const RecipeStep& step) const override { return dynamic_cast<const T*>(&step) != nullptr; }
};

}
