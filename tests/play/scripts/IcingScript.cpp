#include "engine/render/Renderer.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "framework/ui/components/scrollers/ItemContainer.h"
#include "framework/ui/components/scrollers/ScrollItemController.h"
#include "game/props/trays/BakingTrayController.h"
#include "game/props/trays/BakingTrayDataController.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Taps the tray's colour at that place, when the step has a tray.
void TapColour(RecipePlayer& player, const Ref<RevealingStepViewBase>& view, int index) {
    const Ref<BakingTrayController> tray = view->GetTrayController();
    if (!tray || !tray->GetTrayDataController()) return;
    const auto scroller = tray->GetTrayDataController()->GetScrollItemController();
    if (!scroller || scroller->GetContainerCount() <= index) return;
    if (const auto container = scroller->GetItemContainer(index))
        player.Tap(Vector2(container->GetObject().GetPosition()));
}

/// One stroke across the canvases, at that height between their bottom (0) and top (1).
void Stroke(RecipePlayer& player, const Ref<RevealingStepViewBase>& view, float height) {
    Engine::Bounds area = view->GetCanvas().front()->Renderer->GetBounds();
    for (const Ref<RevealingCanvas>& canvas : view->GetCanvas())
        area.Encapsulate(canvas->Renderer->GetBounds());
    const float y = area.GetMin().y + area.Size.y * height;
    player.Press({area.GetMin().x, y});
    player.MoveTo({area.GetMax().x, y}, 0.6f);
    player.Release();
}

/// Chooses the second colour and ices back and forth, row by row, until the step is done. The narrow tools need
/// closer rows than the bag does.
bool PlayIcing(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<RevealingStepViewBase> view = step.As<RevealingStepViewBase>();
    if (!view) return false;
    if (!player.StepUntil([&] { return view && !view->GetCanvas().empty(); }, 5)) {
        ADD_FAILURE() << "nothing to ice on " << name;
        return true;
    }
    TapColour(player, view, 1);
    const auto isDone = [&] { return !view || view->GetNextButton()->GetObject().IsActiveInHierarchy(); };
    for (int pass = 0; pass < 76 && !isDone(); ++pass) {
        if (pass < 12) {
            Stroke(player, view, 0.1f + 0.8f * static_cast<float>(pass % 6) / 5);
        } else if (pass < 44) {
            // A tool whose nozzle hangs below the finger reaches the top of the canvas from above it.
            Stroke(player, view, 1.4f - 1.5f * static_cast<float>(pass - 12) / 31);
        } else {
            // And from further above on a flat canvas, as a cake's top.
            Stroke(player, view, 2.2f - 0.8f * static_cast<float>(pass - 44) / 31);
        }
        if (pass == 1) player.Shot(name, "2-middle");
    }
    EXPECT_TRUE(player.StepUntil(isDone, 3)) << "the icing is never done on " << name;
    player.StepSeconds(0.5f);
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

/// Ices one stroke in the first colour.
bool BeginIcing(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<RevealingStepViewBase> view = step.As<RevealingStepViewBase>();
    if (!view) return false;
    EXPECT_TRUE(player.StepUntil([&] { return view && !view->GetCanvas().empty(); }, 5));
    if (view && !view->GetCanvas().empty()) Stroke(player, view, 0.5f);
    return true;
}

const bool s_Added = AddTouchScript(PlayIcing, BeginIcing);

}

}
