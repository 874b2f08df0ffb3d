/*
 * Plays a pour from one bowl into the containers of another. DragSourceOver brings the source over
 * the destination for both handlers; the play handler then checks four times a second whether the
 * tilt button wants a press, until the step leaves its PLAYING state, the view goes or the time
 * runs out.
 */
#include "engine/physics/BoxCollider.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/bowls/BowlTransferController.h"
#include "game/items/mixtures/DynamicMixture.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "game/steps/ingredients/BowlTransferStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Drags the source bowl over the destination.
bool DragSourceOver(RecipePlayer& player, const Ref<BowlTransferStepViewBase>& view) {
    const Ref<BowlTransferController> source = view->GetBowlFrom();
    const Ref<BowlTransferController> destination = view->GetBowlTo();
    // Each failure is told here, so the callers only skip the rest of their script and still
    // return true.
    if (!source || !destination) {
        ADD_FAILURE() << "the pour has no bowls";
        return false;
    }
    if (!player.StepUntil([&] { return source->IsActive(); }, 5)) {
        ADD_FAILURE() << "the bowl can never be taken";
        return false;
    }
    const Ref<Bowl> to = destination->GetComponent<Bowl>();
    player.Drag(Vector2(source->GetTouchableObject()->GetObject().GetPosition()),
                Vector2(to->GetDraggingZone()->GetObject().GetPosition()), 0.5f);
    return true;
}

/// Presses the tilt button whenever the bowl waits over a container, until the step ends.
bool PlayBowlTransfer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<BowlTransferStepViewBase> view = step.As<BowlTransferStepViewBase>();
    if (!view) return false;
    if (!DragSourceOver(player, view)) return true;
    const Ref<BowlTransferController> source = view->GetBowlFrom();
    const Ref<Bowl> to = view->GetBowlTo()->GetComponent<Bowl>();
    bool tookMiddle = false;
    // Forty seconds in quarter-second rounds gives at most 160 rounds. The view is tested again
    // after each wait because it can go while frames pass.
    for (float waited = 0; view && waited < 40; waited += 0.25f) {
        // The tilt and its button are fetched anew each round, and a round without a visible,
        // unfired button just lets time pass.
        const Ref<PouringTilt> tilt = source ? source->GetMixtureController()->GetPouringTilt() : nullptr;
        const Ref<TiltButton> button = tilt ? tilt->GetTiltButton() : nullptr;
        if (button && button->GetObject().IsActiveInHierarchy() && !button->GetButtonFired())
            player.Tap(Vector2(button->GetObject().GetPosition()));
        player.StepSeconds(0.25f);
        // With six containers the shot waits for index 3, with five for index 2; the flag keeps it
        // to one shot.
        if (!tookMiddle && view && to->GetSubContainerIndex() >= to->GetSubContainerCount() / 2) {
            player.Shot(name, "2-middle");
            tookMiddle = true;
        }
        if (view && view->GetStepState() != RecipeStepViewBase::eStepState::PLAYING) {
            player.Shot(name, "3-end");
            break;
        }
    }
    // Also fails when the step ends or the view goes before half of the containers were reached.
    EXPECT_TRUE(tookMiddle) << "the pour never reached the middle cups";
    return true;
}

/// Takes the bowl over the destination.
bool BeginBowlTransfer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<BowlTransferStepViewBase> view = step.As<BowlTransferStepViewBase>();
    if (!view) return false;
    if (DragSourceOver(player, view)) player.StepSeconds(1);
    return true;
}

const bool s_Added = AddTouchScript(PlayBowlTransfer, BeginBowlTransfer);

}

}
