/*
 * Registers the tool type under RecipeItem and adds no behaviour.
 */
#include "game/recipe/appliances/ApplianceTool.h"

namespace Kelto::Baking {

REGISTER_TYPE(ApplianceTool, RecipeItem);

}
