#include "framework/foundation/time/Timer.h"
#include "game/steps/baking/BakingConventionnalStepView.h"
#include "game/steps/baking/OvenConventionnal.h"
#include "play/RecipePlayer.h"

#include <numbers>

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Waits for the knob's close-up, as a child waits for the zoom.
Ref<BakingConventionnalTimerHandle> WaitForKnob(RecipePlayer& player, const Ref<BakingConventionnalStepView>& view) {
    if (!player.StepUntil([&] { return view && view->GetSelectedOvenCloseUp(); }, 5)) return nullptr;
    player.StepSeconds(0.5f);
    return view->GetSelectedOvenCloseUp()->GetTimerHandle();
}

/// Where a finger on the knob's handle is when the handle points at that angle (0 up, clockwise negative).
Vector2 OnHandle(const Ref<BakingConventionnalTimerHandle>& knob, float angle) {
    const float radians = angle * std::numbers::pi_v<float> / 180;
    return Vector2(knob->GetObject().GetPosition()) + 150.0f * Vector2(-std::sin(radians), std::cos(radians));
}

/// Winds the knob round to the bake time, lets go, and watches the dessert bake until the oven has cooled.
bool PlayConventionalOven(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<BakingConventionnalStepView> view = step.As<BakingConventionnalStepView>();
    if (!view) return false;
    const Ref<BakingConventionnalTimerHandle> knob = WaitForKnob(player, view);
    if (!knob) {
        ADD_FAILURE() << "no knob to turn on " << name;
        return true;
    }
    const float target = knob->GetBakeAngle() == 0 ? -360 : knob->GetBakeAngle();
    player.Press(OnHandle(knob, 0));
    for (float angle = -15; angle > target; angle -= 15)
        player.MoveTo(OnHandle(knob, angle), 0.1f);
    player.MoveTo(OnHandle(knob, target), 0.1f);
    EXPECT_TRUE(player.StepUntil([&] { return knob->GetHandleAngle() == knob->GetBakeAngle(); }, 4))
        << "the knob never reached the mark";
    player.Release();
    EXPECT_TRUE(player.StepUntil(
        [&] { return view && view->GetCurrentZoomView() == BakingConventionnalStepView::eZoomView::ZOOM_OUT; }, 2))
        << "the timer was not set";
    player.Shot(name, "2-into-the-oven");
    player.StepSeconds(view->GetBakingTimer()->GetStartTime() / 2);
    player.Shot(name, "2-middle");
    EXPECT_TRUE(player.StepUntil([&] { return !view || view->GetSelectedOven()->IsCoolingDown(); }, 20))
        << "the bake never ended";
    player.Shot(name, "3-end");
    return true;
}

/// Gives the knob a little turn, before the child goes home.
bool BeginConventionalOven(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<BakingConventionnalStepView> view = step.As<BakingConventionnalStepView>();
    if (!view) return false;
    if (const Ref<BakingConventionnalTimerHandle> knob = WaitForKnob(player, view)) {
        player.Press(OnHandle(knob, 0));
        player.MoveTo(OnHandle(knob, -20), 0.3f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlayConventionalOven, BeginConventionalOven);

}

}
