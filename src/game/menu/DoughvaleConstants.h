#pragma once

#include "game/recipe/cards/RecipeData.h"

#include <map>
#include <set>
#include <string>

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
};

}
