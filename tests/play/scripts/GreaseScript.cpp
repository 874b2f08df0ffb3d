#include "game/props/grease/GreaseTools.h"
#include "game/steps/revealing/IcingStepView.h"
#include "game/steps/revealing/RevealingCanvas.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Picks up the butter or the spray and rubs it back and forth over the tin until the tin is greased.
bool PlayGrease(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<GreaseStepViewBase> view = step.As<GreaseStepViewBase>();
    if (!view) return false;
    if (!player.StepUntil([&] { return view && view->GetRevealingTool() && !view->GetCanvas().empty(); }, 5)) {
        ADD_FAILURE() << "nothing to grease with on " << name;
        return true;
    }
    const Ref<RevealingCanvas> tin = view->GetCanvas().front();
    const Vector2 middle(tin->GetObject().GetPosition());
    const Vector2 reach(tin->GetObject().GetWorldScale().x * 0.4f, 0);
    player.Press(Vector2(view->GetRevealingTool()->GetObject().GetPosition()));
    player.MoveTo(middle + reach, 0.4f);
    player.MoveTo(middle, 0.3f);
    player.Shot(name, "2-middle");
    for (int i = 0; i < 8 && view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING; ++i) {
        const Vector2 wobble(0, static_cast<float>(i % 3 - 1) * 12);
        player.MoveTo(middle - reach + wobble, 0.4f);
        if (i == 0) player.Shot(name, "3-end");
        player.MoveTo(middle + reach - wobble, 0.4f);
    }
    player.Release();
    return true;
}

/// Rubs once and lets go, before the child goes home.
bool BeginGrease(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<GreaseStepViewBase> view = step.As<GreaseStepViewBase>();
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
