#include "framework/ui/components/buttons/UIButton.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The middle of the first straw, once the celebration has let the child touch it.
std::optional<Vector2> FindStraw(RecipePlayer& player, const Ref<DrinkStepView>& view) {
    const bool ready = player.StepUntil(
        [&] {
            return !view || (!view->GetDrinkables().empty() && view->GetDrinkables().front() &&
                             view->GetDrinkables().front()->IsActive());
        },
        12);
    EXPECT_TRUE(ready) << "no straw to drink from";
    if (!ready || !view) return std::nullopt;
    player.StepSeconds(2);
    return Vector2(view->GetDrinkables().front()->GetObject().GetPosition()) + Vector2(8, 150);
}

/// Sips in long draws with pauses between them, as a child does when the brain freeze bites, until the reset
/// button offers another glass; then goes on.
bool PlayDrinking(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<DrinkStepView> view = step.As<DrinkStepView>();
    if (!view) return false;
    const std::optional<Vector2> straw = FindStraw(player, view);
    if (!straw) return true;
    const auto resetShown = [&] { return !view || view->GetResetButton()->GetObject().IsActiveInHierarchy(); };
    const auto drunk = [&] { return !view || view->IsDrinkFinished(); };
    bool toldGone = false;
    for (int sip = 0; sip < 12 && !resetShown(); ++sip) {
        player.Press(*straw);
        // The child lets go as the glass runs dry.
        static_cast<void>(player.StepUntil(drunk, 2.5f));
        if (sip == 0) player.Shot(name, "2-middle");
        player.Release();
        if (drunk() && !std::exchange(toldGone, true)) player.WhenAllIsGone(step, name);
        static_cast<void>(player.StepUntil(resetShown, 2));
    }
    EXPECT_TRUE(resetShown()) << "the drink was never finished";
    if (!view) return true;
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

/// One sip before leaving.
bool BeginDrinking(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<DrinkStepView> view = step.As<DrinkStepView>();
    if (!view) return false;
    const std::optional<Vector2> straw = FindStraw(player, view);
    if (!straw) return true;
    player.Press(*straw);
    player.StepSeconds(0.5f);
    player.Release();
    return true;
}

const bool s_Added = AddTouchScript(PlayDrinking, BeginDrinking);

}

}
