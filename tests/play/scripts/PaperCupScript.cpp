/*
 * Plays the step that fills a cupcake tray with paper cups, by choosing a design and dragging the
 * cups in one by one. Each drag looks up a free anchor for itself, so a cup must settle before the
 * next one starts. The beginning uses the same drag for a single cup.
 */
#include "game/items/cupcakes/CupcakesBowl.h"
#include "game/items/cupcakes/PaperCupIngredientObject.h"
#include "game/props/scenes/SceneSetup.h"
#include "game/steps/ingredients/AddPaperCupsStepView.h"
#include "play/RecipePlayer.h"
#include "play/scripts/TrayTouch.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The first place of the tray that no cup holds.
std::optional<Vector2> FreePlace(const Ref<CupcakesBowl>& tray) {
    // Takes the first match in the tray's own order, not the nearest; null anchors are passed
    // over.
    for (const Ref<FinalAnchor>& anchor : tray->GetFinalAnchors())
        if (anchor && !anchor->GetAnchorBusy()) return Vector2(anchor->GetObject().GetPosition());
    return std::nullopt;
}

bool DragCupIn(RecipePlayer& player, const Ref<AddPaperCupsStepViewBase>& view, size_t index) {
    const Ref<PaperCupIngredientObject> cup = view->GetPaperCups()[index];
    if (!player.StepUntil([&] { return !cup || cup->IsActive(); }, 5)) {
        ADD_FAILURE() << "paper cup " << index << " waits";
        return false;
    }
    const std::optional<Vector2> place = FreePlace(view->GetCupcakesBowl());
    if (!place) {
        ADD_FAILURE() << "no free place for paper cup " << index;
        return false;
    }
    player.Drag(Vector2(cup->GetObject().GetPosition()), *place, 0.4f);
    using enum IngredientObject::eIngredientObjectState;
    // A cup that has gone counts as settled. A cup that never settles is a failure, yet the result
    // stays true and the next cup is tried.
    EXPECT_TRUE(player.StepUntil([&] { return !cup || cup->GetCurrentState() == NONE; }, 5))
        << "paper cup " << index << " never settled";
    return true;
}

/// Picks the second design in the tray, then puts every cup in the tray.
bool PlayPaperCups(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<AddPaperCupsStepViewBase> view = step.As<AddPaperCupsStepViewBase>();
    if (!view) return false;
    EXPECT_TRUE(view->GetCupcakesBowl()) << "no cupcake tray in the step";
    if (!view->GetCupcakesBowl()) return true;
    EXPECT_TRUE(TapTrayItem(player, view, {}, 1)) << "no designs to choose from";
    const size_t count = view->GetPaperCups().size();
    for (size_t index = 0; index < count && view; ++index) {
        // The drag has already recorded why it failed, so the step still counts as played.
        if (!DragCupIn(player, view, index)) return true;
        // With 6 cups the pictures follow the third and the fifth, so the last shows one place
        // still free. A single cup gives neither picture.
        if (index + 1 == count / 2) player.Shot(name, "2-middle");
        if (index + 2 == count) player.Shot(name, "3-end");
    }
    return true;
}

/// Puts one cup in.
bool BeginPaperCups(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<AddPaperCupsStepViewBase> view = step.As<AddPaperCupsStepViewBase>();
    if (!view) return false;
    if (view->GetCupcakesBowl()) DragCupIn(player, view, 0);
    return true;
}

const bool s_Added = AddTouchScript(PlayPaperCups, BeginPaperCups);

}

}
