/*
 * Plays a decorating step through simulated touches and registers that play with the touch
 * scripts. Both entry points go through the same opening step, which checks for the tray and gives
 * it time to come in, and both aim at the middle item the tray shows. The full play then visits
 * the tabs in order, tapping or dragging one treat from each, before it counts the decorations and
 * taps the next button.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/props/trays/DoughvaleTabButtonGroup.h"
#include "game/recipe/BakingUtils.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DecoratingStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The middle one of the items that the tray shows now.
std::optional<Vector2> ShownItem(const Ref<BakingTrayController>& tray) {
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    std::vector<Vector2> shown;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i);
            container && !container->ItemID.empty() && container->GetObject().IsActiveInHierarchy())
            shown.push_back(Vector2(container->GetObject().GetPosition()));
    // Container order need not be screen order, so positions are sorted by x before the middle is
    // taken. An even count gives the left one of the middle pair: 4 items give index 1, 5 give
    // index 2.
    std::ranges::sort(shown, {}, &Vector2::x);
    if (shown.empty()) return std::nullopt;
    return shown[(shown.size() - 1) / 2];
}

// Null means either another kind of step or a decorating step without a tray; the second has
// already been recorded as a failure.
Ref<DecoratingStepView> OpenTray(RecipePlayer& player, const Ref<RecipeStepViewBase>& step) {
    const Ref<DecoratingStepView> view = step.As<DecoratingStepView>();
    if (!view) return nullptr;
    EXPECT_TRUE(view->GetTrayController()) << "a decorating step without a tray";
    if (!view->GetTrayController()) return nullptr;
    player.StepSeconds(1.5f);
    return view;
}

/// Taps a treat on, then drags one from every other tab onto the dessert, and goes on.
bool PlayDecorating(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<DecoratingStepView> view = OpenTray(player, step);
    // Casting again tells the two null cases apart: false for another kind of step, true for a
    // decorating step whose missing tray was already reported.
    if (!view) return static_cast<bool>(step.As<DecoratingStepView>());
    const Ref<BakingTrayController> tray = view->GetTrayController();
    const Ref<DoughvaleTabButtonGroup> tabs = tray->GetTabButtons().As<DoughvaleTabButtonGroup>();
    // A tray without this kind of tab group counts as a single tab, so the loop still places one
    // treat.
    const int tabCount = tabs ? static_cast<int>(tabs->GetButtonById().size()) : 1;
    // Dragged treats go where the dessert is drawn, a little apart; let go beside it they would go back to the tray.
    const std::optional<Engine::Bounds> drawn =
        view->GetDecoratingTarget() ? BakingUtils::GetRenderedBounds(view->GetDecoratingTarget()->GetObject())
                                    : std::nullopt;
    const Vector2 target = drawn ? Vector2(drawn->Center) : Vector2(0, 0);
    const float apart = drawn ? drawn->GetExtents().x * 0.3f : 60;
    for (int tab = 0; tab < tabCount; ++tab) {
        // Tab 0 is not tapped: its items are taken as those already showing when the tray opens.
        if (tabs && tab > 0) {
            player.Tap(Vector2(tabs->GetButtonById().at(tab)->GetObject().GetPosition()));
            player.StepSeconds(0.6f);
        }
        const std::optional<Vector2> item = ShownItem(tray);
        if (!item) {
            ADD_FAILURE() << "tab " << tab << " of " << name << " shows nothing";
            continue;
        }
        // Even tabs are tapped and odd ones dragged, so both ways of placing a treat are tried
        // once there are two tabs.
        if (tab % 2 == 0) {
            player.Tap(*item);
        } else {
            player.Press(*item);
            player.MoveTo(*item + Vector2(0, 70), 0.1f);
            // The offset cycles with the tab: tab 1 drops at the centre, tab 3 one step to the
            // left, tab 5 one step to the right.
            player.MoveTo(target + Vector2(apart * static_cast<float>(tab % 3 - 1), 0), 0.3f);
            player.Release();
        }
        player.StepSeconds(0.4f);
        if (tab == 2) player.Shot(name, "2-middle");
    }
    // A tab skipped above as empty adds nothing, so it can make this count fall short as well.
    EXPECT_GE(view->GetDecorations().size(), static_cast<size_t>(tabCount)) << "every tab gave a decoration";
    EXPECT_TRUE(player.StepUntil([&] { return view && view->GetNextButton()->GetObject().IsActiveInHierarchy(); }, 5));
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

/// Puts one treat on before leaving.
bool BeginDecorating(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<DecoratingStepView> view = OpenTray(player, step);
    if (!view) return false;
    if (const std::optional<Vector2> item = ShownItem(view->GetTrayController())) player.Tap(*item);
    player.StepSeconds(0.5f);
    return true;
}

// The initialiser is there for its side effect: it registers both functions during static
// initialisation, and nothing else here calls them.
const bool s_Added = AddTouchScript(PlayDecorating, BeginDecorating);

}

}
