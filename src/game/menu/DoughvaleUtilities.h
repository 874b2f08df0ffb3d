#pragma once

#include <string>

namespace Doughvale {

/// What the game's screens share to start a recipe and to read the screen.
class DoughvaleUtilities {
public:
    /// Lets the progression read the recipe, then has the recipe manager load it and open its first step. False when
    /// the recipe could not start.
    static bool LoadRecipe(const std::string& recipeName);
    /// Width over height of the screen.
    static float GetScreenRatio();
};

}
