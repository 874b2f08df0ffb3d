/*
 * Plays the slicing step by dragging the knife through the cuts of a sequence until the sequence
 * says it is done. Before each cut it waits for the knife to be touchable, and only then reads
 * where the knife and the cut's end are. The beginning shares that wait but makes one short drag.
 */
#include "game/props/BakingTouchableObject.h"
#include "game/steps/slicing/CuttingTool.h"
#include "game/steps/slicing/SlicingSequence.h"
#include "game/steps/slicing/SlicingStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// Waits until the knife has reached the cut and can be held.
bool WaitForKnife(RecipePlayer& player, const Ref<SlicingStepView>& view) {
    return player.StepUntil(
        [&] {
            // The order matters: each pointer is tested before the next call goes through it, and
            // the view may go away during the wait.
            return view && view->GetCuttingTool() && view->GetSlicingSequence() &&
                   view->GetSlicingSequence()->GetCurrentSliceSection() &&
                   view->GetCuttingTool()->GetTouchableObject()->IsActive();
        },
        5);
}

/// Slides the knife along each cut in turn, past its end.
bool PlaySlicing(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<SlicingStepView> view = step.As<SlicingStepView>();
    if (!view) return false;
    bool first = true;
    // Asked again after each cut, since the view or its sequence may be gone by then.
    while (view && view->GetSlicingSequence() && !view->GetSlicingSequence()->IsSequenceDone()) {
        if (!WaitForKnife(player, view)) {
            ADD_FAILURE() << "the knife never came to a cut on " << name;
            return true;
        }
        const Ref<SliceSection> cut = view->GetSlicingSequence()->GetCurrentSliceSection();
        const Vector2 start(view->GetCuttingTool()->GetObject().GetPosition());
        const Vector2 end(cut->GetEndTip()->GetPosition());
        const Vector2 along = end - start;
        player.Press(start);
        player.MoveTo(start + along * 0.5f, 0.3f);
        if (first) player.Shot(name, "2-middle");
        first = false;
        // Goes a tenth of the cut's length past the end tip: from 0 to 100 the knife pauses at 50
        // and stops at 110.
        player.MoveTo(end + along * 0.1f, 0.3f);
        player.Release();
        // Gives the sequence time to take the cut before the loop asks whether it is done.
        player.StepSeconds(0.3f);
    }
    player.Shot(name, "3-end");
    return true;
}

/// Starts a cut and lets go half-way, before the child goes home.
bool BeginSlicing(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& /*name*/) {
    const Ref<SlicingStepView> view = step.As<SlicingStepView>();
    if (!view) return false;
    if (WaitForKnife(player, view)) {
        const Vector2 start(view->GetCuttingTool()->GetObject().GetPosition());
        player.Press(start);
        // A fixed 60 along x, whatever the direction or length of the cut.
        player.MoveTo(start + Vector2(60, 0), 0.3f);
        player.Release();
    }
    return true;
}

const bool s_Added = AddTouchScript(PlaySlicing, BeginSlicing);

}

}
