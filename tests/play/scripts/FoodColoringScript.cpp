/*
 * Plays a step in which drops of food colouring are tapped into a bowl. One helper does a whole
 * colour: it picks it from the tray, waits for the dropper to arrive and rest, checks its place
 * against the rim, then taps it. The full play runs this for two different tray places and checks
 * after each that the bowl holds a single colouring.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/ingredients/AddFoodColoringStepView.h"
#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TrayTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Picks a colour and taps its dropper until the bowl has its drops.
bool TapColorIn(RecipePlayer& player, const Ref<AddFoodColoringStepViewBase>& view, size_t fromLeft, int taps) {
    if (!TapTrayItem(player, view, {}, fromLeft)) {
        ADD_FAILURE() << "no colour to pick";
        return false;
    }
    Ref<FoodColoringIngredientObject> dropper;
    // The assignment inside the condition is intended: each poll fetches the selected dropper
    // again, and the wait ends once there is one and it is active.
    if (!player.StepUntil([&] { return (dropper = view->GetSelectedFoodColoringIngredient()) && dropper->IsActive(); },
                          5)) {
        ADD_FAILURE() << "no dropper came in";
        return false;
    }
    // The dropper slides in from beyond the screen's edge, further on a wider screen: tap it once it rests.
    const auto at = [&] { return Vector2(dropper->GetTouchableObject()->GetObject().GetPosition()); };
    Vector2 last = at();
    int stillFrames = 0;
    (void)player.StepUntil(
        [&] {
            const Vector2 now = at();
            // Any move of 0.01 or more sets the count back to 0, so a brief slowdown does not pass
            // for rest. Ten still polls in a row are needed, and after 5 seconds the script goes
            // on regardless.
            stillFrames = glm::distance(now, last) < 0.01f ? stillFrames + 1 : 0;
            last = now;
            return stillFrames >= 10;
        },
        5);
    for (const std::string& fault : FindDroppersOffRims())
        ADD_FAILURE() << fault;
    // The dropper may vanish between taps, so it is tested before each one and its position is
    // read afresh.
    for (int tap = 0; tap < taps && dropper; ++tap) {
        player.Tap(Vector2(dropper->GetTouchableObject()->GetObject().GetPosition()));
        player.StepSeconds(0.4f);
    }
    // Gives the last drop time to land, because the caller counts the bowl's colourings right
    // after this returns.
    player.StepSeconds(0.8f);
    return true;
}

/// A first colour, then another, which the bowl keeps alone; then on.
bool PlayFoodColoring(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddFoodColoringStepViewBase> view = step.As<AddFoodColoringStepViewBase>();
    if (!view) return false;
    // True although the pick failed: the step was of the right kind, and the helper has already
    // recorded the failure.
    if (!TapColorIn(player, view, 2, 1)) return true;
    const Ref<Bowl> bowl = view->GetBowl();
    EXPECT_EQ(bowl->GetFoodColoringIngredients().size(), 1u) << "the first colour's drop went in";
    player.Shot(name, "2-middle");
    if (!TapColorIn(player, view, 1, 3)) return true;
    // Three drops of the second colour must still leave one entry; had the first colour stayed
    // beside it, there would be more.
    EXPECT_EQ(bowl->GetFoodColoringIngredients().size(), 1u) << "one colour at a time";
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

/// Puts one drop in.
bool BeginFoodColoring(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddFoodColoringStepViewBase> view = step.As<AddFoodColoringStepViewBase>();
    if (!view) return false;
    // The result can be dropped because the helper records its own failures.
    TapColorIn(player, view, 1, 1);
    return true;
}

const bool s_Added = AddTouchScript(PlayFoodColoring, BeginFoodColoring);

}

}
