#include "framework/ui/components/buttons/UIButton.h"
#include "game/recipe/RecipeManager.h"
#include "game/steps/appliances/BakeStepView.h"
#include "game/steps/appliances/Oven.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// How full the meter looks: where its needle stands between its empty and full ends.
float MeterLevel(const Ref<Oven>& oven) {
    Engine::SceneObject& meter = *oven->GetObject().FindChild("Panel/Meter");
    const float min = meter.FindChild("Min")->GetPosition().y;
    const float max = meter.FindChild("Max")->GetPosition().y;
    return (meter.FindChild("Needle")->GetPosition().y - min) / (max - min);
}

/// Waits for the oven and its button, as a child waits for the oven to be there.
Ref<Oven> WaitForOven(RecipePlayer& player, const Ref<BakeStepView>& view) {
    if (!player.StepUntil([&] { return view && view->GetSelectedOven() && view->GetSelectedOven()->GetDessert(); }, 5))
        return nullptr;
    const Ref<Oven> oven = view->GetSelectedOven();
    return player.StepUntil([&] { return oven && oven->GetActivationButton()->IsEnabled; }, 5) ? oven : nullptr;
}

Vector2 ButtonOf(const Ref<Oven>& oven) { return Vector2(oven->GetActivationButton()->GetObject().GetPosition()); }

/// Holds the oven's button too long, so that the cupcakes burn and the oven resets behind its flash, then bakes
/// again and lets go in the green band.
bool PlayBake(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<BakeStepView> view = step.As<BakeStepView>();
    if (!view) return false;
    Ref<Oven> oven = WaitForOven(player, view);
    if (!oven) {
        ADD_FAILURE() << "no oven to press on " << name;
        return true;
    }
    // A step that takes the oven chosen on an earlier step bakes in that one.
    if (!view->GetRecipeStep()->GetSelectAppliance()) {
        const auto& chosen = RecipeManager::Instance()->GetRecipe()->GetSelectedAppliances();
        const auto found = chosen.find(view->GetRecipeStep()->GetApplianceType());
        EXPECT_TRUE(found != chosen.end() && found->second == oven->GetItemID())
            << "the oven on " << name << " is not the one chosen before";
    }
    const float green = (oven->GetOkStateStartThreshold() + oven->GetFailStateStartThreshold()) / 2;

    player.Press(ButtonOf(oven));
    EXPECT_TRUE(player.StepUntil([&] { return MeterLevel(oven) >= 0.9f; }, 10)) << "the meter never filled";
    player.Shot(name, "2-middle");
    EXPECT_TRUE(player.StepUntil(
        [&] { return oven->GetCurrentState() == PushButtonApplianceTool::eState::WAITING_FOR_RESET; }, 5))
        << "it never burnt";
    player.Release();
    player.StepSeconds(0.5f);
    player.Shot(name, "2-middle-burnt");
    EXPECT_TRUE(player.StepUntil(
        [&] { return oven->GetCurrentState() == PushButtonApplianceTool::eState::NORMAL && MeterLevel(oven) == 0; }, 6))
        << "the burnt cupcakes never came back";
    player.StepSeconds(1.2f);
    player.Shot(name, "2-middle-again");

    player.Press(ButtonOf(oven));
    EXPECT_TRUE(player.StepUntil([&] { return MeterLevel(oven) >= green; }, 10)) << "the meter never reached green";
    player.Release();
    player.StepSeconds(0.4f);
    player.Shot(name, "3-end");
    return true;
}

/// Warms the oven a little and lets go, before the child goes home.
bool BeginBake(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<BakeStepView> view = step.As<BakeStepView>();
    if (!view) return false;
    if (const Ref<Oven> oven = WaitForOven(player, view)) {
        player.Press(ButtonOf(oven));
        player.StepSeconds(0.8f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayBake, BeginBake);

}

}
