/*
 * Plays the slush machine by holding its flavour buttons, with two fingers at once for part of the
 * time. The opening pours run on fixed times; after them the third button is held again and again
 * until the step stops playing or a time limit is reached. The beginning is one short hold of the
 * first button.
 */
#include "framework/ui/components/buttons/UIButton.h"
#include "game/items/slush/SlushBowl.h"
#include "game/steps/appliances/SlushMachine.h"
#include "game/steps/appliances/SlushPouringStepView.h"
#include "play/RecipePlayer.h"

namespace Testing {

using namespace Kelto::Baking;
using Engine::Ref;
using Engine::Vector2;

namespace {

/// The flavour bowls' buttons, left to right.
std::vector<Vector2> ButtonsOf(const Ref<SlushMachineController>& machine) {
    std::vector<Vector2> buttons;
    // A bowl without a button is left out, so the list can be shorter than the number of bowls.
    for (const Ref<SlushContainer>& bowl : machine->GetObject().GetComponentsInChildren<SlushContainer>())
        if (bowl->GetButton()) buttons.emplace_back(bowl->GetButton()->GetObject().GetPosition());
    return buttons;
}

/// Holds one button after another, the middle one with the first, until the glass is full and the step ends.
bool PlaySlushPouring(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string& name) {
    const Ref<SlushPouringStepViewBase> view = step.As<SlushPouringStepViewBase>();
    if (!view) return false;
    const Ref<SlushMachineController> machine = view->GetSlushMachineController();
    if (!player.StepUntil([&] { return machine->GetObject().IsActiveInHierarchy(); }, 5)) {
        ADD_FAILURE() << "the slush machine never came";
        return true;
    }
    const std::vector<Vector2> buttons = ButtonsOf(machine);
    // The play uses indices 0 to 2, so a different count must end it here.
    if (buttons.size() != 3) {
        ADD_FAILURE() << "the machine has " << buttons.size() << " bowls";
        return true;
    }
    // A band of each colour, and the first two mixed on the way down.
    player.Press(buttons[0], 0);
    player.StepSeconds(3);
    // Finger 1 goes down while finger 0 still holds: about 3 seconds of the first button alone,
    // 1.5 of both, then 1.5 of the second alone. The finger numbers keep the two releases apart.
    player.Press(buttons[1], 1);
    player.StepSeconds(1.5f);
    player.Release(0);
    player.StepSeconds(1.5f);
    player.Release(1);
    player.Shot(name, "2-middle");
    // Each round takes 3.5 + 0.5 = 4 seconds, which is what the counter adds, so there are at most
    // 8 rounds.
    for (float waited = 0; view && view->GetStepState() == RecipeStepViewBase::eStepState::PLAYING && waited < 30;
         waited += 4) {
        player.Press(buttons[2], 0);
        player.StepSeconds(3.5f);
        player.Release(0);
        player.StepSeconds(0.5f);
    }
    if (view) player.Shot(name, "3-end");
    return true;
}

bool BeginSlushPouring(RecipePlayer& player, const Ref<RecipeStepViewBase>& step, const std::string&) {
    const Ref<SlushPouringStepViewBase> view = step.As<SlushPouringStepViewBase>();
    if (!view) return false;
    const std::vector<Vector2> buttons = ButtonsOf(view->GetSlushMachineController());
    // Without buttons nothing is held, but the step is still claimed.
    if (buttons.empty()) return true;
    player.Press(buttons[0]);
    player.StepSeconds(2);
    player.Release();
    return true;
}

const bool s_Added = AddTouchScript(PlaySlushPouring, BeginSlushPouring);

}

}
