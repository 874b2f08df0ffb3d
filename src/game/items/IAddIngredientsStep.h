#pragma once

#include "game/items/BakingEnums.h"

namespace Kelto::Baking {

/// The step that ingredient objects report their additions to.
class IAddIngredientsStep {
public:
    virtual ~IAddIngredientsStep() = default;

    /// What this step has received of that ingredient so far; none before the first addition.
    virtual std::optional<float> GetAddedIngredientForInstructions(const std::string& ingredientType) const = 0;
    virtual void AddIngredientsForStep(const std::string& ingredientType, float quantity, eIngredientUnit unit) = 0;
};

}
