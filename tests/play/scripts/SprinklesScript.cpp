#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/SprinklesCanvas.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The shakers that the tray shows now, left to right.
std::vector<Vector2> Shakers(const Ref<BakingTrayController>& tray) {
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    std::vector<Vector2> shown;
    for (int i = 0; i < scroller->GetContainerCount(); ++i)
        if (const auto container = scroller->GetItemContainer(i);
            container && !container->ItemID.empty() && container->ItemID != SprinklesStepView::CLEAR_BUTTON_ITEMID &&
            container->GetObject().IsActiveInHierarchy())
            shown.push_back(Vector2(container->GetObject().GetPosition()));
    std::ranges::sort(shown, {}, &Vector2::x);
    return shown;
}

/// A zigzag over the dessert, as a finger sprinkles.
void Sprinkle(RecipePlayer& player, Vector2 centre, float rowY) {
    player.Press(centre + Vector2(-260, rowY));
    for (int step = 1; step <= 12; ++step)
        player.MoveTo(centre + Vector2(-260 + 45.0f * step, rowY + (step % 2 ? 40.0f : -40.0f)), 0.08f);
    player.Release();
    player.StepSeconds(0.2f);
}

Ref<SprinklesStepView> Ready(RecipePlayer& player, const Ref<RecipeStepViewBase>& step) {
    const Ref<SprinklesStepView> view = step.As<SprinklesStepView>();
    if (!view) return nullptr;
    player.StepSeconds(1.5f);
    return view;
}

/// Two kinds of sprinkles over the dessert, then on.
bool PlaySprinkles(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<SprinklesStepView> view = Ready(player, step);
    if (!view) return static_cast<bool>(step.As<SprinklesStepView>());
    const Vector2 centre =
        view->GetSprinkleItem() ? Vector2(view->GetSprinkleItem()->GetObject().GetPosition()) : Vector2(0, 0);
    Sprinkle(player, centre, 130);
    player.Shot(name, "2-middle");
    if (const std::vector<Vector2> shakers = Shakers(view->GetTrayController()); shakers.size() > 1) {
        player.Tap(shakers[1]);
        player.StepSeconds(0.3f);
    }
    Sprinkle(player, centre, -10);
    EXPECT_FALSE(view->GetRecipeStep()->GetAddedItems().empty()) << "no sprinkles went on";
    player.Shot(name, "3-end");
    player.Tap(Vector2(view->GetNextButton()->GetObject().GetPosition()));
    return true;
}

bool BeginSprinkles(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<SprinklesStepView> view = Ready(player, step);
    if (!view) return false;
    Sprinkle(player, view->GetSprinkleItem() ? Vector2(view->GetSprinkleItem()->GetObject().GetPosition()) : Vector2(0),
             60);
    return true;
}

const bool s_Added = AddTouchScript(PlaySprinkles, BeginSprinkles);

}

}
