#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/finishing/DippingStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Waits until what is dipped has come to its place and can be taken, as a child waits for the hand to show it.
Ref<DippingController> WaitForDippable(RecipePlayer& player, const Ref<DippingStepViewBase>& view) {
    Ref<DippingController> controller;
    const bool ready = player.StepUntil(
        [&] {
            const Ref<RecipeItem> dipped = view ? view->GetDippableObject() : nullptr;
            controller = dipped ? dipped->GetObject().GetComponentInChildren<DippingController>() : nullptr;
            return controller && controller->IsActive() && view->GetBowl() &&
                   dipped->GetItemState() == RecipeItem::eItemState::DISPLAYED;
        },
        8);
    return ready ? controller : nullptr;
}

Vector2 WhereToTake(const Ref<DippingController>& controller) {
    return Vector2(controller->GetTouchableObject()->GetObject().GetPosition());
}

/// Lets go of the dessert short of the bowl, so that it glides back, then carries it over the bowl and waits for it
/// to come back coated and the step to end.
bool PlayDipping(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<DippingStepViewBase> view = step.As<DippingStepViewBase>();
    if (!view) return false;
    Ref<DippingController> controller = WaitForDippable(player, view);
    if (!controller) {
        ADD_FAILURE() << "nothing to dip on " << name;
        return true;
    }
    const Vector2 rest = WhereToTake(controller);
    player.Press(rest);
    player.MoveTo(rest + Vector2(0, 120), 0.3f);
    player.Release();
    if (!(controller = WaitForDippable(player, view))) {
        ADD_FAILURE() << "what was let go never came back on " << name;
        return true;
    }
    const Vector2 bowl(view->GetBowl()->GetAddIngredientAnchor()->GetPosition());
    player.Press(WhereToTake(controller));
    player.MoveTo(bowl, 0.6f);
    player.Release();
    player.StepSeconds(0.5f);
    player.Shot(name, "2-middle");
    const Ref<RecipeItem> dipped = view->GetDippableObject();
    EXPECT_TRUE(
        player.StepUntil([&] { return !view || view->GetStepState() != RecipeStepViewBase::eStepState::PLAYING; }, 10))
        << "the dip never finished on " << name;
    if (dipped) player.Shot(name, "3-end");
    return true;
}

/// Picks the dessert up and puts it down again, before the child goes home.
bool BeginDipping(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<DippingStepViewBase> view = step.As<DippingStepViewBase>();
    if (!view) return false;
    if (const Ref<DippingController> controller = WaitForDippable(player, view)) {
        const Vector2 rest = WhereToTake(controller);
        player.Press(rest);
        player.MoveTo(rest + Vector2(0, 80), 0.3f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayDipping, BeginDipping);

}

}
