#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/SprinklesCanvas.h"
#include "game/steps/finishing/SprinklesStepView.h"
#include "play/RecipePlayer.h"

#include <algorithm>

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

/// A zigzag across the dessert, as a finger sprinkles, from within the sprinkles place's left edge to its right one.
void Sprinkle(RecipePlayer& player, Vector2 centre, float halfWidth, float rowY) {
    player.Press(centre + Vector2(-halfWidth, rowY));
    for (int step = 1; step <= 12; ++step)
        player.MoveTo(centre + Vector2(-halfWidth + halfWidth / 6 * step, rowY + (step % 2 ? 30.0f : -30.0f)), 0.08f);
    player.Release();
    player.StepSeconds(0.2f);
}

/// The middle of the first place that takes sprinkles, or of the dessert when there is none.
Vector2 SprinklesCentre(const Ref<SprinklesStepView>& view) {
    for (const Ref<SprinklesCanvas>& canvas : view->GetCanvases())
        if (canvas) return Vector2(canvas->GetObject().GetPosition());
    return view->GetSprinkleItem() ? Vector2(view->GetSprinkleItem()->GetObject().GetPosition()) : Vector2(0, 0);
}

/// Less than half the width of the first sprinkles place, so that a stroke begins on it.
float SprinklesHalfWidth(const Ref<SprinklesStepView>& view) {
    for (const Ref<SprinklesCanvas>& canvas : view->GetCanvases())
        if (canvas) return std::min(260.0f, 0.4f * canvas->GetObject().GetWorldScale().x);
    return 260;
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
    const Vector2 centre = SprinklesCentre(view);
    const float halfWidth = SprinklesHalfWidth(view);
    Sprinkle(player, centre, halfWidth, 20);
    player.Shot(name, "2-middle");
    if (const std::vector<Vector2> shakers = Shakers(view->GetTrayController()); shakers.size() > 1) {
        player.Tap(shakers[1]);
        player.StepSeconds(0.3f);
    }
    Sprinkle(player, centre, halfWidth, -20);
    EXPECT_FALSE(view->GetRecipeStep()->GetAddedItems().empty()) << "no sprinkles went on";
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

bool BeginSprinkles(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<SprinklesStepView> view = Ready(player, step);
    if (!view) return false;
    Sprinkle(player, SprinklesCentre(view), SprinklesHalfWidth(view), 0);
    return true;
}

const bool s_Added = AddTouchScript(PlaySprinkles, BeginSprinkles);

}

}
