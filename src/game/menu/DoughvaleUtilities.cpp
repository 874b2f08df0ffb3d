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

float DoughvaleUtilities::GetScreenRatio() { return Window::GetAspect(); }

}
