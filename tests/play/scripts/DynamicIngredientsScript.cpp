/*
 * Plays a step in which ingredients are picked from the tray and poured into a bowl one at a time.
 * Each round taps an item, waits until it can be held, drags it to the bowl's dragging zone and
 * waits for it to disappear, which is the sign that it has poured. The rounds go on until the step
 * ends, the next button may be used, or a pick fails. For layered moulds the fill level is checked
 * after each pour.
 */
#include "engine/physics/BoxCollider.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/IngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TiltTouch.h"
#include "play/scripts/TrayTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Picks the tray's first item and pours it into the bowl; false when the tray offers nothing.
bool PickAndPour(RecipePlayer& player, const Ref<AddDynamicIngredientsStepViewBase>& view) {
    if (!TapTrayItem(player, view, {}, 0)) return false;
    if (!player.StepUntil([&] { return view && view->GetSelectedIngredientObject() != nullptr; }, 1)) {
        ADD_FAILURE() << "a tap on the tray picked nothing";
        return false;
    }
    // The reference is kept from here on because the wait at the end watches this very object go,
    // whatever the view has selected by then.
    const Ref<IngredientObject> ingredient = view->GetSelectedIngredientObject();
    if (!player.StepUntil([&] { return !ingredient || ingredient->IsActive(); }, 5)) return false;
    player.Press(Vector2(ingredient->GetTouchableObject()->GetObject().GetPosition()));
    player.MoveTo(Vector2(view->BowlInView()->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
    player.Release();
    PressTiltWhileWaiting(player, ingredient, view);
    // A pour that takes too long is recorded as a failure but still returns true, so the caller
    // goes on with its own checks.
    EXPECT_TRUE(player.StepUntil([&] { return !ingredient || !view; }, 10)) << "the pick never poured";
    return true;
}

/// Picks and pours until the step ends by itself, or the next button lets the child go on.
bool PlayDynamicIngredients(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddDynamicIngredientsStepViewBase> view = step.As<AddDynamicIngredientsStepViewBase>();
    if (!view) return false;
    // Juices in a fruit-pop mould set as layers, each measured against the whole mould: after k of n juices the
    // mould is k/n full, never full after the first.
    const bool layered = static_cast<bool>(view.As<FruitPopAddDynamicIngredientsStepView>());
    const Ref<AddDynamicIngredientsRecipeStep> rule = view->GetStep();
    // Without a rule the count is 0, which turns the layer check off and avoids a division by
    // zero.
    const int layers = !rule                                 ? 0
                       : rule->UseExactNumberOfIngredients() ? rule->NumberToAdd()
                                                             : rule->MaxNumberOfIngredients();
    for (int pick = 0; view && pick < 8; ++pick) {
        if (pick == 1) player.Shot(name, "2-middle");
        // An active button is not enough to stop: at least one ingredient must have been added
        // first.
        if (view->GetNextButton()->GetObject().IsActiveInHierarchy() && view->CountAdded() > 0) break;
        // Taken before the pour, since the view may be gone afterwards and could no longer be
        // asked for its bowl.
        const Ref<Bowl> mould = view->BowlInView();
        if (!PickAndPour(player, view)) break;
        if (layered && layers > 0 && mould) {
            // With 4 layers, the second juice (pick 1) should bring the ratio to 2/4, so anything
            // from 0.48 to 0.52 passes.
            EXPECT_NEAR(mould->GetRatio(BakingEnums::eIngredientCategory::LIQUID),
                        static_cast<float>(pick + 1) / static_cast<float>(layers), 0.02f)
                << "after juice " << pick + 1 << " of " << layers;
        }
        // The next tap must wait until the last item is no longer selected, or the old selection
        // would pass for the new pick.
        if (!view || !player.StepUntil([&] { return !view || !view->IsItemSelected(); }, 5)) break;
    }
    if (!view) return true;
    player.Shot(name, "3-end");
    player.PlayNextButton(view, name);
    return true;
}

// Picks an item and leaves 0.6 seconds later without pouring it, so the step is left with a pick
// under way.
bool BeginDynamicIngredients(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddDynamicIngredientsStepViewBase> view = step.As<AddDynamicIngredientsStepViewBase>();
    if (!view) return false;
    EXPECT_TRUE(TapTrayItem(player, view, {}, 0)) << "nothing to pick";
    player.StepSeconds(0.6f);
    return true;
}

const bool s_Picked = AddTouchScript(PlayDynamicIngredients, BeginDynamicIngredients);

}

}
