#pragma once

#include "game/recipe/model/RecipeStep.h"

namespace Kelto::Baking {

/// The recipe card, at the end of every recipe.
class FinalRecipeStep : public RecipeStep {
public:
    bool CanShowMoreApps() const override { return false; }
    bool ShowPausePanel() const override { return false; }
};

}
