#pragma once

#include "framework/foundation/Kelto.h"

#include <any>

namespace Kelto::Baking {

class RecipeStep;
class RecipeStepViewBase;

/// Base of what reacts to a step screen's named events, mostly with a spoken line.
class RecipeStepListener : public Component {
public:
    virtual void OnRecipeStepEvent(Ref<RecipeStepViewBase> /*stepView*/, Ref<RecipeStep> /*recipeStep*/,
                                   const std::string& /*eventName*/, const std::any& /*parameter*/) {}
};

}
