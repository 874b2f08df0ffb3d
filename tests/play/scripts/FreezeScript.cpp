#include "framework/ui/components/buttons/UIButton.h"
#include "game/steps/appliances/FreezeStepView.h"
#include "game/steps/appliances/Oven.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// How full the meter looks: where its needle stands between its empty and full ends.
float MeterLevel(const Ref<Freezer>& freezer) {
    Engine::SceneObject& meter = *freezer->GetObject().FindChild("Panel/Meter");
    const float min = meter.FindChild("Min")->GetPosition().y;
    const float max = meter.FindChild("Max")->GetPosition().y;
    return (meter.FindChild("Needle")->GetPosition().y - min) / (max - min);
}

/// Waits for the freezer and its button, as a child waits for the freezer to be there.
Ref<Freezer> WaitForFreezer(RecipePlayer& player, const Ref<FreezeStepView>& view) {
    if (!player.StepUntil(
            [&] { return view && view->GetSelectedFreezer() && view->GetSelectedFreezer()->GetDessert(); }, 5))
        return nullptr;
    const Ref<Freezer> freezer = view->GetSelectedFreezer();
    return player.StepUntil([&] { return freezer && freezer->GetActivationButton()->IsEnabled; }, 5) ? freezer
                                                                                                     : nullptr;
}

Vector2 ButtonOf(const Ref<Freezer>& freezer) {
    return Vector2(freezer->GetActivationButton()->GetObject().GetPosition());
}

/// Holds the freezer's button too long, so that the dessert freezes too hard and the freezer resets behind its
/// flash, then freezes again and lets go in the green band.
bool PlayFreeze(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<FreezeStepView> view = step.As<FreezeStepView>();
    if (!view) return false;
    Ref<Freezer> freezer = WaitForFreezer(player, view);
    if (!freezer) {
        ADD_FAILURE() << "no freezer to press on " << name;
        return true;
    }
    const float green = (freezer->GetOkStateStartThreshold() + freezer->GetFailStateStartThreshold()) / 2;

    player.Press(ButtonOf(freezer));
    EXPECT_TRUE(player.StepUntil([&] { return MeterLevel(freezer) >= 0.9f; }, 10)) << "the meter never filled";
    player.Shot(name, "2-middle");
    EXPECT_TRUE(player.StepUntil(
        [&] { return freezer->GetCurrentState() == PushButtonApplianceTool::eState::WAITING_FOR_RESET; }, 5))
        << "it never froze too hard";
    player.Release();
    EXPECT_TRUE(player.StepUntil(
        [&] {
            return freezer->GetCurrentState() == PushButtonApplianceTool::eState::NORMAL && MeterLevel(freezer) == 0;
        },
        6))
        << "the freezer never came back";
    player.StepSeconds(1.2f);

    player.Press(ButtonOf(freezer));
    EXPECT_TRUE(player.StepUntil([&] { return MeterLevel(freezer) >= green; }, 10)) << "the meter never reached green";
    player.Release();
    player.StepSeconds(0.4f);
    player.Shot(name, "3-end");
    return true;
}

/// Cools the freezer a little and lets go, before the child goes home.
bool BeginFreeze(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<FreezeStepView> view = step.As<FreezeStepView>();
    if (!view) return false;
    if (const Ref<Freezer> freezer = WaitForFreezer(player, view)) {
        player.Press(ButtonOf(freezer));
        player.StepSeconds(0.8f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayFreeze, BeginFreeze);

}

}
