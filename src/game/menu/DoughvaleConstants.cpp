#include "game/menu/DoughvaleConstants.h"

namespace Doughvale {

std::string DoughvaleConstants::GetLockedVOPath(const std::string& dessert) {
    return SPECIFIC_VO_PATH.contains(dessert) ? fmt::format(fmt::runtime(LOCKED_VO_PATH), dessert)
                                              : LOCKED_VO_PATH_GENERIC;
}

void DoughvaleConstants::PublishCounterColors() {
    for (const auto& [recipe, color] : RECIPE_TO_COUNTER_COLOR_DICTIONARY)
        RecipeData::RecipeCounterColors.insert_or_assign(recipe, color);
}

}
