#include "game/props/grease/GreaseTools.h"
#include "game/steps/revealing/IcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "game/steps/revealing/RevealingStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The screens where a tool is rubbed over the dessert: greasing, and pressing with the spatula.
Ref<RevealingStepViewBase> RubbingScreen(const Ref<RecipeStepViewBase>& step) {
    if (step.As<GreaseStepViewBase>() || step.As<RevealingStepView>()) return step.As<RevealingStepViewBase>();
    return nullptr;
}

/// Picks up the butter, the spray or the spatula and rubs it back and forth over the dessert until it is covered.
bool PlayGrease(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<RevealingStepViewBase> view = RubbingScreen(step);
    if (!view) return false;
    if (!player.StepUntil([&] { return view && view->GetRevealingTool() && !view->GetCanvas().empty(); }, 5)) {
        ADD_FAILURE() << "nothing to grease with on " << name;
        return true;
    }
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    const Vector2 middle(tin->GetObject().GetPosition());
    const Vector2 reach(tin->GetObject().GetWorldScale().x * 0.4f, 0);
    const float height = tin->GetObject().GetWorldScale().y;
    player.Press(Vector2(view->GetRevealingTool()->GetObject().GetPosition()));
    player.MoveTo(middle + reach, 0.4f);
    player.MoveTo(middle, 0.3f);
    player.Shot(name, "2-middle");
    for (int i = 0; i < 8 && view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; ++i) {
        // Row by row from top to bottom, as a child covers the whole of what shows.
        const Vector2 wobble(0, static_cast<float>(i % 5 - 2) * 0.12f * height);
        player.MoveTo(middle - reach + wobble, 0.4f);
        if (i == 0) player.Shot(name, "3-end");
        player.MoveTo(middle + reach - wobble, 0.4f);
    }
    player.Release();
    // Greasing ends by itself; a plain rubbing screen offers the next button once the dessert is covered.
    if (view && step.As<RevealingStepView>()) player.PlayNextButton(step, name);
    return true;
}

/// Rubs once and lets go, before the child goes home.
bool BeginGrease(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<RevealingStepViewBase> view = RubbingScreen(step);
    if (!view) return false;
    if (player.StepUntil([&] { return view && view->GetRevealingTool(); }, 5)) {
        const Vector2 from(view->GetRevealingTool()->GetObject().GetPosition());
        player.Press(from);
        player.MoveTo(from - Vector2(120, 0), 0.3f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayGrease, BeginGrease);

}

}
