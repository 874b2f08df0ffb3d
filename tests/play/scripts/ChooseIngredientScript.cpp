#include "game/items/IngredientObject.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/ingredients/ChooseIngredientStepView.h"
#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"

#include <map>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Taps the second flavour, or the only one; the recipe moves on at the touch.
bool PlayChooseIngredient(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<ChooseIngredientStepViewBase> view = step.As<ChooseIngredientStepViewBase>();
    if (!view) return false;
    const std::vector<Ref<IngredientObject>> offered = view->GetIngredientObjects();
    EXPECT_GE(offered.size(), 2u) << "hardly a choice on " << name;
    if (offered.empty()) return true;
    const Ref<IngredientObject> chosen = offered[std::min<size_t>(1, offered.size() - 1)];
    player.StepSeconds(0.5f);
    player.Shot(name, "2-middle");
    player.Tap(Vector2(chosen->GetTouchableObject()->GetObject().GetPosition()));
    player.Step();
    player.Shot(name, "3-end");
    // The others slide away past the chosen one, behind it: it stays in front of them until they are gone.
    // The first time that each one is seen over it is told.
    std::map<std::string, std::string> faults;
    for (float waited = 0; waited < 2 && chosen && view; waited += 1.f / 30) {
        for (std::string& fault : FindItemsOverChosen(*chosen))
            faults.try_emplace(fault.substr(0, fault.find(' ')), std::move(fault));
        player.StepSeconds(1.f / 30);
    }
    for (const auto& [item, fault] : faults)
        ADD_FAILURE() << name << ", leaving: " << fault;
    return true;
}

/// Choosing ends the step at once, so going home mid-step leaves from the choices themselves.
bool BeginChooseIngredient(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    if (!step.As<ChooseIngredientStepViewBase>()) return false;
    player.StepSeconds(0.4f);
    return true;
}

const bool s_Chosen = AddTouchScript(PlayChooseIngredient, BeginChooseIngredient);

}

}
