/*
 * Plays a step that takes ingredients into a bowl one after another. For each, the script waits
 * until it is active, carries it to the bowl's dragging zone and lets go, then gives what its kind
 * needs: a tap for an egg, repeated taps for a block, the tilt button for a jug. It then waits for
 * the ingredient to finish before turning to the next in the view's list. The begin handler only
 * drops the first one in.
 */
#include "engine/physics/BoxCollider.h"
#include "game/items/IngredientEgg.h"
#include "game/items/IngredientObject.h"
#include "game/items/TappableIngredientObject.h"
#include "game/items/TiltableIngredientObject.h"
#include "game/items/bowls/Bowl.h"
#include "game/items/pouring/PouringTilt.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/TiltButton.h"
#include "game/steps/ingredients/AddDynamicIngredientsStepView.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TiltTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

// Aims at the dragging zone's own position, not the bowl's. PlayAddIngredients reads it once
// before its loop, so every ingredient is carried to the same point.
Vector2 GetBowlZone(const Ref<AddIngredientsStepViewBase>& view) {
    return Vector2(view->BowlInView()->GetDraggingZone()->GetObject().GetPosition());
}

/// Each ingredient in turn, into the bowl, and waits while it pours.
bool PlayAddIngredients(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddIngredientsStepViewBase> view = step.As<AddIngredientsStepViewBase>();
    // The picks from a tray have their own script.
    if (!view || view.As<AddDynamicIngredientsStepViewBase>()) return false;
    const std::vector<Ref<IngredientObject>> ingredients = view->GetIngredientObjects();
    EXPECT_FALSE(ingredients.empty());
    const Vector2 bowl = GetBowlZone(view);
    for (size_t index = 0; index < ingredients.size(); ++index) {
        const Ref<IngredientObject> ingredient = ingredients[index];
        // Giving up here still returns true: false is kept for steps that this script does not
        // play, and the failure is already told.
        if (!player.StepUntil([&] { return ingredient->IsActive(); }, 5)) {
            ADD_FAILURE() << "ingredient " << index << " waits";
            return true;
        }
        const Engine::SceneObject& held = ingredient->GetTouchableObject()->GetObject();
        // Either way the finger must stay down, because the move and release that follow finish
        // the same drag.
        if (index == 0)
            player.PressAndLift(name, *ingredient, held);
        else
            player.Press(Vector2(held.GetPosition()));
        player.MoveTo(bowl, 0.5f);
        player.Release();
        // An egg cracks on the rim and waits over the bowl for a tap.
        if (const Ref<IngredientEgg> egg = ingredient.As<IngredientEgg>()) {
            // The egg may be gone after any frame, so a vanished egg ends the wait and the tap
            // below is skipped.
            EXPECT_TRUE(player.StepUntil([&] { return !egg || egg->IsTapEnabled(); }, 4)) << "the egg never cracked";
            player.Shot(name, "2-egg-cracked");
            if (egg) player.Tap(Vector2(egg->GetTouchableObject()->GetObject().GetPosition()));
            player.StepSeconds(0.45f);
            player.Shot(name, "2-egg-falling");
        }
        PressTiltWhileWaiting(player, ingredient, view);
        using enum IngredientObject::eIngredientObjectState;
        // A block of butter waits over the bowl, and each tap cuts a piece into it until it is all in.
        if (const Ref<TappableIngredientObject> block = ingredient.As<TappableIngredientObject>()) {
            EXPECT_TRUE(player.StepUntil([&] { return !block || block->GetCurrentState() == ADD_INGREDIENTS; }, 4))
                << "the butter never reached the bowl";
            // The cap of 12 taps ends the loop if the block never leaves ADD_INGREDIENTS. Tap 1 is
            // the second, so the shot shows the block after two cuts.
            for (int tap = 0; block && block->GetCurrentState() == ADD_INGREDIENTS && tap < 12; ++tap) {
                player.Tap(Vector2(block->GetTouchableObject()->GetObject().GetPosition()));
                player.StepSeconds(0.3f);
                if (tap == 1) player.Shot(name, "2-butter-cut");
            }
        }
        // A jug waits over the bowl until the tablet tilts, or the child presses the tilt button.
        const auto tiltWhenAsked = [&] {
            // Looked up afresh on each call, since any link can be missing: an egg or a block
            // gives no jug, so nothing is tapped. A button that has fired is not pressed again.
            const Ref<TiltableIngredientObject> jug = ingredient.As<TiltableIngredientObject>();
            const Ref<PouringTilt> tilt = jug ? jug->GetTilt() : nullptr;
            const Ref<TiltButton> button = tilt ? tilt->GetTiltButton() : nullptr;
            if (button && button->GetObject().IsActiveInHierarchy() && !button->GetButtonFired())
                player.Tap(Vector2(button->GetObject().GetPosition()));
        };
        EXPECT_TRUE(player.StepUntil(
            [&] {
                if (ingredient && view) tiltWhenAsked();
                return !ingredient || !view || ingredient->GetCurrentState() == NONE;
            },
            8))
            << ingredient->GetIngredientType() << " never poured";
        // With five ingredients 5 / 2 is 2, so the middle shot follows the second; with a single
        // one 1 / 2 is 0 and only the end shot is taken.
        if (index + 1 == ingredients.size() / 2) player.Shot(name, "2-middle");
        if (index + 1 == ingredients.size()) player.Shot(name, "3-end");
    }
    return true;
}

/// Puts the first ingredient into the bowl.
bool BeginAddIngredients(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddIngredientsStepViewBase> view = step.As<AddIngredientsStepViewBase>();
    if (!view || view.As<AddDynamicIngredientsStepViewBase>()) return false;
    const Ref<IngredientObject> first = view->GetIngredientObjects().front();
    EXPECT_TRUE(player.StepUntil([&] { return first->IsActive(); }, 5));
    // No tap or tilt follows, so an ingredient that needs one can still be waiting when this
    // returns.
    player.Drag(Vector2(first->GetTouchableObject()->GetObject().GetPosition()), GetBowlZone(view), 0.4f);
    player.StepSeconds(0.4f);
    return true;
}

const bool s_Added = AddTouchScript(PlayAddIngredients, BeginAddIngredients);

}

}
