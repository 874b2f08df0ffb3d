#include "engine/render/Renderer.h"
#include "framework/drawing/evaluation/CanvasEvaluation.h"
#include "framework/ui/components/buttons/UIButton.h"
#include "game/recipe/RecipeItem.h"
#include "game/steps/finishing/DrinkStepView.h"
#include "game/steps/finishing/EatStepView.h"
#include "game/steps/finishing/EatingCanvas.h"
#include "play/DrawnPlacement.h"
#include "play/RecipePlayer.h"
#include "play/TreatPieces.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// After the celebration, once the photo of the dessert stands in for it.
Ref<EatStepView> WaitForBites(RecipePlayer& player, const Ref<RecipeStepViewBase>& step) {
    // A drink is drunk through its straw, by its own script.
    if (step.As<DrinkStepView>()) return nullptr;
    const Ref<EatStepView> view = step.As<EatStepView>();
    if (!view) return nullptr;
    const Ref<EatingCanvas> canvas = view->GetCanvas();
    EXPECT_TRUE(player.StepUntil([&] { return !view || (canvas->IsEnabled() && canvas->Renderer->IsEnabled()); }, 12))
        << "the dessert never became ready to eat";
    return view;
}

/// Bites all over the dessert until it is gone, waits for the reset button, and goes on.
bool PlayEating(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<EatStepView> view = WaitForBites(player, step);
    if (!view) return step.As<EatStepView>() && !step.As<DrinkStepView>();
    const Ref<Kelto::Gameplay::Drawing::CanvasEvaluation> measure = view->GetCanvas()->GetEvaluation();
    const Vector2 centre =
        view->GetRecipeItem() ? Vector2(view->GetRecipeItem()->GetObject().GetPosition()) : Vector2(0);
    int bites = 0;
    // A pass over it leaves what stood between its bites, as a child taps again what is left.
    for (int pass = 0; pass < 3 && measure->GetPercentage() < 1; ++pass)
        for (float y = 260; y >= -260 && measure->GetPercentage() < 1; y -= 40)
            for (float x = -320; x <= 320 && measure->GetPercentage() < 1; x += 40) {
                const int before = measure->GetHitCount();
                player.Tap(centre + Vector2(x, y + 20.0f * static_cast<float>(pass)));
                player.StepSeconds(0.05f);
                if (measure->GetHitCount() > before && ++bites == 4) player.Shot(name, "2-middle");
            }
    EXPECT_GE(measure->GetPercentage(), 1) << "the dessert could not be eaten up";
    player.WhenAllIsGone(step, name);
    // What was not eaten has had the time to go with the treat.
    player.StepSeconds(EatStepView::FADE_OUT_TIME + 0.1f);
    for (const std::string& fault : FindLeftoversOfEatenTreats())
        ADD_FAILURE() << name << ": " << fault;
    for (const std::string& fault : FindPiecesLeftOfEatenTreat(*view))
        ADD_FAILURE() << name << ": " << fault;
    EXPECT_TRUE(player.StepUntil([&] { return view && view->GetResetButton()->GetObject().IsActiveInHierarchy(); }, 3))
        << "no reset button once all was eaten";
    player.Shot(name, "3-end");
    player.TapNextButton(step, name);
    return true;
}

/// One bite before leaving.
bool BeginEating(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<EatStepView> view = WaitForBites(player, step);
    if (!view) return false;
    player.Tap(view->GetRecipeItem() ? Vector2(view->GetRecipeItem()->GetObject().GetPosition()) : Vector2(0));
    player.StepSeconds(0.5f);
    return true;
}

const bool s_Added = AddTouchScript(PlayEating, BeginEating);

}

}
