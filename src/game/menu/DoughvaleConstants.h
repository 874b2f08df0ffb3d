#pragma once

#include "game/recipe/cards/RecipeData.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Doughvale {

/// The game's shared vocabulary: reward types, resource paths and cues, and the counter colour of each recipe's card.
struct DoughvaleConstants {
    static constexpr const char* DESSERT_TYPE = "DESSERT";
    static constexpr const char* ICING_TYPE = "ICING";
    static constexpr const char* FENNOLET_JELLY_TYPE = "FENNOLET_JELLY";
    static constexpr const char* DESSERT_ICONS_ATLAS =
        "SpriteAtlas/MainMenu/MainMenuVIPDesserts/MainMenuVIPDessertsData";
    static constexpr const char* CUSTOMER_PUPPET_PATH = "Prefabs/MainMenu/Puppets/{0}CustomerPuppet";
    static constexpr const char* CUSTOMER_PORTRAIT_PATH = "Prefabs/UI/Portraits/{0}Portrait";
    static constexpr const char* LVL_UP_SFX = "DVQS2_PO_LvlUp";
    static constexpr const char* LOCKED_VO_PATH = "DVQS_LockedDessert_{0}";
    static constexpr const char* LOCKED_VO_PATH_GENERIC = "DVQS_LockedDessert_Generic";
    static constexpr const char* DEFAULT_ICON_PATH = "SpriteAtlases/Tray/Icons/";
    static constexpr const char* ICING_DATA_PATH = "SpriteAtlas/Icing/IcingData";
    static constexpr const char* ICING_MATERIAL_PATH = "Materials/Icing/";
    static constexpr const char* ICING_TRAY_SPRITE = "icing_spout_gris";
    static constexpr const char* GREYSCALE_FENNOLET_JELLY_SPRITE = "GREYSCALE_FENNOLET_JELLY";
    static constexpr const char* FENNOLET_MATERIAL_PATH =
        "SpriteAtlases/Tray/Icons/Decoratives/Eatables/Resources/@1x/Eatables_Ramp";

    /// The jelly creatures' colours: green picks the hue on the ramp material.
    static inline const std::map<std::string, Color> FENNOLET_JELLY_COLOR = {
        {"BLUE_FENNOLET_JELLY", Color(1, 0.9f, 1, 1)},   {"GREEN_FENNOLET_JELLY", Color(1, 0.7f, 1, 1)},
        {"PURPLE_FENNOLET_JELLY", Color(1, 0.1f, 1, 1)}, {"RED_FENNOLET_JELLY", Color(1, 0.3f, 1, 1)},
        {"YELLOW_FENNOLET_JELLY", Color(1, 0.5f, 1, 1)},
    };

    /// A reward sub-type's category, and its icon atlas below `DEFAULT_ICON_PATH` (empty for none).
    struct TypeAtlas {
        std::string Category;
        std::string Atlas;
    };
    static const std::map<std::string, TypeAtlas>& GetTypeAtlases();
    /// The sub-types that a request of a category may ask for in a recipe, by (category, recipe).
    static const std::map<std::pair<std::string, std::string>, std::vector<std::string>>& GetRequirementSubtypes();

    /// The desserts whose earning has a voice-over of its own.
    static inline const std::set<std::string> SPECIFIC_VO_PATH = {"PrincessCake", "Doughnuts", "FrostySlush"};

    /// The counter under each recipe's saved card; the older title keys are listed beside the recipe names.
    static inline const std::map<std::string, Kelto::Baking::eCounterColor> RECIPE_TO_COUNTER_COLOR_DICTIONARY = [] {
        using Kelto::Baking::eCounterColor;
        std::map<std::string, eCounterColor> colors;
        for (const char* key :
             {"FRUIT_TARVELLE", "CHOCOLATE_CAKE", "BROWNIE_SUNDAE", "PRINCESS_CAKE", "VANILLA_CUPCAKE",
              "PometteTarvelle2", "ChocolateCake2", "BrowniesSundae2", "PrincessCake2", "Cupcakes2"})
            colors[key] = eCounterColor::RED;
        for (const char* key : {"BerryDoughnuts", "CrispySquares", "CandyApple"})
            colors[key] = eCounterColor::GREEN;
        for (const char* key : {"FruitPops", "CakePops", "BerrySmoothie", "RainbowSlush"})
            colors[key] = eCounterColor::BLUE;
        return colors;
    }();

    /// The voice-over of a dessert earned at a level.
    static std::string GetLockedVOPath(const std::string& dessert);
    /// Hands the counter colours to the recipe cards.
    static void PublishCounterColors();

    /// A type that the table does not know is its own category.
    static std::string GetCategory(const std::string& rewardType);
    /// Empty when the type has no atlas.
    static std::string GetRewardPath(const std::string& rewardType);
    /// True when the recipe sets no rule for the category.
    static bool IsValidTypeInRecipe(const std::string& rewardType, const std::string& rewardSubType,
                                    const std::string& dessert);
    /// Shows a request's icon; an empty `iconPath` is the type's own atlas. A missing atlas leaves the sprite.
    static void SetupRewardSprite(Kelto::Sprites::KeltoSprite& sprite, const std::string& requestType,
                                  const std::string& requestValue, std::string iconPath);
};

}
