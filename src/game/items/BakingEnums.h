#pragma once

#include "framework/foundation/Kelto.h"

namespace Kelto::Baking {

/// The words that recipes, the ingredient table and the code share.
class BakingEnums {
public:
    enum class eIngredientCategory { LIQUID, POWDER, SOLID, OTHER };
    enum class eIngredientUnit { CUP, TEASPOON, UNIT, DROP, ML };
    enum class eComponentTypes { BOWL, DESSERT, APPLIANCE_TOOL, INGREDIENT, RECIPE_ITEM };

    /// "FinalRecipeStep" gives "FINAL_RECIPE_STEP".
    static std::string AssetNameToEnum(std::string_view assetName);
    static bool IsAlreadyAssetNameToEnum(std::string_view assetName);
    /// "APPLIANCE_TOOL" gives "ApplianceTool".
    static std::string EnumToAssetName(std::string_view enumValue);
};

using eIngredientCategory = BakingEnums::eIngredientCategory;
using eIngredientUnit = BakingEnums::eIngredientUnit;
using eComponentTypes = BakingEnums::eComponentTypes;

ENUM_NAMES(eIngredientCategory, LIQUID, POWDER, SOLID, OTHER)
ENUM_NAMES(eIngredientUnit, CUP, TEASPOON, UNIT, DROP, ML)
ENUM_NAMES(eComponentTypes, BOWL, DESSERT, APPLIANCE_TOOL, INGREDIENT, RECIPE_ITEM)

/// Amounts by ingredient key.
using IngredientQuantities = OrderedMap<std::string, float>;

}
