/*
 * Plays the step where a spoon carries portions from a bowl to the places of a receiver. Each
 * spoonful waits for the bowl and spoon to be idle, picks the nearest unfilled place and drags the
 * spoon to it. The full play repeats this until no place is left or a spoonful cannot be made, and
 * the beginning does it once.
 */
#include "engine/physics/BoxCollider.h"
#include "game/items/cupcakes/SpoonTransferAnchor.h"
#include "game/props/BakingTouchableObject.h"
#include "game/steps/ingredients/SpoonTransferStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The unfilled place nearest the spoon, so that the way there crosses only filled ones.
Ref<SpoonTransferAnchor> NearestUnfilled(const Ref<SpoonTransferStepViewBase>& view) {
    // The pointer only tells whether the receiver is of the right kind; the places are found
    // through its object tree.
    ISpoonTransferReceiver* receiver = dynamic_cast<ISpoonTransferReceiver*>(view->GetReceiver().Get());
    if (!receiver) return nullptr;
    const Vector2 spoon(view->GetGiver()->GetSpoon()->GetObject().GetPosition());
    Ref<SpoonTransferAnchor> nearest;
    float best = 0;
    for (const Ref<Doughvale::SceneObject>& object :
         view->GetReceiver()->GetObject().GetTree(Doughvale::eSearch::ACTIVE_ONLY))
        for (const Ref<SpoonTransferAnchor>& place : object->GetComponents<SpoonTransferAnchor>()) {
            if (!place->IsUnfilled()) continue;
            // Measured to the dragging zone, the same point that the spoon is later dragged to.
            const float distance = glm::distance(spoon, Vector2(place->GetDraggingZone()->GetObject().GetPosition()));
            // The first place is taken whatever its distance; on a tie the earlier one stays.
            if (!nearest || distance < best) nearest = place, best = distance;
        }
    return nearest;
}

/// Spoons into one place.
bool SpoonOnce(RecipePlayer& player, const Ref<SpoonTransferStepViewBase>& view) {
    const Ref<BowlAndSpoon> giver = view->GetGiver();
    // A view that has gone ends the wait as well, so it is tested again before it is used.
    if (!player.StepUntil([&] { return !view || giver->GetCurrentState() == BowlAndSpoon::eObjectState::IDLE; }, 6))
        return false;
    if (!view) return false;
    const Ref<SpoonTransferAnchor> place = NearestUnfilled(view);
    if (!place) return false;
    player.Press(Vector2(giver->GetSpoon()->GetObject().GetPosition()));
    player.MoveTo(Vector2(place->GetDraggingZone()->GetObject().GetPosition()), 0.4f);
    player.Release();
    // Tells that the drag was made, not that the place was filled.
    return true;
}

/// Fills every place of the receiver, a spoonful each.
bool PlaySpoonTransfer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<SpoonTransferStepViewBase> view = step.As<SpoonTransferStepViewBase>();
    if (!view) return false;
    if (!view->GetGiver() || !view->GetReceiver()) {
        ADD_FAILURE() << name << " has no bowl and spoon or nothing to fill";
        player.PlayNextButton(view, name);
        return true;
    }
    for (int pour = 0; view && pour < 24; ++pour) {
        // Tested before each spoonful: once no place is left, the picture is taken and the
        // spoonful below gives false, which ends the loop. The limit of 24 ends it if places stay
        // unfilled.
        if (view && view->GetGiver() && view->GetReceiver() && !NearestUnfilled(view)) player.Shot(name, "3-end");
        if (!SpoonOnce(player, view)) break;
        if (pour == 1) player.Shot(name, "2-middle");
    }
    return true;
}

bool BeginSpoonTransfer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<SpoonTransferStepViewBase> view = step.As<SpoonTransferStepViewBase>();
    if (!view) return false;
    if (view->GetGiver()) SpoonOnce(player, view);
    // Lets the step run on for a moment after the release.
    player.StepSeconds(0.6f);
    return true;
}

const bool s_Spooned = AddTouchScript(PlaySpoonTransfer, BeginSpoonTransfer);

}

}
