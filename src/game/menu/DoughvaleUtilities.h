#pragma once

#include "framework/gates/agegates/AgeGateBuilder.h"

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

/// The game's shortcuts to the grown-ups' side.
class GenericFunctions {
public:
    /// Asks for a parental gate; `onClosed` hears how it ended.
    static void ShowAgeGate(Callback<void(AgeGates::AgeGateChallengeResult)> onClosed);
};

}
