/*
 * Fills a step's places by tapping tray items, with a short wait after each tap, then presses the
 * next button if the view is still there. The begin handler puts down a single item and stops.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "game/props/anchors/RecipeItemAnchor.h"
#include "game/steps/ingredients/AddToAnchorsStepView.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TrayTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;

namespace {

/// Taps a different tray item for each place, then goes on.
bool PlayAnchors(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddToAnchorsStepViewBase> view = step.As<AddToAnchorsStepViewBase>();
    if (!view) return false;
    // A view without anchors counts as one place, so at least one item is tapped.
    const size_t places = std::max<size_t>(view->GetAnchors().size(), 1);
    for (size_t place = 0; place < places && view; ++place) {
        // The choice wraps after four: six places take items 0, 1, 2, 3, 0, 1.
        EXPECT_TRUE(TapTrayItem(player, view, {}, place % 4)) << "nothing to put on place " << place;
        player.StepSeconds(0.4f);
        if (place == 0) player.Shot(name, "2-middle");
    }
    if (!view) return true;
    player.Shot(name, "3-end");
    player.PlayNextButton(view, name);
    return true;
}

bool BeginAnchors(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddToAnchorsStepViewBase> view = step.As<AddToAnchorsStepViewBase>();
    if (!view) return false;
    EXPECT_TRUE(TapTrayItem(player, view, {}, 0));
    player.StepSeconds(0.4f);
    return true;
}

const bool s_Placed = AddTouchScript(PlayAnchors, BeginAnchors);

}

}
