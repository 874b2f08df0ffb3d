/*
 * Registers the recipe's last step under the tag "Final" at start-up.
 */
#include "game/recipe/steps/FinalRecipeStep.h"

#include "game/recipe/model/RecipeStepBuilder.h"

namespace Kelto::Baking {

REGISTER_STEP(FinalRecipeStep);

}
