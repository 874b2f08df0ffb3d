/*
 * Registers the step event listener as a kind of Component.
 */
#include "game/recipe/views/RecipeStepListener.h"

namespace Kelto::Baking {

REGISTER_TYPE(RecipeStepListener, Component);

}
