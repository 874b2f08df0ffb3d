#pragma once

#include "game/items/BakingEnums.h"

namespace Kelto::Baking {

/// The step that keeps count of what a bowl-to-bowl pour moved, so that going back can undo it.
class IBowlTransferStep {
public:
    enum class eTable { ADDED_TO_BOWL, REMOVED_FROM_BOWL, FOOD_COLORING_ADDED_TO_BOWL };

    virtual ~IBowlTransferStep() = default;

    /// Adds to the key's entry of that table, making it when missing.
    virtual void AddIngredient(eTable table, const std::string& ingredientType, float quantity) = 0;
};

}
