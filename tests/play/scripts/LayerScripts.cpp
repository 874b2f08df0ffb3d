/*
 * Plays three kinds of layer step by touch: pouring a layer portion by portion, tapping a spoon of
 * coulis, and swiping loose layers onto their anchors. Each script casts the step to its own view
 * type and returns false when the cast fails; after that it returns true, even when an expectation
 * has failed. The layer scripts share the choice of a layer, and its result goes into each pour.
 * Only the layer step registers a beginning as well.
 */
#include "engine/physics/Collider.h"
#include "game/props/BakingTouchableObject.h"
#include "game/props/desserts/AssembleController.h"
#include "game/props/desserts/Dessert.h"
#include "game/props/layers/DessertLayerIngredient.h"
#include "game/props/layers/DessertLayerItem.h"
#include "game/steps/layers/LayerStepViews.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector2;

namespace {

using LayerState = DessertLayerIngredient::eLayerIngredientState;

Vector2 PlaceOf(const SceneObject& object) { return Vector2(object.GetPosition()); }

/// Waits for a layer to be chosen, touching the first choice when there are several.
Ref<DessertLayerIngredient> ChooseLayer(RecipePlayer& player, const Ref<AddDessertLayerStepViewBase>& view) {
    // With nothing to choose from, the null result keeps the pouring loop from starting.
    if (view->GetLayerIngredients().empty()) return nullptr;
    const Ref<DessertLayerIngredient> first = view->GetLayerIngredients().front();
    // An anchor that is already there means a layer is chosen, so no tap is made. After a tap the
    // anchor is checked at once, without a wait.
    if (!view->GetCurrentDessertPieceAnchor()) player.Tap(PlaceOf(first->GetObject()));
    EXPECT_TRUE(view->GetCurrentDessertPieceAnchor()) << "no layer was chosen";
    return first;
}

/// One pour of the chosen layer: a piece broken off the slab, or the scoop, carried onto the dessert.
bool PourOnce(RecipePlayer& player, const Ref<DessertLayerIngredient>& layer) {
    const Ref<Dessert> dessert = FindCurrentStepDessert();
    if (!dessert || !layer) return false;
    // Read before the drag, so that one pour must raise it by exactly one, as from 2 to 3.
    const int before = layer->GetCurrentAmount();
    Ref<SceneObject> carrier;
    if (const auto brownie = layer.As<BrowniePiecesDessertLayerIngredient>())
        carrier = &brownie->GetSelectedPiece()->GetObject();
    else if (const auto iceCream = layer.As<IceCreamDessertLayerIngredient>())
        carrier = &iceCream->GetSpoon()->GetObject();
    // A layer that is neither brownie pieces nor ice cream has nothing to carry; the false ends
    // the caller's loop without a failure.
    if (!carrier) return false;
    player.Drag(PlaceOf(*carrier), PlaceOf(dessert->GetObject()), 0.4f);
    EXPECT_EQ(layer->GetCurrentAmount(), before + 1) << "the pour was not taken";
    // A layer that has gone counts as poured, like one in a state other than POURING. If the wait
    // runs out, the result is false and no further pour is tried.
    return player.StepUntil([&] { return !layer || layer->CurrentLayerState() != LayerState::POURING; }, 3);
}

bool PlayDessertLayer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddDessertLayerStepViewBase> view = step.As<AddDessertLayerStepViewBase>();
    if (!view) return false;
    const Ref<DessertLayerIngredient> layer = ChooseLayer(player, view);
    const int amount = view->GetStep()->Amount();
    // Amount is the upper limit; a layer that is DONE earlier or a pour that fails ends the loop
    // too. With an amount of 1 both pictures follow the same pour.
    for (int pour = 0; pour < amount && layer && layer->CurrentLayerState() != LayerState::DONE; ++pour) {
        if (!PourOnce(player, layer)) break;
        if (pour == 0) player.Shot(name, "2-middle");
    }
    player.Shot(name, "3-end");
    return true;
}

// Chooses a layer and pours nothing, so the step is left with its choice made.
bool BeginDessertLayer(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddDessertLayerStepViewBase> view = step.As<AddDessertLayerStepViewBase>();
    if (!view) return false;
    ChooseLayer(player, view);
    return true;
}

bool PlayCoulis(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddCoulisLayerStepViewBase> view = step.As<AddCoulisLayerStepViewBase>();
    if (!view) return false;
    const Ref<CoulisSpoon> spoon = view->GetSpoon();
    EXPECT_TRUE(spoon && spoon->GetCollider()) << "no spoon of coulis";
    // The expectation above records a failure but does not return, so this test must stand before
    // the collider is used.
    if (!spoon || !spoon->GetCollider()) return true;
    EXPECT_TRUE(player.StepUntil([&] { return spoon->GetCollider()->IsEnabled(); }, 5)) << "the spoon never came";
    player.Tap(PlaceOf(spoon->GetCollider()->GetObject()));
    // The two pictures come about 0.25 and 0.75 seconds after the tap, by time alone, so a change
    // in the speed of the pour changes what they show.
    player.StepSeconds(0.25f);
    player.Shot(name, "2-middle");
    player.StepSeconds(0.5f);
    player.Shot(name, "3-end");
    return true;
}

bool PlayAssembling(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AssemblingStepViewBase> view = step.As<AssemblingStepViewBase>();
    if (!view) return false;
    const Ref<Dessert> dessert = FindCurrentStepDessert();
    EXPECT_TRUE(dessert) << "nothing to assemble";
    if (!dessert) return true;
    // Each layer that lies apart is the touchable part of the dessert; it is swiped down to where it goes.
    // A spoon left in the filling is touchable too, but its collider is off.
    std::vector<Ref<BakingTouchableObject>> layers;
    // Layers are paired with controllers by index, so the order found here must match the order of
    // the view's controllers.
    for (const Ref<BakingTouchableObject>& touchable :
         dessert->GetObject().GetComponentsInChildren<BakingTouchableObject>()) {
        const Ref<Engine::Collider> collider = touchable->GetObject().GetComponent<Engine::Collider>();
        if (collider && collider->IsEnabled()) layers.push_back(touchable);
    }
    const auto& controllers = view->GetAssembleControllers();
    // Stops at the shorter list: three controllers and two touchable layers give two swipes.
    for (size_t index = 0; index < controllers.size() && index < layers.size(); ++index) {
        const Ref<AssembleController> controller = controllers[index];
        EXPECT_TRUE(player.StepUntil([&] { return controller->IsEnabled(); }, 5)) << "the layers never woke";
        // Both places are read after the wait, so the swipe starts from where the layer lies now.
        player.Drag(PlaceOf(layers[index]->GetObject()), PlaceOf(*controller->GetAssembledAnchor()), 0.3f);
        if (index == 0) player.Shot(name, "2-middle");
        EXPECT_TRUE(player.StepUntil([&] { return !controller || controller->IsAssembled(); }, 5))
            << "the layer never went on";
    }
    player.Shot(name, "3-end");
    return true;
}

// The scripts are registered while this constant is initialised. Each call runs only if the one
// before it gave true.
const bool s_Added =
    AddTouchScript(PlayDessertLayer, BeginDessertLayer) && AddTouchScript(PlayCoulis) && AddTouchScript(PlayAssembling);

}

}
