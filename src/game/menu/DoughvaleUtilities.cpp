#include "game/menu/DoughvaleUtilities.h"

#include "engine/platform/Window.h"
#include "game/menu/DoughvaleServices.h"
#include "game/menu/progression/ProgressionService.h"
#include "game/recipe/RecipeManager.h"

namespace Doughvale {

bool DoughvaleUtilities::LoadRecipe(const std::string& recipeName) {
    if (const auto progression = DoughvaleServices::Get<Progression::ProgressionService>())
        progression->LoadRecipe(recipeName);
    return RecipeManager::Instance()->LoadRecipe(recipeName);
}

void GenericFunctions::ShowAgeGate(Callback<void(AgeGates::AgeGateChallengeResult)> onClosed) {
    AgeGates::AgeGateBuilder builder;
    if (onClosed) builder.Closed.Add(std::move(onClosed));
    builder.ShowAgeGate();
}

float DoughvaleUtilities::GetScreenRatio() { return Window::GetAspect(); }

}
