/*
 * Shows the final step for a second, drags from y -100 to 250, waits again and taps the exit
 * button, with a shot on either side of the drag.
 */
#include "game/recipe/cards/FinalStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;

namespace {

/// Scrolls the recipe card and leaves by its exit button.
bool PlayCard(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    if (!step.As<FinalStepView>()) return false;
    player.StepSeconds(1);
    player.Shot(name, "2-middle");
    player.Drag({0, -100}, {0, 250}, 0.6f);
    player.StepSeconds(1);
    player.Shot(name, "3-end");
    player.Tap(RecipePlayer::EXIT_BUTTON);
    return true;
}

const bool s_Added = AddTouchScript(PlayCard);

}

}
